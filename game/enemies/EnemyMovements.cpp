/*
 * Runs an endless two-step loop in which each finished move starts the other: out to a random
 * point, then back to the start. The start point is recorded once, before the first move.
 */
#include "game/enemies/EnemyMovements.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"

namespace skybolt {

void EnemyMovements::Start() {
  rt::Vec3 p = transform().position();
  startPosition = {p.x, p.y};
  MoveToRandomPosition();
}

void EnemyMovements::MoveToRandomPosition() {
  targetPosition = {rt::Random::Range(-9.0f, 9.0f), rt::Random::Range(-5.0f, 5.0f)};
  MoveTo(targetPosition, &EnemyMovements::ReturnToStartPosition);
}

void EnemyMovements::ReturnToStartPosition() { MoveTo(startPosition, &EnemyMovements::MoveToRandomPosition); }

void EnemyMovements::MoveTo(rt::Vec2 target, void (EnemyMovements::*next)()) {
  rt::Vec3 p = transform().position();
  // Measured in x and y only, so the time ignores depth; 6 units at speed 3 take 2 s.
  float distance = std::hypot(target.x - p.x, target.y - p.y);
  rt::Ref<EnemyMovements> self(this);
  rt::Tween::MoveTo(transform(), {target.x, target.y, 0}, distance / speed, rt::Ease::Linear)
      .OnComplete([self, next] {
        // If the behaviour is gone when the move completes, the reference yields null and the loop
        // ends here.
        if (EnemyMovements* movements = self.Get()) (movements->*next)();
      });
}

void EnemyMovements::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("speed", speed);
  f.Field("startPosition", startPosition);
  f.Field("targetPosition", targetPosition);
}

}  // namespace skybolt

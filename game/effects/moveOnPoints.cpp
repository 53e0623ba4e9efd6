#include "game/effects/moveOnPoints.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/tween/TweenPath.h"

namespace skybolt {

void moveOnPoints::changePath() {
  if (rt::TweenPath* path = GetComponent<rt::TweenPath>()) path->SetEnabled(false);
  startMoving = true;
}

void moveOnPoints::Update() {
  if (!startMoving || allPointstoMove.empty()) return;
  if (currentIndex >= static_cast<int>(allPointstoMove.size())) currentIndex = 0;
  rt::Vec3 target = allPointstoMove[currentIndex];
  rt::Vec3 next = rt::MoveTowards(transform().position(), target, speed * rt::Time::deltaTime);
  transform().SetPosition(next);
  // Compared on the value set, not read back through a parent's matrix, whose
  // rounding could keep the walker short of the point for ever.
  if (next == target) changeIndex();
}

void moveOnPoints::changeIndex() {
  if (currentIndex < static_cast<int>(allPointstoMove.size()) - 1)
    currentIndex++;
  else
    currentIndex = 0;
}

void moveOnPoints::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("allPointstoMove", allPointstoMove);
  f.Field("startMoving", startMoving);
  f.Field("currentIndex", currentIndex);
  f.Field("speed", speed);
  f.Operation("changePath", &moveOnPoints::changePath);
  f.Operation("changeIndex", &moveOnPoints::changeIndex);
}

}  // namespace skybolt

#pragma once
// EnemyMovements: sends its object back and forth between where it started and
// random points, in linear eased moves at a fixed speed, until it is destroyed.
// The target ranges are world coordinates around the origin, and the moves set
// the depth to 0.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace skybolt {

class EnemyMovements : public rt::Behaviour {
 public:
  float speed = 3;  // world units per second

 private:
  rt::Vec2 startPosition{};
  rt::Vec2 targetPosition{};

 public:
  void Start() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void MoveToRandomPosition();
  void ReturnToStartPosition();
  void MoveTo(rt::Vec2 target, void (EnemyMovements::*next)());
};

}  // namespace skybolt

#pragma once
// Laser_Tutorial: a line between two points on request, for a tutorial beam.
// Nothing in the game calls it yet; it is kept for scene data that may.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rt {
class LineRenderer;
}

namespace skybolt {

class Laser_Tutorial : public rt::Behaviour {
 public:
  float defDistanceRay = 100;
  rt::Ref<rt::Transform> laserFirePoint;
  rt::Ref<rt::LineRenderer> m_lineRenderer;

 private:
  rt::Ref<rt::Transform> m_transform;  // this object's own transform

 public:
  void Awake() override;
  void Reflect(rt::Fields& fields) override;
  void ShootLaser();

 private:
  void Draw2DRay(rt::Vec2 startPos, rt::Vec2 endPos);
};

}  // namespace skybolt

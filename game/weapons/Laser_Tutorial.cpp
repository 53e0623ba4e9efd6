/*
 * Casts 2D rays along this object's right axis and, separately, can place the two ends of a line.
 * Awake stores the transform that ShootLaser starts from.
 */
#include "game/weapons/Laser_Tutorial.h"

#include "engine/data/Fields.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"

namespace skybolt {

// ShootLaser returns at once while this reference is empty, so it has no effect before Awake has
// run.
void Laser_Tutorial::Awake() { m_transform = &gameObject().transform(); }

// Casts from this object and, on a hit, from the fire point; neither result is
// drawn yet.
void Laser_Tutorial::ShootLaser() {
  rt::Transform* self = m_transform.Get();
  if (!self) return;
  // Both rays use this object's direction; the fire point supplies a start position, and its own
  // rotation plays no part.
  rt::Vec3 right = self->right();
  rt::Vec3 from = self->position();
  if (!rt::Raycast2D({from.x, from.y}, {right.x, right.y})) return;
  if (rt::Transform* firePoint = laserFirePoint.Get()) {
    rt::Vec3 point = firePoint->position();
    (void)rt::Raycast2D({point.x, point.y}, {right.x, right.y});
  }
}

void Laser_Tutorial::Draw2DRay(rt::Vec2 startPos, rt::Vec2 endPos) {
  rt::LineRenderer* line = m_lineRenderer.Get();
  if (!line) return;
  // Both ends are put at z 0, whatever depth the objects themselves have.
  line->SetPosition(0, {startPos.x, startPos.y, 0});
  line->SetPosition(1, {endPos.x, endPos.y, 0});
}

void Laser_Tutorial::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("defDistanceRay", defDistanceRay);
  f.Field("laserFirePoint", laserFirePoint);
  f.Field("m_lineRenderer", m_lineRenderer);
  f.Field("m_transform", m_transform);
  f.Operation("ShootLaser", &Laser_Tutorial::ShootLaser);
}

}  // namespace skybolt

#include "game/weapons/Laser2.h"

#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "game/weapons/ShotTargets.h"

namespace skybolt {

void Laser2::Update() {
  rt::LineRenderer* line = lineRendrer.Get();
  rt::Transform* jet = currentJetTransform.Get();
  if (!line || !jet) return;
  rt::Vec3 from = jet->position();
  rt::Vec3 right = gameObject().transform().right();
  // The ray would otherwise stop on the first volume of any kind (coins,
  // bullets, the beam itself): the beam ends on the enemy it burns.
  rt::RaycastHit2D hit =
      rt::Raycast2D({from.x, from.y}, {right.x, right.y}, std::numeric_limits<float>::infinity(),
                    [](const rt::Collider& c) { return ShotTargets::IsShootableEnemy(c.gameObject()); });
  line->SetPosition(0, from);
  if (hit)
    line->SetPosition(1, {hit.point.x, hit.point.y, 0});
  else  // an end point measured from the jet, so the beam stays on it wherever it flies
    line->SetPosition(1, from + right * kFreeLength);
}

void Laser2::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("lineRendrer", lineRendrer);
  f.Field("currentJetTransform", currentJetTransform);
}

}  // namespace skybolt

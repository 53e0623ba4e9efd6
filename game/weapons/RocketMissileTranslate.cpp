#include "game/weapons/RocketMissileTranslate.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/effects/ParentStoreChildCount.h"
#include "game/enemies/ExplosionManager.h"
#include "game/weapons/RocketManager.h"
#include "game/weapons/ShotTargets.h"

namespace skybolt {

void RocketMissileTranslate::Start() {
  parentStoreChildCount = gameObject().GetComponentInParent<ParentStoreChildCount>();
}

void RocketMissileTranslate::OnTriggerEnter(rt::Collider& other) {
  rt::GameObject& x = other.gameObject();
  if (x.CompareTag(Constants::upperBoundaryColliderTag)) {
    rt::Destroy(gameObject());
    return;
  }
  // An enemy already going this frame (another rocket or a bullet got it) has
  // had its explosion.
  if (!ShotTargets::IsShootableEnemy(x) || x.IsDestroying()) return;
  ShotTargets::Explode(ShotTargets::SizeOfTag(x.tag()), x);
  rt::Destroy(x);  // the rocket flies on
}

// Any rocket of the group ending readies the launcher, as does leaving the scene.
void RocketMissileTranslate::OnDestroy() {
  RocketManager::isRocketMissileLaunched = false;
  if (ParentStoreChildCount* parent = parentStoreChildCount.Get()) parent->DestroyTheParent();
}

void RocketMissileTranslate::Reflect(rt::Fields& f) {
  TranslateObject::Reflect(f);
  f.Field("parentStoreChildCount", parentStoreChildCount);
  f.Field("explosionManager", explosionManager);
}

}  // namespace skybolt

#include "game/weapons/WeaponTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/CoinTranslate.h"
#include "game/weapons/DetachedSound.h"
#include "game/weapons/Laser2.h"
#include "game/weapons/LaserScript.h"
#include "game/weapons/Laser_Tutorial.h"
#include "game/weapons/ParentStoreChildCount.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/RocketManager.h"
#include "game/weapons/SmallPlayer.h"
#include "game/weapons/TranslateObject.h"

namespace skybolt {

void RegisterWeaponTypes() {
  // Each class of this folder registers here as it is written.
  rt::TypeRegistry::Register<BulletManager>("BulletManager");
  rt::TypeRegistry::Register<LaserScript>("LaserScript");
  rt::TypeRegistry::Register<Laser2>("Laser2");
  rt::TypeRegistry::Register<Laser_Tutorial>("Laser_Tutorial");
  rt::TypeRegistry::Register<RocketManager>("RocketManager");
  rt::TypeRegistry::Register<SmallPlayer>("SmallPlayer");
  rt::TypeRegistry::Register<PowerUpManager>("PowerUpManager");
  rt::TypeRegistry::Register<CoinTranslate>("CoinTranslate");
  rt::TypeRegistry::Register<DetachedSound>("DetachedSound");
  rt::TypeRegistry::Register<TranslateObject>("TranslateObject");
  rt::TypeRegistry::Register<ParentStoreChildCount>("ParentStoreChildCount");
}

}  // namespace skybolt

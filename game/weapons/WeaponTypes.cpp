/*
 * Ties the behaviour classes of this folder to text names in the runtime's type registry. One
 * function makes one Register call per class, with the class as the template argument and its name
 * as a string. Each class's header is included here, so a new behaviour needs both an include and
 * a call.
 */
#include "game/weapons/WeaponTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/BulletPowerUp.h"
#include "game/weapons/BulletTranslate.h"
#include "game/weapons/CoinTranslate.h"
#include "game/weapons/DetachedSound.h"
#include "game/weapons/Laser2.h"
#include "game/weapons/LaserScript.h"
#include "game/weapons/Laser_Tutorial.h"
#include "game/weapons/MagneticPowerUp.h"
#include "game/weapons/MuzzleFlash.h"
#include "game/weapons/PowerUpBase.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/RocketManager.h"
#include "game/weapons/RocketMissileTranslate.h"
#include "game/weapons/RocketPowerUp.h"
#include "game/weapons/ShieldPowerUp.h"
#include "game/weapons/SmallPlayer.h"
#include "game/weapons/SpeedUpDownPowerUp.h"
#include "game/weapons/TranslateObject.h"

namespace skybolt {

// The compiler does not compare a string with the class beside it: a misspelt name still builds,
// and the class is then registered under the wrong one.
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
  rt::TypeRegistry::Register<BulletTranslate>("BulletTranslate");
  rt::TypeRegistry::Register<RocketMissileTranslate>("RocketMissileTranslate");
  rt::TypeRegistry::Register<PowerUpBase>("PowerUpBase");
  rt::TypeRegistry::Register<BulletPowerUp>("BulletPowerUp");
  rt::TypeRegistry::Register<SpeedUpDownPowerUp>("SpeedUpDownPowerUp");
  rt::TypeRegistry::Register<MagneticPowerUp>("MagneticPowerUp");
  rt::TypeRegistry::Register<ShieldPowerUp>("ShieldPowerUp");
  rt::TypeRegistry::Register<RocketPowerUp>("RocketPowerUp");
  rt::TypeRegistry::Register<DetachedSound>("DetachedSound");
  rt::TypeRegistry::Register<MuzzleFlash>("MuzzleFlash");
  // Registered in its own right, beside classes that derive from it such as
  // RocketMissileTranslate; registering a derived class does not stand in for its base.
  rt::TypeRegistry::Register<TranslateObject>("TranslateObject");
}

}  // namespace skybolt

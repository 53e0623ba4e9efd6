/*
 * Ties each menu behaviour class to the name under which the type registry knows it.
 */
#include "game/menus/MenuTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/menus/ButtonSound.h"
#include "game/menus/ExitDialog.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MainMenuAnim.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MenuPage.h"
#include "game/menus/PrivacyPolicy.h"
#include "game/menus/Splash.h"
#include "game/menus/levelLock.h"
#include "game/menus/repeat.h"

namespace skybolt {

// The strings repeat the class names exactly, case included: levelLock and repeat start with a
// small letter, so data has to spell them that way. A new behaviour of this folder needs its own
// line here.
void RegisterMenuTypes() {
  rt::TypeRegistry::Register<Splash>("Splash");
  rt::TypeRegistry::Register<LevelSelection>("LevelSelection");
  rt::TypeRegistry::Register<levelLock>("levelLock");
  rt::TypeRegistry::Register<PrivacyPolicy>("PrivacyPolicy");
  rt::TypeRegistry::Register<MainMenuController>("MainMenuController");
  rt::TypeRegistry::Register<MainMenuAnim>("MainMenuAnim");
  rt::TypeRegistry::Register<repeat>("repeat");
  rt::TypeRegistry::Register<ExitDialog>("ExitDialog");
  rt::TypeRegistry::Register<MenuPage>("MenuPage");
  rt::TypeRegistry::Register<ButtonSound>("ButtonSound");
}

}  // namespace skybolt

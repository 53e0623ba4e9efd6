#pragma once
// The real main menu, reached the way a player reaches it: through the splash,
// with the app-open ad closed. Taps go through the normal input path.
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/menus/MainMenuController.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {

class MainMenuFixture : public GameCoreFixture {
 protected:
  // A launch on the same data folder that runs the splash into the main menu.
  void Launch(const std::function<void()>& beforeMenu = {}) {
    StartApp(0);
    Frames(1);  // the first-run defaults are written
    if (beforeMenu) beforeMenu();
    WaitForScene(1);
    Frames(2);
    if (rt::AdNetwork* ads = rt::AdNetwork::Current()) ads->CloseShownAd();
    Frames(1);
  }
  // Forgets everything stored, as a new install would.
  void FreshInstall() {
    app_.reset();
    std::filesystem::remove_all(dir_);
  }
  void WaitForScene(int index) {
    for (int i = 0; i < 15 * 60 && SceneIndex() != index; ++i) Frames(1);
    ASSERT_EQ(SceneIndex(), index);
  }
  static int SceneIndex() { return rt::SceneManager::GetActiveScene().buildIndex; }
  // Leaves the main menu for the selection and comes back, as a player does.
  void LeaveAndReturn() {
    rt::SceneManager::LoadScene(2);
    Frames(2);
    rt::SceneManager::LoadScene(1);
    Frames(3);
  }

  static rt::GameObject* Object(const std::string& name) { return rt::World::Current().FindAny(name); }
  static bool Active(const std::string& name) {
    rt::GameObject* go = Object(name);
    return go && go->activeInHierarchy();
  }
  static MainMenuController& Menu() {
    return *rt::Find("main_menu_script")->GetComponent<MainMenuController>();
  }
  static GameManager& Gm() { return *GameManager::gameManagerInstance(); }
  static std::string TextOf(const std::string& name) { return Object(name)->GetComponent<rt::Text>()->text; }
  static bool Interactable(const std::string& name) {
    return Object(name)->GetComponent<rt::Button>()->interactable;
  }

  // Press and release at the centre of an active widget, then one frame.
  void Tap(const std::string& name) {
    rt::GameObject* go = rt::Find(name);
    ASSERT_NE(go, nullptr) << name << " is not active";
    rt::Vec2 at = go->GetComponent<rt::RectTransform>()->WorldCenter();
    auto* input = rt::InputSystem::Current();
    input->Enqueue({rt::InputEvent::Type::PointerDown, at});
    input->Enqueue({rt::InputEvent::Type::PointerUp, at});
    Frames(1);
  }
  void BackKey() {
    auto* input = rt::InputSystem::Current();
    rt::InputEvent down{rt::InputEvent::Type::KeyDown};
    rt::InputEvent up{rt::InputEvent::Type::KeyUp};
    input->Enqueue(down);
    Frames(1);
    input->Enqueue(up);
    Frames(1);
  }
  void OpenHangar() {
    Tap("Hangar");
    ASSERT_TRUE(Active("jetSelectionMainBg"));
  }
  // Gives the app a loaded rewarded ad, as the controller fetches at start.
  void WaitForRewardedAd() {
    for (int i = 0; i < 5 * 60 && !rt::AdNetwork::Current()->HasLoaded(rt::AdFormat::Rewarded); ++i)
      Frames(1);
    ASSERT_TRUE(rt::AdNetwork::Current()->HasLoaded(rt::AdFormat::Rewarded));
  }
  void WatchRewardedAdToTheEnd() {
    Frames(2);
    ASSERT_NE(rt::AdNetwork::Current()->ShownAd(), nullptr) << "a rewarded ad is on screen";
    rt::AdNetwork::Current()->GrantReward();
    Frames(2);
    rt::AdNetwork::Current()->CloseShownAd();
    Frames(2);
  }
};

}  // namespace skybolt::test

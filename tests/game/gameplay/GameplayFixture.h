#pragma once
// A gameplay scene reached the way a player gets there: the splash creates the
// game state, the stored progress and the ad facade (and writes the first-run
// defaults), then the run's scene is loaded.
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {

class GameplayFixture : public GameCoreFixture {
 protected:
  // `store` runs between the splash's first frame and the scene load, so a test
  // can set stored progress as an earlier session would have left it.
  template <class Prepare>
  void StartRun(int buildIndex, Prepare&& store) {
    StartApp(0);
    Frames(1);
    store();
    rt::SceneManager::LoadScene(buildIndex);
    Frames(2);
  }
  void StartRun(int buildIndex = 3) {
    StartRun(buildIndex, [] {});
  }
  // A later run: the first-run tutorial was seen in an earlier session.
  void StartLaterRun(int buildIndex = 3) {
    StartRun(buildIndex, [this] { Store().SetInt("gameplaytutorial", 2); });
  }
  // The full-screen ad on screen ("interstitial", "rewarded", ...) or null.
  rt::Json ShownAd() const { return rt::AdNetwork::Current()->Describe()["shown"]; }
  // Lets the ad network load its ads, as a player's first seconds in the menus would.
  void LetAdsLoad() { Seconds(1.5); }
  rt::GameObject* Object(const std::string& path) { return rt::World::Current().FindAny(path); }
  bool Active(const std::string& path) {
    rt::GameObject* go = Object(path);
    return go && go->activeInHierarchy();
  }
  template <class T>
  T* Get(const std::string& path) {
    rt::GameObject* go = Object(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
};

}  // namespace skybolt::test

#include "game/menus/Splash.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include "game/ads/AdManager.h"
#include "game/core/GameSceneManager.h"
#include "game/core/PlayerPrefManager.h"

namespace skybolt {

void Splash::Start() {
  if (rt::Image* bar = loadingBar.Get()) bar->SetFillAmount(0);
  SetActive(loadingBackground, false);
  StartRoutine(LoadTheNextScene());
}

rt::Routine Splash::LoadTheNextScene() {
  bool loopRunning = true;
  int loopIteration = 0;
  InitPrefs();
  for (int second = 0; second < 4; ++second) co_await forOneSeconds;
  SetActive(loadingBackground, true);
  while (loopRunning) {
    SetActive(dot, true);
    co_await forPointFiveSeconds;
    SetActive(dot1, true);
    co_await forPointFiveSeconds;
    SetActive(dot2, true);
    co_await forPointFiveSeconds;
    SetActive(dot1, false);
    SetActive(dot2, false);
    SetActive(dot, false);
    if (loopIteration++ == 2) {
      loopRunning = false;
      SetActive(dot, true);
      SetActive(dot1, true);
      SetActive(dot2, true);
    }
  }
  co_await forPointOneSeconds;
  // Shown only when the ad controller has one ready; the splash goes on either
  // way.
  if (AdManager* ads = AdManager::Instance()) ads->ShowAdmobAppOpenAd_AdManager();
  co_await forOneSeconds;
  GameSceneManager::LoadNextScene();
}

void Splash::InitPrefs() {
  if (PlayerPrefManager* prefs = PlayerPrefManager::Instance()) prefs->InitThePlayerPrefsForFirstTime();
}

void Splash::SetActive(const rt::Ref<rt::GameObject>& object, bool active) {
  if (rt::GameObject* go = object.Get()) go->SetActive(active);
}

void Splash::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  // The pauses are made once at construction; the driver reads their seconds.
  for (auto [name, wait] :
       {std::pair{"forOneSeconds", &forOneSeconds}, std::pair{"forPointOneSeconds", &forPointOneSeconds},
        std::pair{"forPointFiveSeconds", &forPointFiveSeconds}})
    f.Property<float>(
        name, [wait] { return wait->seconds; },
        [name](const float&) { rt::Warn("Splash.{} is fixed when the splash is made", name); });
  f.Field("loadingBackground", loadingBackground);
  f.Field("loadingBar", loadingBar);
  f.Field("dot", dot);
  f.Field("dot1", dot1);
  f.Field("dot2", dot2);
  f.Operation("LoadTheNextScene", &Splash::LoadTheNextScene);
}

}  // namespace skybolt

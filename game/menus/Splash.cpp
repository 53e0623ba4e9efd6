#include "game/menus/Splash.h"

#include <utility>

#include "engine/data/Fields.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/GameSceneManager.h"
#include "game/core/PlayerPrefManager.h"

namespace skybolt {

namespace {

// What the player reads; the operational log has the file names and reasons.
const char* StoreNoticeFor(rt::KeyValueStore::Opened opened) {
  using Opened = rt::KeyValueStore::Opened;
  // There is no default case, so a compiler with switch warnings can point out a new Opened value
  // that has no text. AsSaved falls through to the null return, which callers read as "nothing to
  // tell".
  switch (opened) {
    case Opened::FromBackup:
      return "Your latest save could not be read, so your progress was restored from an earlier copy. "
             "Your most recent coins or unlocks may be missing.";
    case Opened::Empty:
      return "Your saved progress was damaged and could not be recovered, so the game starts fresh.";
    case Opened::ReadOnly:
      return "Your saved progress could not be opened. You can play, but nothing will be saved this time; "
             "your progress is kept as it was.";
    case Opened::AsSaved:
      break;
  }
  return nullptr;
}

}  // namespace

void Splash::Start() {
  if (rt::Image* bar = loadingBar.Get()) bar->SetFillAmount(0);
  SetActive(loadingBackground, false);
  StartRoutine(LoadTheNextScene());
  ShowStoreNotice();
}

rt::Routine Splash::LoadTheNextScene() {
  bool loopRunning = true;
  int loopIteration = 0;
  // The defaults are written before the first pause, so they are in place well before the next
  // scene loads.
  InitPrefs();
  // Four waits of 1 s reuse the one-second pause object; the background stays hidden for these 4
  // s.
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
    // The old value is compared, so the passes see 0, 1 and 2 and the loop runs three times. Each
    // pass takes 3 x 0.4 = 1.2 s, 3.6 s in all. The third pass lights the dots again so that they
    // stay visible until the scene changes.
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
  // With this pause the sequence adds up to 4 + 3.6 + 0.1 + 1 = 8.7 s.
  co_await forOneSeconds;
  GameSceneManager::LoadNextScene();
}

void Splash::InitPrefs() {
  if (PlayerPrefManager* prefs = PlayerPrefManager::Instance()) prefs->InitThePlayerPrefsForFirstTime();
}

// The splash is the first screen of every start, so the player hears of a
// recovery once, right when it happened.
void Splash::ShowStoreNotice() {
  const rt::KeyValueStore* store = rt::KeyValueStore::Current();
  // A null notice covers both a store that opened as saved and no current store at all; the panel
  // is then left untouched.
  const char* notice = store ? StoreNoticeFor(store->HowOpened()) : nullptr;
  if (!notice) return;
  if (rt::Text* text = storeNoticeText.Get()) text->text = notice;
  SetActive(storeNotice, true);
}

void Splash::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  // The pauses are made once at construction; the driver reads their seconds.
  for (auto [name, wait] :
       {std::pair{"forOneSeconds", &forOneSeconds}, std::pair{"forPointOneSeconds", &forPointOneSeconds},
        std::pair{"forPointFiveSeconds", &forPointFiveSeconds}})
    f.ReadOnly<float>(name, [pause = wait] { return pause->seconds; });
  f.Field("loadingBackground", loadingBackground);
  f.Field("loadingBar", loadingBar);
  f.Field("dot", dot);
  f.Field("dot1", dot1);
  f.Field("dot2", dot2);
  f.Field("storeNotice", storeNotice);
  f.Field("storeNoticeText", storeNoticeText);
  f.Operation("LoadTheNextScene", &Splash::LoadTheNextScene);
}

}  // namespace skybolt

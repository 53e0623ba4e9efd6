/*
 * Checks the ad controller and its facade from start to scene change, using the real network and
 * simulated frames. Most tests boot an AdsRun, register a Screen's counters, ask for an ad through
 * the facade, and then close it, reward it or make it fail through the network. Callbacks from the
 * network reach the game a frame later, so the RunFrames calls between steps are part of what is
 * tested. Load counts show whether a step asked for a new ad: Boot accounts for one load of each
 * format, and anything above that came from the test.
 */
#include <gtest/gtest.h>

#include "AdsGameTestSupport.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"

using namespace adsgame;
using rt::AdFormat;

namespace {

// Log lines are compared whole, so these must match the controller's text to the last space and
// dash.
const char* const kNotAvailable = " -----App open ad IsAppOpenAdAvailable is not Available -----";
const char* const kForeground = "======= App open ad AppState.Foreground ===========";

// Counts the callbacks a screen registers with the facade.
struct Screen {
  int rewards = 0;
  int noAds = 0;
  // The callbacks keep a pointer to this Screen, so it has to live as long as they can fire.
  void Register(AdManager& m) {
    m.SetAdmobRewardOnRewardedAd([this] { ++rewards; });
    m.SetNoAdmobRewardedAdAvailable([this] { ++noAds; });
  }
};

// Kept outside the component so that it can still be read after the component is destroyed.
int grants = 0;
struct Granted : rt::Behaviour {
  void Grant() { ++grants; }
};

TEST(Controller, StartSettlesIdsClearsFlagsAndRequestsEveryFormatAfterInitialisation) {
  struct Case {
    const char* what;
    bool isTestAds;
    std::string expectedRewardedId;
  };
  const Case cases[] = {
      {"test ads", true, rt::AdTestUnitIds{}.rewarded},
      {"configured ads", false, "configured-rewarded"},
  };
  for (const Case& c : cases) {
    AdsRun run;
    AdObjectOptions options;
    options.isTestAds = c.isTestAds;
    run.MakeAdObject(options);
    GoogleAdMobController& ctrl = *run.controller;
    // Raised before Start runs, so finding them false a frame later proves that Start clears them.
    ctrl.rewardedRequestBool = ctrl.oneTimeRewardOnFailedShow = true;
    run.RunFrames(1);
    EXPECT_FALSE(ctrl.rewardedRequestBool) << c.what;
    EXPECT_FALSE(ctrl.oneTimeRewardOnFailedShow) << c.what;
    EXPECT_EQ(ctrl.admobRewardedVideoId, c.expectedRewardedId) << c.what;
    EXPECT_TRUE(run.network.AppPauseWhileFullScreen()) << c.what;

    run.RunFrames(12);  // the initialisation latency
    // This is frame 13 of the run. The initialisation has reported, but its handler only posted
    // the requests, which go out together on frame 14.
    EXPECT_EQ(run.log, std::vector<std::string>{"Initialization complete."}) << c.what;
    EXPECT_TRUE(run.network.Loads().empty()) << c.what << ": the requests wait for the executor";
    run.RunFrames(1);
    const auto& loads = run.network.Loads();
    ASSERT_EQ(loads.size(), 4u) << c.what;
    // The order is part of the check, and it is why the rewarded id is looked up at index 2 below.
    const AdFormat order[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                              AdFormat::AppOpen};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(loads[i].format, order[i]) << c.what;
      EXPECT_EQ(loads[i].keywords, std::vector<std::string>{ctrl.adRequestKeyword}) << c.what;
    }
    EXPECT_EQ(loads[2].adUnitId, c.expectedRewardedId) << c.what;
    // Thirty frames are enough for the loads to finish. The banner is not in this list; its state
    // is described separately.
    run.RunSeconds(0.5);
    EXPECT_EQ(run.network.Describe()["loaded"],
              (rt::Json{{"interstitial", true}, {"rewarded", true}, {"appopen", true}}))
        << c.what;
  }
}

TEST(Controller, TheRequestConfigurationFollowsIsChild) {
  struct Case {
    bool isChild;
    rt::RequestConfiguration expected;
  };
  const Case cases[] = {
      {true, {rt::MaxAdContentRating::G, rt::AdTag::True, rt::AdTag::True}},
      {false, {rt::MaxAdContentRating::PG, rt::AdTag::False, rt::AdTag::False}},
  };
  for (const Case& c : cases) {
    AdsRun run;
    AdObjectOptions options;
    options.isChild = c.isChild;
    run.Boot(options);
    // The network's setting alone would not prove the order of calls. Each load records the
    // configuration it was sent with, so the check on the loads fails if a request goes out before
    // the configuration is set.
    EXPECT_EQ(run.network.GetRequestConfiguration(), c.expected) << "isChild " << c.isChild;
    ASSERT_EQ(run.network.Loads().size(), 4u);
    for (auto& load : run.network.Loads())
      EXPECT_EQ(load.configuration, c.expected) << "every request carries it";
  }
}

TEST(Controller, ShowsBeforeTheFirstLoadFindNothingAndRequestNothing) {
  AdsRun run;
  run.MakeAdObject();
  Screen screen;
  screen.Register(*run.manager);
  run.RunFrames(1);  // started, not yet initialised
  run.manager->ShowAdmobInterstitialAd_AdManager();
  run.manager->ShowAdmobRewardedAd_AdManager();
  run.manager->ShowAdmobAppOpenAd_AdManager();
  run.manager->ShowAdmobBannerAd_AdManager();
  run.RunFrames(1);
  EXPECT_TRUE(run.Shown().is_null());
  EXPECT_EQ(run.network.Describe()["banner"], "none");
  // Of the four shows only the rewarded one has a callback for a missing ad. The two log lines
  // below belong to the app-open show, while the interstitial and the banner say nothing.
  EXPECT_EQ(screen.noAds, 1);
  EXPECT_EQ(run.log, (std::vector<std::string>{"App open ad - Called on Splash", kNotAvailable}));
  EXPECT_TRUE(run.network.Loads().empty());
}

TEST(Controller, TheBannerStaysHiddenUntilAScreenShowsIt) {
  struct Case {
    BANNER_TYPE type;
    const char* afterShow;
  };
  const Case cases[] = {
      {BANNER_TYPE::Standard, "shown"},
      {BANNER_TYPE::AnchoredAdaptive, "shown"},
      {BANNER_TYPE::MediumRectangleBanner, "hidden"},  // asked without a size: never fills
  };
  for (const Case& c : cases) {
    AdsRun run;
    AdObjectOptions options;
    options.bannerType = c.type;
    run.Boot(options);
    const char* name = EnumNames(c.type)[static_cast<int>(c.type)];
    EXPECT_EQ(run.network.Describe()["banner"], "hidden") << name;
    // These 600 frames give a banner that shows itself late the time to do so.
    run.RunSeconds(10);
    EXPECT_EQ(run.network.Describe()["banner"], "hidden") << name << ": nothing shows it by itself";
    run.manager->ShowAdmobBannerAd_AdManager();
    EXPECT_EQ(run.network.Describe()["banner"], c.afterShow) << name;
    run.manager->HideAdmobBannerAd_AdManager();
    EXPECT_EQ(run.network.Describe()["banner"], "hidden") << name;
  }
}

TEST(Controller, NoRewardedAdCallsTheNoAdCallbackOnEveryAttempt) {
  AdsRun run;
  // Set before Boot, because the loads take place during Boot.
  run.network.SetFill(false);
  run.Boot();
  Screen screen;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    screen.Register(*run.manager);
    run.manager->ShowAdmobRewardedAd_AdManager();
    // No frame runs between the show and this check: a missing ad is reported within the call,
    // unlike a failed show, which is reported a frame later.
    EXPECT_EQ(screen.noAds, attempt);
    EXPECT_TRUE(run.controller->rewardedRequestBool) << "set by the first attempt, kept until a close";
  }
  run.RunSeconds(1);
  // This one load is the unfilled request from Boot.
  EXPECT_EQ(run.network.LoadCount(AdFormat::Rewarded), 1) << "no request on a missing ad";
  EXPECT_EQ(screen.rewards, 0);
}

TEST(Controller, ARewardedAdRewardsOnceOrNotAtAllAndIsReplacedAfterItsClose) {
  struct Case {
    const char* what;
    double watch;
    int rewards;
  };
  // The reward falls due somewhere between the two times: 330 frames on screen earn it, 120 do
  // not.
  const Case cases[] = {
      {"watched to the end", 5.5, 1},
      {"closed before the reward", 2.0, 0},
  };
  // Both cases share one run, so the second watches the replacement that the first one's close
  // requested. The rewarded loads go from 1 to 2 and then to 3.
  AdsRun run;
  run.Boot();
  for (const Case& c : cases) {
    Screen screen;
    // Must come before the show, since the callbacks of the previous case point to a Screen that
    // no longer exists.
    screen.Register(*run.manager);
    int loadsBefore = run.network.LoadCount(AdFormat::Rewarded);
    run.manager->ShowAdmobRewardedAd_AdManager();
    run.RunFrames(1);
    EXPECT_EQ(run.Shown(), "rewarded") << c.what;
    run.RunSeconds(c.watch);
    EXPECT_TRUE(run.network.CloseShownAd()) << c.what;
    run.RunFrames(1);
    EXPECT_EQ(screen.rewards, c.rewards) << c.what;
    EXPECT_EQ(screen.noAds, 0) << c.what;
    EXPECT_FALSE(run.controller->rewardedRequestBool) << c.what;
    EXPECT_EQ(run.network.LoadCount(AdFormat::Rewarded), loadsBefore + 1)
        << c.what << ": a new one after the close";
    // Lets the replacement load, as the next case needs an ad to show.
    run.RunSeconds(0.6);
    EXPECT_TRUE(run.network.HasLoaded(AdFormat::Rewarded)) << c.what;
  }
}

TEST(Controller, AFailedRewardedShowRetriesOncePerRun) {
  AdsRun run;
  run.Boot();
  run.network.SetShowFail(true);
  Screen screen;
  screen.Register(*run.manager);
  run.manager->ShowAdmobRewardedAd_AdManager();
  // Still zero, because the network reports the failure on the next frame. That report sets
  // oneTimeRewardOnFailedShow and tries the show once more, and the retry then calls the callback.
  EXPECT_EQ(screen.noAds, 0);
  run.RunFrames(1);
  EXPECT_TRUE(run.controller->oneTimeRewardOnFailedShow);
  EXPECT_EQ(screen.noAds, 1) << "the retry finds the ad used up and reports no ad";
  EXPECT_EQ(run.network.LoadCount(AdFormat::Rewarded), 1) << "a failed show requests nothing";

  // A second ad of the same run fails too: no retry this time, no callback.
  run.controller->RequestAndLoadRewardedAd();
  // The show-fail switch is still on but does not touch loading, so the second ad arrives and only
  // its show fails.
  run.RunSeconds(0.6);
  ASSERT_TRUE(run.network.HasLoaded(AdFormat::Rewarded));
  screen.Register(*run.manager);
  run.manager->ShowAdmobRewardedAd_AdManager();
  // One frame brings the failure and a second would reveal a retry. The flag set by the first
  // failure prevents one, so noAds stays at 1.
  run.RunFrames(2);
  EXPECT_EQ(screen.noAds, 1);
  EXPECT_EQ(screen.rewards, 0);
  EXPECT_TRUE(run.Shown().is_null());
}

TEST(Controller, ARegistrationReplacesTheCallbackBeforeIt) {
  AdsRun run;
  run.Boot();
  int first = 0, second = 0;
  run.manager->SetAdmobRewardOnRewardedAd([&] { ++first; });
  run.manager->SetAdmobRewardOnRewardedAd([&] { ++second; });
  run.manager->ShowAdmobRewardedAd_AdManager();
  run.RunFrames(1);
  // The grant only queues the reward; the callback runs in the frame after it.
  ASSERT_TRUE(run.network.GrantReward());
  run.RunFrames(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(Controller, CallbacksBoundToAGoneComponentDoNothing) {
  AdsRun run;
  run.Boot();
  rt::GameObject* screenObject = rt::World::Current().CreateObject("continue");
  auto* granted = screenObject->AddComponent<Granted>();
  // Callback ties the call to the component's life. A plain lambda holding the pointer would call
  // into a destroyed object once the reward arrives.
  run.manager->SetAdmobRewardOnRewardedAd(GoogleAdMobController::Callback(granted, &Granted::Grant));
  run.manager->ShowAdmobRewardedAd_AdManager();
  // Destroyed while the ad is on screen, and the frame that follows completes the removal before
  // the reward is granted.
  rt::Destroy(screenObject);
  run.RunFrames(1);
  ASSERT_TRUE(run.network.GrantReward());
  run.RunFrames(1);
  EXPECT_EQ(grants, 0);
}

TEST(Controller, AnInterstitialClosedDuringAPauseKeepsTheRunFrozen) {
  struct Case {
    bool gamePause;
    float timeScaleAfterClose;
  };
  const Case cases[] = {{true, 0.0f}, {false, 1.0f}};
  AdsRun run;
  run.Boot();
  auto* gameManager = rt::World::Current().CreateObject("GameManager")->AddComponent<GameManager>();
  for (const Case& c : cases) {
    gameManager->gamePause = c.gamePause;
    // Reset for each case, because the paused case ends with the scale at 0 and the next one must
    // start from a running game.
    rt::Time::timeScale = 1;
    int loadsBefore = run.network.LoadCount(AdFormat::Interstitial);
    run.manager->ShowAdmobInterstitialAd_AdManager();
    run.RunFrames(1);
    ASSERT_EQ(run.Shown(), "interstitial");
    run.network.CloseShownAd();
    run.RunFrames(1);
    // With gamePause set the close must leave time at 0, otherwise the game would run on behind
    // its pause screen. Without it, time returns to 1.
    EXPECT_EQ(rt::Time::timeScale, c.timeScaleAfterClose) << "gamePause " << c.gamePause;
    EXPECT_EQ(run.network.LoadCount(AdFormat::Interstitial), loadsBefore + 1) << "a new one after each close";
    // The next case shows the successor, so it has to be loaded by then.
    run.RunSeconds(0.6);
  }
}

// A continue countdown that ends under its rewarded ad opens the game over and
// asks for an interstitial; the foreground asks for the app-open ad likewise.
TEST(Controller, AdsAskedForUnderAnotherFullScreenAdWaitForTheirTurn) {
  AdsRun run;
  run.Boot();
  Screen screen;
  screen.Register(*run.manager);
  run.manager->ShowAdmobRewardedAd_AdManager();
  run.RunFrames(1);
  ASSERT_EQ(run.Shown(), "rewarded");
  run.manager->ShowAdmobInterstitialAd_AdManager();
  // The pause must last for a step to be noticed. The foreground that follows then asks for the
  // app-open ad within the next two frames.
  run.app.SetPaused(true);
  run.app.Step();
  run.app.SetPaused(false);
  run.RunFrames(2);
  EXPECT_EQ(run.Shown(), "rewarded");
  // The foreground's attempt is refused as not available, although an app-open ad is loaded,
  // because the rewarded ad holds the screen.
  EXPECT_EQ(run.Count(kNotAvailable), 1);
  // Counts of 1 mean that neither refused show used up its ad or asked for another.
  EXPECT_EQ(run.network.LoadCount(AdFormat::Interstitial), 1);
  EXPECT_EQ(run.network.LoadCount(AdFormat::AppOpen), 1);

  run.network.CloseShownAd();
  run.RunFrames(1);
  run.manager->ShowAdmobInterstitialAd_AdManager();
  EXPECT_EQ(run.Shown(), "interstitial") << "kept for later, not burnt";
  run.network.CloseShownAd();
  // No frame is needed after the close: the screen is free at once for the next ad.
  run.manager->ShowAdmobAppOpenAd_AdManager();
  EXPECT_EQ(run.Shown(), "appopen");
}

TEST(Controller, FullScreenFailuresLeaveTheFormatEmpty) {
  struct Case {
    const char* what;
    bool fill;
    bool showFail;
  };
  const Case cases[] = {
      {"load failed", false, false},
      {"show failed", true, true},
  };
  for (const Case& c : cases) {
    AdsRun run;
    run.network.SetFill(c.fill);
    run.Boot();
    // Set after Boot, and harmless to loading in any case. In the first case there is no ad to
    // show, in the second a loaded one is used up by its failed show.
    run.network.SetShowFail(c.showFail);
    run.manager->ShowAdmobInterstitialAd_AdManager();
    run.manager->ShowAdmobAppOpenAd_AdManager();
    run.RunSeconds(2);
    EXPECT_TRUE(run.Shown().is_null()) << c.what;
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::AppOpen}) {
      // Only a close leads to a new request. After a failed load or show the count stays at the 1
      // from Boot and the slot stays empty.
      EXPECT_EQ(run.network.LoadCount(f), 1) << c.what << ": no retry";
      EXPECT_FALSE(run.network.HasLoaded(f)) << c.what;
    }
  }
}

TEST(Controller, ForegroundShowsTheAppOpenAdWhenOneIsLoaded) {
  struct Case {
    const char* what;
    bool fill;
    bool expired;
    const char* shown;
    int appOpenLoads;  // by the end: a stale ad is replaced, a missing one is not asked for again
  };
  const Case cases[] = {
      {"loaded", true, false, "appopen", 1},
      {"none loaded", false, false, nullptr, 1},
      {"older than the timeout", true, true, nullptr, 2},
  };
  for (const Case& c : cases) {
    AdsRun run;
    run.network.SetFill(c.fill);
    run.Boot();
    // Moving the expiry a minute into the past stands in for waiting out the real timeout.
    if (c.expired)
      run.controller->appOpenExpireTime = std::chrono::system_clock::now() - std::chrono::minutes(1);
    // Drops the lines from the start, so the comparisons below can demand the exact log.
    run.log.clear();
    run.app.SetPaused(true);
    run.app.Step();
    run.app.SetPaused(false);
    run.app.Step();
    // The step that returns to the foreground only logs the state. The attempt to show is posted
    // and runs a frame later, which is why the third step is checked separately.
    EXPECT_EQ(run.log, (std::vector<std::string>{"App State is Background", "App State is Foreground"}))
        << c.what;
    run.app.Step();
    std::vector<std::string> expected{"App State is Background", "App State is Foreground", kForeground};
    if (!c.shown) expected.push_back(kNotAvailable);
    EXPECT_EQ(run.log, expected) << c.what;
    EXPECT_EQ(run.Shown(), c.shown ? rt::Json(c.shown) : rt::Json(nullptr)) << c.what;
    // The stale ad gives 2: one load from Boot and one for its replacement. The other cases stay
    // at 1.
    EXPECT_EQ(run.network.LoadCount(AdFormat::AppOpen), c.appOpenLoads) << c.what;
  }
}

// A new interstitial or app-open request first destroys the held ad; a new
// rewarded request leaves the held one showable until its successor arrives.
TEST(Controller, ANewRequestDestroysTheHeldAdExceptTheRewardedOne) {
  struct Case {
    const char* what;
    void (GoogleAdMobController::*request)();
    void (AdManager::*show)();
    const char* shownAfterRequest;
  };
  const Case cases[] = {
      {"rewarded", &GoogleAdMobController::RequestAndLoadRewardedAd,
       &AdManager::ShowAdmobRewardedAd_AdManager, "rewarded"},
      {"app open", &GoogleAdMobController::RequestAndLoadAppOpenAd, &AdManager::ShowAdmobAppOpenAd_AdManager,
       nullptr},
  };
  // Request and show follow each other without a frame between, so no successor can have loaded.
  // Whatever appears is the ad held before the request.
  for (const Case& c : cases) {
    AdsRun run;
    run.Boot();
    Screen screen;
    screen.Register(*run.manager);
    (run.controller->*c.request)();
    (run.manager->*c.show)();
    EXPECT_EQ(run.Shown(), c.shownAfterRequest ? rt::Json(c.shownAfterRequest) : rt::Json(nullptr)) << c.what;
    // Zero for the rewarded case confirms that the old ad was found; the app-open case has no
    // callback to call.
    EXPECT_EQ(screen.noAds, 0) << c.what;
  }
  // The interstitial is requested again only by its own close; a closed one is gone.
  AdsRun run;
  run.Boot();
  run.manager->ShowAdmobInterstitialAd_AdManager();
  // Taken before the close, since afterwards the network no longer counts it as the shown ad.
  auto shown = run.network.ShownAd();
  run.network.CloseShownAd();
  run.RunFrames(1);
  EXPECT_TRUE(shown->IsDestroyed());
  // The controller still holds an ad object here, so code that asks for an interstitial must test
  // CanShowAd and not just the pointer.
  EXPECT_FALSE(run.controller->interstitialAd->CanShowAd()) << "until its successor loads";
  run.manager->ShowAdmobInterstitialAd_AdManager();
  EXPECT_TRUE(run.Shown().is_null());
}

TEST(Controller, AClosedAppOpenAdIsReplacedAndAStaleOneIsNotShown) {
  AdsRun run;
  run.Boot();
  GoogleAdMobController& ctrl = *run.controller;
  EXPECT_TRUE(ctrl.IsAppOpenAdAvailable());
  // The expiry is set to four hours after the load. Some time has passed since then, so the
  // remainder is at most four hours, and a minute of slack covers a slow machine.
  auto expiry = ctrl.appOpenExpireTime - std::chrono::system_clock::now();
  EXPECT_GT(expiry, std::chrono::hours(4) - std::chrono::minutes(1));
  EXPECT_LE(expiry, std::chrono::hours(4));

  run.manager->ShowAdmobAppOpenAd_AdManager();
  EXPECT_EQ(run.Shown(), "appopen");
  run.network.CloseShownAd();
  run.RunFrames(1);
  EXPECT_EQ(ctrl.appOpenAd, nullptr) << "the slot empties when the next one is asked for";
  // Boot made the first load and the close the second. The stale show further down makes the
  // third.
  EXPECT_EQ(run.network.LoadCount(AdFormat::AppOpen), 2);
  run.RunSeconds(0.6);
  ASSERT_TRUE(ctrl.IsAppOpenAdAvailable());

  // Older than the timeout: not shown, and a fresh one is fetched.
  ctrl.appOpenExpireTime = std::chrono::system_clock::now() - std::chrono::seconds(1);
  EXPECT_FALSE(ctrl.IsAppOpenAdAvailable());
  run.manager->ShowAdmobAppOpenAd_AdManager();
  EXPECT_TRUE(run.Shown().is_null());
  EXPECT_EQ(run.Count(kNotAvailable), 1);
  EXPECT_EQ(run.network.LoadCount(AdFormat::AppOpen), 3);
  // The fresh ad brings a new expiry with it, which makes the slot available again without
  // touching appOpenExpireTime here.
  run.RunSeconds(0.6);
  EXPECT_TRUE(ctrl.IsAppOpenAdAvailable());
}

// ---- the facade --------------------------------------------------------------------

TEST(Facade, ASecondFacadeRemovesOnlyItselfAndBothObjectsPersist) {
  AdsRun run;
  rt::GameObject* first = run.MakeAdObject();
  AdManager* instance = AdManager::Instance();
  ASSERT_EQ(instance, first->GetComponent<AdManager>());
  // MakeAdObject fills run.controller and run.manager only while they are null, so both keep
  // pointing to the first object.
  rt::GameObject* second = run.MakeAdObject();
  run.RunFrames(1);
  EXPECT_EQ(AdManager::Instance(), instance);
  // Only the duplicate facade goes. Its object and controller stay, so removing the whole object
  // instead would break this test.
  EXPECT_EQ(second->GetComponent<AdManager>(), nullptr);
  EXPECT_NE(second->GetComponent<GoogleAdMobController>(), nullptr) << "the component only";
  EXPECT_TRUE(first->IsPersistent());
  EXPECT_TRUE(second->IsPersistent());
}

TEST(Facade, ANewAppStartsWithoutAFacade) {
  {
    // The inner scope ends the first app before the next is built, as only one may be alive at a
    // time. Instance() is static, so it would otherwise still return the facade of the old app.
    AdsRun run;
    run.MakeAdObject();
    ASSERT_NE(AdManager::Instance(), nullptr);
  }
  rt::App next{TestOptions()};
  EXPECT_EQ(AdManager::Instance(), nullptr);
}

}  // namespace

namespace {

// Screens come and go under the ads: the banner once shown, the ad on screen and
// the registered callbacks all belong to the app, not to the scene that asked.
TEST(Facade, AdsOutliveTheSceneThatAskedForThem) {
  AdsRun run;
  ASSERT_TRUE(run.app.Start());
  run.Boot();
  Screen screen;
  screen.Register(*run.manager);
  run.manager->ShowAdmobBannerAd_AdManager();
  run.manager->ShowAdmobRewardedAd_AdManager();
  rt::SceneManager::LoadScene(2);
  run.RunFrames(2);
  // Makes sure that the scene really changed, without which the checks below would prove nothing.
  ASSERT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 2);
  EXPECT_EQ(AdManager::Instance(), run.manager);
  EXPECT_EQ(run.network.Describe()["banner"], "shown");
  EXPECT_EQ(run.Shown(), "rewarded");
  // With the two frames above, the ad has been on screen for 302 frames. No GrantReward is called:
  // the ad earns its reward by being watched, and the callback registered before the scene change
  // receives it.
  run.RunSeconds(5);
  EXPECT_EQ(screen.rewards, 1);
}

}  // namespace

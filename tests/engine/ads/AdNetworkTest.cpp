/*
 * Drives the ad network through a stepped App and checks what it answers and in which frame.
 * Loads, shows and app-state changes only queue their answers, and the callbacks run in a later
 * app.Step(), so the tests make a call, step, then read what was logged. Time is counted in frames
 * of 1/60 s: the default load latency of 0.5 s is 30 steps and the 5 s reward watch is 300. The
 * fixture owns one App and refers to the network living in it, while the settings tests write a
 * JSON file and load it, directly or through a new App.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AdsTestSupport.h"
#include "engine/ads/AppOpenAd.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace adstest;
using rt::AdFormat;

namespace {

// A failed load answers too, without an ad, so answered is kept apart from ad. An empty error
// means success.
struct LoadResult {
  bool answered = false;
  std::shared_ptr<rt::InterstitialAd> ad;
  std::string error;
};

// The callback keeps a reference to out and runs in a later step, so out must stay alive until the
// load has answered. A missing error is stored as empty text, which lets one string comparison
// cover both outcomes.
void LoadInterstitial(const std::string& unit, LoadResult& out) {
  rt::InterstitialAd::Load(unit, rt::AdRequest{}.AddKeyword("game"),
                           [&out](std::shared_ptr<rt::InterstitialAd> ad, std::optional<rt::LoadAdError> e) {
                             out.answered = true;
                             out.ad = std::move(ad);
                             out.error = e ? e->GetMessage() : "";
                           });
}

// Records every event of a full-screen ad as a word, in order.
std::vector<std::string>* Watch(rt::FullScreenAd& ad, std::vector<std::string>& log) {
  // The handlers hold log by reference, so it must outlive the last step in which the ad can raise
  // an event. A failure puts its message into the word, so one comparison checks order and reason
  // together.
  ad.onOpened += [&log] { log.push_back("opened"); };
  ad.onImpression += [&log] { log.push_back("impression"); };
  ad.onPaid += [&log](const rt::AdValue&) { log.push_back("paid"); };
  ad.onClicked += [&log] { log.push_back("clicked"); };
  ad.onClosed += [&log] { log.push_back("closed"); };
  ad.onFailedToShow += [&log](const rt::AdError& e) { log.push_back("failed: " + e.GetMessage()); };
  return &log;
}

// Members are built in the order they are declared, so app must stay ahead of network: Current()
// is dereferenced at once and needs a running App. SetUp comes after both and forces reachability
// on an App that already exists.
class AdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { ForceReachable(); }
  rt::App app{TestOptions()};
  rt::AdNetwork& network = *rt::AdNetwork::Current();

  // Runs the whole default latency, 30 steps, so the answer has arrived on return. EXPECT does not
  // stop the test, so a failed load is reported with its message and null is returned.
  std::shared_ptr<rt::InterstitialAd> LoadedInterstitial() {
    LoadResult r;
    LoadInterstitial("unit", r);
    RunSeconds(app, 0.5);
    EXPECT_TRUE(r.ad) << r.error;
    return r.ad;
  }
  std::shared_ptr<rt::RewardedAd> LoadedRewarded() {
    std::shared_ptr<rt::RewardedAd> out;
    rt::RewardedAd::Load("unit", {},
                         [&out](std::shared_ptr<rt::RewardedAd> ad, auto) { out = std::move(ad); });
    RunSeconds(app, 0.5);
    EXPECT_TRUE(out);
    return out;
  }
};

TEST_F(AdNetworkTest, LoadsAnswerAfterTheLatencyWithAnAdOrAnError) {
  struct Case {
    const char* what;
    std::string unit;
    bool fill;
    bool offlineAtRequest;
    bool offlineAtAnswer;
    std::string error;  // "" means an ad arrives
  };
  const Case cases[] = {
      {"filled", "unit", true, false, false, ""},
      {"no fill", "unit", false, false, false, "No fill."},
      {"unreachable when asked", "unit", true, true, true, "Network error: the device is not reachable."},
      {"went offline while loading", "unit", true, false, true,
       "Network error: the device is not reachable."},
      {"empty unit id", "", true, false, false, "Invalid ad unit id: the id is empty."},
  };
  for (const Case& c : cases) {
    bool offline = c.offlineAtRequest;
    // The probe reads offline by reference, so changing the variable after the request changes
    // what the network sees when the answer falls due. That is how a load can be asked for online
    // and still fail with the network error.
    network.SetReachability([&offline] { return !offline; });
    network.SetFill(c.fill);
    LoadResult r;
    LoadInterstitial(c.unit, r);
    offline = c.offlineAtAnswer;
    // Runs 29 of the 30 steps. The single step after the check must then bring the answer, which
    // pins the latency to one frame, for refusals such as an empty unit id as well.
    RunFrames(app, Frames(0.5) - 1);
    EXPECT_FALSE(r.answered) << c.what << ": answered before the latency";
    RunFrames(app, 1);
    ASSERT_TRUE(r.answered) << c.what;
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_EQ(r.ad != nullptr, c.error.empty()) << c.what;
    EXPECT_EQ(network.HasLoaded(AdFormat::Interstitial), c.error.empty()) << c.what;
    // The ad is released before the next case: the no-fill case follows the filled one and expects
    // HasLoaded to be false.
    r.ad.reset();
  }
}

TEST_F(AdNetworkTest, LatencyIsUnscaledTimeAndASetting) {
  // Scaled time stands still at 0, so the latency can only run on unscaled time. Set to 1 s it
  // takes 60 steps: after 54 the load is still open, and 6 more complete it.
  rt::Time::timeScale = 0;
  network.Settings().loadLatency = 1.0f;
  LoadResult r;
  LoadInterstitial("unit", r);
  RunSeconds(app, 0.9);
  EXPECT_FALSE(r.answered);
  RunSeconds(app, 0.1);
  EXPECT_TRUE(r.ad);
}

TEST_F(AdNetworkTest, InitialisationAndTheExecutorAnswerOnLaterUpdates) {
  std::vector<std::string> log;
  // Posting from inside the init callback checks that work queued during an update waits for the
  // following one instead of running in the same pass.
  network.Initialize([&](const rt::InitializationStatus&) {
    log.push_back("init");
    network.PostToMainLoop([&] { log.push_back("posted from init"); });
  });
  network.PostToMainLoop([&] { log.push_back("posted"); });
  EXPECT_TRUE(log.empty()) << "nothing runs inside the call that asked for it";
  RunFrames(app, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"posted"}));
  EXPECT_FALSE(network.IsInitialized());
  // One step has already run, so 11 more make up the 12 steps of the 0.2 s init latency. The log
  // ends with init here because the nested post is still waiting.
  RunFrames(app, Frames(0.2) - 1);
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "init"}));
  EXPECT_TRUE(network.IsInitialized());
  RunFrames(app, 1);
  EXPECT_EQ(log.back(), "posted from init");

  // The network is initialised by now, so this request has no latency to wait out and one step is
  // enough.
  network.Initialize([&](const rt::InitializationStatus&) { log.push_back("again"); });
  RunFrames(app, 1);
  EXPECT_EQ(log.back(), "again") << "a late caller is answered at the next update";
}

TEST_F(AdNetworkTest, AFullScreenAdGoesOnScreenOnceAndClosesWithItsEvents) {
  auto ad = LoadedInterstitial();
  std::vector<std::string> log;
  Watch(*ad, log);
  ASSERT_TRUE(ad->CanShowAd());
  // Show() changes the network's state within the call, while the events wait for a step. The
  // checks before RunFrames therefore look at the state and at a log that is still empty.
  ad->Show();
  EXPECT_FALSE(ad->CanShowAd()) << "a show uses the ad up";
  EXPECT_EQ(network.Describe()["shown"], "interstitial");
  EXPECT_FALSE(network.HasLoaded(AdFormat::Interstitial));
  EXPECT_TRUE(log.empty());
  RunFrames(app, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid"}));

  // Click and close are queued in call order and delivered in the same step. The first close frees
  // the screen at once, which is why the second returns false before any step has run.
  EXPECT_TRUE(network.ClickShownAd());
  EXPECT_TRUE(network.CloseShownAd());
  EXPECT_FALSE(network.CloseShownAd()) << "nothing left to close";
  EXPECT_TRUE(network.Describe()["shown"].is_null());
  RunFrames(app, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid", "clicked", "closed"}));

  log.clear();
  // A used ad still accepts the call; it answers with a failure event and does not open again.
  ad->Show();
  RunFrames(app, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"failed: The ad has already been shown."}));
}

TEST_F(AdNetworkTest, ShowsThatCannotHappenFailOnTheNextUpdate) {
  struct Case {
    const char* what;
    bool showFail;
    bool otherOnScreen;
    std::string error;
  };
  const Case cases[] = {
      {"show failures switched on", true, false, "The ad failed to show."},
      {"another ad covers the screen", false, true, "Another full-screen ad is on screen."},
  };
  for (const Case& c : cases) {
    auto other = LoadedInterstitial();
    auto ad = LoadedInterstitial();
    if (c.otherOnScreen) other->Show();
    network.SetShowFail(c.showFail);
    std::vector<std::string> log;
    Watch(*ad, log);
    ad->Show();
    // In the first case nothing covers the screen, so false here means that a failed show uses the
    // ad up as well. In the second case the other ad on screen is already reason enough.
    EXPECT_FALSE(ad->CanShowAd()) << c.what;
    RunFrames(app, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"failed: " + c.error})) << c.what;
    EXPECT_EQ(network.ShownAd(), c.otherOnScreen ? other : nullptr) << c.what;
    // Only the second case has an ad to close. The step below delivers its close event while both
    // ads still exist, so the next case begins with a free screen.
    network.CloseShownAd();
    network.SetShowFail(false);
    RunFrames(app, 1);
  }
}

TEST_F(AdNetworkTest, AnAdCannotShowWhileAnotherCoversTheScreenButStaysReady) {
  auto first = LoadedInterstitial();
  auto second = LoadedInterstitial();
  first->Show();
  // CanShowAd() also needs a free screen, while IsReady() looks at the ad alone. Waiting does not
  // use the ad up, so it can show as soon as the first one closes, with no step in between.
  EXPECT_FALSE(second->CanShowAd());
  EXPECT_TRUE(second->IsReady());
  EXPECT_TRUE(network.HasLoaded(AdFormat::Interstitial));
  network.CloseShownAd();
  EXPECT_TRUE(second->CanShowAd());
}

TEST_F(AdNetworkTest, DestroyedAdsSayNothingMore) {
  auto ad = LoadedInterstitial();
  std::vector<std::string> log;
  Watch(*ad, log);
  ad->Show();
  // The show has queued its events but no step has delivered them, so destroying the ad now must
  // drop them.
  ad->Destroy();
  RunFrames(app, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(network.ShownAd(), nullptr) << "destroying takes it off the screen";
}

TEST_F(AdNetworkTest, ARewardedAdGrantsItsRewardOnceAfterTheWatchTime) {
  struct Case {
    const char* what;
    double watchBeforeClose;
    bool grantByHand;
    int rewards;
  };
  // At 60 frames a second 5.0 is 300 steps and 5.0 - 1/60 is 299, so the first two cases lie on
  // either side of the moment of the grant. The last one grants by hand and then runs 360 steps,
  // past the watch time, to show that the timer does not pay a second time.
  const Case cases[] = {
      {"watched to the end", 5.0, false, 1},
      {"closed a frame early", 5.0 - 1.0 / 60, false, 0},
      {"closed at once", 0.1, false, 0},
      {"granted by hand, then the watch time passes", 6.0, true, 1},
  };
  for (const Case& c : cases) {
    auto ad = LoadedRewarded();
    int rewards = 0;
    double amount = 0;
    std::vector<std::string> log;
    Watch(*ad, log);
    // The reward is written into the same log as the ad's events, so its place relative to closed
    // can be checked below.
    ad->Show([&](const rt::Reward& r) {
      ++rewards;
      amount = r.amount;
      log.push_back("reward");
    });
    if (c.grantByHand) {
      RunFrames(app, 1);
      EXPECT_TRUE(network.GrantReward()) << c.what;
      EXPECT_FALSE(network.GrantReward()) << c.what << ": only once";
    }
    RunSeconds(app, c.watchBeforeClose);
    network.CloseShownAd();
    // Delivers the closed event. In the 299-step case this is also step 300, which must no longer
    // count as watching.
    RunFrames(app, 1);
    EXPECT_EQ(rewards, c.rewards) << c.what;
    EXPECT_EQ(log.back(), "closed") << c.what << ": the reward comes before the close";
    if (c.rewards) {
      EXPECT_EQ(amount, network.Settings().rewardAmount) << c.what;
    }
    // Six seconds is longer than the whole watch time, so a timer left running after an early
    // close would show up here as a late reward.
    RunSeconds(app, 6);
    EXPECT_EQ(rewards, c.rewards) << c.what << ": nothing after the close";
  }
}

TEST_F(AdNetworkTest, GrantRewardNeedsARewardedAdOnScreen) {
  // Refused with an empty screen, and below with an ad of another format on it.
  EXPECT_FALSE(network.GrantReward());
  auto ad = LoadedInterstitial();
  ad->Show();
  EXPECT_FALSE(network.GrantReward());
}

TEST_F(AdNetworkTest, BannerStateFollowsLoadShowHideAndDestroy) {
  EXPECT_EQ(network.Describe()["banner"], "none");
  auto banner = rt::BannerView::Create("unit", rt::AdSize::Standard(), rt::AdPosition::Bottom);
  std::vector<std::string> log;
  banner->onLoaded += [&] { log.push_back("loaded"); };
  banner->onImpression += [&] { log.push_back("impression"); };
  banner->onLoadFailed += [&](const rt::LoadAdError& e) { log.push_back("failed: " + e.GetMessage()); };
  banner->LoadAd({});
  // Hidden before the load answers: the arriving ad must not make the view visible, and no
  // impression is counted until Show() is called, so only loaded is logged.
  banner->Hide();
  EXPECT_EQ(network.Describe()["banner"], "hidden");
  RunSeconds(app, 0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded"}));
  EXPECT_EQ(network.Describe()["banner"], "hidden") << "loaded but hidden";
  banner->Show();
  EXPECT_EQ(network.Describe()["banner"], "shown");
  RunFrames(app, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded", "impression"}));
  banner->Hide();
  banner->Show();
  RunFrames(app, 1);
  EXPECT_EQ(log.size(), 2u) << "one impression per load";
  banner->Destroy();
  EXPECT_EQ(network.Describe()["banner"], "none");
}

TEST_F(AdNetworkTest, BannerLoadsThatCannotFillFail) {
  struct Case {
    const char* what;
    rt::AdSize size;
    bool fill;
    std::string error;
  };
  // The first case leaves fill on, so its failure comes from the size alone. The second has a
  // valid size and fails for lack of an ad.
  const Case cases[] = {
      {"no size", rt::AdSize{}, true, "Invalid ad size."},
      {"no fill", rt::AdSize::AnchoredAdaptive(rt::ScreenOrientation::Portrait, rt::AdSize::kFullWidth),
       false, "No fill."},
  };
  for (const Case& c : cases) {
    network.SetFill(c.fill);
    auto banner = rt::BannerView::Create("unit", c.size, rt::AdPosition::Top);
    std::string error;
    banner->onLoadFailed += [&](const rt::LoadAdError& e) { error = e.GetMessage(); };
    banner->LoadAd({});
    RunSeconds(app, 0.5);
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_FALSE(banner->IsLoaded()) << c.what;
    EXPECT_EQ(network.Describe()["banner"], "hidden") << c.what << ": a visible view with nothing to draw";
  }
}

TEST_F(AdNetworkTest, OnlyTheNewestBannerLoadAnswers) {
  auto banner = rt::BannerView::Create("unit", rt::AdSize::Standard(), rt::AdPosition::Top);
  int loaded = 0;
  banner->onLoaded += [&] { ++loaded; };
  banner->LoadAd({});
  // Fifteen steps are half the latency. The first load would answer at step 30 and the second at
  // step 45; all 45 are run, so a count of 1 means that one of the two stayed silent.
  RunSeconds(app, 0.25);
  banner->LoadAd({});
  RunSeconds(app, 0.5);
  EXPECT_EQ(loaded, 1);
}

TEST_F(AdNetworkTest, AppStateChangesReachSubscribersOnTheMainLoop) {
  std::vector<rt::AppState> states;
  int id = network.SubscribeAppState([&](rt::AppState s) { states.push_back(s); });
  app.SetPaused(true);
  EXPECT_TRUE(states.empty());
  app.Step();  // in the background only input is read
  // The Background change is still undelivered at this point. The step after the return hands over
  // both changes, in the order they happened.
  app.SetPaused(false);
  app.Step();
  EXPECT_EQ(states, (std::vector<rt::AppState>{rt::AppState::Background, rt::AppState::Foreground}));
  network.UnsubscribeAppState(id);
  app.SetPaused(true);
  app.Step();
  EXPECT_EQ(states.size(), 2u);
}

TEST_F(AdNetworkTest, EveryLoadRecordsTheConfigurationAndKeywordsOfItsTime) {
  rt::RequestConfiguration child{rt::MaxAdContentRating::G, rt::AdTag::True, rt::AdTag::True};
  network.SetRequestConfiguration(child);
  // The record is made when the load is requested: no step runs in this test and the callback is
  // null, yet the unit, keywords and configuration can be read straight away.
  rt::AppOpenAd::Load("open", rt::ScreenOrientation::Portrait, rt::AdRequest{}.AddKeyword("jets"), nullptr);
  ASSERT_EQ(network.LoadCount(AdFormat::AppOpen), 1);
  const auto& record = network.Loads().back();
  EXPECT_EQ(record.adUnitId, "open");
  EXPECT_EQ(record.keywords, std::vector<std::string>{"jets"});
  EXPECT_EQ(record.configuration, child);
  EXPECT_EQ(network.LoadCount(AdFormat::Banner), 0);
}

// A plain TEST with one App per case, because the offline flag is an option passed at
// construction. The --offline case sets no override, so the flag alone has to stop the load, while
// carrier data counts as reachable.
TEST(AdNetworkOffline, NothingLoadsWhileTheDeviceIsOffline) {
  struct Case {
    const char* what;
    bool offlineFlag;
    std::optional<rt::NetworkReachability> forced;
    bool loads;
  };
  const Case cases[] = {
      {"--offline", true, std::nullopt, false},
      {"network off", false, rt::NetworkReachability::NotReachable, false},
      {"carrier data", false, rt::NetworkReachability::ReachableViaCarrierDataNetwork, true},
  };
  for (const Case& c : cases) {
    rt::App app{TestOptions(c.offlineFlag)};
    if (c.forced) rt::Device::SetNetworkOverride(c.forced);
    LoadResult r;
    LoadInterstitial("unit", r);
    RunSeconds(app, 0.5);
    EXPECT_EQ(r.ad != nullptr, c.loads) << c.what;
    EXPECT_EQ(r.error, c.loads ? "" : "Network error: the device is not reachable.") << c.what;
  }
}

// ---- settings --------------------------------------------------------------------

class AdSettingsFile : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests do not read each other's files. The
  // temporary stream closes at the end of its statement, so the text is written out before the
  // path is returned.
  std::filesystem::path Write(const std::string& text) {
    auto dir = TestDir() / "config";
    std::filesystem::create_directories(dir);
    auto file = dir / rt::AdSettings::kFileName;
    std::ofstream(file) << text;
    return file;
  }
};

TEST_F(AdSettingsFile, DefaultsAndOverrides) {
  std::string error;
  // A missing file is not an error: the message stays empty and the defaults apply. The step
  // counts in the network tests rest on these values, such as 0.5 s for the 30 steps of a load.
  rt::AdSettings missing = rt::AdSettings::Load(TestDir() / "nowhere.json", &error);
  EXPECT_EQ(error, "");
  EXPECT_FLOAT_EQ(missing.loadLatency, 0.5f);
  EXPECT_FLOAT_EQ(missing.initLatency, 0.2f);
  EXPECT_FLOAT_EQ(missing.rewardedWatchTime, 5.0f);
  EXPECT_TRUE(missing.fill);
  EXPECT_FALSE(missing.showFail);

  // Settings left out of the file keep their defaults, inside a nested object too: rewarded is
  // replaced while banner beside it is not.
  auto file = Write(R"({"loadLatency": 0.1, "fill": false, "testUnitIds": {"rewarded": "my-rewarded"}})");
  rt::AdSettings read = rt::AdSettings::Load(file, &error);
  EXPECT_EQ(error, "");
  EXPECT_FLOAT_EQ(read.loadLatency, 0.1f);
  EXPECT_FALSE(read.fill);
  EXPECT_EQ(read.testUnitIds.For(AdFormat::Rewarded), "my-rewarded");
  EXPECT_EQ(read.testUnitIds.For(AdFormat::Banner), rt::AdTestUnitIds{}.banner);
}

TEST_F(AdSettingsFile, ABrokenFileNamesItselfAndKeepsTheDefaults) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Column 4 is the o of not, counted from 1. Wrong types and unknown names are reported with
  // their path inside the file, such as /testUnitIds/banner, so a misspelt setting is an error and
  // is not skipped.
  const Case cases[] = {
      {"{ not json", "JSON syntax error: parse error at line 1, column 4"},
      {"[1, 2]", "expected an object"},
      {R"({"fill": "yes"})", "/fill: expected a boolean"},
      {R"({"loadLatency": -1})", "must not be negative"},
      {R"({"testUnitIds": {"banner": 3}})", "/testUnitIds/banner: expected a string"},
      {R"({"loadLatancy": 0.1})", "/loadLatancy: unknown setting"},
      {R"({"testUnitIds": {"appopen": "x"}})", "/testUnitIds/appopen: unknown setting"},
  };
  for (const Case& c : cases) {
    auto file = Write(c.text);
    std::string error;
    rt::AdSettings s = rt::AdSettings::Load(file, &error);
    EXPECT_NE(error.find(file.string()), std::string::npos) << c.text << " -> " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    // Values from a rejected file do not get through: -1 leaves loadLatency at 0.5, and "yes"
    // leaves fill true.
    EXPECT_FLOAT_EQ(s.loadLatency, 0.5f) << c.text;
    EXPECT_TRUE(s.fill) << c.text;
  }
}

TEST_F(AdSettingsFile, TheAppReadsItFromTheConfigFolder) {
  // Must be written before the App is built: its data folder is this same TestDir(), and the
  // settings are expected to be in place once construction ends.
  Write(R"({"rewardedWatchTime": 2})");
  rt::App app{TestOptions()};
  EXPECT_FLOAT_EQ(rt::AdNetwork::Current()->Settings().rewardedWatchTime, 2.0f);
}

}  // namespace

TEST_F(AdNetworkTest, TheBackKeyBelongsToTheFullScreenAdOnScreen) {
  // Down and up are queued together and read in one step, so a press lasts a single frame.
  // GetKeyDown() still reports it in that frame, as the last press of this test shows.
  auto pressBack = [&] {
    rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::KeyDown, {}, rt::Key::Back});
    rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::KeyUp, {}, rt::Key::Back});
    RunFrames(app, 1);
  };
  // Sampled after the input phase, as the game's own Update would see it.
  struct Probe : rt::Behaviour {
    int backs = 0;
    void Update() override { backs += rt::Input::GetKeyDown(rt::Key::Back) ? 1 : 0; }
  };
  auto* probe = rt::CreateObject("probe")->AddComponent<Probe>();
  RunFrames(app, 1);

  auto interstitial = LoadedInterstitial();
  interstitial->Show();
  RunFrames(app, 1);
  pressBack();
  EXPECT_TRUE(network.Describe()["shown"].is_null()) << "back closes an interstitial";
  EXPECT_EQ(probe->backs, 0) << "and the game never sees that press";

  auto rewarded = LoadedRewarded();
  int rewards = 0;
  rewarded->Show([&](const rt::Reward&) { ++rewards; });
  RunFrames(app, 1);
  // This press neither closes the ad nor reaches the game: the probe's count is still 0 when it is
  // read further down.
  pressBack();
  EXPECT_EQ(network.Describe()["shown"], "rewarded") << "a rewarded ad ignores back before its reward";
  // Two steps have run since Show(), so these 300 carry the ad past its 5 s and the next press
  // finds the reward granted.
  RunSeconds(app, 5);
  pressBack();
  EXPECT_TRUE(network.Describe()["shown"].is_null()) << "and closes on back once the reward is granted";
  RunFrames(app, 1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(probe->backs, 0);

  pressBack();
  EXPECT_EQ(probe->backs, 1) << "with no ad on screen the game gets the key";
}

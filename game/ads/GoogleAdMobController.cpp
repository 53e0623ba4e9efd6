/*
 * Runs the game's ads from start-up to reload. Start settles the unit ids, and Init applies the
 * audience settings, starts the network and listens for app state changes. Once the network
 * reports that it is ready, a step on the main loop requests the first ad of each format. The
 * full-screen formats share KeepLoadedAd, which stores the loaded ad in its member, and
 * ListenToAdEvents, whose closed step requests the next one. The show methods only look at those
 * stored pointers, so a show before a load has answered finds nothing. Network callbacks reach the
 * controller through WhileAlive.
 */
#include "game/ads/GoogleAdMobController.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AppOpenAd.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RequestConfiguration.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "game/core/GameManager.h"

namespace skybolt {

using Clock = std::chrono::system_clock;

// Call sites spell out Args, the network's callback signature, while F is deduced from the lambda.
// The step receives the controller as its first parameter, so it need not capture `this`.
template <class... Args, class F>
std::function<void(Args...)> GoogleAdMobController::WhileAlive(F step) {
  return [self = rt::Ref<GoogleAdMobController>(this), step = std::move(step)](Args... args) {
    // The reference is resolved at each call, not when the step is wrapped, so a component that
    // goes away between request and answer is noticed.
    if (GoogleAdMobController* c = self.Get()) step(*c, args...);
  };
}

// Can return null after logging the error, so callers must test the result before using it.
rt::AdNetwork* GoogleAdMobController::Network() {
  rt::AdNetwork* network = rt::AdNetwork::Current();
  if (!network) rt::Error("GoogleAdMobController: no ad network is running");
  return network;
}

void GoogleAdMobController::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  // These strings are the names the registry sees, and renaming a member does not change them. The
  // held ads, the callbacks and the expiry time are left out: they exist only while running.
  f.Field("adPosition", adPosition);
  f.Field("bannerType", bannerType);
  f.Field("isTestAds", isTestAds);
  f.Field("isChild", isChild);
  f.Field("admobAppOpenId", admobAppOpenId);
  f.Field("admobBannerId", admobBannerId);
  f.Field("admobInterstitialId", admobInterstitialId);
  f.Field("admobRewardedVideoId", admobRewardedVideoId);
  f.Field("rewardedRequestBool", rewardedRequestBool);
  f.Field("oneTimeRewardOnFailedShow", oneTimeRewardOnFailedShow);
  f.Field("adRequestKeyword", adRequestKeyword);
  f.Operation("ShowAdmobBanner", &GoogleAdMobController::ShowAdmobBanner);
  f.Operation("HideAdmobBanner", &GoogleAdMobController::HideAdmobBanner);
  f.Operation("DestroyAdmobBanner", &GoogleAdMobController::DestroyAdmobBanner);
  f.Operation("ShowInterstitialAd", &GoogleAdMobController::ShowInterstitialAd);
  f.Operation("DestroyInterstitialAd", &GoogleAdMobController::DestroyInterstitialAd);
  f.Operation("RequestAndLoadRewardedAd", &GoogleAdMobController::RequestAndLoadRewardedAd);
  f.Operation("ShowRewardedAd", &GoogleAdMobController::ShowRewardedAd);
  f.Operation("RequestAndLoadAppOpenAd", &GoogleAdMobController::RequestAndLoadAppOpenAd);
  f.Operation("DestroyAppOpenAd", &GoogleAdMobController::DestroyAppOpenAd);
  f.Operation("ShowAppOpenAd", &GoogleAdMobController::ShowAppOpenAd);
}

// ---- start-up ----------------------------------------------------------------------

void GoogleAdMobController::Start() {
  // Must come before Init, since the requests read these members. The test ids overwrite the
  // configured ones in memory; without a network the configured ids stay, and Init then stops as
  // well.
  if (isTestAds) {
    if (rt::AdNetwork* network = Network()) {
      const rt::AdTestUnitIds& test = network->Settings().testUnitIds;
      admobAppOpenId = test.appOpen;
      admobBannerId = test.banner;
      admobInterstitialId = test.interstitial;
      admobRewardedVideoId = test.rewarded;
    }
  }
  // Both flags are reflected fields and could arrive set from stored data, so they are cleared
  // here before any ad is requested.
  rewardedRequestBool = false;
  oneTimeRewardOnFailedShow = false;
  Init();
}

void GoogleAdMobController::Init() {
  rt::AdNetwork* network = Network();
  if (!network) return;
  network->SetAppPauseWhileFullScreen(true);
  // Before initialisation, so every request of the run carries the audience settings.
  InitAdAgeRestriction();
  network->Initialize(WhileAlive<const rt::InitializationStatus&>(
      [](GoogleAdMobController& c, const rt::InitializationStatus& status) {
        c.HandleInitCompleteAction(status);
      }));
  // The subscription is made once per Init. Later state changes end in OnAppStateChanged, which
  // may show the app-open ad.
  network->SubscribeAppState(WhileAlive<rt::AppState>(
      [](GoogleAdMobController& c, rt::AppState state) { c.OnAppStateChanged(state); }));
}

void GoogleAdMobController::InitAdAgeRestriction() {
  rt::RequestConfiguration configuration;
  if (isChild) {
    configuration.maxAdContentRating = rt::MaxAdContentRating::G;
    configuration.tagForChildDirectedTreatment = rt::AdTag::True;
    configuration.tagForUnderAgeOfConsent = rt::AdTag::True;
  } else {
    // The values for a general audience are set explicitly too, so neither branch depends on the
    // defaults of RequestConfiguration.
    configuration.maxAdContentRating = rt::MaxAdContentRating::PG;
    configuration.tagForChildDirectedTreatment = rt::AdTag::False;
    configuration.tagForUnderAgeOfConsent = rt::AdTag::False;
  }
  if (rt::AdNetwork* network = Network()) network->SetRequestConfiguration(configuration);
}

void GoogleAdMobController::HandleInitCompleteAction(const rt::InitializationStatus& status) {
  (void)status;
  rt::Log("Initialization complete.");
  // The requests are posted rather than made inside the network's callback, so they run on the
  // main loop. The posted step has its own WhileAlive because the controller may be gone by the
  // time it runs.
  if (rt::AdNetwork* network = Network())
    network->PostToMainLoop(WhileAlive<>([](GoogleAdMobController& c) {
      c.RequestBannerAd();
      c.RequestAndLoadInterstitialAd();
      c.RequestAndLoadRewardedAd();
      c.RequestAndLoadAppOpenAd();
    }));
}

rt::AdRequest GoogleAdMobController::CreateAdRequest() const {
  // Built anew for each load, so a changed keyword takes effect from the next request on.
  return rt::AdRequest{}.AddKeyword(adRequestKeyword);
}

void GoogleAdMobController::PostEmptyStatusAction() {
  // One shared empty action serves each status text. The network is fetched directly instead of
  // through Network(), so a status text without a network logs no error.
  static const std::function<void()> nothing = [] {};
  if (rt::AdNetwork* network = rt::AdNetwork::Current()) network->PostToMainLoop(nothing);
}

// ---- banner ------------------------------------------------------------------------

void GoogleAdMobController::RequestBannerAd() {
  PrintStatus("banner: requested");
  rt::AdSize size;  // MediumRectangleBanner asks without a size
  if (bannerType == BANNER_TYPE::Standard)
    size = rt::AdSize::Standard();
  else if (bannerType == BANNER_TYPE::AnchoredAdaptive)
    size = rt::AdSize::AnchoredAdaptive(rt::ScreenOrientation::Portrait, rt::AdSize::kFullWidth);

  // The old view is destroyed while the member still points to it; the next line overwrites that
  // pointer.
  if (bannerView) bannerView->Destroy();
  bannerView = rt::BannerView::Create(admobBannerId, size, adPosition);
  // The listeners are attached before LoadAd, so an answer that comes at once is still heard.
  bannerView->onLoaded += WhileAlive<>([](GoogleAdMobController& c) { c.OnBannerAdLoaded(); });
  bannerView->onLoadFailed += WhileAlive<const rt::LoadAdError&>(
      [](GoogleAdMobController& c, const rt::LoadAdError& e) { c.OnBannerAdLoadFailed(e); });
  bannerView->onFullScreenOpened +=
      WhileAlive<>([](GoogleAdMobController& c) { c.OnBannerAdFullScreenContentOpened(); });
  bannerView->onFullScreenClosed +=
      WhileAlive<>([](GoogleAdMobController& c) { c.OnBannerAdFullScreenContentClosed(); });
  bannerView->onPaid += WhileAlive<const rt::AdValue&>(
      [](GoogleAdMobController& c, const rt::AdValue& v) { c.OnBannerAdPaid(v); });
  bannerView->LoadAd(CreateAdRequest());
  // Shown only when a screen asks for it.
  bannerView->Hide();
}

void GoogleAdMobController::OnBannerAdLoaded() { PrintStatus("banner: loaded"); }

void GoogleAdMobController::OnBannerAdLoadFailed(const rt::LoadAdError& error) {
  PrintStatus("banner: load failed: {}", error.GetMessage());
}

void GoogleAdMobController::OnBannerAdFullScreenContentOpened() {
  PrintStatus("banner: landing page opened");
}

void GoogleAdMobController::OnBannerAdFullScreenContentClosed() {
  PrintStatus("banner: landing page closed");
}

void GoogleAdMobController::OnBannerAdPaid(const rt::AdValue& value) {
  PrintStatus("banner: paid {} {}", value.value, value.currencyCode);
}

void GoogleAdMobController::ShowAdmobBanner() {
  PrintStatus("banner: shown");
  // Without a view the call does nothing and is not remembered: a banner requested afterwards
  // still starts hidden.
  if (bannerView) bannerView->Show();
}

void GoogleAdMobController::HideAdmobBanner() {
  PrintStatus("banner: hidden");
  if (bannerView) bannerView->Hide();
}

void GoogleAdMobController::DestroyAdmobBanner() {
  if (bannerView) bannerView->Destroy();
}

// ---- the events every full-screen format reports ---------------------------------

template <class Ad>
void GoogleAdMobController::ListenToAdEvents(Ad& ad, const char* format, Step closed, Step failedToShow) {
  // Builds a step that only reports: with format "rewarded", logged("opened") gives "rewarded:
  // opened". It captures bare char pointers, so both texts must outlive the ad, as string literals
  // do.
  auto logged = [format](const char* what) {
    return [format, what](GoogleAdMobController& c) { c.PrintStatus("{}: {}", format, what); };
  };
  ad.onOpened += WhileAlive<>(logged("opened"));
  // `closed` is a plain function pointer and can carry no state of its own, which is why the
  // controller is passed to it.
  ad.onClosed += WhileAlive<>([format, closed](GoogleAdMobController& c) {
    c.PrintStatus("{}: closed", format);
    if (closed) closed(c);
  });
  ad.onFailedToShow +=
      WhileAlive<const rt::AdError&>([format, failedToShow](GoogleAdMobController& c, const rt::AdError& e) {
        c.PrintStatus("{}: show failed: {}", format, e.GetMessage());
        if (failedToShow) failedToShow(c);
      });
  ad.onImpression += WhileAlive<>(logged("impression"));
  ad.onClicked += WhileAlive<>(logged("clicked"));
  ad.onPaid += WhileAlive<const rt::AdValue&>([format](GoogleAdMobController& c, const rt::AdValue& v) {
    c.PrintStatus("{}: paid {}", format, v.value);
  });
}

template <class Ad>
std::function<void(std::shared_ptr<Ad>, std::optional<rt::LoadAdError>)> GoogleAdMobController::KeepLoadedAd(
    FullScreenFormat<Ad> format) {
  // The format is captured by value, so the temporary built at the call site may be gone when the
  // answer arrives.
  return WhileAlive<std::shared_ptr<Ad>, std::optional<rt::LoadAdError>>(
      [format](GoogleAdMobController& self, const std::shared_ptr<Ad>& ad,
               std::optional<rt::LoadAdError> error) {
        // The error is tested first, so an ad delivered along with an error is ignored. On either
        // early return the held member stays as it was.
        if (error) return self.PrintStatus("{}: load failed: {}", format.name, error->GetMessage());
        if (!ad) return self.PrintStatus("{}: load answered without an ad", format.name);
        self.PrintStatus("{}: loaded", format.name);
        // `held` is a pointer to member: for the rewarded format this line assigns rewardedAd. The
        // assignment also releases this controller's share in the previous ad.
        self.*format.held = ad;
        if (format.loaded) format.loaded(self);
        // Attached once to each ad that loads. The listeners hold a reference to the controller
        // and not to the ad, so they do not prolong the ad's life.
        self.ListenToAdEvents(*ad, format.name, format.closed, format.failedToShow);
      });
}

// ---- interstitial ------------------------------------------------------------------

bool GoogleAdMobController::GamePauseIsSet() {
  GameManager* gameManager = GameManager::gameManagerInstance();
  // Without a game manager the game counts as not paused.
  return gameManager && gameManager->gamePause;
}

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
  PrintStatus("interstitial: requested");
  if (interstitialAd) interstitialAd->Destroy();
  rt::InterstitialAd::Load(admobInterstitialId, CreateAdRequest(),
                           KeepLoadedAd<rt::InterstitialAd>({
                               .name = "interstitial",
                               .held = &GoogleAdMobController::interstitialAd,
                               .closed =
                                   [](GoogleAdMobController& c) {
                                     // A pause that showed this ad keeps the run frozen behind its dialog.
                                     if (GamePauseIsSet()) rt::Time::timeScale = 0;
                                     // Closing one ad requests the next, which keeps an
                                     // interstitial in store for later.
                                     c.RequestAndLoadInterstitialAd();
                                   },
                           }));
}

void GoogleAdMobController::ShowInterstitialAd() {
  // A non-null pointer is not enough: the member keeps pointing to an ad after it was shown or
  // destroyed, so the ad itself is asked as well.
  if (interstitialAd && interstitialAd->CanShowAd())
    interstitialAd->Show();
  else
    PrintStatus("interstitial: none ready");
}

void GoogleAdMobController::DestroyInterstitialAd() {
  if (interstitialAd) interstitialAd->Destroy();
}

// ---- rewarded ----------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadRewardedAd() {
  PrintStatus("rewarded: requested");
  // The held ad is not destroyed first: the new one replaces it once loaded.
  rt::RewardedAd::Load(admobRewardedVideoId, CreateAdRequest(),
                       KeepLoadedAd<rt::RewardedAd>({
                           .name = "rewarded",
                           .held = &GoogleAdMobController::rewardedAd,
                           .closed =
                               [](GoogleAdMobController& c) {
                                 c.rewardedRequestBool = false;
                                 c.RequestAndLoadRewardedAd();
                               },
                           .failedToShow =
                               [](GoogleAdMobController& c) {
                                 // One retry per run of the app; after that a failed show stays failed.
                                 if (!c.oneTimeRewardOnFailedShow) {
                                   // Set before the retry, so a second failure finds it set and
                                   // stops, even if it is reported from inside the ShowRewardedAd
                                   // call. Otherwise failures could chain without end.
                                   c.oneTimeRewardOnFailedShow = true;
                                   c.ShowRewardedAd();
                                 }
                               },
                       }));
}

void GoogleAdMobController::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->CanShowAd()) return RewardedAdReadyToShow();
  if (!rewardedRequestBool) {
    rewardedRequestBool = true;
    if (rewardedAd && rewardedAd->CanShowAd()) return RewardedAdReadyToShow();
  }
  PrintStatus("rewarded: none ready");
  // A copy: the callback may register its successor while it runs.
  if (NoAdmobRewardedAdAvailable noAd = noAdmobRewardedAdAvailable) noAd();
}

void GoogleAdMobController::RewardedAdReadyToShow() {
  PrintStatus("rewarded: showing");
  // Requires a non-null rewardedAd; ShowRewardedAd checks that first. The reward callback is
  // looked up when the reward arrives, so one registered while the ad is on screen is the one that
  // runs.
  rewardedAd->Show(WhileAlive<const rt::Reward&>([](GoogleAdMobController& c, const rt::Reward& reward) {
    // Copied for the same reason as in ShowRewardedAd, and skipped when empty. The callback gets
    // no amount; that goes only to the status text.
    if (AdmobRewardOnRewardedAd onReward = c.admobRewardOnRewardedAd) onReward();
    c.PrintStatus("rewarded: reward earned, amount {}", reward.amount);
  }));
}

// ---- app open ----------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadAppOpenAd() {
  PrintStatus("app open: requested");
  // From here until the new ad has loaded, IsAppOpenAdAvailable answers false.
  DestroyAppOpenAd();
  rt::AppOpenAd::Load(
      admobAppOpenId, rt::ScreenOrientation::Portrait, CreateAdRequest(),
      KeepLoadedAd<rt::AppOpenAd>({
          .name = "app open",
          .held = &GoogleAdMobController::appOpenAd,
          .loaded = [](GoogleAdMobController& c) { c.appOpenExpireTime = Clock::now() + c.APPOPEN_TIMEOUT; },
          .closed = [](GoogleAdMobController& c) { c.RequestAndLoadAppOpenAd(); },
      }));
}

// The limit itself counts as expired: an ad loaded at 10:00 expires at 14:00, so it is available
// at 13:59 and no longer at 14:00. Before any load the expiry time is the clock's epoch, which
// also reads as expired.
bool GoogleAdMobController::AppOpenAdExpired() const { return Clock::now() >= appOpenExpireTime; }

bool GoogleAdMobController::IsAppOpenAdAvailable() const {
  // The null test must stay first, because the call after it uses the pointer.
  return appOpenAd && appOpenAd->CanShowAd() && !AppOpenAdExpired();
}

void GoogleAdMobController::DestroyAppOpenAd() {
  if (appOpenAd) {
    appOpenAd->Destroy();
    // Cleared as well as destroyed, so the availability test sees no ad and a second call does
    // nothing.
    appOpenAd.reset();
  }
}

// Three outcomes: an available ad is shown; one that could be shown but is too old is replaced by
// a new request and nothing appears this time; in any other case nothing is requested.
void GoogleAdMobController::ShowAppOpenAd() {
  if (IsAppOpenAdAvailable()) {
    appOpenAd->Show();
    return;
  }
  rt::Log(" -----App open ad IsAppOpenAdAvailable is not Available -----");
  // A stale ad would have been shown hours after it was served; fetch a fresh one instead.
  if (appOpenAd && appOpenAd->CanShowAd() && AppOpenAdExpired()) RequestAndLoadAppOpenAd();
}

void GoogleAdMobController::OnAppStateChanged(rt::AppState state) {
  rt::Log("App State is {}", rt::AppStateName(state));
  // The state is captured by value, since the posted step runs after this method has returned.
  if (rt::AdNetwork* network = Network())
    network->PostToMainLoop(WhileAlive<>([state](GoogleAdMobController& c) {
      // Only a return to the foreground acts; other states are just logged.
      if (state == rt::AppState::Foreground) {
        rt::Log("======= App open ad AppState.Foreground ===========");
        c.ShowAppOpenAd();
      }
    }));
}

}  // namespace skybolt

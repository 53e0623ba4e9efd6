#pragma once
// GoogleAdMobController: the game's only user of the ad network. It sets the
// audience restrictions, initialises the network, keeps one ad of every format
// loaded and shows them when the facade (AdManager) asks.
#include <fmt/format.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/ads/AdSize.h"
#include "engine/ads/AdValues.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class AdNetwork;
class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace rt

namespace skybolt {

enum class BANNER_TYPE { Standard = 0, MediumRectangleBanner = 1, AnchoredAdaptive = 2 };
inline std::span<const char* const> EnumNames(BANNER_TYPE) {
  static constexpr std::array<const char*, 3> names{"Standard", "MediumRectangleBanner", "AnchoredAdaptive"};
  return names;
}

class GoogleAdMobController : public rt::Behaviour {
 public:
  using AdmobRewardOnRewardedAd = std::function<void()>;
  using NoAdmobRewardedAdAvailable = std::function<void()>;

  // A callback bound to a method of a live component. Registrations outlive the
  // scene that made them, so once that component is gone the callback does nothing.
  template <class T>
  static std::function<void()> Callback(T* owner, void (T::*method)()) {
    return [owner = rt::Ref<T>(owner), method] {
      if (T* target = owner.Get()) (target->*method)();
    };
  }

  const std::chrono::hours APPOPEN_TIMEOUT{4};
  std::chrono::system_clock::time_point appOpenExpireTime;
  rt::AdPosition adPosition = rt::AdPosition::Bottom;
  BANNER_TYPE bannerType = BANNER_TYPE::AnchoredAdaptive;
  std::shared_ptr<rt::AppOpenAd> appOpenAd;
  std::shared_ptr<rt::BannerView> bannerView;
  std::shared_ptr<rt::InterstitialAd> interstitialAd;
  std::shared_ptr<rt::RewardedAd> rewardedAd;
  AdmobRewardOnRewardedAd admobRewardOnRewardedAd;
  NoAdmobRewardedAdAvailable noAdmobRewardedAdAvailable;
  bool isTestAds = false;
  bool isChild = false;
  std::string admobAppOpenId;
  std::string admobBannerId;
  std::string admobInterstitialId;
  std::string admobRewardedVideoId;
  bool rewardedRequestBool = false;
  bool oneTimeRewardOnFailedShow = false;
  // The one keyword every ad request carries.
  std::string adRequestKeyword = "jet fighter shooter";

  void Start() override;
  void Reflect(rt::Fields& fields) override;

  void ShowAdmobBanner();
  void HideAdmobBanner();
  void DestroyAdmobBanner();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  // An app-open ad older than APPOPEN_TIMEOUT counts as not available.
  bool IsAppOpenAdAvailable() const;
  void OnAppStateChanged(rt::AppState state);
  void RequestAndLoadAppOpenAd();
  void DestroyAppOpenAd();
  void ShowAppOpenAd();

 private:
  void Init();
  void HandleInitCompleteAction(const rt::InitializationStatus& status);
  void InitAdAgeRestriction();
  rt::AdRequest CreateAdRequest() const;
  // Status texts tell a reader of the code what each step means: they are never
  // formatted, shown or kept, and the main loop is handed one empty action.
  template <class... Args>
  void PrintStatus(fmt::format_string<Args...> /*message*/, const Args&... /*args*/) {
    PostEmptyStatusAction();
  }
  void PostEmptyStatusAction();
  void RequestBannerAd();
  void OnBannerAdLoaded();
  void OnBannerAdLoadFailed(const rt::LoadAdError& error);
  void OnBannerAdFullScreenContentOpened();
  void OnBannerAdFullScreenContentClosed();
  void OnBannerAdPaid(const rt::AdValue& value);
  void RequestAndLoadInterstitialAd();
  void RewardedAdReadyToShow();

  // Wraps a step for the ad network: it runs only while this component lives.
  template <class... Args, class F>
  std::function<void(Args...)> WhileAlive(F step);
  // The six events of a loaded full-screen ad, logged under `format`; closing
  // and a failed show then take the format's own step (none when null).
  using Step = void (*)(GoogleAdMobController&);
  template <class Ad>
  void ListenToAdEvents(Ad& ad, const char* format, Step closed, Step failedToShow);
  // What tells the full-screen formats apart once an ad of theirs has loaded.
  template <class Ad>
  struct FullScreenFormat {
    const char* name;                                  // in the status texts
    std::shared_ptr<Ad> GoogleAdMobController::*held;  // where the loaded ad is kept
    Step loaded = nullptr;                             // once it is kept
    Step closed = nullptr;
    Step failedToShow = nullptr;
  };
  // The answer to a load request of `format`: an ad that loaded is kept and its
  // events heard; an error or an answer without an ad keeps nothing.
  template <class Ad>
  std::function<void(std::shared_ptr<Ad>, std::optional<rt::LoadAdError>)> KeepLoadedAd(
      FullScreenFormat<Ad> format);
  bool AppOpenAdExpired() const;
  static bool GamePauseIsSet();
  static rt::AdNetwork* Network();
};

}  // namespace skybolt

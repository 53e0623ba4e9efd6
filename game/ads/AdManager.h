#pragma once
// AdManager: the one place through which menus and gameplay ask for ads. It
// forwards to the controller and holds nothing of its own but that reference.
// Lives on the persistent object `ad_manager` from the splash scene on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "game/ads/GoogleAdMobController.h"

namespace skybolt {

class AdManager : public rt::Behaviour {
 public:
  // The live facade; every scene after the splash relies on it being there.
  static AdManager* Instance() { return instance_.Get(); }

  void Awake() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { instance_.Reset(); }

  void ShowAdmobBannerAd_AdManager();
  void HideAdmobBannerAd_AdManager();
  void ShowAdmobInterstitialAd_AdManager();
  void ShowAdmobRewardedAd_AdManager();
  void ShowAdmobAppOpenAd_AdManager();
  // Each registration replaces the previous callback of its kind.
  void SetAdmobRewardOnRewardedAd(GoogleAdMobController::AdmobRewardOnRewardedAd admobRewardOnRewardedAd);
  void SetNoAdmobRewardedAdAvailable(
      GoogleAdMobController::NoAdmobRewardedAdAvailable noAdmobRewardedAdAvailable);

 private:
  rt::Ref<GoogleAdMobController> googleAdMobController;
  static inline rt::SingleInstance<AdManager> instance_;
};

}  // namespace skybolt

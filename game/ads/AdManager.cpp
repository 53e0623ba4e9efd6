/*
 * Passes ad requests and reward callbacks from the rest of the game to a GoogleAdMobController.
 * Awake claims the static instance and keeps the object across scene loads; after that, callers go
 * through Instance(). No request is queued: what arrives while the controller reference yields
 * null is dropped.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"

namespace skybolt {

void AdManager::Awake() {
  // A second facade (a second ad_manager) removes only itself; the first stays Instance.
  // Either way the object survives scene loads.
  instance_.Claim(*this);
  rt::DontDestroyOnLoad(gameObject());
}

void AdManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("googleAdMobController", googleAdMobController);
  f.Operation("ShowAdmobBannerAd_AdManager", &AdManager::ShowAdmobBannerAd_AdManager);
  f.Operation("HideAdmobBannerAd_AdManager", &AdManager::HideAdmobBannerAd_AdManager);
  f.Operation("ShowAdmobInterstitialAd_AdManager", &AdManager::ShowAdmobInterstitialAd_AdManager);
  f.Operation("ShowAdmobRewardedAd_AdManager", &AdManager::ShowAdmobRewardedAd_AdManager);
  f.Operation("ShowAdmobAppOpenAd_AdManager", &AdManager::ShowAdmobAppOpenAd_AdManager);
}

void AdManager::ReflectStatics(rt::Fields& f) { f.ReadOnly("Instance", instance_.ref()); }

void AdManager::ShowAdmobBannerAd_AdManager() {
  // A null controller makes this a silent no-op, and the other forwarders guard their calls the
  // same way.
  if (GoogleAdMobController* c = googleAdMobController.Get()) c->ShowAdmobBanner();
}

void AdManager::HideAdmobBannerAd_AdManager() {
  if (GoogleAdMobController* c = googleAdMobController.Get()) c->HideAdmobBanner();
}

void AdManager::ShowAdmobInterstitialAd_AdManager() {
  if (GoogleAdMobController* c = googleAdMobController.Get()) c->ShowInterstitialAd();
}

void AdManager::ShowAdmobRewardedAd_AdManager() {
  if (GoogleAdMobController* c = googleAdMobController.Get()) c->ShowRewardedAd();
}

void AdManager::ShowAdmobAppOpenAd_AdManager() {
  // Logged even when there is no controller to take the request.
  rt::Log("App open ad - Called on Splash");
  if (GoogleAdMobController* c = googleAdMobController.Get()) c->ShowAppOpenAd();
}

void AdManager::SetAdmobRewardOnRewardedAd(
    GoogleAdMobController::AdmobRewardOnRewardedAd admobRewardOnRewardedAd) {
  GoogleAdMobController* c = googleAdMobController.Get();
  // The callback is discarded here, not kept for later, so it has to be registered again once a
  // controller is there.
  if (!c) return;
  // Lets go of the earlier callback before the new one is moved in.
  c->admobRewardOnRewardedAd = nullptr;
  c->admobRewardOnRewardedAd = std::move(admobRewardOnRewardedAd);
}

void AdManager::SetNoAdmobRewardedAdAvailable(
    GoogleAdMobController::NoAdmobRewardedAdAvailable noAdmobRewardedAdAvailable) {
  GoogleAdMobController* c = googleAdMobController.Get();
  // As with the reward callback, nothing is remembered without a controller. ShowRewardedAd is
  // what calls the stored function, when it has no ad to show.
  if (!c) return;
  c->noAdmobRewardedAdAvailable = nullptr;
  c->noAdmobRewardedAdAvailable = std::move(noAdmobRewardedAdAvailable);
}

}  // namespace skybolt

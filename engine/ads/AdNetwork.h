#pragma once
// AdNetwork: the local ad network client, one per App. It serves house ads that
// the runtime draws itself (AdOverlay) and behaves like a mobile ad client:
// initialisation, request configuration, a main-loop executor, app-state
// notifications, banner views and full-screen ads.
//
// Every answer and event is delivered from Run(Phase::Input), on the main loop:
// an event raised by a call is delivered at the next update at the earliest, and
// loads answer after the load latency of unscaled time, so time scale 0 never
// stalls an ad. Fill, latency and show failures come from AdSettings and can be
// changed at run time (driver: `ads fill on|off`, `ads showfail on|off`).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdSettings.h"
#include "engine/ads/AdValues.h"
#include "engine/ads/RequestConfiguration.h"
#include "engine/core/Subsystem.h"

namespace rt {

class AdOverlay;
class BannerView;
class FullScreenAd;

class AdNetwork : public Subsystem {
 public:
  explicit AdNetwork(AdSettings settings = {});
  ~AdNetwork() override;

  // The current App's network, or nullptr when no App runs (or it has none).
  static AdNetwork* Current();

  const char* Name() const override { return "ads"; }
  void Run(Phase phase) override;
  void OnAppPaused(bool paused) override;

  // ---- the client interface the game uses
  // `onComplete` runs on the main loop once the network is ready (initLatency later).
  // Calling it again after completion answers at the next update.
  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  bool IsInitialized() const { return initialized_; }
  // Applies to every request made afterwards.
  void SetRequestConfiguration(const RequestConfiguration& configuration) { configuration_ = configuration; }
  const RequestConfiguration& GetRequestConfiguration() const { return configuration_; }
  // Phones may pause the app while a full-screen ad covers it; the desktop build
  // keeps running (game timers go on under an ad), so this is only recorded.
  void SetAppPauseWhileFullScreen(bool pause) { appPauseWhileFullScreen_ = pause; }
  bool AppPauseWhileFullScreen() const { return appPauseWhileFullScreen_; }
  // The executor: runs `action` on the main loop at the network's next update.
  void PostToMainLoop(std::function<void()> action) { Schedule(0, std::move(action)); }
  // App-state notifications (background, foreground), delivered on the main loop.
  int SubscribeAppState(std::function<void(AppState)> handler);
  void UnsubscribeAppState(int id);

  // ---- controls (settings, driver, the overlay's buttons)
  AdSettings& Settings() { return settings_; }
  const AdSettings& Settings() const { return settings_; }
  void SetFill(bool fill) { settings_.fill = fill; }
  void SetShowFail(bool fail) { settings_.showFail = fail; }
  // Whether the device can reach the network; nothing loads while it cannot.
  void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
  bool Reachable() const { return !reachable_ || reachable_(); }
  // The rewarded ad on screen grants its reward now. False when there is none or it already has.
  bool GrantReward();
  // Closes the full-screen ad on screen. False when none is.
  bool CloseShownAd();
  // The player tapped the ad on screen (full-screen first, else the showing banner).
  bool ClickShownAd();

  // ---- what is on screen and loaded
  std::shared_ptr<FullScreenAd> ShownAd() const;
  // Seconds the full-screen ad has been on screen (unscaled); 0 when none.
  double ShownSeconds() const;
  bool ShownRewardGranted() const { return onScreen_.rewardGranted; }
  // The newest banner view that is not destroyed, or nullptr.
  std::shared_ptr<BannerView> Banner() const;
  // A ready ad of that format exists (whether or not the screen is free now).
  bool HasLoaded(AdFormat format) const;
  // {"shown": ..., "banner": "none"|"hidden"|"shown", "loaded": {...}} as the driver prints it.
  nlohmann::json Describe() const;

  // What each load asked for, kept for tests and the driver (the last 64).
  struct LoadRecord {
    AdFormat format;
    std::string adUnitId;
    std::vector<std::string> keywords;
    RequestConfiguration configuration;
    double requestedAt;
  };
  const std::vector<LoadRecord>& Loads() const { return loads_; }
  int LoadCount(AdFormat format) const;

  // ---- used by the ad classes
  void RequestLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                   std::function<void(std::optional<LoadAdError>)> answer);
  void Track(const std::shared_ptr<FullScreenAd>& ad);
  void Track(const std::shared_ptr<BannerView>& banner);
  void RequestShow(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const Reward&)> onReward);
  void Remove(const FullScreenAd& ad);           // destroyed: off the screen, no event
  void BannerBecameVisible(BannerView& banner);  // may record an impression
  // Runs `action` on the main loop `delay` seconds of unscaled time from now (0: next update).
  void Schedule(double delay, std::function<void()> action);

 private:
  struct Pending {
    double due;
    uint64_t seq;
    std::function<void()> action;
  };
  struct OnScreen {
    std::shared_ptr<FullScreenAd> ad;
    std::function<void(const Reward&)> onReward;
    double openedAt = 0;
    bool rewardGranted = false;
    uint64_t id = 0;
  };
  void DeliverDue();
  void AnswerBackKey();
  void RaiseAppState(AppState state);
  void SendBannerImpression(BannerView& banner);
  template <class Target, class Fn>
  void Deliver(const std::shared_ptr<Target>& target, Fn fn);
  std::optional<LoadAdError> RefusalAtRequest(const std::string& adUnitId) const;

  AdSettings settings_;
  std::function<bool()> reachable_;
  RequestConfiguration configuration_;
  bool appPauseWhileFullScreen_ = false;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::function<void(const InitializationStatus&)>> initCallbacks_;
  std::vector<std::pair<int, std::function<void(AppState)>>> appStateHandlers_;
  int nextHandlerId_ = 1;
  std::vector<Pending> pending_;  // a min-heap on (due, seq)
  uint64_t nextSeq_ = 1;
  std::vector<std::weak_ptr<FullScreenAd>> fullScreenAds_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  OnScreen onScreen_;
  uint64_t nextShowId_ = 1;
  std::vector<LoadRecord> loads_;
  std::unique_ptr<AdOverlay> overlay_;  // the house ads drawn on screen
  int loadCounts_[4] = {0, 0, 0, 0};
};

}  // namespace rt

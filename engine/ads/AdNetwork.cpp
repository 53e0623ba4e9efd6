/*
 * Queues the ad client's answers and events on a time-ordered heap and runs them from the Input
 * phase of the main loop. Loads, shows, closes, clicks and app-state changes reach the game's
 * handlers through Schedule, most of the ad events by way of Deliver, which drops those of a
 * destroyed ad. onScreen_ holds the one full-screen ad being shown; the show, reward, back-key and
 * close paths share it, and its id ties a reward timer to its own show. Loaded ads and banners are
 * tracked by weak pointers, so tracking does not keep them alive.
 */
#include "engine/ads/AdNetwork.h"

#include <algorithm>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleHost.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace rt {

namespace {

// RequestLoad drops the oldest record at this size, while loadCounts_ goes on counting: after 70
// loads, 64 records remain and the counts add up to 70.
constexpr size_t kKeptLoads = 64;
// Frames accumulate float steps; this keeps a 0.5 s latency at exactly 30 frames of 60 fps.
constexpr double kDueSlack = 1e-6;

// Reversed on purpose: the standard heap functions put the largest element first, so "later" as
// the order brings the earliest due to the front. Equal times fall back to seq, which keeps events
// in the order they were scheduled.
bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

}  // namespace

AdNetwork::AdNetwork(AdSettings settings)
    : settings_(std::move(settings)), overlay_(std::make_unique<AdOverlay>(*this)) {}
// Defined here, where AdOverlay is complete, because the unique_ptr must be able to delete it; the
// header only declares the class.
AdNetwork::~AdNetwork() = default;

AdNetwork* AdNetwork::Current() {
  ModuleHost* host = ModuleHost::CurrentOrNull();
  return host ? host->Get<AdNetwork>() : nullptr;
}

void AdNetwork::Run(Phase phase) {
  // Due actions run before the back key is read, so a reward granted in this update already lets
  // the same frame's press close the ad.
  if (phase == Phase::Input) {
    DeliverDue();
    AnswerBackKey();
  }
  // After Update and the timed calls, so the frame's shows and closes are drawn in it.
  if (phase == Phase::Animate) overlay_->Sync();
}

void AdNetwork::OnAppPaused(bool paused) {
  RaiseAppState(paused ? AppState::Background : AppState::Foreground);
}

void AdNetwork::Schedule(double delay, std::function<void()> action) {
  pending_.push_back({Time::unscaledTime + std::max(0.0, delay), nextSeq_++, std::move(action)});
  std::push_heap(pending_.begin(), pending_.end(), [](auto& a, auto& b) { return Later(a, b); });
}

void AdNetwork::DeliverDue() {
  // Anything scheduled while delivering waits for the next update, so an answer
  // never runs inside the call that caused it.
  const uint64_t cutoff = nextSeq_;
  const double now = Time::unscaledTime + kDueSlack;
  while (!pending_.empty() && pending_.front().due <= now && pending_.front().seq < cutoff) {
    // The action is moved out and its entry removed before the call, since the action may schedule
    // more and reallocate pending_.
    std::pop_heap(pending_.begin(), pending_.end(), [](auto& a, auto& b) { return Later(a, b); });
    std::function<void()> action = std::move(pending_.back().action);
    pending_.pop_back();
    action();
  }
}

template <class Target, class Fn>
void AdNetwork::Deliver(const std::shared_ptr<Target>& target, Fn fn) {
  // The ad stays alive until its event is delivered; a destroyed ad says nothing more.
  Schedule(0, [target, fn = std::move(fn)] {
    if (!target->IsDestroyed()) fn(*target);
  });
}

// ---- initialisation and app state ------------------------------------------------

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  if (initialized_) {
    Schedule(0, [onComplete] {
      if (onComplete) onComplete(InitializationStatus{});
    });
    return;
  }
  // Calls made while initialisation is under way join this list and share the one timer, so each
  // callback is answered once.
  initCallbacks_.push_back(std::move(onComplete));
  if (initializing_) return;
  initializing_ = true;
  Schedule(settings_.initLatency, [this] {
    initialized_ = true;
    initializing_ = false;
    // The flags are set and the list is taken before any callback runs, so a callback that calls
    // Initialize again gets the already-initialised path and does not change the list being
    // walked.
    auto callbacks = std::move(initCallbacks_);
    initCallbacks_.clear();
    for (auto& cb : callbacks)
      if (cb) cb(InitializationStatus{});
  });
}

int AdNetwork::SubscribeAppState(std::function<void(AppState)> handler) {
  appStateHandlers_.emplace_back(nextHandlerId_, std::move(handler));
  return nextHandlerId_++;
}

void AdNetwork::UnsubscribeAppState(int id) {
  std::erase_if(appStateHandlers_, [id](auto& h) { return h.first == id; });
}

void AdNetwork::RaiseAppState(AppState state) {
  Schedule(0, [this, state] {
    // The list is copied at delivery, so a handler may subscribe or unsubscribe during the round.
    // One removed by an earlier handler in the same round is still called this time.
    auto handlers = appStateHandlers_;
    for (auto& [id, handler] : handlers)
      if (handler) handler(state);
  });
}

// ---- loads -------------------------------------------------------------------------

std::optional<LoadAdError> AdNetwork::RefusalAtRequest(const std::string& adUnitId) const {
  if (adUnitId.empty()) return LoadAdError{"Invalid ad unit id: the id is empty."};
  if (!Reachable()) return LoadAdError{"Network error: the device is not reachable."};
  if (!settings_.fill) return LoadAdError{"No fill."};
  return std::nullopt;
}

void AdNetwork::RequestLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                            std::function<void(std::optional<LoadAdError>)> answer) {
  if (loads_.size() == kKeptLoads) loads_.erase(loads_.begin());
  loads_.push_back({format, adUnitId, request.keywords, configuration_, Time::unscaledTime});
  ++loadCounts_[static_cast<int>(format)];

  std::optional<LoadAdError> refusal = RefusalAtRequest(adUnitId);
  // Refusals wait out the load latency like successes. Fill is judged at the request, so switching
  // it off later does not affect a load already under way.
  Schedule(settings_.loadLatency, [this, refusal, answer = std::move(answer)]() mutable {
    // The answer travels over the network too: it is lost if the device went offline meanwhile.
    if (!refusal && !Reachable()) refusal = LoadAdError{"Network error: the device is not reachable."};
    if (answer) answer(std::move(refusal));
  });
}

int AdNetwork::LoadCount(AdFormat format) const { return loadCounts_[static_cast<int>(format)]; }

void AdNetwork::Track(const std::shared_ptr<FullScreenAd>& ad) {
  std::erase_if(fullScreenAds_, [](auto& w) { return w.expired(); });
  fullScreenAds_.push_back(ad);
}

void AdNetwork::Track(const std::shared_ptr<BannerView>& banner) {
  std::erase_if(banners_, [](auto& w) { return w.expired(); });
  banners_.push_back(banner);
}

bool AdNetwork::HasLoaded(AdFormat format) const {
  for (auto& w : fullScreenAds_)
    if (auto ad = w.lock(); ad && ad->Format() == format && ad->IsReady()) return true;
  return false;
}

std::shared_ptr<BannerView> AdNetwork::Banner() const {
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
    if (auto b = it->lock(); b && !b->IsDestroyed()) return b;
  return nullptr;
}

// ---- full-screen shows -------------------------------------------------------------

void AdNetwork::RequestShow(const std::shared_ptr<FullScreenAd>& ad,
                            std::function<void(const Reward&)> onReward) {
  if (ad->IsDestroyed()) return;
  auto fail = [this, &ad](std::string why) {
    Deliver(ad, [error = AdError{std::move(why)}](FullScreenAd& a) { a.onFailedToShow.Invoke(error); });
  };
  if (ad->used_) return fail("The ad has already been shown.");
  // Every show uses the ad up, as a failed show does on a phone; only a new load brings one back.
  ad->used_ = true;
  if (onScreen_.ad) return fail("Another full-screen ad is on screen.");
  if (settings_.showFail) return fail("The ad failed to show.");

  // The screen is taken at once, before onOpened is delivered, so a second show in the same frame
  // fails.
  onScreen_ = {ad, std::move(onReward), Time::unscaledTime, false, nextShowId_++};
  Deliver(ad, [](FullScreenAd& a) {
    a.onOpened.Invoke();
    a.onImpression.Invoke();
    a.onPaid.Invoke(AdValue{0, "USD"});
  });
  if (ad->Format() == AdFormat::Rewarded)
    Schedule(settings_.rewardedWatchTime, [this, id = onScreen_.id] {
      // A stale timer must not reward a later ad. If show 1 closes early and show 2 opens, the
      // first timer compares 2 with 1 and does nothing; with an empty screen the id is 0, which no
      // show uses.
      if (onScreen_.id == id) GrantReward();
    });
}

bool AdNetwork::GrantReward() {
  if (!onScreen_.ad || onScreen_.ad->Format() != AdFormat::Rewarded || onScreen_.rewardGranted) return false;
  onScreen_.rewardGranted = true;
  // The callback and reward are copied into the queued event, so closing the ad right after the
  // grant does not lose them, and the reward is delivered before onClosed.
  Deliver(onScreen_.ad, [onReward = onScreen_.onReward,
                         reward = Reward{settings_.rewardType, settings_.rewardAmount}](FullScreenAd&) {
    if (onReward) onReward(reward);
  });
  return true;
}

void AdNetwork::AnswerBackKey() {
  // A full-screen ad owns the back key while it covers the screen: it closes an
  // interstitial or app-open ad, and a rewarded ad once its close control shows.
  // Input runs before us in the frame, so the game never sees that press.
  if (!onScreen_.ad || !Input::GetKeyDown(Key::Back)) return;
  Input::UseKey(Key::Back);
  // The press is already used up here, so an early back press on a rewarded ad neither closes it
  // nor reaches the game.
  if (onScreen_.ad->Format() == AdFormat::Rewarded && !onScreen_.rewardGranted) return;
  CloseShownAd();
}

bool AdNetwork::CloseShownAd() {
  if (!onScreen_.ad) return false;
  std::shared_ptr<FullScreenAd> ad = std::move(onScreen_.ad);
  // Freeing the screen before onClosed is delivered lets that handler show another ad. Resetting
  // the id also cancels a pending reward timer.
  onScreen_ = {};
  Deliver(ad, [](FullScreenAd& a) { a.onClosed.Invoke(); });
  return true;
}

bool AdNetwork::ClickShownAd() {
  if (onScreen_.ad) {
    Deliver(onScreen_.ad, [](FullScreenAd& a) { a.onClicked.Invoke(); });
    return true;
  }
  if (auto banner = Banner(); banner && banner->IsShowing()) {
    Deliver(banner, [](BannerView& b) { b.onClicked.Invoke(); });
    return true;
  }
  return false;
}

std::shared_ptr<FullScreenAd> AdNetwork::ShownAd() const { return onScreen_.ad; }

double AdNetwork::ShownSeconds() const { return onScreen_.ad ? Time::unscaledTime - onScreen_.openedAt : 0; }

void AdNetwork::Remove(const FullScreenAd& ad) {
  // Destroying an ad that is not the one on screen leaves the current show alone.
  if (onScreen_.ad.get() == &ad) onScreen_ = {};
}

// ---- banners -----------------------------------------------------------------------

void AdNetwork::BannerBecameVisible(BannerView& banner) {
  if (banner.IsShowing() && !banner.impressionSent_) SendBannerImpression(banner);
}

void AdNetwork::SendBannerImpression(BannerView& banner) {
  // Set when the event is queued, not when it is delivered, so becoming visible again before the
  // next update does not send a second impression.
  banner.impressionSent_ = true;
  // The banner must be owned by a shared_ptr here, otherwise shared_from_this throws.
  Deliver(banner.shared_from_this(), [](BannerView& b) {
    b.onImpression.Invoke();
    b.onPaid.Invoke(AdValue{0, "USD"});
  });
}

// ---- the driver's view -------------------------------------------------------------

nlohmann::json AdNetwork::Describe() const {
  nlohmann::json j;
  j["shown"] =
      onScreen_.ad
          ? nlohmann::json(EnumNames(onScreen_.ad->Format())[static_cast<int>(onScreen_.ad->Format())])
          : nlohmann::json(nullptr);
  auto banner = Banner();
  j["banner"] = !banner ? "none" : banner->IsShowing() ? "shown" : "hidden";
  j["loaded"] = {{"interstitial", HasLoaded(AdFormat::Interstitial)},
                 {"rewarded", HasLoaded(AdFormat::Rewarded)},
                 {"appopen", HasLoaded(AdFormat::AppOpen)}};
  return j;
}

}  // namespace rt

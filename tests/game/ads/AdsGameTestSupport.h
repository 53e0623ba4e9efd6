#pragma once
// The persistent ad object as the splash scene builds it, on a fresh App with the
// real ad network and its default settings.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/device/Device.h"
#include "game/GameTypes.h"
#include "game/ads/AdManager.h"
#include "game/ads/GoogleAdMobController.h"
#include "tests/support/TestApp.h"

namespace adsgame {

using namespace skybolt;

inline rt::AppOptions TestOptions() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  rt::AppOptions o = skytest::BareAppOptions();
  o.dataDir = std::filesystem::temp_directory_path() / "skybolt-ads-game-tests" / name;
  return o;
}

// Sets a reference field as scene data would ("#id" of an object of the same file).
inline void BindReference(rt::Component& component, std::string_view field, rt::GameObject& target) {
  struct Context : rt::BindContext {
    rt::GameObject* target;
    rt::GameObject* ResolveObject(std::string_view) override { return target; }
  } ctx;
  ctx.target = &target;
  struct Binder : rt::FieldVisitor {
    std::string_view name;
    rt::BindContext* ctx;
    bool bound = false;
    void VisitField(std::string_view n, const std::function<rt::Json()>&,
                    const std::function<bool(const rt::Json&, rt::BindContext&)>& read) override {
      if (n == name) bound = read(rt::Json("#" + target()), *ctx);
    }
    std::function<std::string()> target;
  } binder;
  binder.name = field;
  binder.ctx = &ctx;
  binder.target = [&] { return target.name(); };
  rt::Fields f(binder, dynamic_cast<rt::Behaviour*>(&component));
  component.Reflect(f);
  ASSERT_TRUE(binder.bound) << field << ": " << ctx.error;
}

struct AdObjectOptions {
  bool isTestAds = true;
  bool isChild = false;
  BANNER_TYPE bannerType = BANNER_TYPE::AnchoredAdaptive;
};

// One run of the app: a fresh App, its debug log and the ad object. Keep one alive at a time.
class AdsRun {
 public:
  AdsRun() {
    // Real scenes hold every folder's behaviours.
    skybolt::RegisterGameTypes();
    // Independent of the host's network.
    rt::Device::SetNetworkOverride(rt::NetworkReachability::ReachableViaLocalAreaNetwork);
    rt::LogSinks::Add([this](std::string_view line) { log.emplace_back(line); });
  }

  // `ad_manager` with the controller and the facade wired to it.
  rt::GameObject* MakeAdObject(AdObjectOptions options = {}) {
    rt::GameObject* go = rt::World::Current().CreateObject("ad_manager", nullptr, /*constructing=*/true);
    auto* c = go->AddComponent<GoogleAdMobController>();
    c->isTestAds = options.isTestAds;
    c->isChild = options.isChild;
    c->bannerType = options.bannerType;
    c->admobAppOpenId = "configured-appopen";
    c->admobBannerId = "configured-banner";
    c->admobInterstitialId = "configured-interstitial";
    c->admobRewardedVideoId = "configured-rewarded";
    auto* m = go->AddComponent<AdManager>();
    BindReference(*m, "googleAdMobController", *go);
    rt::World::Current().FinishConstruction(*go);
    if (!controller) controller = c;
    if (!manager) manager = AdManager::Instance();
    return go;
  }

  // Start, initialisation, the posted requests and their loads.
  AdsRun& Boot(AdObjectOptions options = {}) {
    MakeAdObject(options);
    RunSeconds(1.0);
    return *this;
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) app.Step();
  }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60))); }

  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : log) n += l == line;
    return n;
  }
  rt::Json Shown() const { return network.Describe()["shown"]; }

  rt::App app{TestOptions()};
  rt::AdNetwork& network = *rt::AdNetwork::Current();
  std::vector<std::string> log;
  GoogleAdMobController* controller = nullptr;
  AdManager* manager = nullptr;
};

}  // namespace adsgame

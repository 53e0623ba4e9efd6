#pragma once
// A fresh app per test (statics as at program load) on the shipped assets and
// a temporary data folder, with helpers to put game components on new objects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"

namespace skybolt::test {

class GameCoreFixture : public ::testing::Test {
 protected:
  rt::KeyValueStore& Store() { return *rt::KeyValueStore::Current(); }
  // Every stored key read as an int (-12345 marks a key of another type).
  std::map<std::string, int> StoredInts() {
    std::map<std::string, int> out;
    for (const std::string& key : Store().Keys()) out[key] = Store().GetInt(key, -12345);
    return out;
  }
  void SetUp() override {
    RegisterGameTypes();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("skybolt_game_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(dir_);
  }

  // A new launch on the same data folder; the previous app (if any) ends first,
  // writing out what it saved.
  rt::App& StartApp(int startScene = -1) {
    app_.reset();
    rt::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir_;
    options.startScene = startScene;
    app_ = std::make_unique<rt::App>(options);
    // The host's own network must not decide whether ads load in a test.
    rt::Device::SetNetworkOverride(rt::NetworkReachability::ReachableViaLocalAreaNetwork);
    logLines_.clear();
    rt::LogSinks::Add([this](std::string_view line) { logLines_.emplace_back(line); });
    EXPECT_TRUE(app_->Start()) << app_->FatalError();
    return *app_;
  }

  template <class T>
  T* Make(const std::string& name, bool active = true) {
    rt::GameObject* go = rt::World::Current().CreateObject(name, nullptr, /*constructing=*/true);
    go->SetActive(active);
    T* component = go->AddComponent<T>();
    rt::World::Current().FinishConstruction(*go);
    return component;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Step();
  }
  // Runs frames until `seconds` of (headless, exact) time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * app_->Options().fps))); }

  std::filesystem::path dir_;
  std::unique_ptr<rt::App> app_;
  std::vector<std::string> logLines_;
};

}  // namespace skybolt::test

/*
 * Gives the driver tests a known world to script and reads back what the driver wrote. SetUp calls
 * Build, which replaces the App and the Driver and fills the world; a test then sends text through
 * Run and checks the parsed output lines or the probe's members. A test may call Build again for
 * another frame rate or a fresh frame count. That replaces the objects, but the text in out_ and
 * err_ carries on, so print numbers keep counting across builds and runs.
 */
#pragma once
// A fresh App with a few objects built in code, and a probe behaviour whose
// fields, statics and operations the driver tests read, set and call.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptParser.h"
#include "tests/support/TestApp.h"

namespace drivertest {

class Probe : public rt::Behaviour {
 public:
  int hits = 0;
  float speed = 1.5f;
  std::string label = "probe";
  // Being const, it can only be offered through ReadOnly, which gives the tests a field that set
  // must refuse.
  const std::string id = "probe-1";
  rt::Ref<rt::GameObject> target;
  // Shared by all probes and not tied to an App, so it needs ResetStatics to return to 0.
  static inline int total = 0;

  void Hit() {
    ++hits;
    rt::Log("probe hit {}", hits);
  }
  void Add(int n) { hits += n; }
  void Rename(std::string text) { label = std::move(text); }
  void LoadBroken() { rt::SceneManager::LoadScene("broken"); }
  void Pick(int n) { hits = n; }
  void Pick(const std::string& text) { label = text; }

  void Reflect(rt::Fields& f) override {
    Behaviour::Reflect(f);
    f.Field("hits", hits);
    f.Field("speed", speed);
    f.Field("label", label);
    f.Field("target", target);
    f.ReadOnly("id", id);
    f.Operation("Hit", &Probe::Hit);
    f.Operation("Add", &Probe::Add);
    f.Operation("Rename", &Probe::Rename);
    f.Operation("LoadBroken", &Probe::LoadBroken);
    // Pick is overloaded, so a plain &Probe::Pick would be ambiguous; the casts name the integer
    // form and the text form, registered together as one operation.
    f.Operation("Pick", static_cast<void (Probe::*)(int)>(&Probe::Pick),
                static_cast<void (Probe::*)(const std::string&)>(&Probe::Pick));
  }
  static void ReflectStatics(rt::Fields& f) { f.Field("total", total); }
  static void ResetStatics() { total = 0; }
};

inline rt::AppOptions Options(int fps = 60) {
  rt::AppOptions o = skytest::BareAppOptions();
  o.fps = fps;
  return o;
}

// player (Probe, tag Player) with child gun; enemy_1, enemy_2 (tag enemy, the
// second scaled 2); hidden (inactive, Probe).
class DriverFixture : public ::testing::Test {
 protected:
  void SetUp() override { Build(60); }

  void Build(int fps) {
    rt::TypeRegistry::Register<Probe>("Probe");
    // The driver goes first because it was built on the App. The data folder is removed once the
    // old App is gone and before the new one starts, so stored values don't leak from one build
    // into the next.
    driver_.reset();
    app_.reset();
    std::filesystem::remove_all(Options().dataDir);
    app_ = std::make_unique<rt::App>(Options(fps));
    driver_ = std::make_unique<rt::Driver>(*app_, out_, err_, "test.script");
    ASSERT_TRUE(app_->Start());
    rt::World& world = app_->GetWorld();
    player_ = world.CreateObject("player");
    player_->SetTag("Player");
    player_->transform().SetLocalPosition({1, 2, 0});
    player_->AddComponent<Probe>();
    rt::GameObject* gun = world.CreateObject("gun", &player_->transform());
    gun->transform().SetLocalPosition({0, 0.5f, 0});
    for (int i = 1; i <= 2; ++i) {
      rt::GameObject* enemy = world.CreateObject("enemy_" + std::to_string(i));
      enemy->SetTag("enemy");
      enemy->transform().SetLocalScale({float(i), float(i), 1});
    }
    hidden_ = world.CreateObject("hidden");
    hidden_->SetActive(false);
    // The 7 sets this probe apart from the player's, which starts at 0, so a write to the wrong
    // one shows.
    hidden_->AddComponent<Probe>()->hits = 7;
  }

  // Parses and runs a script; a malformed one fails the test.
  int Run(const std::string& source) {
    std::vector<rt::ScriptCommand> commands;
    // Parse yields something only on failure. The -1 differs from the statuses the tests expect
    // (0, 1 and 2).
    if (auto error = rt::ScriptParser::Parse(source, commands)) {
      ADD_FAILURE() << "line " << error->line << ": " << error->message;
      return -1;
    }
    return driver_->Run(commands);
  }
  std::vector<nlohmann::json> OutputLines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out_.str());
    // A line that isn't valid JSON makes parse throw, so reading the output also checks its form.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // The value of the n-th print (0-based).
  nlohmann::json Printed(size_t n) const {
    // Since && stops early, n goes down only on print lines: Printed(1) passes the first print,
    // skips logs and end lines, and returns the second.
    for (const auto& line : OutputLines())
      if (line.contains("print") && n-- == 0) return line["value"];
    ADD_FAILURE() << "no print number " << n;
    return nullptr;
  }
  Probe& PlayerProbe() const { return *player_->GetComponent<Probe>(); }

  // Members are destroyed in reverse order: the driver before the App it uses, and both before the
  // streams it writes to.
  std::ostringstream out_, err_;
  std::unique_ptr<rt::App> app_;
  std::unique_ptr<rt::Driver> driver_;
  rt::GameObject* player_ = nullptr;
  rt::GameObject* hidden_ = nullptr;
};

}  // namespace drivertest

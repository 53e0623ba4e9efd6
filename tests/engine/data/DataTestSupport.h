/*
 * Gives the data tests their components and their fixture. SetUp registers the types, builds an
 * App on the folder that Assets returns and empties the shared event log. A test then loads a
 * scene with Load or LoadOrFail, finds components with Get, and reads from Events which hooks ran
 * and in what order. The scratch folder appears on the first call of Scratch, and TearDown removes
 * it after the App is gone.
 */
#pragma once
// Test-only behaviours with one field of every common kind, and an App whose
// assets are tests/data (or a scratch folder for broken files).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestApp.h"

namespace datatest {

// A static inside an inline function is one object for the whole program, so all test files that
// include this header share the same log.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

enum class Mode { Idle, Attack };
// The argument only selects the overload for this enum. The names have to stand in the order of
// the enumerators, as Attack has the value 1 and is found at index 1.
inline std::span<const char* const> EnumNames(Mode) {
  // The returned span does not own the array, so the array has to be static to outlive the call.
  static const char* const names[] = {"Idle", "Attack"};
  return names;
}

class Wingman : public rt::Behaviour {
 public:
  int slot = 0;
  int formationSets = 0;  // a property's setter is an action, counted
  void Awake() override { Events().push_back(name() + ".Awake"); }
  void Start() override { Events().push_back(name() + ".Start"); }
  void Reflect(rt::Fields& f) override {
    Behaviour::Reflect(f);
    f.Field("slot", slot);
    // The getter computes its value, so a slot of 4 reads as 40. The setter ignores the number it
    // is given and only counts the call, which leaves slot unchanged.
    f.Property<int>(
        "formation", [this] { return slot * 10; }, [this](const int&) { ++formationSets; });
  }
};

// Tests depend on these defaults and on the number of reflected fields: the fourteen below plus
// "enabled" from the base make the 15 that FieldsTest expects. A new field in Reflect changes that
// count.
class Pilot : public rt::Behaviour {
 public:
  float speed = 1;
  int lives = 3;
  std::string callsign = "none";
  bool armed = false;
  rt::Vec2 drift;
  rt::Vec3 offset;
  rt::Color tint;
  Mode mode = Mode::Idle;
  rt::Ref<Wingman> wingman;
  rt::Ref<rt::GameObject> target;
  rt::Ref<rt::Transform> anchor;
  std::vector<rt::Ref<rt::GameObject>> squad;
  std::vector<int> scores;
  rt::Template drop;
  // Raised by the operations and left out of Reflect, so tests read it directly.
  int fired = 0;
  // Stays -1 when Awake finds no wingman, which keeps that case apart from a real slot of 0.
  int wingmanSlotAtAwake = -1;

  // Shared by all pilots and not tied to an App, so a value written by one test stays until
  // something resets it.
  static inline int launches = 0;
  static void ResetStatics() { launches = 0; }
  static void ReflectStatics(rt::Fields& f) { f.Field("launches", launches); }

  void Awake() override {
    Events().push_back(name() + ".Awake");
    // Copies the slot at this moment, so a test can tell later whether the other object's fields
    // were already filled in when this hook ran.
    if (wingman) wingmanSlotAtAwake = wingman->slot;
  }
  void Start() override { Events().push_back(name() + ".Start"); }
  void Fire() { ++fired; }
  void FireTimes(int n) { fired += n; }
  void Reflect(rt::Fields& f) override {
    Behaviour::Reflect(f);
    f.Field("speed", speed);
    f.Field("lives", lives);
    f.Field("callsign", callsign);
    f.Field("armed", armed);
    f.Field("drift", drift);
    f.Field("offset", offset);
    f.Field("tint", tint);
    f.Field("mode", mode);
    f.Field("wingman", wingman);
    f.Field("target", target);
    f.Field("anchor", anchor);
    f.Field("squad", squad);
    f.Field("scores", scores);
    f.Field("drop", drop);
    f.Operation("Fire", &Pilot::Fire);
    f.Operation("FireTimes", &Pilot::FireTimes);
  }
};

// A pilot that renames its base class's operation: the derived one must win.
class AcePilot : public Pilot {
 public:
  void FireTwice() { fired += 2; }
  void Reflect(rt::Fields& f) override {
    // The base list has to come first, so that the "Fire" below meets an existing entry and takes
    // its place.
    Pilot::Reflect(f);
    f.Operation("Fire", &AcePilot::FireTwice);
  }
};

// The pure virtual function makes it impossible to create. It is registered all the same, so that
// data naming it gets a different error from an unknown type.
class AbstractPart : public rt::Behaviour {
 public:
  virtual void Spin() = 0;
};

// Runs in every SetUp, so registering the same class under the same name again has to be harmless.
inline void RegisterTestTypes() {
  rt::TypeRegistry::Register<Pilot>("Pilot");
  rt::TypeRegistry::Register<AcePilot>("AcePilot");
  rt::TypeRegistry::Register<Wingman>("Wingman");
  rt::TypeRegistry::Register<AbstractPart>("AbstractPart");
}

inline std::filesystem::path TestData() { return SKYBOLT_TEST_DATA; }

inline rt::AppOptions Options(const std::filesystem::path& assets) {
  rt::AppOptions o = skytest::BareAppOptions();
  o.assetsDir = assets;
  return o;
}

// A fresh App per test with tests/data as its assets.
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    // Assets is virtual and is called here and not in a constructor, where the override of a
    // derived fixture would not be used yet.
    app_ = std::make_unique<rt::App>(Options(Assets()));
    // Comes after the App is built, so the log starts empty for the test body.
    Events().clear();
  }
  void TearDown() override {
    // The App goes first, so that nothing is still using the folder when it is deleted.
    app_.reset();
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
  }
  virtual std::filesystem::path Assets() { return TestData(); }

  rt::World& World() { return app_->GetWorld(); }
  bool Load(const std::filesystem::path& file, std::string& error) {
    return rt::LoadSceneFile({"test", 0, file.string()}, error);
  }
  void LoadOrFail(const std::filesystem::path& file) {
    // A failed ASSERT leaves only this helper. The calling test goes on, so it still has to check
    // what it looks up.
    std::string error;
    ASSERT_TRUE(Load(file, error)) << error;
  }
  // Gives null both when no object has that path and when the object lacks the component, so a
  // null result does not tell the two apart.
  template <class T = rt::Behaviour>
  T* Get(const std::string& path) {
    rt::GameObject* go = World().FindAny(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // A scratch assets folder for files a test writes itself.
  std::filesystem::path Scratch() {
    // Later calls return the same folder, so a path built from Scratch stays valid through the
    // test.
    if (scratch_.empty()) {
      // The process id separates test programs running side by side, and the counter separates the
      // tests within one of them.
      static std::atomic<int> counter{0};
      scratch_ = std::filesystem::temp_directory_path() /
                 ("skybolt-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
      std::filesystem::create_directories(scratch_ / "templates");
      std::filesystem::create_directories(scratch_ / "scenes");
    }
    return scratch_;
  }
  std::filesystem::path Write(const std::string& relative, const std::string& text) {
    auto path = Scratch() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(path) << text;
    return path;
  }

  std::unique_ptr<rt::App> app_;
  std::filesystem::path scratch_;
};

// Same, with the scratch folder as the assets (its templates are "@...").
class ScratchDataTest : public DataTest {
 protected:
  // SetUp asks for this path, which creates the folder and its two subfolders before the App
  // starts.
  std::filesystem::path Assets() override { return Scratch(); }
};

}  // namespace datatest

/*
 * Checks when scene loads take effect and which objects live through them. LoadScene and
 * LoadSceneAsync only record a request, which App::Step carries out later, while LoadNow switches
 * at once and gives each test its first scene. Stub loaders stand in for scene files where a test
 * needs several scenes. The last tests cover the start scene and the reset of static members when
 * an App is built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/WarningCapture.h"

using namespace coretest;

namespace {
// Counts its Awake calls in a static, so the number spans scenes and objects. ResetStatics is
// reached through the type registration, which is why the tests register the type before building
// the App.
class Counter : public rt::Behaviour {
 public:
  static inline int created = 0;
  static void ResetStatics() { created = 0; }
  void Awake() override { ++created; }
};
}  // namespace

TEST(Scenes, LoadAtFrameEndKeepsPersistentObjectsAndStatics) {
  rt::TypeRegistry::Register<Counter>("SceneTestCounter");
  rt::App app(TestOptions());
  app.Scenes().SetBuildList({{"one", 0, ""}, {"two", 1, ""}});
  std::string error;
  // Lookup's result is dereferenced directly, so index 0 has to be in the build list set above.
  ASSERT_TRUE(app.Scenes().LoadNow(*app.Scenes().Lookup(0), error));
  auto* keep = rt::CreateObject("keep");
  keep->AddComponent<Counter>();
  rt::DontDestroyOnLoad(*keep);
  auto* gone = rt::CreateObject("gone");
  gone->AddComponent<Counter>();
  rt::Ref<rt::GameObject> keepRef(keep), goneRef(gone);

  rt::SceneManager::LoadScene("two");
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "one") << "nothing changes before the frame ends";
  EXPECT_TRUE(goneRef);
  app.Step();
  EXPECT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(goneRef);
  // One Awake each for "keep" and "gone"; a reset during the load would have left 0.
  EXPECT_EQ(Counter::created, 2) << "statics are untouched by a load";

  auto op = rt::SceneManager::LoadSceneAsync(0);
  std::vector<int> seen;  // in tenths
  // The limit of 10 ends the loop if the load never completes, so a failure shows up as a wrong
  // list instead of a hang.
  while (!op->isDone() && seen.size() < 10) {
    // Rounded to tenths so that the float progress can be compared as whole numbers: 0, 0.3, 0.6
    // and 0.9 become 0, 3, 6 and 9.
    seen.push_back(static_cast<int>(std::lround(op->progress() * 10)));
    EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "two");
    app.Step();
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 3, 6, 9})) << "the switch comes a frame after 0.9";
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "one");

  rt::SceneManager::LoadScene("two");
  // The active scene is already "one", so the check below fails if the earlier request for "two"
  // wins.
  rt::SceneManager::LoadScene("one");
  app.Step();
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "one") << "the last request of a frame wins";
}

namespace {
class SceneEvents : public rt::Subsystem {
 public:
  int loads = 0;
  const char* Name() const override { return "SceneEvents"; }
  void OnSceneLoaded() override { ++loads; }
};
}  // namespace

TEST(Scenes, SwitchEdgeCases) {
  struct Case {
    const char* what;
    std::function<void(rt::App&)> run;
  };
  const Case cases[] = {
      {"an object spawned by an OnDestroy during the switch stays behind with its scene",
       [](rt::App& app) {
         // The switch destroys "dying", whose OnDestroy spawns "debris" midway. The new object
         // must not leak into scene "two", which the stub loader leaves empty, hence the live
         // count of 0.
         MakeScripted("dying", nullptr,
                      [](Scripted& s) { s.onDestroy = [](Scripted&) { MakeRecorder("debris"); }; });
         rt::SceneManager::LoadScene("two");
         app.Step();
         EXPECT_EQ(app.GetWorld().FindAny("debris"), nullptr);
         EXPECT_EQ(app.GetWorld().LiveObjectCount(), 0u);
       }},
      {"a child detached from a persistent root stays; a persistent root moved into the scene goes",
       [](rt::App& app) {
         Recorder* keep = MakeRecorder("keep");
         Recorder* child = MakeRecorder("child", &keep->transform());
         Recorder* scene = MakeRecorder("scene");
         Recorder* moved = MakeRecorder("moved");
         rt::DontDestroyOnLoad(keep->gameObject());
         rt::DontDestroyOnLoad(moved->gameObject());
         // Both marks were set before the reparenting. The child keeps the persistence it had
         // under "keep", while "moved" loses its own by joining a parent that belongs to the
         // scene.
         child->transform().SetParent(nullptr);
         moved->transform().SetParent(&scene->transform());
         rt::SceneManager::LoadScene("two");
         app.Step();
         EXPECT_NE(app.GetWorld().FindAny("keep"), nullptr);
         EXPECT_NE(app.GetWorld().FindAny("child"), nullptr);
         EXPECT_EQ(app.GetWorld().FindAny("scene"), nullptr);
         EXPECT_EQ(app.GetWorld().FindAny("moved"), nullptr);
       }},
      {"a load requested in the new scene's Awake follows a frame later; subsystems hear of both",
       [](rt::App& app) {
         auto* events = app.Add(std::make_unique<SceneEvents>());
         // Replaces the stub after scene "one" is loaded. Loading "two" now creates an object
         // whose Awake asks for "three" in the middle of the switch; that request must wait for
         // the next step rather than nest.
         app.Scenes().SetLoader([](const rt::SceneInfo& scene, std::string&) {
           if (scene.name == "two")
             MakeScripted("splash", nullptr, [](Scripted& s) {
               s.onAwake = [](Scripted&) { rt::SceneManager::LoadScene("three"); };
             });
           return true;
         });
         rt::SceneManager::LoadScene("two");
         app.Step();
         EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "two");
         // The subsystem was added after "one" had loaded, so its count starts with "two".
         EXPECT_EQ(events->loads, 1);
         app.Step();
         EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "three");
         EXPECT_EQ(events->loads, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::App app(TestOptions());
    app.Scenes().SetBuildList({{"one", 0, "one.json"}, {"two", 1, "two.json"}, {"three", 2, "three.json"}});
    // Reports success without creating anything, so each case starts from an empty scene "one".
    app.Scenes().SetLoader([](const rt::SceneInfo&, std::string&) { return true; });
    std::string error;
    ASSERT_TRUE(app.Scenes().LoadNow(*app.Scenes().Lookup(0), error));
    c.run(app);
  }
}

TEST(Scenes, StartSceneMustExistWhenThereAreScenes) {
  rt::AppOptions options = TestOptions();
  // This folder has scenes, which makes a missing start index an error; the second half of the
  // test shows that no scenes at all is accepted.
  options.assetsDir = std::filesystem::path(SKYBOLT_SOURCE_DIR) / "tests/data";
  options.startScene = 7;
  rt::App app(options);
  // An error logged by the failed start would otherwise fail the test.
  rt::test::WarningCapture expected;
  EXPECT_FALSE(app.Start());
  EXPECT_EQ(app.ExitStatus(), 2);
  EXPECT_NE(app.FatalError().find("build index 7"), std::string::npos) << app.FatalError();

  rt::AppOptions empty = TestOptions();
  empty.assetsDir = std::filesystem::temp_directory_path() / "skybolt-core-no-assets";
  empty.startScene = 0;
  rt::App bare(empty);
  EXPECT_TRUE(bare.Start()) << "with no scene files at all the game starts in an empty scene";
}

TEST(Scenes, NewAppResetsStatics) {
  rt::TypeRegistry::Register<Counter>("SceneTestCounter");
  // A value other than 0 proves that building the App did the reset.
  Counter::created = 7;
  rt::App app(TestOptions());
  EXPECT_EQ(Counter::created, 0);
}

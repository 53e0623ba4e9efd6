// Scene files: references across the file, template instances with overrides,
// hook order, and the build list.
#include <cmath>

#include "DataTestSupport.h"
#include "tests/support/WarningCapture.h"

using namespace datatest;

namespace {

// For positions and scales that have been through transform arithmetic, where exact equality would
// be too strict.
bool Near(rt::Vec3 a, rt::Vec3 b) { return (a - b).Length() < 1e-4f; }

TEST_F(DataTest, ReferencesResolveToObjectsTransformsAndComponentsAnywhereInTheFile) {
  LoadOrFail(TestData() / "unit/references.json");
  auto* leader = Get<Pilot>("leader");
  ASSERT_NE(leader, nullptr);
  rt::GameObject* rock = World().FindAny("rock");
  // The data names an object, and the loader picks the component that fits the type of the field.
  // For anchor, below, it picks the transform.
  EXPECT_EQ(leader->wingman.Get(), Get<Wingman>("right"))
      << "a component field takes that object's component";
  EXPECT_EQ(leader->target.Get(), rock);
  EXPECT_EQ(leader->anchor.Get(), &rock->transform());
  // A null entry keeps its place in the list, so the third reference stays at index 2. That one
  // points back at the leader itself.
  ASSERT_EQ(leader->squad.size(), 3u);
  EXPECT_EQ(leader->squad[0].Get(), World().FindAny("right"));
  EXPECT_FALSE(leader->squad[1]);
  EXPECT_EQ(leader->squad[2].Get(), &leader->gameObject());
  // The leader wakes before "right", yet it already sees that object's slot of 4. This works only
  // if all fields are filled in before the first hook runs.
  EXPECT_EQ(leader->wingmanSlotAtAwake, 4) << "every field is bound before the first Awake";

  EXPECT_EQ(leader->lives, 5);
  EXPECT_TRUE(leader->armed);
  EXPECT_EQ(leader->callsign, "none") << "a field missing from the data keeps its default";
  EXPECT_EQ(leader->drift, rt::Vec2(1, 2));
  EXPECT_EQ(leader->offset, rt::Vec3(3, 4, 0));
  EXPECT_EQ(leader->scores, (std::vector<int>{1, 2, 3}));
  // Green and alpha are both 128 of 255, so a swapped or dropped channel would show up here.
  EXPECT_FLOAT_EQ(leader->tint.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(leader->tint.a, 128 / 255.0f);
  EXPECT_EQ(leader->drop.Path(), "@test/ship");
  // The object is inactive and FindAny still returned it above.
  EXPECT_FALSE(rock->activeSelf());
  EXPECT_NEAR(rock->transform().localEulerAngles().z, 45, 1e-3);
}

// Three layers meet in one object: the base template, the template that extends it, and the
// overrides in the scene. Each check below names the layer whose value has to win.
TEST_F(DataTest, TemplateInstanceInASceneTakesOverridesAndKeepsItsOwnIds) {
  LoadOrFail(TestData() / "unit/references.json");
  rt::GameObject* hero = World().FindAny("hero");
  ASSERT_NE(hero, nullptr);
  auto* pilot = hero->GetComponent<Pilot>();
  EXPECT_EQ(hero->tag(), "fast");
  EXPECT_TRUE(Near(hero->transform().localPosition(), {0, 10, 0}));
  EXPECT_TRUE(Near(hero->transform().localScale(), {2, 2, 1}));
  EXPECT_EQ(pilot->lives, 9) << "scene override";
  EXPECT_EQ(pilot->speed, 5) << "extends override";
  EXPECT_EQ(pilot->callsign, "base") << "inherited from the base template";
  EXPECT_EQ(pilot->mode, Mode::Attack);
  // Two sets of ids are in play. A reference written in the scene looks among the scene's objects,
  // and one written in the template looks inside this instance.
  EXPECT_EQ(pilot->target.Get(), World().FindAny("rock")) << "an override resolves in the scene's ids";
  EXPECT_EQ(pilot->wingman.Get(), Get<Wingman>("hero/gun"))
      << "the template's own ids stay inside the instance";
  EXPECT_EQ(pilot->anchor.Get(), &World().FindAny("hero/engine")->transform());

  // Collected in order, because the list is compared as a sequence: the children keep a fixed
  // order as well as being complete.
  std::vector<std::string> children;
  for (rt::Transform* c : hero->transform().children()) children.push_back(c->gameObject().name());
  EXPECT_EQ(children, (std::vector<std::string>{"gun", "engine", "shield"}));
  EXPECT_EQ(Get<Wingman>("hero/gun")->slot, 2);
  EXPECT_EQ(Get<Wingman>("hero/shield")->slot, 3);
  // Works in the opposite direction: an object elsewhere in the scene reaches into the instance
  // through an id given in the override.
  EXPECT_EQ(Get<Pilot>("watcher")->target.Get(), World().FindAny("hero/gun"))
      << "an override child's id names the template's object in the scene";
}

TEST_F(DataTest, HooksRunInFileOrderParentsFirstAndStartsNextFrame) {
  LoadOrFail(TestData() / "unit/references.json");
  // Awake runs during the load, so the list is complete before any frame. Hero comes ahead of its
  // children gun and shield, and watcher waits until that whole branch is done.
  std::vector<std::string> awake = {"leader.Awake", "right.Awake",  "hero.Awake",
                                    "gun.Awake",    "shield.Awake", "watcher.Awake"};
  EXPECT_EQ(Events(), awake);
  // Emptied so that the next comparison sees only what the first frame adds.
  Events().clear();
  app_->Step();
  std::vector<std::string> start = {"leader.Start", "right.Start",  "hero.Start",
                                    "gun.Start",    "shield.Start", "watcher.Start"};
  EXPECT_EQ(Events(), start);
}

TEST_F(DataTest, DriverTestSceneIsBuildIndexZeroAndStarts) {
  rt::AppOptions o = Options(TestData());
  // The start scene is chosen by build index, not by file name.
  o.startScene = 0;
  // The fixture's App has to be gone before the next one is built, so that two of them never exist
  // at once. A plain assignment would create the new one first.
  app_.reset();
  app_ = std::make_unique<rt::App>(o);
  ASSERT_TRUE(app_->Start()) << app_->FatalError();
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "driver_test");
  // This is the position in the world, so it includes the player's own placement.
  EXPECT_TRUE(Near(World().FindAny("player/gun")->transform().position(), {1, 2.5f, 0}));
  EXPECT_EQ(World().CountByTag("enemy"), 2);
  EXPECT_FALSE(World().FindAny("hidden")->activeInHierarchy());
  EXPECT_TRUE(Near(World().FindAny("ground")->transform().localScale(), {10, 1, 1}));
  // The switch is checked only after the next Step, when the new scene is active and the old
  // objects can no longer be found.
  rt::SceneManager::LoadScene(1);
  app_->Step();
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "driver_test_next");
  EXPECT_NE(World().Find("marker"), nullptr);
  EXPECT_EQ(World().FindAny("player"), nullptr);
}

// Two good files, three bad ones and a text file share the folder. A bad file adds an error but
// does not keep the good ones out of the list.
TEST_F(ScratchDataTest, DiscoveryOrdersByIndexAndReportsBrokenOrClashingFiles) {
  Write("scenes/b.json", R"({"scene": "menu", "buildIndex": 1, "objects": []})");
  // Has no objects list and is still accepted into the build list.
  Write("scenes/a.json", R"({"scene": "splash", "buildIndex": 0})");
  // Clashes with b.json on the build index only. The next file has a free index and clashes on the
  // scene name instead, so the two rules are tested apart.
  Write("scenes/c.json", R"({"scene": "again", "buildIndex": 1})");
  Write("scenes/d.json", R"({"scene": "menu", "buildIndex": 2})");
  // Cut off in the middle, so it fails in the parser before its name or index can be looked at.
  Write("scenes/e.json", R"({"scene": "broken", )");
  Write("scenes/notes.txt", "not a scene");
  std::vector<std::string> errors;
  auto scenes = rt::SceneLoader::Discover(Scratch() / "scenes", errors);
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0].name, "splash");
  EXPECT_EQ(scenes[1].name, "menu");
  EXPECT_EQ(scenes[1].path, (Scratch() / "scenes/b.json").string());
  // One error for each of c, d and e. The text file counts neither as a scene nor as an error.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("c.json: /buildIndex: build index 1 is taken by"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("d.json: /scene: scene name \"menu\" is taken by"), std::string::npos)
      << errors[1];
  EXPECT_NE(errors[2].find("e.json: JSON syntax error"), std::string::npos) << errors[2];

  std::string joined;
  rt::DiscoverScenes(Scratch() / "scenes", joined);
  EXPECT_NE(joined.find("c.json"), std::string::npos);
  // The string still holds the errors of the call before, so finding it empty afterwards also
  // shows that the function clears old text.
  rt::DiscoverScenes(Scratch() / "missing", joined);
  EXPECT_EQ(joined, "") << "no scenes folder is an empty build list";
}

// Here the same kind of error has to travel further: Start returns false, the exit status is not
// zero, and the message keeps the file and the pointer.
TEST_F(ScratchDataTest, BrokenStartSceneEndsTheAppWithTheMessage) {
  Write("scenes/start.json",
        R"({"scene": "start", "buildIndex": 0, "objects": [{"components": [{"type": "Nope"}]}]})");
  rt::AppOptions o = Options(Scratch());
  o.startScene = 0;
  // As in the test above, the old App is released before the new one is created.
  app_.reset();
  app_ = std::make_unique<rt::App>(o);
  rt::test::WarningCapture expected;
  EXPECT_FALSE(app_->Start());
  EXPECT_NE(app_->ExitStatus(), 0);
  EXPECT_NE(app_->FatalError().find("start.json: /objects/0/components/0/type: unknown type \"Nope\""),
            std::string::npos)
      << app_->FatalError();
}

}  // namespace

namespace {

// Data checks build a detached instance of every class they meet; each
// registered class must survive that and load with its defaults.
TEST_F(ScratchDataTest, EveryRegisteredTypeLoadsFromDataWithItsDefaults) {
  std::string objects;
  // Asks the registry instead of keeping a list, so a newly registered class is covered without a
  // change here.
  for (const rt::TypeInfo& info : rt::TypeRegistry::All()) {
    // A type without a create function cannot be built from data. Transform is left out because a
    // GameObject already has one.
    if (!info.create || info.name == "Transform") continue;
    if (!objects.empty()) objects += ", ";
    // The object takes the name of its type, which is how the second loop finds it again.
    objects += R"({"name": ")" + info.name + R"(", "components": [{"type": ")" + info.name + R"("}]})";
  }
  auto file = Write("scenes/all.json", R"({"scene": "all", "buildIndex": 0, "objects": [)" + objects + "]}");
  LoadOrFail(file);
  for (const rt::TypeInfo& info : rt::TypeRegistry::All()) {
    // Has to skip the same types as the loop above, or it would look for objects that were never
    // written.
    if (!info.create || info.name == "Transform") continue;
    rt::GameObject* go = World().FindAny(info.name);
    ASSERT_NE(go, nullptr) << info.name;
    // The last component is the one from the data, and it has to report the name under which its
    // class was registered.
    EXPECT_EQ(go->components().back()->TypeName(), info.name);
  }
  // A bare emitter has no bullet to fire and says so once; nothing else may complain.
  rt::test::WarningCapture complaints;
  // The first frame is when Start and the frame hooks run on components that have nothing but
  // their defaults.
  app_->Step();
  for (const std::string& line : complaints.Lines())
    EXPECT_NE(line.find("no bullet template"), std::string::npos) << line;
}

// A subsystem's own codec that takes a reference the simple way.
struct Waypoint {
  // The reference sits inside a plain struct, so the field needs a codec for the struct as a
  // whole.
  rt::Ref<rt::GameObject> at;
};

}  // namespace

// Stands outside the unnamed namespace because a specialisation has to be declared in a scope that
// encloses rt. It also has to come before Route, whose Reflect uses it.
template <>
struct rt::FieldCodec<Waypoint> {
  static rt::Json Write(const Waypoint& w) { return rt::FieldCodec<rt::Ref<rt::GameObject>>::Write(w.at); }
  static bool Read(const rt::Json& j, Waypoint& w, rt::BindContext& ctx) {
    // Gives null when the reference cannot be resolved, with the reason left in the context.
    // Returning false passes the failure on and leaves the waypoint as it was.
    rt::GameObject* go = rt::detail::ResolveReference(j, ctx);
    if (!go) return false;
    w.at = go;
    return true;
  }
};

namespace {

class Route : public rt::Behaviour {
 public:
  Waypoint next;
  void Reflect(rt::Fields& f) override { f.Field("next", next); }
};

// Loads one scene that has to work and one that has to fail, so the custom codec is tested on both
// of its paths.
TEST_F(ScratchDataTest, CustomCodecsTakingReferencesWorkThroughTheDataCheck) {
  rt::TypeRegistry::Register<Route>("Route");
  // The target "b" comes after the object that refers to it, so the reference has to resolve
  // forwards in the file.
  auto good = Write("scenes/good.json", R"({"scene": "g", "buildIndex": 0, "objects": [
      {"name": "r", "components": [{"type": "Route", "next": "#b"}]}, {"id": "b", "name": "b"}]})");
  LoadOrFail(good);
  EXPECT_EQ(Get<Route>("r")->next.at.Get(), World().FindAny("b"));
  auto bad = Write("scenes/bad.json", R"({"scene": "b", "buildIndex": 0, "objects": [
      {"name": "r", "components": [{"type": "Route", "next": "#nowhere"}]}]})");
  std::string error;
  EXPECT_FALSE(Load(bad, error));
  // The error has the same file, pointer and reason as for a built-in field, although the codec
  // itself knows nothing of files or pointers.
  EXPECT_NE(error.find("bad.json: /objects/0/components/0/next: dangling reference \"#nowhere\""),
            std::string::npos)
      << error;
}

}  // namespace

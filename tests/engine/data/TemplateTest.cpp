// Templates: extends with overrides, independent instances, the cache, and
// copies of live objects.
#include "DataTestSupport.h"
#include "tests/support/WarningCapture.h"

using namespace datatest;

namespace {

// A failed load is recorded as a test failure but still returns the template, because ASSERT
// cannot be used in a function that returns a value. Callers that need the object therefore check
// the Instantiate result for null themselves.
rt::Template LoadTemplate(const std::string& path) {
  std::string error;
  rt::Template t = rt::Template::Load(path, &error);
  EXPECT_TRUE(t) << error;
  return t;
}

TEST_F(DataTest, ExtendsOverridesFieldsMatchesChildrenAndAppendsNewOnes) {
  rt::GameObject* ship = rt::Instantiate(LoadTemplate("@test/fast_ship"), {0, 0, 0});
  ASSERT_NE(ship, nullptr);
  auto* pilot = ship->GetComponent<Pilot>();
  EXPECT_EQ(ship->name(), "ship") << "the base's root id names it";
  EXPECT_EQ(ship->tag(), "fast");
  // Overriding works field by field: the speed changes from the base's 1.5 to 5, while the
  // callsign keeps the base's value.
  EXPECT_EQ(pilot->speed, 5);
  EXPECT_EQ(pilot->callsign, "base");
  EXPECT_EQ(pilot->mode, Mode::Attack);
  // The base has two children, gun and engine. The extending template's gun is matched to the
  // existing one and changes its slot from 1 to 2, while shield matches nothing and is appended,
  // which makes three rather than four.
  EXPECT_EQ(ship->transform().childCount(), 3);
  EXPECT_EQ(ship->transform().Find("gun")->gameObject().GetComponent<Wingman>()->slot, 2);
  EXPECT_EQ(ship->transform().Find("shield")->gameObject().GetComponent<Wingman>()->slot, 3);
  // The pilot's reference must lead to the merged gun inside this instance.
  EXPECT_EQ(pilot->wingman.Get(), ship->transform().Find("gun")->gameObject().GetComponent<Wingman>());

  // The base is built after the template that extends it. An override written into shared data
  // would show up here as speed 5 or a third child.
  rt::GameObject* base = rt::Instantiate(LoadTemplate("@test/ship"), {0, 0, 0});
  EXPECT_EQ(base->GetComponent<Pilot>()->speed, 1.5f) << "extending leaves the base as it was";
  EXPECT_EQ(base->transform().childCount(), 2);
}

TEST_F(DataTest, TwoInstancesAreIndependentAndPointIntoThemselves) {
  rt::Template ship = LoadTemplate("@test/ship");
  rt::Transform* hangar = &World().CreateObject("hangar")->transform();
  // The position and rotation are checked in world space below, so they must hold with a parent as
  // well as without one.
  rt::GameObject* a = rt::Instantiate(ship, {5, 0, 0}, rt::Quat::Euler(0, 0, 90), hangar);
  rt::GameObject* b = rt::Instantiate(ship, {-5, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform().parent(), hangar);
  EXPECT_NEAR(a->transform().position().x, 5, 1e-4);
  EXPECT_NEAR(a->transform().eulerAngles().z, 90, 1e-3);
  // The gun sits at (0, 1) under a root scaled by 2 and turned a quarter left.
  EXPECT_NEAR(a->transform().Find("gun")->position().x, 3, 1e-4) << "children follow the root's pose";

  auto* pa = a->GetComponent<Pilot>();
  auto* pb = b->GetComponent<Pilot>();
  pa->speed = 99;
  // This writes through a's reference into a's own gun. If the two instances shared a child or a
  // reference, b's slot would read 42 below instead of 1.
  pa->wingman->slot = 42;
  EXPECT_EQ(pb->speed, 1.5f);
  EXPECT_EQ(pb->wingman->slot, 1);
  EXPECT_EQ(pb->wingman.Get(), b->transform().Find("gun")->gameObject().GetComponent<Wingman>());
  EXPECT_EQ(pb->squad[1].Get(), &b->transform().Find("engine")->gameObject());

  // The reference is taken while the pilot is alive, so that the check below can see it turn false
  // once the object is destroyed.
  rt::Ref<Pilot> refA(pa);
  rt::Destroy(a);
  // Destroy leaves the removal to the deferred pass. The test runs that pass by hand because it
  // steps no frame.
  World().RunDeferredDestruction();
  EXPECT_FALSE(refA);
  EXPECT_TRUE(pb->wingman) << "destroying one instance leaves the other whole";
  // Each instance brought a gun, so a count of one shows that a's children went with their root.
  EXPECT_EQ(World().CountByName("gun"), 1);
}

TEST_F(ScratchDataTest, LoadedTemplatesAreCachedAndNeedNoFileAfterwards) {
  Write("templates/crate.json", R"({"name": "crate", "components": [{"type": "Pilot", "lives": 7}]})");
  rt::Template first = LoadTemplate("@crate");
  EXPECT_EQ(LoadTemplate("crate").Data(), first.Data()) << "one parse per file, with or without the @";
  // With the file gone, the instantiation and the second load below can succeed from memory alone.
  std::filesystem::remove(Scratch() / "templates/crate.json");
  rt::GameObject* crate = rt::Instantiate(first, {0, 0, 0});
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->GetComponent<Pilot>()->lives, 7);
  EXPECT_TRUE(rt::Template::Load("@crate")) << "still cached";

  // The old App is reset first because make_unique would otherwise build the new one while the old
  // is still alive: the assignment destroys the old object last.
  app_.reset();
  app_ = std::make_unique<rt::App>(Options(Scratch()));
  // The file was deleted above, so this load could succeed only if the cache had survived the
  // change of App.
  EXPECT_FALSE(rt::Template::Load("@crate")) << "a new App starts with an empty cache, like a fresh launch";
}

// Instantiate copies values decoded when the template loaded: each instance must
// get its own copy, while setters and references are still applied per instance.
TEST_F(ScratchDataTest, InstancesCopyDecodedValuesAndStillBindSettersAndReferences) {
  // The long callsign and the scores vector keep their contents on the heap, where a copy that
  // shared storage between instances would show. The enabled flag and the "#lid" target cover the
  // values that have to be applied to each instance separately.
  Write("templates/crate.json", R"({"name": "crate", "components": [{"type": "Pilot", "enabled": false,
    "lives": 7, "callsign": "a callsign too long to sit inside the string", "scores": [1, 2, 3],
    "tint": [1, 0, 0], "mode": "Attack", "target": "#lid"}], "children": [{"id": "lid", "name": "lid"}]})");
  rt::Template crate = LoadTemplate("@crate");
  std::vector<Pilot*> pilots;
  for (int i = 0; i < 3; ++i) {
    rt::GameObject* made = rt::Instantiate(crate, {0, 0, 0});
    ASSERT_NE(made, nullptr);
    Pilot* p = made->GetComponent<Pilot>();
    EXPECT_EQ(p->lives, 7);
    EXPECT_EQ(p->callsign, "a callsign too long to sit inside the string");
    EXPECT_EQ(p->scores, (std::vector<int>{1, 2, 3}))
        << "instance " << i << " sees no earlier instance's change";
    // The file gives three numbers for the tint; the missing alpha becomes 1.
    EXPECT_EQ(p->tint, (rt::Color{1, 0, 0, 1}));
    EXPECT_EQ(p->mode, Mode::Attack);
    EXPECT_FALSE(p->enabled()) << "a setter runs on every instance";
    EXPECT_EQ(p->target.Get(), &made->transform().Find("lid")->gameObject())
        << "a reference points into its own copy";
    // These changes come after the checks on purpose. The first pass leaves its own scores at {1,
    // 2, 3, 4}, and the next pass must still find {1, 2, 3}, which fails if instances share the
    // decoded vector.
    p->scores.push_back(4);
    p->callsign = "changed";
    pilots.push_back(p);
  }
  EXPECT_NE(pilots[0]->target.Get(), pilots[1]->target.Get());
}

TEST_F(DataTest, TemplateFieldMayNameItsOwnTemplate) {
  rt::Template squadron = LoadTemplate("@test/squadron");
  rt::GameObject* lead = rt::Instantiate(squadron, {0, 0, 0});
  ASSERT_NE(lead, nullptr);
  auto* pilot = lead->GetComponent<Pilot>();
  // The field must end up holding the same template that is being loaded. Following the name by
  // loading it afresh each time would not end.
  EXPECT_EQ(pilot->drop, squadron);
  EXPECT_EQ(pilot->squad.size(), 9u);
  // Spawning through the field gives the whole formation again, nine children included, so the
  // self-reference is a complete template and not a half-loaded one.
  rt::GameObject* spawned = rt::Instantiate(pilot->drop, {1, 1, 0});
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->transform().childCount(), 9);
}

TEST_F(DataTest, EmptyTemplateInstantiatesNothing) {
  // The capture has to exist before the call, since it is what the message is read back from.
  rt::test::WarningCapture errors;
  EXPECT_EQ(rt::Instantiate(rt::Template(), {0, 0, 0}), nullptr);
  EXPECT_EQ(errors.Last(), "Instantiate: the template is empty");
  // The failed call must not leave a stray root behind in the world.
  EXPECT_EQ(World().LiveObjectCount(), 0u);
}

TEST_F(DataTest, CopyOfALiveTreeRepointsInnerReferencesAndKeepsOuterOnes) {
  rt::GameObject* outside = World().CreateObject("outside");
  rt::GameObject* original = rt::Instantiate(LoadTemplate("@test/ship"), {0, 0, 0});
  auto* pilot = original->GetComponent<Pilot>();
  // This target lies outside the tree being copied, while wingman and anchor point inside it. The
  // copy has to treat the two kinds differently.
  pilot->target = outside;
  pilot->lives = 11;
  // The component's enabled state and the engine's active state are changed on the live object, so
  // the copy can match them only by reading the object and not the template it came from.
  pilot->SetEnabled(false);
  original->transform().Find("engine")->gameObject().SetActive(false);

  rt::GameObject* copy = rt::Instantiate(*original, {3, 0, 0});
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<Pilot>();
  EXPECT_EQ(copy->name(), "ship");
  EXPECT_EQ(copy->tag(), "ship");
  // The position comes from the argument; the original stands at the origin.
  EXPECT_NEAR(copy->transform().position().x, 3, 1e-4);
  EXPECT_EQ(copied->lives, 11);
  EXPECT_FALSE(copied->enabled());
  // No counterpart of this object exists in the copy, so the reference keeps pointing at the
  // original target.
  EXPECT_EQ(copied->target.Get(), outside);
  // The inner references are moved to the matching objects in the copy. Left alone, they would tie
  // the copy to the original's gun and engine.
  EXPECT_EQ(copied->wingman.Get(), copy->transform().Find("gun")->gameObject().GetComponent<Wingman>());
  EXPECT_EQ(copied->anchor.Get(), copy->transform().Find("engine"));
  EXPECT_FALSE(copy->transform().Find("engine")->gameObject().activeSelf());
  EXPECT_EQ(copied->drop, pilot->drop);
  EXPECT_EQ(copied->wingman->slot, 1);
  // The slot value arrives although the setter count is zero, so the state was transferred
  // directly. Instantiating from a template differs: there the setters run on every instance.
  EXPECT_EQ(copied->wingman->formationSets, 0) << "a copy does not replay property setters";
}

}  // namespace

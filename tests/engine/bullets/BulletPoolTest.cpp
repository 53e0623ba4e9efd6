/*
 * Runs the bullet pool and the emitters that feed it inside a real app, checking reuse, flight,
 * expiry, shot directions and firing times. The fixture writes JSON templates to a temporary
 * directory once per process, builds an app on that directory and loads the orb template from it.
 * Tests spawn bullets through the current pool or an emitter, advance time with app.Step, then
 * read the pool's counts and the hook counters of the probe that each orb carries. The probe type
 * has to be registered before a template naming it is loaded, so the fixture does that while
 * preparing the app's options.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/bullets/BulletEmitter.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/PooledBullet.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "tests/support/TestApp.h"
#include "tests/support/WarningCapture.h"

namespace rt {
namespace {

// Counts the hooks a pooled bullet's own behaviour receives.
class BulletProbe : public Behaviour {
 public:
  int awakes = 0, enables = 0, disables = 0, destroys = 0, enters = 0, exits = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  void OnDestroy() override { ++destroys; }
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

// The process id in the directory name keeps test processes running side by side apart. Each
// stream is a temporary that closes at the end of its statement, so both files are complete on
// return.
std::filesystem::path WriteAssets() {
  auto dir = std::filesystem::temp_directory_path() / ("bullets_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "templates" / "shots");
  std::ofstream(dir / "templates" / "shots" / "orb.json") << R"({
    "name": "orb", "tag": "enemy_fire",
    "components": [ { "type": "CircleCollider", "radius": 0.2 }, { "type": "BulletProbe" } ] })";
  std::ofstream(dir / "templates" / "shots" / "turret.json") << R"({
    "name": "turret",
    "components": [ { "type": "BulletEmitter", "bullet": "@shots/orb", "pattern": "Spiral", "count": 6,
                      "interval": 0.25, "speed": 3, "spinSpeed": 12, "targetTag": "jet_fighter" },
                    { "type": "BoxCollider", "size": [2, 1], "center": [0, 0.5] } ] })";
  return dir;
}

class BulletPoolTest : public ::testing::Test {
 protected:
  // Loading has to wait for the constructor body: the asset path resolves only once app exists
  // with its assets directory set.
  BulletPoolTest() : app(Options()) { orb = Template::Load("@shots/orb"); }
  static AppOptions Options() {
    // A function-local static runs its initialiser once, however many tests build the fixture. The
    // comma expression turns the registration call into a value that can initialise the bool.
    static bool registered = (TypeRegistry::Register<BulletProbe>("BulletProbe"), true);
    (void)registered;
    static std::filesystem::path assets = WriteAssets();
    AppOptions o = skytest::BareAppOptions();
    o.assetsDir = assets;
    return o;
  }
  BulletPool& pool() { return *BulletPool::Current(); }
  GameObject* Shoot(Vec3 at, Vec3 velocity = {}, float lifetime = 8) {
    return pool().Spawn(orb, BulletShot{at, {}, velocity, lifetime});
  }

  // Declared before orb, so it is built first and destroyed last; the template is let go while the
  // app still exists.
  App app;
  Template orb;
};

TEST_F(BulletPoolTest, ReleasedBulletsAreReusedNotRemade) {
  ASSERT_TRUE(orb);
  GameObject* a = Shoot({0, 0, 87});
  GameObject* b = Shoot({1, 0, 87});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->tag(), "enemy_fire");
  EXPECT_NE(a->GetComponent<CircleCollider>(), nullptr) << "an ordinary object with its template's parts";
  pool().Release(*a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool().LiveCount(), 1u);
  EXPECT_EQ(pool().PooledCount(), 1u);
  GameObject* c = Shoot({5, 6, 87}, {0, -2, 0});
  EXPECT_EQ(c, a) << "the released object comes back";
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(c->transform().position(), (Vec3{5, 6, 87}));
  auto* probe = c->GetComponent<BulletProbe>();
  // The probe is the same component throughout: awake once, enabled by the first spawn and again
  // by the reuse, disabled by the one release between them.
  EXPECT_EQ(probe->awakes, 1);
  EXPECT_EQ(probe->enables, 2);
  EXPECT_EQ(probe->disables, 1);
  EXPECT_EQ(pool().CreatedCount(), 2u);
  pool().Release(*a);
  // A second entry for the same object would let two later spawns hand out one bullet twice, so
  // the pooled count must stay at 1.
  pool().Release(*a);  // twice is harmless
  EXPECT_EQ(pool().PooledCount(), 1u);
}

TEST_F(BulletPoolTest, ReleaseAllReturnsEveryLiveBulletWithoutDestroyingAny) {
  GameObject* jet = CreateObject("jet");
  jet->transform().SetPosition({0, 0, 87});
  jet->AddComponent<CircleCollider>()->radius = 1.5f;
  std::vector<GameObject*> shots;
  shots.reserve(5);
  // The x positions run from -1 to 1 in steps of 0.5. Orbs of radius 0.2 therefore never touch
  // each other, while the jet's radius of 1.5 covers them all, so each gets exactly one enter.
  for (int i = 0; i < 5; ++i) shots.push_back(Shoot({0.5f * i - 1, 0, 87}));  // apart, all on the jet
  app.Step(Time::fixedDeltaTime);
  for (GameObject* s : shots) EXPECT_EQ(s->GetComponent<BulletProbe>()->enters, 1);
  pool().ReleaseAll();
  EXPECT_EQ(pool().LiveCount(), 0u);
  EXPECT_EQ(pool().PooledCount(), 5u);
  // This step gives physics its chance to report exits for the overlaps that vanished; none may
  // arrive.
  app.Step(Time::fixedDeltaTime);
  for (GameObject* s : shots) {
    // FindAny also sees inactive objects, so it shows that the pooled orbs still exist, while
    // CountByTag below counts active ones and gives 0.
    ASSERT_EQ(World::Current().FindAny("orb") != nullptr, true);
    auto* probe = s->GetComponent<BulletProbe>();
    EXPECT_EQ(probe->destroys, 0);
    EXPECT_EQ(probe->exits, 0) << "leaving the screen is silent";
    EXPECT_FALSE(s->activeSelf());
  }
  EXPECT_EQ(World::Current().CountByTag("enemy_fire"), 0);
  for (int i = 0; i < 5; ++i) Shoot({0, 0, 87});
  EXPECT_EQ(pool().CreatedCount(), 5u);
}

TEST_F(BulletPoolTest, LiveBulletsFlyOnScaledTimeAndReturnAtTheEndOfTheirLife) {
  GameObject* s = Shoot({0, 10, 87}, {0, -3, 0}, 1.0f);
  // Half a second at -3 units per second takes y from 10 to 8.5.
  for (int i = 0; i < 5; ++i) app.Step(0.1f);
  EXPECT_NEAR(s->transform().position().y, 8.5f, 1e-4);
  Time::timeScale = 0;
  for (int i = 0; i < 5; ++i) app.Step(0.1f);
  EXPECT_NEAR(s->transform().position().y, 8.5f, 1e-4);
  Time::timeScale = 1;
  // Together with the first five steps this makes 1.1 s of scaled time, safely past the 1 s
  // lifetime despite rounding.
  for (int i = 0; i < 6; ++i) app.Step(0.1f);
  EXPECT_FALSE(s->activeSelf());
  EXPECT_EQ(pool().PooledCount(), 1u);
}

TEST_F(BulletPoolTest, ABulletTheGameDestroysIsForgotten) {
  GameObject* s = Shoot({0, 0, 87});
  Destroy(s);
  app.Step();
  EXPECT_EQ(pool().LiveCount(), 0u);
  // The pool must already have dropped the destroyed object; otherwise a dead pointer would go
  // back into stock. The next spawn therefore builds a second object.
  pool().ReleaseAll();
  EXPECT_EQ(pool().PooledCount(), 0u);
  GameObject* again = Shoot({0, 0, 87});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(pool().CreatedCount(), 2u);
}

class BulletEmitterTest : public BulletPoolTest {
 protected:
  // Leaves firing off so that a test decides when shots happen. The fields are set after
  // AddComponent, so a test that wants timed fire has to restart the timer itself.
  BulletEmitter* Emitter(BulletPattern pattern, int count) {
    GameObject* go = CreateObject("boss");
    go->transform().SetPosition({0, 10, 87});
    auto* e = go->AddComponent<BulletEmitter>();
    e->bullet = orb;
    e->pattern = pattern;
    e->count = count;
    e->firing = false;
    return e;
  }
  // Measures from straight down, positive towards +x: (0, -1) gives 0 and (1, 0) gives 90.
  static float Degrees(Vec2 d) { return std::atan2(d.x, -d.y) * kRad2Deg; }
};

TEST_F(BulletEmitterTest, EmittersAndVolumesComeFromData) {
  GameObject* turret = Instantiate(Template::Load("@shots/turret"), {0, 5, 87});
  ASSERT_NE(turret, nullptr);
  auto* e = turret->GetComponent<BulletEmitter>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->pattern, BulletPattern::Spiral);
  EXPECT_EQ(e->count, 6);
  EXPECT_EQ(e->bullet, orb);
  EXPECT_EQ(e->targetTag, "jet_fighter");
  auto* box = turret->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size.x, 2);
  EXPECT_EQ(box->center.y, 0.5f);
  // With the turret at y 5, the box spans x -1 to 1 and y 5 to 6. Without the centre offset it
  // would end at 5.5 and miss this point.
  EXPECT_TRUE(box->WorldShape().Contains({0.9f, 5.9f}));
  for (int i = 0; i < 25; ++i) app.Step();  // 0.42 s: shots at 0 and 0.25 s
  EXPECT_EQ(pool().LiveCount(), 12u);
}

TEST_F(BulletEmitterTest, PatternsAimTheirBullets) {
  std::vector<Vec2> dirs;
  BulletEmitter* fan = Emitter(BulletPattern::NWay, 3);
  fan->ShotDirections(dirs);
  ASSERT_EQ(dirs.size(), 3u);
  EXPECT_NEAR(Degrees(dirs[0]), -15, 1e-3);
  EXPECT_NEAR(dirs[1].y, -1, 1e-6) << "the middle one straight down";
  EXPECT_NEAR(Degrees(dirs[2]), 15, 1e-3);

  BulletEmitter* aimed = Emitter(BulletPattern::Aimed, 1);
  GameObject* jet = CreateObject("jet");
  jet->SetTag("jet_fighter");
  jet->transform().SetPosition({5, 10, 87});
  aimed->targetTag = "jet_fighter";
  // The vector still holds the fan's directions, so the call has to replace its contents. The jet
  // is level with the emitter and to its right, hence (1, 0).
  aimed->ShotDirections(dirs);
  EXPECT_NEAR(dirs[0].x, 1, 1e-5);
  jet->SetActive(false);
  aimed->ShotDirections(dirs);
  EXPECT_NEAR(dirs[0].y, -1, 1e-5) << "no target: its own angle";

  BulletEmitter* spiral = Emitter(BulletPattern::Spiral, 4);
  spiral->spinSpeed = 10;
  // One volley turns the spiral by 10 degrees, so the next four directions start at 10 and follow
  // 90 apart. Fire works with firing off, and only it spawns: the live count is 4 despite all the
  // ShotDirections calls.
  spiral->Fire();
  spiral->ShotDirections(dirs);
  ASSERT_EQ(dirs.size(), 4u);
  EXPECT_NEAR(Degrees(dirs[0]), 10, 1e-3);
  EXPECT_NEAR(Degrees(dirs[1]), 100, 1e-3);
  EXPECT_EQ(pool().LiveCount(), 4u);
}

TEST_F(BulletEmitterTest, FiresAtItsIntervalOnScaledTimeWithOrientedBullets) {
  BulletEmitter* e = Emitter(BulletPattern::NWay, 2);
  e->interval = 0.5f;
  e->speed = 4;
  e->spreadAngle = 90;
  e->firing = true;
  e->OnEnable();                             // restart the timer now firing is on
  for (int i = 0; i < 110; ++i) app.Step();  // 1.83 s: shots at 0, 0.5, 1 and 1.5 s
  EXPECT_EQ(e->ShotsFired(), 4);
  EXPECT_EQ(pool().LiveCount(), 8u);
  Time::timeScale = 0;
  // At normal speed these steps would last 2 s, enough for four more volleys.
  for (int i = 0; i < 120; ++i) app.Step();
  EXPECT_EQ(e->ShotsFired(), 4);
  // The fan at -45 and +45 degrees from down: velocity and up axis agree.
  std::vector<GameObject*> live;
  // Null entries and inactive pooled objects are skipped, leaving the bullets in flight.
  for (GameObject* go : World::Current().Objects())
    if (go && go->activeInHierarchy() && go->GetComponent<PooledBullet>()) live.push_back(go);
  ASSERT_EQ(live.size(), 8u);
  for (GameObject* go : live) {
    auto* b = go->GetComponent<PooledBullet>();
    Vec3 up = go->transform().up();
    EXPECT_NEAR(up.x * 4, b->velocity.x, 1e-4);
    EXPECT_NEAR(up.y * 4, b->velocity.y, 1e-4);
  }
}

TEST_F(BulletEmitterTest, AnEmitterWithoutBulletStopsWithOneError) {
  BulletEmitter* e = Emitter(BulletPattern::NWay, 1);
  e->bullet = {};
  e->firing = true;
  rt::test::WarningCapture errors;
  // The first failed shot reports the error and turns firing off, which keeps the other steps
  // quiet.
  for (int i = 0; i < 10; ++i) app.Step();
  EXPECT_EQ(errors.Count(), 1);
  EXPECT_FALSE(e->firing);
  EXPECT_EQ(pool().LiveCount(), 0u);
}

}  // namespace
}  // namespace rt

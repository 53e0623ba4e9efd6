// Our trigger contacts against Box2D 2.4 on the same workload: N small sensors in
// a 12 x 22 playfield, bullets flying up and enemies down, wrapping at the edges.
// Both sides move every body each step and count begin/end events; the table at
// the end gives the cost per step and the ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kWidth = 12, kHeight = 22, kStep = 0.02f;
constexpr float kBulletRadius = 0.1f, kEnemyHalf = 0.3f;
constexpr float kBulletSpeed = 8, kEnemySpeed = -6;
constexpr int kWarmupSteps = 100;

struct Sensor {
  float x, y, vy;
  bool bullet;
};

// The fixed seed gives both engines the same layout for a given n. Even indices are bullets and
// odd ones enemies, so 300 sensors are 150 of each. The braces evaluate x before y, which keeps
// the random sequence well defined.
std::vector<Sensor> MakeWorkload(int n) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> x(-kWidth / 2, kWidth / 2), y(0, kHeight);
  std::vector<Sensor> s(n);
  for (int i = 0; i < n; ++i) {
    bool bullet = i % 2 == 0;
    s[i] = {x(rng), y(rng), bullet ? kBulletSpeed : kEnemySpeed, bullet};
  }
  return s;
}

// Wrapping shifts by the full height instead of clamping, so the overshoot is kept: a bullet at
// 21.9 moves to 22.06 and comes back in at 0.06. One shift is enough because a step is far shorter
// than the field. Both scenes move through here, so their positions stay equal step for step.
void Advance(std::vector<Sensor>& sensors) {
  for (Sensor& s : sensors) {
    s.y += s.vy * kStep;
    if (s.y > kHeight) s.y -= kHeight;
    if (s.y < 0) s.y += kHeight;
  }
}

struct Counts {
  uint64_t begins = 0, ends = 0;
};

// ---- ours -------------------------------------------------------------------

Counts gOurs;

class CountContacts : public rt::Behaviour {
 public:
  void OnTriggerEnter(rt::Collider&) override { ++gOurs.begins; }
  void OnTriggerExit(rt::Collider&) override { ++gOurs.ends; }
};

// The app is created before the objects because they go into its world. sensors and transforms run
// in parallel: index i in both is the same object.
struct OurScene {
  explicit OurScene(int n) : sensors(MakeWorkload(n)) {
    rt::AppOptions options;
    options.startScene = -1;
    options.seed = 1;
    app = std::make_unique<rt::App>(options);
    for (const Sensor& s : sensors) {
      rt::GameObject* go = rt::CreateObject(s.bullet ? "bullet" : "enemy");
      go->transform().SetPosition({s.x, s.y, 87});
      if (s.bullet)
        go->AddComponent<rt::CircleCollider>()->radius = kBulletRadius;
      else
        go->AddComponent<rt::BoxCollider>()->size = {2 * kEnemyHalf, 2 * kEnemyHalf, 1};
      go->AddComponent<CountContacts>();
      transforms.push_back(&go->transform());
    }
  }
  // Steps only the physics world, not a whole app frame. Copying the positions over is part of the
  // timed cost, as it is on the Box2D side.
  void Step() {
    Advance(sensors);
    for (size_t i = 0; i < sensors.size(); ++i) transforms[i]->SetPosition({sensors[i].x, sensors[i].y, 87});
    rt::PhysicsWorld::Current()->Step(kStep);
  }
  size_t PairCount() const { return rt::PhysicsWorld::Current()->PairCount(); }
  std::vector<Sensor> sensors;
  std::unique_ptr<rt::App> app;
  std::vector<rt::Transform*> transforms;
};

// ---- Box2D ------------------------------------------------------------------

Counts gBox2D;

class CountBox2DContacts : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++gBox2D.begins; }
  void EndContact(b2Contact*) override { ++gBox2D.ends; }
};

// The world keeps a plain pointer to the listener member, so a built scene must not be copied or
// moved; RunSteps constructs it in place.
struct Box2DScene {
  explicit Box2DScene(int n) : sensors(MakeWorkload(n)), world(b2Vec2(0, 0)) {
    world.SetContactListener(&listener);
    b2CircleShape circle;
    circle.m_radius = kBulletRadius;
    b2PolygonShape box;
    // SetAsBox takes half extents, so 0.3 gives the same 0.6 wide square as the full size set on
    // our collider.
    box.SetAsBox(kEnemyHalf, kEnemyHalf);
    for (const Sensor& s : sensors) {
      b2BodyDef def;
      def.type = b2_dynamicBody;  // sensor contacts need a dynamic body on one side
      def.allowSleep = false;     // bodies moved by SetTransform must stay awake to be tested
      def.gravityScale = 0;
      def.position.Set(s.x, s.y);
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fixture;
      // CreateFixture clones the shape, which is why two local shapes can serve all the bodies.
      fixture.shape = s.bullet ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&box);
      fixture.isSensor = true;
      body->CreateFixture(&fixture);
      bodies.push_back(body);
    }
  }
  void Step() {
    Advance(sensors);
    for (size_t i = 0; i < sensors.size(); ++i)
      bodies[i]->SetTransform(b2Vec2(sensors[i].x, sensors[i].y), 0);
    // The 8 velocity and 3 position iterations have no contacts to solve, since sensors give no
    // collision response. The bodies also have no velocity of their own, so only SetTransform
    // moves them.
    world.Step(kStep, 8, 3);
  }
  // Box2D's list also holds contacts whose bounding boxes merely overlap, so only the touching
  // ones are added up.
  size_t PairCount() {
    size_t touching = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    return touching;
  }
  std::vector<Sensor> sensors;
  b2World world;
  CountBox2DContacts listener;
  std::vector<b2Body*> bodies;
};

template <class Scene>
void RunSteps(benchmark::State& state, Counts& counts) {
  Scene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmupSteps; ++i) scene.Step();
  // The tallies are globals and the library may call a benchmark several times to settle its
  // iteration count, so this drops earlier calls as well as the warm-up.
  counts = {};
  int64_t allocations = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    int64_t before = skybench::ThreadAllocations();
    scene.Step();
    allocations += skybench::ThreadAllocations() - before;
    ++steps;
  }
  state.counters["begins/step"] = double(counts.begins) / double(steps);
  // A snapshot after the last step, not an average over the run.
  state.counters["pairs"] = double(scene.PairCount());
  state.counters["allocs"] = double(allocations);  // over all timed steps
}

void BM_OurContacts(benchmark::State& state) {
  RunSteps<OurScene>(state, gOurs);
  // Both sides of a contact are told; Box2D counts each contact once.
  state.counters["begins/step"] = state.counters["begins/step"] / 2;
}
void BM_Box2DContacts(benchmark::State& state) { RunSteps<Box2DScene>(state, gBox2D); }

// Keep the sizes and the microsecond unit the same in both lines: the reporter joins the two
// results by N and prints their times as microseconds.
BENCHMARK(BM_OurContacts)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DContacts)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Prints the usual report, then one line per N with both costs and the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Leaves out the mean and median rows that repetitions add. With repetitions, the last run
      // of each benchmark is the one kept.
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.benchmark_name();
      auto slash = name.find('/');
      // "BM_OurContacts/300" gives 300; stoi stops at the first character after the digits.
      int n = std::stoi(name.substr(slash + 1));
      double micros = run.GetAdjustedRealTime();
      auto begins = run.counters.find("begins/step");
      auto allocs = run.counters.find("allocs");
      auto pairs = run.counters.find("pairs");
      // The first result for an N creates a zeroed row and the other engine's result fills in the
      // rest. If a filter leaves out our side, the ratio prints as 0.
      Row& row = rows_[n];
      if (name.rfind("BM_Our", 0) == 0) {
        row.ours = micros;
        row.ourBegins = begins != run.counters.end() ? double(begins->second) : 0;
        row.ourAllocs = allocs != run.counters.end() ? double(allocs->second) : 0;
        row.ourSteps = double(run.iterations);
        row.pairs = pairs != run.counters.end() ? double(pairs->second) : 0;
      } else {
        row.box2d = micros;
        row.box2dBegins = begins != run.counters.end() ? double(begins->second) : 0;
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Touching pairs grow with the square of N in a fixed playfield, so the cost
    // per sensor-or-pair is the figure that should stay flat.
    std::printf("\n%6s %12s %13s %7s %16s %8s %17s %18s\n", "N", "ours us/step", "Box2D us/step", "ratio",
                "begins/step o|b", "pairs", "ours ns/(N+pair)", "ours allocs/steps");
    // The map lists N in ascending order. A ratio above 1 means Box2D took longer. The factor 1000
    // turns microseconds into nanoseconds: 36 us with N 300 and 60 pairs is 36000 / 360 = 100 ns.
    for (auto& [n, r] : rows_)
      std::printf("%6d %12.1f %13.1f %6.1fx %8.1f|%-7.1f %8.0f %17.1f %11.0f/%-6.0f\n", n, r.ours, r.box2d,
                  r.ours > 0 ? r.box2d / r.ours : 0.0, r.ourBegins, r.box2dBegins, r.pairs,
                  1000.0 * r.ours / (n + r.pairs), r.ourAllocs, r.ourSteps);
  }

 private:
  struct Row {
    double ours = 0, box2d = 0, ourBegins = 0, box2dBegins = 0, ourAllocs = 0, ourSteps = 0, pairs = 0;
  };
  std::map<int, Row> rows_;
};

}  // namespace

// Written out because BENCHMARK_MAIN would not use the reporter above. Initialize removes the
// flags it knows from argv, so whatever is left is unknown and ends the program with 1.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

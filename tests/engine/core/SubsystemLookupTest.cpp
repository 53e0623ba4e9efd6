#include <gtest/gtest.h>

#include <memory>

#include "CoreTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

class Probe : public rt::Subsystem {
 public:
  const char* Name() const override { return "probe"; }
};
class LaterProbe : public Probe {};

// Asks, as it goes, for a probe (installed before it, so already gone) and for itself.
class Leaver : public rt::Subsystem {
 public:
  explicit Leaver(bool& stillFound) : stillFound_(stillFound) {}
  ~Leaver() override {
    rt::ModuleHost* host = rt::ModuleHost::CurrentOrNull();
    stillFound_ = host && (host->Get<Probe>() || host->Get<Leaver>());
  }
  const char* Name() const override { return "leaver"; }

 private:
  bool& stillFound_;
};

}  // namespace

// Lookups by type are remembered; a subsystem added later must still be found,
// and an earlier match keeps winning over a later one.
TEST(SubsystemLookup, RememberedAnswersFollowTheList) {
  rt::App app(coretest::TestOptions());
  ASSERT_NE(app.Get<rt::PhysicsWorld>(), nullptr);
  EXPECT_EQ(app.Get<rt::PhysicsWorld>(), app.Get<rt::PhysicsWorld>());
  EXPECT_EQ(app.Get<Probe>(), nullptr);
  EXPECT_EQ(app.Get<LaterProbe>(), nullptr);
  LaterProbe* later = app.Add(std::make_unique<LaterProbe>());
  EXPECT_EQ(app.Get<LaterProbe>(), later);
  EXPECT_EQ(app.Get<Probe>(), later);
  app.Add(std::make_unique<Probe>());
  EXPECT_EQ(app.Get<Probe>(), later) << "the first added that matches";
  // Another app has its own subsystems.
  rt::App other(coretest::TestOptions());
  EXPECT_EQ(other.Get<Probe>(), nullptr);
  EXPECT_NE(other.Get<rt::PhysicsWorld>(), app.Get<rt::PhysicsWorld>());
}

// A subsystem going at shutdown must not be handed one already destroyed, even
// after the lookup was remembered.
TEST(SubsystemLookup, AtShutdownGoneSubsystemsAreNotFound) {
  bool stillFound = true;
  {
    rt::App app(coretest::TestOptions());
    app.Add(std::make_unique<Probe>());
    app.Add(std::make_unique<Leaver>(stillFound));
    ASSERT_NE(app.Get<Probe>(), nullptr);
    ASSERT_NE(app.Get<Leaver>(), nullptr);
  }
  EXPECT_FALSE(stillFound);
}

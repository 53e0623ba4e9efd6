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

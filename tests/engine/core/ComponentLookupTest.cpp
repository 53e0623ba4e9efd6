// GetComponent and GetComponents remember their answers per object: the answers
// must follow the component list as it changes (a component added, one destroyed
// at the end of the frame), and a component's destructor that asks its dying
// object must see only what is still there.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/core/CoreTestSupport.h"

using namespace coretest;

namespace {

class Part : public rt::Behaviour {};
class Wheel : public Part {};
class Engine : public Part {};

// Asks its own object, while it is being destroyed, for the parts left.
class Inspector : public rt::Behaviour {
 public:
  ~Inspector() override {
    std::vector<Part*> parts;
    gameObject().GetComponents(parts);
    partsLeft = static_cast<int>(parts.size());
    wheelLeft = gameObject().GetComponent<Wheel>() != nullptr;
  }
  static inline int partsLeft = -1;
  static inline bool wheelLeft = true;
};

TEST(ComponentLookup, AnswersFollowTheComponentList) {
  rt::App app{TestOptions()};
  rt::GameObject* car = rt::CreateObject("car");
  EXPECT_EQ(car->GetComponent<Part>(), nullptr);  // asked before there is one
  auto* engine = car->AddComponent<Engine>();
  auto* wheel = car->AddComponent<Wheel>();
  EXPECT_EQ(car->GetComponent<Part>(), engine);
  EXPECT_EQ(car->GetComponent<Wheel>(), wheel);
  std::vector<Part*> parts;
  car->GetComponents(parts);
  EXPECT_EQ(parts, (std::vector<Part*>{engine, wheel}));

  rt::Destroy(*engine);
  EXPECT_EQ(car->GetComponent<Part>(), engine) << "destruction waits for the end of the frame";
  app.Step();
  EXPECT_EQ(car->GetComponent<Part>(), wheel);
  EXPECT_EQ(car->GetComponent<Engine>(), nullptr);
  parts.clear();
  car->GetComponents(parts);
  EXPECT_EQ(parts, (std::vector<Part*>{wheel}));
}

TEST(ComponentLookup, ADyingComponentSeesOnlyWhatIsLeft) {
  rt::App app{TestOptions()};
  rt::GameObject* car = rt::CreateObject("car");
  car->AddComponent<Inspector>();
  car->AddComponent<Engine>();
  car->AddComponent<Wheel>();
  std::vector<Part*> parts;
  car->GetComponents(parts);  // remembered with all three
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_NE(car->GetComponent<Wheel>(), nullptr);
  rt::Destroy(*car);
  app.Step();  // components go newest first: the inspector is the last
  EXPECT_EQ(Inspector::partsLeft, 0);
  EXPECT_FALSE(Inspector::wheelLeft);
}

}  // namespace

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/data/TypeRegistry.h"

using namespace coretest;

namespace {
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
  EXPECT_EQ(Counter::created, 2) << "statics are untouched by a load";

  auto op = rt::SceneManager::LoadSceneAsync(0);
  float last = -1;
  while (!op->isDone()) {
    EXPECT_GE(op->progress(), last);
    EXPECT_LE(op->progress(), 0.9f);
    last = op->progress();
    app.Step();
  }
  EXPECT_FLOAT_EQ(last, 0.9f);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "one");
}

TEST(Scenes, NewAppResetsStatics) {
  rt::TypeRegistry::Register<Counter>("SceneTestCounter");
  Counter::created = 7;
  rt::App app(TestOptions());
  EXPECT_EQ(Counter::created, 0);
}

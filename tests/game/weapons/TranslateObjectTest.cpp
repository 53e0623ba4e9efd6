// The vertical mover and the group parent.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/weapons/TranslateObject.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {
namespace {

class TranslateObjectTest : public GameCoreFixture {};

TEST_F(TranslateObjectTest, StandsStillUntilTheSharedSpeedIsSet) {
  StartApp();
  auto* mover = Make<TranslateObject>("bullet");
  Frames(10);
  EXPECT_EQ(mover->transform().position().y, 0);
  TranslateObject::translationSpeed = 8;
  Frames(60);
  EXPECT_NEAR(mover->transform().position().y, 8, 1e-3);
}

}  // namespace
}  // namespace skybolt::test

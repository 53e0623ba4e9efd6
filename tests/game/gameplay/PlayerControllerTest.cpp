// The player's jet: the class-level flags at start and the jet hit rule.
#include <gtest/gtest.h>

#include "game/gameplay/PlayerController.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {
namespace {

class PlayerControllerTest : public GameCoreFixture {};

TEST_F(PlayerControllerTest, StartGivesThreeHeartsAndNoShield) {
  StartApp();
  EXPECT_EQ(PlayerController::playerHealth, 0);  // as at program load
  PlayerController::isShieldEnable = true;
  Make<PlayerController>("jet_1");
  Frames(1);
  EXPECT_EQ(PlayerController::playerHealth, 3);
  EXPECT_FALSE(PlayerController::isShieldEnable);
  EXPECT_FALSE(PlayerController::isMegnaticEnable);
}

}  // namespace
}  // namespace skybolt::test

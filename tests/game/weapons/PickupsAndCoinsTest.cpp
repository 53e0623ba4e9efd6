// Pickups falling through the playfield, the ones that act on their own, and
// coins: collecting, storing and the magnet.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/ScoreBoard.h"
#include "game/weapons/CoinTranslate.h"
#include "game/weapons/TranslateObject.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace skybolt::test {
namespace {

// Puts pickups and coins in the way of a jet, or clear of it, and checks what touching it, leaving
// the playfield, the magnet and a pause do to them. SetUp adds the score board, controller and
// shield button to the base fixture and leaves the jet marked active. The tests spawn templates,
// step time, then read class-level fields and an rt::Ref, which turns false once its object is
// destroyed. Jet state, fall speed and time scale are class-wide, so when they are set relative to
// the frame steps matters.
class PickupsAndCoinsTest : public WeaponsFixture {
 protected:
  void SetUp() override {
    WeaponsFixture::SetUp();
    gun_->CancelTheBulletInvoke();
    board_ = Make<ScoreBoard>("score_board");
    controller_ = Make<GameContoller>("game_controller");
    controller_->scoreBoard = board_;
    shieldButton_ = Make<rt::Button>("shieldBtn");
    Finish();
    jet_->shieldBtn = &shieldButton_->gameObject();
    // Needs shieldBtn assigned just above, since it works on that button; the shield tests rely on
    // interactable being false from here on.
    jet_->DeActiveShieldBtn();
    Frames(1);
    PlayerController::IsJetActive(true);
  }
  ScoreBoard* board_ = nullptr;
  GameContoller* controller_ = nullptr;
  rt::Button* shieldButton_ = nullptr;
};

TEST_F(PickupsAndCoinsTest, EveryPickupFallsAndLeavesAtTheLowerBoundaryWithoutEffect) {
  PlayerController::IsJetActive(false);  // nothing else moves or fires
  for (const char* name : {"bullet_3x", "bullet_5x", "bullet_7x", "bullet_10x", "laser", "magnet",
                           "single_jet", "double_jet", "speed_up", "speed_down", "rocket", "shield"}) {
    SCOPED_TRACE(name);
    TranslateObject::translationSpeed = 8;
    rt::Ref<rt::GameObject> pickup = Spawn(std::string("@pickups/") + name, {-82, 12, 87});
    float y0 = pickup->transform().position().y;
    // At speed 8 a quarter second is about 2 units, which clears the 1.5 asked for below. The
    // further 2 seconds add 16, enough to take a pickup from y 12 to about -6 unless the boundary
    // removes it first.
    Seconds(0.25);
    ASSERT_TRUE(pickup);
    EXPECT_LT(pickup->transform().position().y, y0 - 1.5f) << "falls at the shared speed";
    Seconds(2);
    EXPECT_FALSE(pickup);
  }
  // Checked once for the whole loop, because a pickup taken by mistake would leave its mark: a
  // bullet_7x alone raises the counter to 2.
  EXPECT_EQ(BulletManager::counter, 0);
  EXPECT_FLOAT_EQ(rt::Time::timeScale, 1);
  EXPECT_EQ(rockets_->rocketCounter, 0);
  EXPECT_FALSE(PlayerController::isMegnaticEnable);
  EXPECT_FALSE(shieldButton_->interactable);
}

TEST_F(PickupsAndCoinsTest, TheJetHandsWhatItTouchesToTheDispatcher) {
  rt::Ref<rt::GameObject> pickup = Spawn("@pickups/bullet_7x", kJetStart + rt::Vec3{0, 0.5f, 0});
  Frames(3);
  EXPECT_FALSE(pickup);
  EXPECT_EQ(BulletManager::counter, 2);
}

TEST_F(PickupsAndCoinsTest, AShieldPickupOnlyMakesTheButtonUsable) {
  ASSERT_FALSE(shieldButton_->interactable);
  rt::Ref<rt::GameObject> shield = Spawn("@pickups/shield", kJetStart + rt::Vec3{0, 0.5f, 0});
  Frames(3);
  EXPECT_FALSE(shield);
  EXPECT_TRUE(shieldButton_->interactable);
  EXPECT_FALSE(PlayerController::isShieldEnable);
}

// A pickup that removes itself on the jet is silent; the dispatcher's removal
// sounds, once, for the magnet and rocket pickups whose tags it also handles.
TEST_F(PickupsAndCoinsTest, OnlyTheDispatchersRemovalPlaysAPickupsSound) {
  struct Case {
    const char* pickup;
    int sounds;
  };
  for (const Case& c : {Case{"shield", 0}, Case{"magnet", 1}, Case{"rocket", 1}, Case{"bullet_3x", 1}}) {
    SCOPED_TRACE(c.pickup);
    rt::Ref<rt::GameObject> pickup =
        Spawn(std::string("@pickups/") + c.pickup, kJetStart + rt::Vec3{0, 0.5f, 0});
    int sounds = 0;  // carriers live as long as their clip, which may be a frame
    // Keeps the peak, not the last count: a carrier that lives only in frame 1 would read 0 after
    // frame 3, while two at once still give 2 and fail the case.
    for (int frame = 0; frame < 3; ++frame) {
      Frames(1);
      sounds = std::max(sounds, rt::World::Current().CountByName("detached_sound"));
    }
    EXPECT_FALSE(pickup);
    EXPECT_EQ(sounds, c.sounds);
    Seconds(3);  // every sound has ended and its carrier gone
    // A carrier still alive would be counted towards the next pickup, so the test stops here
    // instead of blaming the wrong case.
    ASSERT_EQ(rt::World::Current().CountByName("detached_sound"), 0);
  }
}

TEST_F(PickupsAndCoinsTest, ACoinIsWorthOneCoinStoredAtOnce) {
  // Starting from 7 tells adding from overwriting: 7 + 1 gives 8. The -1 default below would show
  // a total that was never stored.
  gm_->earnedCoins = 7;
  rt::Ref<rt::GameObject> coin = Spawn("@pickups/coin", kJetStart + rt::Vec3{0, 0.4f, 0});
  Frames(3);
  EXPECT_FALSE(coin);
  EXPECT_EQ(gm_->earnedCoins, 8);
  EXPECT_EQ(rt::KeyValueStore::Current()->GetInt("totalcoins", -1), 8);
}

TEST_F(PickupsAndCoinsTest, ACoinFallsAndLeavesAtTheLowerBoundary) {
  rt::Ref<rt::GameObject> coin = Spawn("@pickups/coin", {-82, 12, 87});
  Seconds(0.5);
  ASSERT_TRUE(coin);
  EXPECT_LT(coin->transform().position().y, 12.5f);
  Seconds(3);
  EXPECT_FALSE(coin);
  EXPECT_EQ(gm_->earnedCoins, 0);
}

TEST_F(PickupsAndCoinsTest, TheMagnetPullsEveryCoinThatKnowsTheJetAndNeverPastIt) {
  // Coins without gravity, so only the magnet moves them.
  auto floating = [&](rt::Vec3 at) {
    rt::GameObject* coin = Spawn("@pickups/coin", at);
    coin->GetComponent<rt::Rigidbody>()->useGravity = false;
    coin->GetComponent<rt::Rigidbody>()->velocity = {};
    EXPECT_EQ(rt::WriteField(*coin->GetComponent<CoinTranslate>(), "addForce", 0), "");
    return rt::Ref<rt::GameObject>(coin);
  };
  PlayerController::IsJetActive(false);
  rt::Ref<rt::GameObject> stranger = floating({-82, 15, 87});  // made while the jet was down
  // This frame has to run before the jet becomes active again, so that the coin starts without a
  // jet to know; the magnet must then leave it at x -82.
  Frames(1);
  PlayerController::IsJetActive(true);
  rt::Ref<rt::GameObject> near = floating({-80, 15, 87});
  rt::Ref<rt::GameObject> far = floating({-72, 18, 87});
  Frames(1);
  jet_->ActiveMagneticField();
  rt::Vec3 farBefore = far->transform().position();
  Seconds(0.5);
  EXPECT_EQ(stranger->transform().position().x, -82);
  // Half a second must bring the coin more than 3 units nearer, an average above 6 units a second.
  EXPECT_LT((far->transform().position() - kJetStart).Length(), (farBefore - kJetStart).Length() - 3);
  Seconds(3);
  EXPECT_FALSE(near) << "reached the jet and was collected";
  EXPECT_FALSE(far);
  EXPECT_TRUE(stranger);
  EXPECT_EQ(gm_->earnedCoins, 2);
}

TEST_F(PickupsAndCoinsTest, NothingMovesWhileTheGameIsPaused) {
  rt::Ref<rt::GameObject> coin = Spawn("@pickups/coin", {-80, 15, 87});
  rt::Ref<rt::GameObject> pickup = Spawn("@pickups/bullet_5x", {-82, 15, 87});
  Frames(1);
  jet_->ActiveMagneticField();
  rt::Time::timeScale = 0;
  rt::Vec3 c = coin->transform().position(), p = pickup->transform().position();
  Seconds(1);
  EXPECT_EQ(coin->transform().position(), c);
  EXPECT_EQ(pickup->transform().position(), p);
  rt::Time::timeScale = 1;
}

}  // namespace
}  // namespace skybolt::test

// Wingmen: their fire rate and lifetime.
#include <gtest/gtest.h>

#include "tests/game/weapons/WeaponsFixture.h"

namespace skybolt::test {
namespace {

class SmallPlayerTest : public WeaponsFixture {
 protected:
  void SetUp() override {
    WeaponsFixture::SetUp();
    // Stopping the main gun leaves the wingmen's own fire as the one under test.
    gun_->CancelTheBulletInvoke();
  }
  static rt::GameObject* Wingman(int i) {
    return rt::World::Current().FindAny("wingman_" + std::to_string(i));
  }
};

TEST_F(SmallPlayerTest, AWingmanFiresAboutSevenShotsASecondWhateverTheGun) {
  PlayerController::IsJetActive(false);
  jet_->ActiveBothSmallSingleJet();
  // 1.5 s / 0.15 s is 10 shots, and two wingmen make 20. A longer wait would let bullets leave and
  // lower the count.
  Seconds(1.5);  // 0.15 s apart: 10 each; none has reached the top yet
  EXPECT_EQ(Count("wingman_bullet"), 20);
}

TEST_F(SmallPlayerTest, AWingmanLeavesFifteenToNineteenSecondsAfterItCame) {
  jet_->ActiveBothSmallSingleJet();
  // 14.9 s is just short of the shortest life, and the 5 s after it bring the total to 19.9 s,
  // past the longest.
  Seconds(14.9);
  EXPECT_TRUE(Wingman(1)->activeSelf() && Wingman(2)->activeSelf());
  Seconds(5);
  EXPECT_FALSE(Wingman(1)->activeSelf() || Wingman(2)->activeSelf());
  int shots = Count("wingman_bullet");
  Seconds(1);
  // Bullets already in the air may leave during this second, so the count can fall but must not
  // rise.
  EXPECT_LE(Count("wingman_bullet"), shots) << "no fire once gone";
}

TEST_F(SmallPlayerTest, ASecondPickupWhileAWingmanFliesDoesNotExtendItsLife) {
  Wingman(1)->SetActive(true);
  double came = rt::Time::time;
  Seconds(10);
  Wingman(1)->SetActive(true);  // already flying: nothing changes
  while (Wingman(1)->activeSelf() && rt::Time::time - came < 30) Frames(1);
  // A life restarted at 10 s would end at 25 s at the earliest, well above this bound. The 30 s
  // limit in the loop only keeps a wingman that never leaves from hanging the test.
  EXPECT_LT(rt::Time::time - came, 20.05);
}

TEST_F(SmallPlayerTest, BothWingmenWhenOneFliesBringsTheOtherWithAFreshLife) {
  Wingman(1)->SetActive(true);
  Seconds(10);
  jet_->ActiveBothSmallSingleJet();
  // The first wingman is now 20.1 s old, past the longest life of 19 s. The second has flown for
  // 10.1 s, less than the shortest life of 15 s.
  Seconds(10.1);
  EXPECT_FALSE(Wingman(1)->activeSelf());
  EXPECT_TRUE(Wingman(2)->activeSelf());
}

}  // namespace
}  // namespace skybolt::test

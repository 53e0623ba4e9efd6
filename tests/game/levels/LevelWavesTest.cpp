// The wave controller and the level switch: kills clear a wave, the next wave
// comes 2 s later, the banners and their timers, the boss announcement, and
// which level object the level run switches on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/effects/CameraShake.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelOne.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {
namespace {

// Each test builds a level with MakeLevel, then drives it only through Kill and game time, and
// reads the outcome from which objects are switched on.
class LevelWavesTest : public GameCoreFixture {
 protected:
  rt::GameObject* Child(const std::string& name, rt::GameObject* parent, bool active = true) {
    rt::GameObject* go = rt::World::Current().CreateObject(name, parent ? &parent->transform() : nullptr);
    go->SetActive(active);
    return go;
  }
  // A level whose waves hold `enemies[k]` holders of one enemy each, all off
  // until the controller starts (on the next frame).
  void MakeLevel(const std::vector<int>& enemies) {
    StartApp(-1);
    // Made inactive so its waves, boss and banners can all be filled in before it starts;
    // switching the root on below lets that happen on the next frame.
    level_ = Make<LevelOne>("level", /*active=*/false);
    rt::GameObject* root = &level_->gameObject();
    for (size_t k = 0; k < enemies.size(); ++k) {
      rt::GameObject* wave = Child("wave_" + std::to_string(k + 1), root, false);
      // Holders and enemies are switched on themselves, so they become active as soon as their
      // wave does.
      for (int i = 0; i < enemies[k]; ++i) Child("enemy", Child("holder", wave));
      level_->levelSubSection.emplace_back(wave);
    }
    level_->bigEnemyLevelOne = Child("boss", root, false);
    banner_ = Child("text", nullptr, false)->AddComponent<rt::Text>();
    image_ = Child("imageObject", nullptr, false)->AddComponent<rt::Image>();
    level_->text = banner_;
    level_->imageObject = image_;
    // The sprite is also kept here so a test can check that the announcement shows this very one.
    level_->boss = bossSprite_ = rt::Sprite::FromSvg("boss_banner", kSvg);
    root->SetActive(true);
    Frames(1);  // the controller starts
  }
  // Waves are numbered from 1 as in the banners, so WaveOn(1) reads entry 0; 0 or a number past
  // the last wave is out of range.
  bool WaveOn(int number) { return level_->levelSubSection[number - 1]->activeSelf(); }
  bool BannerShown() { return banner_->gameObject().activeSelf(); }
  bool ImageShown() { return image_->gameObject().activeSelf(); }
  bool BossOn() { return level_->bigEnemyLevelOne->activeSelf(); }
  // A kill is reported straight to the controller; the enemy objects stay in place, so only the
  // count decides when a wave is cleared.
  void Kill(int n) {
    for (int i = 0; i < n; ++i) level_->EnemyCounterMethod();
  }

  static constexpr const char* kSvg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><path d="M0 0H4V4Z"/></svg>)";
  LevelOne* level_ = nullptr;
  rt::Text* banner_ = nullptr;
  rt::Image* image_ = nullptr;
  rt::Sprite bossSprite_;
};

TEST_F(LevelWavesTest, EachWaveIsClearedByItsLastKillAndTheNextComesTwoSecondsLater) {
  MakeLevel({3, 4, 2});
  EXPECT_TRUE(WaveOn(1));
  EXPECT_FALSE(WaveOn(2));
  EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "InitializeTheEnemyList = 3"), 1);
  for (auto [wave, size] : {std::pair{1, 3}, std::pair{2, 4}}) {
    Kill(size - 1);
    // Longer than the 2 s delay, so a wave wrongly triggered one kill early would already be on.
    Seconds(2.5);
    EXPECT_FALSE(WaveOn(wave + 1)) << "one enemy of wave " << wave << " is still alive";
    Kill(1);
    // 1.9 s and then 0.2 s more bracket the 2 s delay from both sides.
    Seconds(1.9);
    EXPECT_FALSE(WaveOn(wave + 1)) << wave;
    Seconds(0.2);
    EXPECT_TRUE(WaveOn(wave + 1)) << wave;
  }
  EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "InitializeTheEnemyList = 4"), 1);
  EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "InitializeTheEnemyList = 2"), 1);
  // Seven kills have been reported, yet the count is 0: it starts over with each wave, and the
  // third has lost nobody.
  EXPECT_EQ(LevelOne::levelEnemyCounter, 0);
  EXPECT_FALSE(BossOn());
}

TEST_F(LevelWavesTest, BannersCountTheWavesThenTheBossIsAnnouncedWithTheBossShake) {
  MakeLevel({1, 1, 1});
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(banner_->text, "WAVE 1/3");
  Seconds(3.1);
  EXPECT_FALSE(BannerShown()) << "a banner shows for 3 s";
  for (const char* expected : {"WAVE 2/3", "WAVE 3/3"}) {
    Kill(1);
    // No time has passed since the kill: the banner comes at once, ahead of its wave.
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(banner_->text, expected);
    Seconds(3.1);
  }
  // Cleared first, so that finding it set below can only be the work of the last kill.
  CameraShake::bossStart = false;
  Kill(1);
  EXPECT_EQ(banner_->text, "WAVE 3/3") << "no wave banner for the boss";
  EXPECT_FALSE(BannerShown());
  EXPECT_TRUE(ImageShown());
  EXPECT_EQ(image_->sprite, bossSprite_);
  EXPECT_TRUE(CameraShake::bossStart);
  // The boss takes 3 s, not the 2 s of a wave: still off at 2.9 s, on at 3.1 s with the picture
  // gone.
  Seconds(2.9);
  EXPECT_FALSE(BossOn());
  Seconds(0.2);
  EXPECT_TRUE(BossOn());
  EXPECT_FALSE(ImageShown());
}

// The number is the cleared waves plus one, and the total stays at 3 whatever the level holds. Two
// waves still reach "WAVE 3/3" on the second clear, while five show no banner from the third clear
// on.
TEST_F(LevelWavesTest, TheBannerNumberFollowsTheClearedWavesNotTheWaveCount) {
  struct Case {
    std::vector<int> waves;
    std::vector<std::string> bannersAtClears;  // "" where no new banner shows
  } cases[] = {
      {{1, 1}, {"WAVE 2/3", "WAVE 3/3"}},
      {{1, 1, 1, 1, 1}, {"WAVE 2/3", "WAVE 3/3", "", "", ""}},
  };
  for (const Case& c : cases) {
    MakeLevel(c.waves);
    for (size_t k = 0; k < c.waves.size(); ++k) {
      Seconds(3.1);  // the last banner is gone
      Kill(1);
      const std::string& want = c.bannersAtClears[k];
      EXPECT_EQ(BannerShown(), !want.empty()) << c.waves.size() << " waves, clear " << k + 1;
      if (!want.empty()) {
        EXPECT_EQ(banner_->text, want) << c.waves.size() << " waves, clear " << k + 1;
      }
    }
    Seconds(3.1);
    EXPECT_TRUE(BossOn()) << c.waves.size() << " waves";
  }
}

TEST_F(LevelWavesTest, AnOverlappingBannerHidesWhenTheEarlierTimerRunsOut) {
  MakeLevel({1, 1, 1});
  Seconds(1.5);
  Kill(1);  // "WAVE 2/3" while "WAVE 1/3" has 1.5 s left
  EXPECT_EQ(banner_->text, "WAVE 2/3");
  // Now 3.1 s after the start: the first banner's timer ran out at 3 s and hid the second after
  // about 1.5 s, not at 4.5 s when its own would end.
  Seconds(1.6);
  EXPECT_FALSE(BannerShown());
}

TEST_F(LevelWavesTest, TheLevelRunSwitchesOnTheChosenLevelAndPlaysTheSixthPastTheEnd) {
  struct Case {
    int currentLevel;
    int shownIndex;
  } cases[] = {{0, 0}, {2, 2}, {5, 5}, {6, 5}, {9, 5}};
  // An index past the last of the six levels falls back to 5, so both 6 and 9 show the sixth.
  for (const Case& c : cases) {
    StartApp(-1);
    GameManager* gm = Make<GameManager>("GameManager");
    gm->currentLevel = c.currentLevel;
    auto* manager = Make<LevelManager>("LevelManager");
    std::vector<rt::GameObject*> levels;
    for (int i = 0; i < 6; ++i) {
      levels.push_back(Child("level_" + std::to_string(i + 1), &manager->gameObject(), false));
      manager->gameLevels.emplace_back(levels.back());
    }
    Frames(1);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(levels[i]->activeSelf(), i == c.shownIndex) << c.currentLevel << " " << i;
    // The fallback is written back to the game state too: 9 has become 5.
    EXPECT_EQ(gm->currentLevel, c.shownIndex);
    EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "active the level number"), 1);
  }
}

}  // namespace
}  // namespace skybolt::test

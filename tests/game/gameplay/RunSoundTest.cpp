// The run's sound as shipped: its own music loop in both modes, the continue
// offer's ticks and the game-over jingle as the dialogs open, and gunfire kept
// under the events a player must hear over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/data/Template.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace skybolt::test {
namespace {

class RunSoundTest : public GameplayFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RunSoundTest, TheRunMusicLoopsFromTheStart) {
  StartLaterRun(GetParam());
  auto* music = Get<rt::AudioSource>("run_music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->clip.name(), "sounds/run_loop");
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
}

TEST_P(RunSoundTest, TheContinueOfferTicksUntilGameOverPlaysItsJingle) {
  StartLaterRun(GetParam());
  Get<PlayerController>("jet_1")->FireBallHit();
  Frames(1);
  auto* ticks = Get<rt::AudioSource>("playerRestoreDialog");
  ASSERT_NE(ticks, nullptr);
  EXPECT_EQ(ticks->clip.name(), "sounds/countdown_tick");
  EXPECT_TRUE(ticks->isPlaying());
  for (int frame = 0; frame < 8 * 60 && !Active("gameOverDialog"); ++frame) Frames(1);
  ASSERT_TRUE(Active("gameOverDialog"));
  EXPECT_FALSE(ticks->isPlaying()) << "the closed offer stops ticking";
  auto* jingle = Get<rt::AudioSource>("gameOverDialog");
  ASSERT_NE(jingle, nullptr);
  EXPECT_TRUE(jingle->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(BothModes, RunSoundTest, ::testing::Values(3, 4));

// How loud a template's sound is heard: its clip's loudest sample times its source's volume.
float Heard(const std::string& templatePath) {
  rt::GameObject* go = rt::Instantiate(rt::Template::Load(templatePath), {0, 0, 87});
  auto* source = go ? go->GetComponent<rt::AudioSource>() : nullptr;
  if (!source || !source->clip.data()) return -1;
  int peak = 0;
  for (int16_t s : source->clip.data()->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32767.0f * source->volume;
}

class SoundBalanceTest : public GameplayFixture {};

// The gun sounds several times a second: at most half as loud as anything it must not drown.
TEST_F(SoundBalanceTest, GunfireStaysUnderTheEventsAPlayerMustHear) {
  StartApp(-1);
  float loudestGun = 0;
  for (const char* volley :
       {"@fire/normal", "@fire/twin_heavy", "@fire/fan_5x", "@fire/fan_7x", "@fire/spread_10x"}) {
    const float heard = Heard(volley);
    ASSERT_GT(heard, 0) << volley;
    loudestGun = std::max(loudestGun, heard);
  }
  for (const char* event :
       {"@pickups/coin", "@pickups/bullet_3x", "@pickups/shield", "@pickups/laser",
        "@explosions/enemy_explosion", "@explosions/jet_explosion", "@rockets/group_line"}) {
    const float heard = Heard(event);
    ASSERT_GT(heard, 0) << event;
    EXPECT_LE(loudestGun, heard / 2) << event;
  }
}

}  // namespace
}  // namespace skybolt::test

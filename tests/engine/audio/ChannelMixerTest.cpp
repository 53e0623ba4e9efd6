// The channel mixer's sums and its channels' lives, on 16-bit buffers filled by
// hand (no device): mono unless a test says otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/ChannelMixer.h"

namespace rt {
namespace {

// Feeds small hand-made chunks to a ChannelMixer and compares the buffers it fills, sample by
// sample. Play returns the channel a chunk got, or -1 for none, and each Mix moves the sounding
// channels on, so the order of the calls matters. The mixer is given chunks by address: they must
// stay alive and in place while they play. Volumes run from 0 to 128, where 128 leaves a sample as
// it is.
SoundChunk Chunk(std::vector<int16_t> samples, int channels = 1) { return {std::move(samples), channels}; }

// The count covers all output channels together, so 6 is three stereo frames. The mixer itself
// takes bytes, hence the doubling.
std::vector<int16_t> Mix(ChannelMixer& mixer, size_t samples) {
  std::vector<int16_t> out(samples, 12345);  // the mixer must overwrite what was there
  mixer.Mix(reinterpret_cast<uint8_t*>(out.data()), static_cast<int>(out.size() * 2));
  return out;
}

struct SumCase {
  const char* what;
  std::vector<int16_t> sounds;  // one sample a channel, mixed in this order
  std::vector<int> volumes;
  int16_t expected;
};

TEST(ChannelMixerTest, ScalesEachChannelThenClipsAtEveryAdd) {
  // Scaling is sample * volume / 128: 1000 * 64 / 128 = 500, and -3 at half volume is -1.5, cut to
  // -1 where a right shift would give -2. In the last case 30000 + 10000 clips to 32767 and less
  // 10000 is 22767; clipping only at the end would give 30000.
  const SumCase cases[] = {
      {"half volume", {1000}, {64}, 500},
      {"scaling truncates toward zero", {-3}, {64}, -1},
      {"volume 0 adds nothing", {1000}, {0}, 0},
      {"volume above the top is the top", {1000}, {500}, 1000},
      {"loud sums clip high", {30000, 30000}, {128, 128}, 32767},
      {"and low", {-30000, -30000}, {128, 128}, -32768},
      {"a clip sticks: later channels add to the clipped sum",
       {30000, 10000, -10000},
       {128, 128, 128},
       22767},
  };
  for (const SumCase& c : cases) {
    ChannelMixer mixer;
    mixer.SetChannelCount(4);
    std::vector<SoundChunk> chunks;
    // The mixer holds pointers into this vector, and a reallocation would leave them dangling.
    chunks.reserve(c.sounds.size());
    for (size_t i = 0; i < c.sounds.size(); ++i) {
      chunks.push_back(Chunk({c.sounds[i]}));
      ASSERT_EQ(mixer.Play(&chunks.back(), false, c.volumes[i]), static_cast<int>(i)) << c.what;
    }
    EXPECT_EQ(Mix(mixer, 1)[0], c.expected) << c.what;
  }
}

TEST(ChannelMixerTest, ALoopStartsOverWithinABufferAndAOneShotFreesItsChannel) {
  ChannelMixer mixer;
  mixer.SetChannelCount(2);
  const SoundChunk loop = Chunk({1, 2, 3});
  const SoundChunk once = Chunk({100, 200});
  ASSERT_EQ(mixer.Play(&loop, true, 128), 0);
  ASSERT_EQ(mixer.Play(&once, false, 128), 1);

  // The loop gives 1, 2, 3, 1, 2, 3, 1 and the one-shot adds 100 and 200 to the first two. Seven
  // samples end just after the loop's first, so the next buffer begins with 2.
  EXPECT_EQ(Mix(mixer, 7), (std::vector<int16_t>{101, 202, 3, 1, 2, 3, 1}));
  EXPECT_TRUE(mixer.IsPlaying(0));
  EXPECT_FALSE(mixer.IsPlaying(1)) << "played out";
  EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{2, 3, 1})) << "the loop goes on where it was";

  EXPECT_EQ(mixer.Play(&once, false, 128), 1) << "the freed channel is handed out again";
  mixer.Halt(0);
  EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{100, 200, 0}));
  EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST(ChannelMixerTest, APausedChannelIsSilentHoldsItsPlaceAndKeepsItsChannel) {
  ChannelMixer mixer;
  mixer.SetChannelCount(2);
  const SoundChunk a = Chunk({1, 2, 3, 4});
  ASSERT_EQ(mixer.Play(&a, false, 128), 0);
  EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{1, 2}));
  mixer.Pause(0);
  mixer.Pause(1);  // not playing: nothing to pause
  EXPECT_EQ(mixer.PausedCount(), 1);
  EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(mixer.Play(&a, false, 128), 1) << "a paused channel is not free";
  // Frees the second playing, so that only the resumed channel is heard: its last two samples,
  // then silence.
  mixer.Halt(1);
  mixer.Resume(0);
  EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{3, 4, 0}));
}

TEST(ChannelMixerTest, EveryChannelBusyOrAnEmptyChunk) {
  ChannelMixer mixer;
  mixer.SetChannelCount(1);
  const SoundChunk a = Chunk({1});
  const SoundChunk empty;
  EXPECT_EQ(mixer.Play(&empty, true, 128), 0) << "an empty chunk gets a channel";
  EXPECT_FALSE(mixer.IsPlaying(0)) << "and is done at once, even looping";
  ASSERT_EQ(mixer.Play(&a, true, 128), 0);
  EXPECT_EQ(mixer.Play(&a, true, 128), -1);
  mixer.SetChannelCount(2);
  EXPECT_EQ(mixer.Play(&a, true, 128), 1) << "a grown mixer keeps what played";
  // Two looping channels of value 1 add up to 2.
  EXPECT_EQ(Mix(mixer, 1)[0], 2);
}

TEST(ChannelMixerTest, AMonoChunkSoundsOnEveryChannelAndAStereoOneOnItsOwn) {
  // The constructor takes the output's channels, left and right; SetChannelCount sets how many
  // sounds can play at once.
  ChannelMixer mixer(2);
  mixer.SetChannelCount(2);
  const SoundChunk mono = Chunk({100, 200});
  const SoundChunk stereo = Chunk({1, 2, 3, 4}, 2);
  const SoundChunk threeChannels = Chunk({1, 2, 3}, 3);
  EXPECT_EQ(mixer.Play(&threeChannels, false, 128), -1) << "neither mono nor the device's channels";
  ASSERT_EQ(mixer.Play(&mono, false, 64), 0);
  ASSERT_EQ(mixer.Play(&stereo, true, 128), 1);
  // At half volume the mono chunk gives 50, then 100, on both sides: 50 + 1, 50 + 2, 100 + 3, 100
  // + 4. It is then over, and the stereo loop starts again with 1, 2.
  EXPECT_EQ(Mix(mixer, 6), (std::vector<int16_t>{51, 52, 103, 104, 1, 2})) << "three frames, left and right";
  EXPECT_FALSE(mixer.IsPlaying(0));
  EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{3, 4}));
}

}  // namespace
}  // namespace rt

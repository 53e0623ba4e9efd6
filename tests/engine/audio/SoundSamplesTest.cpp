// The samples every preset renders are fixed: a faster renderer, a compiler or
// a flag must not move a single one (seeded runs replay byte for byte, and the
// mix a player hears stays the same). A preset whose sound is changed on
// purpose changes its line here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/audio/MusicScore.h"
#include "engine/audio/SoundPreset.h"

namespace rt {
namespace {

// Reduces a rendered clip to a sample count and a 64-bit hash, so two numbers can stand for
// millions of samples. JSON text goes into Render, which picks the music or the effect type, has
// Synthesize parse and render it, and hashes the result. One test does this for the JSON files in
// assets/sounds and requires exactly the names in its table; the other feeds in tones written by
// hand. A mismatch says that something moved, not which sample.
struct Rendered {
  size_t count = 0;
  uint64_t hash = 0;  // FNV-1a over the samples' little-endian bytes
  bool operator==(const Rendered&) const = default;
};

// An effect preset, or a piece of music (the menu and run loops).
template <class Sound>
std::vector<int16_t> Synthesize(const nlohmann::json& json) {
  Sound sound;
  std::string error;
  // A failed parse marks the test as failed but does not stop here: gtest's ASSERT macros return
  // void, so they cannot be used in a function that returns samples.
  EXPECT_TRUE(sound.Parse(json, error)) << error;
  std::vector<int16_t> samples = sound.Synthesize();
  EXPECT_EQ(sound.SampleCount(), samples.size()) << "the length of a clip that is not rendered";
  return samples;
}

Rendered Render(const std::string& text) {
  // Malformed JSON throws here, and gtest reports the exception as a failure of the running test.
  const nlohmann::json json = nlohmann::json::parse(text);
  const std::vector<int16_t> samples =
      MusicScore::IsMusic(json) ? Synthesize<MusicScore>(json) : Synthesize<SoundPreset>(json);
  Rendered r{samples.size(), 1469598103934665603ull};
  for (int16_t s : samples)
    for (int byte = 0; byte < 2; ++byte) {
      // The low byte goes in first, taken by shifting the value and not by reading memory, so the
      // host's byte order has no effect. The cast keeps the bit pattern of negative samples: -2 is
      // 0xFFFE and feeds in 0xFE, then 0xFF.
      r.hash ^= (static_cast<uint16_t>(s) >> (8 * byte)) & 0xFF;
      r.hash *= 1099511628211ull;
    }
  return r;
}

TEST(SoundSamplesTest, EveryShippedPresetRendersItsKnownSamples) {
  const std::map<std::string, Rendered> known = {
      {"background_loop", {3528000, 0x799f439e8b2b4c46ull}},
      {"button_click", {2249, 0x10260cd6075f41b8ull}},
      {"coin", {11201, 0xd8ae943519da2d56ull}},
      {"countdown_tick", {225796, 0x5bb2fbea6ff214ecull}},
      {"enemy_shot", {4410, 0xadf242d2153e091aull}},
      {"explosion", {24476, 0xa03fb449a67d964full}},
      {"explosion_big", {62754, 0x2615164de31d9f48ull}},
      {"explosion_enemy", {20815, 0x8374502749364eb2ull}},
      {"explosion_jet", {66371, 0xbe79307976c80088ull}},
      {"explosion_small", {9746, 0xc8d96df67c221978ull}},
      {"fireball_fall", {59535, 0xf31411f6154e0329ull}},
      {"fireball_warning", {19846, 0x742a01eceb43c717ull}},
      {"game_over", {64827, 0xd777f087b386aa84ull}},
      {"hit", {7056, 0xec5687b91471e14full}},
      {"laser", {15876, 0xf668393dc3face7cull}},
      {"level_complete", {66153, 0x19f362ad65a69239ull}},
      {"pickup_bullet_10x", {23372, 0xdc6dd5fb6611b64aull}},
      {"pickup_bullet_3x", {14376, 0x7dacdbad5e86c164ull}},
      {"pickup_bullet_5x", {17110, 0x3fd184e8d9521a0dull}},
      {"pickup_bullet_7x", {17992, 0xdbdc97b7d342df81ull}},
      {"pickup_double_jet", {18874, 0x81be162ca212f6ceull}},
      {"pickup_laser", {21344, 0xbb374856a0ec16e9ull}},
      {"pickup_magnet", {20638, 0x64b8005b152c3c0bull}},
      {"pickup_rocket", {15699, 0xccfa5b0716134924ull}},
      {"pickup_shield", {22402, 0x82e307c3e9cadc41ull}},
      {"pickup_single_jet", {12965, 0x2e9eac6b8097f5c5ull}},
      {"pickup_speed_down", {14641, 0xa3e3b76042e0e79dull}},
      {"pickup_speed_up", {11113, 0x28a5fbd5fc42429dull}},
      {"power_up", {19315, 0x656e7a81a7d952ecull}},
      {"rocket", {27342, 0xc6375f4feae4b8cdull}},
      {"run_loop", {3024000, 0x58f79809664e1c5eull}},
      {"shield_up", {21609, 0x1f79d18f61ffcf37ull}},
      {"shoot", {4410, 0x1b22014061829530ull}},
      {"spark", {2426, 0x7a7515b9d056f371ull}},
  };
  // Directory order is unspecified; the map sorts by name, so failures are reported in the same
  // order on every machine.
  std::map<std::string, Rendered> rendered;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(SKYBOLT_SOURCE_DIR) / "assets/sounds")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The key is the file name without its extension: coin.json is looked up as "coin".
    rendered[entry.path().stem().string()] =
        Render({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  for (const auto& [name, r] : rendered) {
    auto it = known.find(name);
    // A preset without a table line stops the test and prints the two values such a line needs.
    // The count is streamed before std::hex, which would otherwise turn it into hex as well.
    ASSERT_NE(it, known.end()) << name << " renders " << r.count << " samples, hash 0x" << std::hex << r.hash;
    EXPECT_EQ(r, it->second) << name;
  }
  // By now every rendered name is known, so the sizes can differ only if a table entry has no
  // file.
  EXPECT_EQ(rendered.size(), known.size()) << "a known preset is gone";
}

// Tones at the edges of the renderer: pitches that pass a whole period (or
// noise step) per sample, the 20 Hz floor, no attack or decay, full scale.
TEST(SoundSamplesTest, EdgeTonesRenderTheirKnownSamples) {
  // The lengths follow from the envelope at 44100 samples a second: the saw has 0.02 + 0.05 + 0.3
  // = 0.37 s, which is 16317 samples.
  const std::pair<const char*, Rendered> cases[] = {
      {R"({"wave": "square", "frequency": 20000, "slide": 100000, "attack": 0, "sustain": 0.5, "decay": 0,
           "duty": 0.06})",
       {22050, 0x93a7e972a4968393ull}},
      {R"({"wave": "noise", "frequency": 15000, "slide": 90000, "sustain": 0.3})",
       {18081, 0x32c3e3cac34c2bacull}},
      {R"({"wave": "saw", "frequency": 30, "slide": -100000, "attack": 0.02, "sustain": 0.05, "decay": 0.3})",
       {16317, 0xa50fb57f07ee3f13ull}},
      {R"({"wave": "sine", "frequency": 441, "attack": 0, "sustain": 0.1, "decay": 0})",
       {4410, 0x8a9cf75dfbb2a47bull}},
      {R"({"wave": "triangle", "frequency": 1234.5, "slide": 777, "attack": 0.3, "sustain": 0, "decay": 0.2,
           "volume": 0.77})",
       {22050, 0x4da1704212495033ull}},
      {R"({"volume": 0.9, "sequence": [{"wave": "noise", "frequency": 20, "sustain": 0.05},
           {"wave": "sine", "frequency": 19999, "slide": -99999, "decay": 0.4}]})",
       {29547, 0x6eb1103f3bd4ddebull}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Render(text), expected) << text;
}

}  // namespace
}  // namespace rt

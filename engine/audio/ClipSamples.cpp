/*
 * Keeps one entry per distinct preset text in a map shared by the whole process, and hands out
 * handles that point into it. Keep stores the preset and its sample count, and the first Get
 * through one of the handles renders the samples for all of them.
 */
#include "engine/audio/ClipSamples.h"

#include <unordered_map>
#include <vector>

namespace rt {

struct RenderedPreset {
  SoundPreset preset;
  size_t count = 0;
  bool rendered = false;
  std::vector<int16_t> samples;
};

namespace {
// By the preset's text. Entries are never removed, so pointers to them stay good.
std::unordered_map<std::string, RenderedPreset>& Entries() {
  static std::unordered_map<std::string, RenderedPreset> entries;
  return entries;
}
}  // namespace

ClipSamples ClipSamples::Known(const std::string& text) {
  auto it = Entries().find(text);
  return it == Entries().end() ? ClipSamples() : ClipSamples(&it->second);
}

ClipSamples ClipSamples::Keep(std::string text, const SoundPreset& preset) {
  // An entry already there is left as it is, so spans given out earlier stay valid.
  auto [it, added] = Entries().try_emplace(std::move(text));
  if (added) {
    it->second.preset = preset;
    it->second.count = preset.SampleCount();
  }
  return ClipSamples(&it->second);
}

size_t ClipSamples::size() const { return entry_ ? entry_->count : 0; }

std::span<const int16_t> ClipSamples::Get() const {
  if (!entry_) return {};
  if (!entry_->rendered) {
    entry_->samples = entry_->preset.Synthesize();
    entry_->rendered = true;
  }
  return entry_->samples;
}

}  // namespace rt

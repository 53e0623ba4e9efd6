/*
 * Gives a clip its name and binds it to data, where loading goes through the running audio system
 * and failures go to the bind context.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"

namespace rt {

const std::string& AudioClip::name() const {
  // A static, so the returned reference stays valid for an empty clip.
  static const std::string kNone;
  return data_ ? data_->name : kNone;
}

bool FieldCodec<AudioClip>::Read(const Json& j, AudioClip& clip, BindContext& ctx) {
  if (j.is_null()) {
    clip = AudioClip();
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected a sound name such as \"sounds/coin\", or null");
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return ctx.Fail("sounds can only be loaded while an app with audio runs");
  std::string error;
  // Loaded into a local first, so a failed load leaves `clip` as it was.
  AudioClip loaded = audio->LoadClip(j.get<std::string>(), error);
  if (!loaded) return ctx.Fail(error);
  clip = std::move(loaded);
  return true;
}

}  // namespace rt

#pragma once
// The sound libraries' own error printers. ALSA writes every failed probe of a
// missing sound card to standard error (eight lines before the game says a
// word); the audio system reports a missing device itself, once, so those
// lines are silenced. Call before SDL opens its audio subsystem.
namespace rt {

// Idempotent; does nothing on a machine without ALSA's library.
void SilenceAudioLibraryErrors();

}  // namespace rt

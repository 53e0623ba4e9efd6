#pragma once
// SoundManager: the one gate between the game's sounds and vibration and the
// player's two switches (GameManager::isAudioActive, deviceVibration). Every
// call reads the switches anew, so a switched-off sound or vibration never plays.
#include "engine/core/Behaviour.h"

namespace rt {
class AudioSource;
}

namespace skybolt {

class SoundManager : public rt::Behaviour {
 public:
  // Starts `audioSource` when sound is on and it is not already playing.
  static void PlayAudio(rt::AudioSource* audioSource);
  static void AudioPause(rt::AudioSource* audioSource);
  static void AudioStop(rt::AudioSource* audioSource);
  // With sound off, pauses the listener, which silences every source.
  static void AllAudioPause();
  // With sound on, lets the listener play again.
  static void AllAudioPlay();
  // One short vibration when vibration is on.
  static void PlayDeviceVibration();

 private:
  static bool SoundOn();
  static bool VibrationOn();
};

}  // namespace skybolt

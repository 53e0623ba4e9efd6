/*
 * Checks the player's switches, held by GameManager, before starting sound or vibration; pausing
 * and stopping a single source work whatever the switch says.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "game/core/GameManager.h"

namespace skybolt {

// Without a game state object (a scene started on its own) both switches read as off.
bool SoundManager::SoundOn() {
  GameManager* gm = GameManager::gameManagerInstance();
  return gm && gm->isAudioActive;
}

bool SoundManager::VibrationOn() {
  GameManager* gm = GameManager::gameManagerInstance();
  return gm && gm->deviceVibration;
}

void SoundManager::PlayAudio(rt::AudioSource* audioSource) {
  // A source that is already playing is left to go on, so repeated calls do not start it over.
  if (audioSource && SoundOn() && !audioSource->isPlaying()) audioSource->Play();
}

void SoundManager::AudioPause(rt::AudioSource* audioSource) {
  if (audioSource && audioSource->isPlaying()) audioSource->Pause();
}

void SoundManager::AudioStop(rt::AudioSource* audioSource) {
  if (audioSource && audioSource->isPlaying()) audioSource->Stop();
}

void SoundManager::AllAudioPause() {
  // Set the switch before calling: while sound is still on this does nothing, just as AllAudioPlay
  // does nothing while it is off.
  if (!SoundOn()) rt::AudioListener::pause = true;
}

void SoundManager::AllAudioPlay() {
  if (SoundOn()) rt::AudioListener::pause = false;
}

void SoundManager::PlayDeviceVibration() {
  if (VibrationOn()) rt::Device::Vibrate();
}

}  // namespace skybolt

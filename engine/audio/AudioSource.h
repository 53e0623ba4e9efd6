#pragma once
// AudioSource: plays one clip on its object. Playback runs on real (unscaled)
// time: a time scale of 0 does not stop sounds, AudioListener::pause does, and
// so does sending the app to the background. A source stops when it is disabled
// or its object is deactivated or destroyed.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace rt {

class AudioSource : public Behaviour {
 public:
  AudioClip clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnAwake = true;  // starts playing each time the source is enabled

  // Starts the clip from its beginning; a paused source resumes where it was.
  void Play();
  // Holds the position; isPlaying reads false until Play or UnPause.
  void Pause();
  // Resumes a paused source; does nothing otherwise.
  void UnPause();
  // Stops and rewinds.
  void Stop();
  // Playing, not paused by Pause. Stays true while AudioListener::pause holds everything still.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(position_); }

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Fields& fields) override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  double position_ = 0;
  int channel_ = -1;          // mixer channel while it sounds; -1 when silent
  float appliedVolume_ = -1;  // the volume the mixer channel was last given
  bool listed_ = false;       // in the audio system's list of playing sources
  bool warnedNoClip_ = false;
};

}  // namespace rt

#pragma once
// AutopilotSight: what the autopilot sees of the playfield each frame. It finds
// the hazards, the enemies worth shooting and the coins and pickups worth
// catching by their tags, takes each one's collision volume as a box, and
// estimates its velocity from where it was the frame before (objects are
// matched by handle, so a reused slot is a new object). Fireballs and their
// warnings are seen as the whole column they will fall through.
//
// Storage is reused from frame to frame: once the lists have grown to the
// busiest moment of a run, looking costs no allocation. What each body was
// is kept in two small hash tables by handle, this look's and the last one's,
// so finding a body's last place costs a probe, not a search or a sort.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace rt {
class Collider;
class GameObject;
}  // namespace rt

namespace skybolt {

struct SeenBody {
  rt::Vec2 position{};  // centre of the volume, world units
  rt::Vec2 velocity{};  // world units per second of real time
  rt::Vec2 half{};      // half the volume's width and height
};

class AutopilotSight {
 public:
  AutopilotSight();

  // Looks at the playfield. `realSeconds` is the frame's unscaled length, for
  // the velocities; `bottom` is the playfield's lower edge, where fireball
  // columns end.
  void Look(float realSeconds, float bottom);
  // Forgets every velocity (a new scene, or the pilot was off).
  void Forget();

  const std::vector<SeenBody>& Hazards() const { return hazards_; }
  const std::vector<SeenBody>& Enemies() const { return enemies_; }
  const std::vector<SeenBody>& Goodies() const { return goodies_; }

 private:
  struct Track {
    uint64_t key = 0;
    uint32_t look = 0;  // the look it was seen in; a slot of an older look is free
    // Its volume, while its component list stays as it was then.
    uint32_t componentsVersion = 0;
    const rt::Collider* volume = nullptr;
    rt::Vec2 position{};
    rt::Vec2 velocity{};
  };
  void LookAtTag(std::string_view tag, std::vector<SeenBody>& into, float realSeconds);
  bool See(rt::GameObject& object, SeenBody& body, float realSeconds);
  const Track* Previous(uint64_t key) const;
  Track& Remember(uint64_t key);
  // Doubles both tables (at most half full keeps the probes short and ends
  // every search at a free slot).
  void Grow();
  static size_t SlotOf(uint64_t key, size_t mask);
  std::vector<Track>& Table(uint32_t look) { return tracks_[look & 1]; }
  const std::vector<Track>& Table(uint32_t look) const { return tracks_[look & 1]; }
  void SeeFireballWarnings(float bottom);
  static void ToColumn(SeenBody& body, float top, float bottom);

  std::vector<SeenBody> hazards_, enemies_, goodies_;
  std::vector<rt::GameObject*> found_;
  std::vector<Track> tracks_[2];  // by look parity; the same power-of-two size
  size_t mask_ = 0;               // that size less one
  uint32_t look_ = 1;             // no slot holds this look or the one before yet
  size_t remembered_ = 0;         // bodies in this look's table
};

}  // namespace skybolt

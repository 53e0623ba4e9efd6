#pragma once
// AutopilotSight: what the autopilot sees of the playfield each frame. It finds
// the hazards, the enemies worth shooting and the coins and pickups worth
// catching by their tags, takes each one's collision volume as a box, and
// estimates its velocity from where it was the frame before (objects are
// matched by handle, so a reused slot is a new object). Fireballs and their
// warnings are seen as the whole column they will fall through.
//
// Storage is reused from frame to frame: once the lists have grown to the
// busiest moment of a run, looking costs no allocation.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace rt {
class GameObject;
}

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
    uint64_t key;
    rt::Vec2 position;
    rt::Vec2 velocity;
  };
  void LookAtTag(const char* tag, std::vector<SeenBody>& into, float realSeconds);
  bool See(rt::GameObject& object, SeenBody& body, float realSeconds);
  const Track* Previous(uint64_t key) const;
  void SeeFireballWarnings(float bottom);
  static void ToColumn(SeenBody& body, float top, float bottom);

  std::vector<SeenBody> hazards_, enemies_, goodies_;
  std::vector<rt::GameObject*> found_;
  std::vector<Track> previous_, current_;  // sorted by key
};

}  // namespace skybolt

#pragma once
// BulletEmitter: fires pooled bullets in a pattern set in data. Every `interval`
// seconds of scaled time (first after `startDelay`) it fires one shot of `count`
// bullets at `speed` from its world position:
//   NWay   - a fan `spreadAngle` degrees apart around `angle`;
//   Aimed  - the same fan around the direction to `target` (or the first active
//            object tagged `targetTag`), `angle` when there is none;
//   Spiral - `count` arms evenly round the circle, turned by `spinSpeed` degrees
//            more at every shot.
// Angles are degrees counter-clockwise from straight down, the way enemies face.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"

namespace rt {

enum class BulletPattern { NWay, Aimed, Spiral };
std::span<const char* const> EnumNames(BulletPattern);

class BulletEmitter : public Behaviour {
 public:
  Template bullet;
  BulletPattern pattern = BulletPattern::NWay;
  float interval = 1;
  float startDelay = 0;
  float speed = 5;
  int count = 1;
  float spreadAngle = 15;
  float angle = 0;
  float spinSpeed = 10;
  Ref<Transform> target;
  std::string targetTag;
  float lifetime = 8;
  bool orientBullets = true;  // each bullet's up axis along its flight
  bool firing = true;
  int maxShotsPerFrame = 4;  // catch-up after a long frame, bounded

  // One shot now, whatever the timer says.
  void Fire();
  void StartFiring() { firing = true; }
  void StopFiring() { firing = false; }
  int ShotsFired() const { return shots_; }
  // Directions (unit, x-y) of the next shot's bullets.
  void ShotDirections(std::vector<Vec2>& out) const;

  void OnEnable() override;
  void Update() override;
  void Reflect(Fields& fields) override;

 private:
  float CentreAngle() const;
  std::vector<Vec2> directions_;  // kept between shots
  float untilNext_ = 0;
  float spin_ = 0;
  int shots_ = 0;
};

}  // namespace rt

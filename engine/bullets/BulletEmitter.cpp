/*
 * Counts down scaled time and spawns each shot's bullets through the current BulletPool. Update
 * runs the timer and calls Fire, which takes unit vectors from ShotDirections and turns each into
 * a position, velocity and lifetime for the pool. OnEnable restarts the timer, while the spiral's
 * turn and the shot count carry on from before.
 */
#include "engine/bullets/BulletEmitter.h"

#include <cmath>

#include "engine/bullets/BulletPool.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"

namespace rt {

std::span<const char* const> EnumNames(BulletPattern) {
  static const char* const names[] = {"NWay", "Aimed", "Spiral"};
  return names;
}

namespace {
// Degrees counter-clockwise from straight down to a unit direction.
Vec2 DirectionOf(float degrees) {
  float r = degrees * kDeg2Rad;
  return {std::sin(r), -std::cos(r)};
}
// Inverse of DirectionOf: (1, 0) gives 90 degrees.
float AngleOf(Vec2 d) { return std::atan2(d.x, -d.y) * kRad2Deg; }
}  // namespace

void BulletEmitter::OnEnable() { untilNext_ = startDelay; }

void BulletEmitter::Update() {
  // While firing is off the timer stands still, so StartFiring resumes the wait that was left. A
  // zero interval could never lift untilNext_ above zero.
  if (!firing || interval <= 0) return;
  untilNext_ -= Time::deltaTime;
  for (int i = 0; untilNext_ <= 0 && i < maxShotsPerFrame; ++i) {
    Fire();
    // Adding instead of resetting keeps the average rate: with interval 0.1, a 0.25 s frame
    // starting from 0 fires three shots and leaves 0.05.
    untilNext_ += interval;
  }
  if (untilNext_ <= 0) untilNext_ = interval;  // too far behind: drop the backlog
}

float BulletEmitter::CentreAngle() const {
  if (pattern != BulletPattern::Aimed) return angle;
  Transform* aim = target.Get();
  if (!aim && !targetTag.empty())
    if (GameObject* go = FindWithTag(targetTag)) aim = &go->transform();
  if (!aim) return angle;
  Vec2 d = (aim->position() - transform().position()).xy();
  // A target at the emitter's own x-y position gives no direction to aim along.
  return d.LengthSquared() > 1e-12f ? AngleOf(d) : angle;
}

void BulletEmitter::ShotDirections(std::vector<Vec2>& out) const {
  out.clear();
  int n = count < 1 ? 1 : count;
  if (pattern == BulletPattern::Spiral) {
    for (int i = 0; i < n; ++i) out.push_back(DirectionOf(angle + spin_ + 360.0f * i / n));
    return;
  }
  float centre = CentreAngle();
  // The fan is centred: at 15 degrees apart, three bullets get -15, 0 and 15, and two get -7.5 and
  // 7.5.
  for (int i = 0; i < n; ++i) out.push_back(DirectionOf(centre + spreadAngle * (i - (n - 1) * 0.5f)));
}

void BulletEmitter::Fire() {
  BulletPool* pool = BulletPool::Current();
  if (!pool) return;
  if (!bullet) {
    Error("BulletEmitter on {}: no bullet template", gameObject().name());
    firing = false;  // once, not every interval
    return;
  }
  ShotDirections(directions_);
  Vec3 from = transform().position();
  for (Vec2 d : directions_) {
    BulletShot shot;
    shot.position = from;
    shot.velocity = Vec3{d.x, d.y, 0} * speed;
    shot.lifetime = lifetime;
    // Bullets are drawn pointing up: turn up onto the flight direction.
    if (orientBullets) shot.rotation = Quat::Euler(0, 0, std::atan2(-d.x, d.y) * kRad2Deg);
    pool->Spawn(bullet, shot);
  }
  ++shots_;
  // Turned after the shot, so the first spiral shot uses angle alone; fmod keeps the sum small
  // enough for float precision.
  if (pattern == BulletPattern::Spiral) spin_ = std::fmod(spin_ + spinSpeed, 360.0f);
}

void BulletEmitter::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("bullet", bullet);
  f.Field("pattern", pattern);
  f.Field("interval", interval);
  f.Field("startDelay", startDelay);
  f.Field("speed", speed);
  f.Field("count", count);
  f.Field("spreadAngle", spreadAngle);
  f.Field("angle", angle);
  f.Field("spinSpeed", spinSpeed);
  f.Field("target", target);
  f.Field("targetTag", targetTag);
  f.Field("lifetime", lifetime);
  f.Field("orientBullets", orientBullets);
  f.Field("firing", firing);
  f.Field("maxShotsPerFrame", maxShotsPerFrame);
  f.Operation("Fire", &BulletEmitter::Fire);
  f.Operation("StartFiring", &BulletEmitter::StartFiring);
  f.Operation("StopFiring", &BulletEmitter::StopFiring);
}

}  // namespace rt

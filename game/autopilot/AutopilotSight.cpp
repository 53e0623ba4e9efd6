#include "game/autopilot/AutopilotSight.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"

namespace skybolt {

namespace {
// Bodies that end a life on contact and are worth shooting.
constexpr std::string_view kEnemyTags[] = {Constants::smallEnemyTag,       Constants::bigEnemyTag,
                                           Constants::bigEnemyOneTag,      Constants::biggestEnemyTag,
                                           Constants::levelOneBigEnemyTag, "level_enemy"};
// Shots, which only hurt.
constexpr std::string_view kShotTags[] = {"enemy_fire", "level_enemy_fire"};
constexpr std::string_view kFireballTag = "fireball";
constexpr std::string_view kFireballWarningName = "fireball_warning";
// Everything the jet is glad to touch. The speed-up is left out: it makes the
// rest harder to dodge.
constexpr std::string_view kGoodyTags[] = {Constants::coinTag,
                                           Constants::singleJetPowerUpTag,
                                           Constants::doubleJetPowerUpTag,
                                           Constants::magnetPowerUpTag,
                                           Constants::rocketPowerUpTag,
                                           Constants::speedDownPowerUpTag,
                                           Constants::bullet3xPowerUpTag,
                                           Constants::bullet5xPowerUpTag,
                                           Constants::bullet7xPowerUpTag,
                                           Constants::bullet10xPowerUpTag,
                                           Constants::laserPowerTag,
                                           "shield_pickup"};
// Half the width of a fireball's fall, a little wider than its volume.
constexpr float kFireballHalfWidth = 0.55f;
// A fresh measurement counts this much; the rest is the earlier estimate,
// which smooths out the physics steps that some frames have and others lack.
constexpr float kVelocityBlend = 0.5f;
constexpr size_t kExpectedBodies = 512;

uint64_t KeyOf(const rt::GameObject& object) {
  rt::Handle h = object.GetHandle();
  return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}
}  // namespace

AutopilotSight::AutopilotSight() {
  for (auto* list : {&hazards_, &enemies_, &goodies_}) list->reserve(kExpectedBodies);
  found_.reserve(kExpectedBodies);
  for (auto& table : tracks_) table.resize(2 * kExpectedBodies);
  mask_ = 2 * kExpectedBodies - 1;
}

// The next look finds no slot of the look before it.
void AutopilotSight::Forget() { ++look_; }

void AutopilotSight::Look(float realSeconds, float bottom) {
  hazards_.clear();
  enemies_.clear();
  goodies_.clear();
  ++look_;
  remembered_ = 0;
  for (std::string_view tag : kEnemyTags) LookAtTag(tag, enemies_, realSeconds);
  hazards_.insert(hazards_.end(), enemies_.begin(), enemies_.end());
  for (std::string_view tag : kShotTags) LookAtTag(tag, hazards_, realSeconds);
  const size_t firstFireball = hazards_.size();
  LookAtTag(kFireballTag, hazards_, realSeconds);
  for (size_t i = firstFireball; i < hazards_.size(); ++i)
    ToColumn(hazards_[i], hazards_[i].position.y + hazards_[i].half.y, bottom);
  SeeFireballWarnings(bottom);
  for (std::string_view tag : kGoodyTags) LookAtTag(tag, goodies_, realSeconds);
}

void AutopilotSight::LookAtTag(std::string_view tag, std::vector<SeenBody>& into, float realSeconds) {
  found_.clear();
  rt::World::Current().FindAllWithTag(tag, found_);
  for (rt::GameObject* object : found_) {
    SeenBody body;
    if (object && See(*object, body, realSeconds)) into.push_back(body);
  }
}

bool AutopilotSight::See(rt::GameObject& object, SeenBody& body, float realSeconds) {
  const uint64_t key = KeyOf(object);
  const Track* before = Previous(key);
  // The same component list has the same volume: the last look's answer saves
  // reading the list again (index 0 is no live slot, so never remembered).
  const uint32_t components = object.ComponentsVersion();
  const rt::Collider* volume =
      before && object.GetHandle().index != 0 && before->componentsVersion == components
          ? before->volume
          : object.GetComponent<rt::Collider>();
  if (!volume || !volume->isActiveAndEnabled() || object.IsDestroying()) return false;
  const rt::Aabb2D bounds = volume->WorldShape().bounds;
  body.position = (bounds.min + bounds.max) * 0.5f;
  body.half = (bounds.max - bounds.min) * 0.5f;
  if (before && realSeconds > 0) {
    const rt::Vec2 measured = (body.position - before->position) / realSeconds;
    body.velocity = before->velocity * (1 - kVelocityBlend) + measured * kVelocityBlend;
  }
  Track& now = Remember(key);  // may move the tables: `before` is not used past here
  now.componentsVersion = components;
  now.volume = volume;
  now.position = body.position;
  now.velocity = body.velocity;
  return true;
}

size_t AutopilotSight::SlotOf(uint64_t key, size_t mask) {
  // Fibonacci hashing: live handles differ mostly in their low index bits.
  const uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(mixed >> 32) & mask;
}

const AutopilotSight::Track* AutopilotSight::Previous(uint64_t key) const {
  const uint32_t before = look_ - 1;
  const std::vector<Track>& table = Table(before);
  for (size_t slot = SlotOf(key, mask_);; slot = (slot + 1) & mask_) {
    const Track& track = table[slot];
    if (track.look != before) return nullptr;
    if (track.key == key) return &track;
  }
}

// A body seen twice in one look (two of its tags listed) keeps one slot, as
// both sights give it the same place and velocity.
AutopilotSight::Track& AutopilotSight::Remember(uint64_t key) {
  if (2 * (remembered_ + 1) > mask_ + 1) Grow();
  std::vector<Track>& table = Table(look_);
  for (size_t slot = SlotOf(key, mask_);; slot = (slot + 1) & mask_) {
    Track& track = table[slot];
    if (track.look == look_ && track.key == key) return track;
    if (track.look != look_) {
      ++remembered_;
      track.look = look_;
      track.key = key;
      return track;
    }
  }
}

void AutopilotSight::Grow() {
  mask_ = 2 * mask_ + 1;
  for (const uint32_t look : {look_ - 1, look_}) {
    std::vector<Track> grown(mask_ + 1);
    for (const Track& track : Table(look)) {
      if (track.look != look) continue;
      size_t slot = SlotOf(track.key, mask_);
      while (grown[slot].look == look) slot = (slot + 1) & mask_;
      grown[slot] = track;
    }
    Table(look).swap(grown);
  }
}

// A warning shows where a fireball will fall two seconds later: the column
// under it is as dangerous as the fireball itself.
void AutopilotSight::SeeFireballWarnings(float bottom) {
  rt::GameObject* warning = rt::World::Current().Find(kFireballWarningName);
  if (!warning) return;
  SeenBody column;
  column.position = warning->transform().position().xy();
  ToColumn(column, column.position.y, bottom);
  hazards_.push_back(column);
}

// From `top` (the fireball, or the warning it will fall from) to the bottom.
void AutopilotSight::ToColumn(SeenBody& body, float top, float bottom) {
  body.half = {std::max(body.half.x, kFireballHalfWidth), std::max(0.0f, (top - bottom) * 0.5f)};
  body.position.y = (top + bottom) * 0.5f;
  body.velocity = {};
}

}  // namespace skybolt

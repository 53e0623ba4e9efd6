#include "game/autopilot/AutopilotSight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"

namespace skybolt {

namespace {
// Bodies that end a life on contact and are worth shooting.
constexpr const char* kEnemyTags[] = {Constants::smallEnemyTag,       Constants::bigEnemyTag,
                                      Constants::bigEnemyOneTag,      Constants::biggestEnemyTag,
                                      Constants::levelOneBigEnemyTag, "level_enemy"};
// Shots, which only hurt.
constexpr const char* kShotTags[] = {"enemy_fire", "level_enemy_fire"};
constexpr const char* kFireballTag = "fireball";
constexpr const char* kFireballWarningName = "fireball_warning";
// Everything the jet is glad to touch. The speed-up is left out: it makes the
// rest harder to dodge.
constexpr const char* kGoodyTags[] = {Constants::coinTag,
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
  previous_.reserve(kExpectedBodies);
  current_.reserve(kExpectedBodies);
}

void AutopilotSight::Forget() {
  previous_.clear();
  current_.clear();
}

void AutopilotSight::Look(float realSeconds, float bottom) {
  hazards_.clear();
  enemies_.clear();
  goodies_.clear();
  current_.clear();
  for (const char* tag : kEnemyTags) LookAtTag(tag, enemies_, realSeconds);
  hazards_.insert(hazards_.end(), enemies_.begin(), enemies_.end());
  for (const char* tag : kShotTags) LookAtTag(tag, hazards_, realSeconds);
  const size_t firstFireball = hazards_.size();
  LookAtTag(kFireballTag, hazards_, realSeconds);
  for (size_t i = firstFireball; i < hazards_.size(); ++i)
    ToColumn(hazards_[i], hazards_[i].position.y + hazards_[i].half.y, bottom);
  SeeFireballWarnings(bottom);
  for (const char* tag : kGoodyTags) LookAtTag(tag, goodies_, realSeconds);
  std::sort(current_.begin(), current_.end(), [](const Track& a, const Track& b) { return a.key < b.key; });
  previous_.swap(current_);
}

void AutopilotSight::LookAtTag(const char* tag, std::vector<SeenBody>& into, float realSeconds) {
  found_.clear();
  rt::World::Current().FindAllWithTag(tag, found_);
  for (rt::GameObject* object : found_) {
    SeenBody body;
    if (object && See(*object, body, realSeconds)) into.push_back(body);
  }
}

bool AutopilotSight::See(rt::GameObject& object, SeenBody& body, float realSeconds) {
  const rt::Collider* volume = object.GetComponent<rt::Collider>();
  if (!volume || !volume->isActiveAndEnabled() || object.IsDestroying()) return false;
  const rt::Aabb2D bounds = volume->WorldShape().bounds;
  body.position = (bounds.min + bounds.max) * 0.5f;
  body.half = (bounds.max - bounds.min) * 0.5f;
  const uint64_t key = KeyOf(object);
  if (const Track* before = Previous(key); before && realSeconds > 0) {
    const rt::Vec2 measured = (body.position - before->position) / realSeconds;
    body.velocity = before->velocity * (1 - kVelocityBlend) + measured * kVelocityBlend;
  }
  current_.push_back({key, body.position, body.velocity});
  return true;
}

const AutopilotSight::Track* AutopilotSight::Previous(uint64_t key) const {
  auto it = std::lower_bound(previous_.begin(), previous_.end(), key,
                             [](const Track& t, uint64_t k) { return t.key < k; });
  return it != previous_.end() && it->key == key ? &*it : nullptr;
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

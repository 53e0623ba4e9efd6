/*
 * Drives one enemy from spawn to removal. Start draws the look and the movement mode and sets both
 * clocks; Update then runs the chosen movement, and both modes end up in the same firing check.
 * The trigger callbacks handle the rest: touching the jet applies the shared hit rule, entering
 * the lower boundary stops the fire, and leaving it destroys the object.
 */
#include "game/enemies/BigEnemyMovement.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constants.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetHitRule.h"

namespace skybolt {

void BigEnemyMovement::Start() {
  playerController = JetFighter::Find();
  isEnemyFire = true;
  // With an empty list the bounds check below fails and the renderer keeps the sprite it has.
  int look = rt::Random::Range(0, static_cast<int>(biggerEnemySprite.size()));
  if (rt::SpriteRenderer* renderer = GetComponent<rt::SpriteRenderer>();
      renderer && look < static_cast<int>(biggerEnemySprite.size()))
    renderer->sprite = biggerEnemySprite[static_cast<size_t>(look)];
  // Draws 1 to 5. Three of the values are odd and two even, so the sway comes up three times in
  // five.
  selectMovement = rt::Random::Range(1, 6);
  // Starting the fire clock now holds the first shot back by a full interval.
  fireTime = startTime = static_cast<float>(rt::Time::time);
  movingDirection = {0, -1, 0};
}

void BigEnemyMovement::Update() {
  if (selectMovement % 2 == 1)
    MoveEnemy_PingPong();
  else
    MoveUpDown();
}

void BigEnemyMovement::MoveEnemy_PingPong() {
  // Runs 0 to 1 and back every 2 s: at 1.25 s p is 0.75, which puts x at -76.78. It reads the
  // global clock, not the enemy's age, so swaying enemies move in step.
  float p = rt::PingPong(static_cast<float>(rt::Time::time), 1);
  transform().Translate({0, -biggestEnemySpeed * rt::Time::deltaTime, 0}, rt::Space::World);
  // Sets x outright but reads y back, which keeps the descent made by the Translate just above.
  transform().SetPosition({p - 77.53f, transform().position().y, Constants::Z_AxisValue});
  CreateBigEnemyFire();
}

void BigEnemyMovement::MoveUpDown() {
  // The smoothed frame time keeps one slow frame from making it jump.
  transform().Translate(movingDirection * rt::Time::smoothDeltaTime, rt::Space::World);
  CreateBigEnemyFire();
  float e = static_cast<float>(rt::Time::time) - startTime;
  float y = transform().position().y;
  // Between 3 and 5 neither branch applies and the direction holds, so the enemy travels the whole
  // band before turning.
  if (e < 16) {
    if (y > 5)
      movingDirection = {0, -1, 0};
    else if (y < 3)
      movingDirection = {0, 1, 0};
  }
  // Comes after the band check so that it wins: from 8 s on the enemy sinks whatever its height.
  if (e > 8) movingDirection = {0, -1, 0};
}

void BigEnemyMovement::CreateBigEnemyFire() {
  if (!isEnemyFire) return;
  // Strictly later than 3.5 s: after a shot at 10 s, the next comes on the first frame past 13.5
  // s.
  if (!(rt::Time::time > static_cast<double>(fireTime) + 3.5)) return;
  int muzzle = rt::Random::Range(0, static_cast<int>(firePositionList.size()));
  if (muzzle < static_cast<int>(firePositionList.size()))
    if (rt::Transform* point = firePositionList[static_cast<size_t>(muzzle)].Get()) {
      rt::Vec3 at = point->position();
      rt::Instantiate(bigEnemyFire, {at.x, at.y, Constants::Z_AxisValue});
    }
  // Reset even when no muzzle was found, so a failed try also waits a full interval.
  fireTime = static_cast<float>(rt::Time::time);
}

void BigEnemyMovement::OnTriggerEnter(rt::Collider& other) {
  rt::GameObject& touched = other.gameObject();
  if (touched.CompareTag(Constants::jetFighterTag))
    RamTheJet(touched);
  else if (touched.CompareTag(Constants::lowerBoundaryColliderTag))
    isEnemyFire = false;
}

void BigEnemyMovement::OnTriggerExit(rt::Collider& other) {
  // Removal waits for the exit, so the enemy passes through the boundary, already silent, before
  // it goes.
  if (other.gameObject().CompareTag(Constants::lowerBoundaryColliderTag)) rt::Destroy(gameObject());
}

void BigEnemyMovement::RamTheJet(rt::GameObject& jet) {
  // The big enemy flies on through a shield or a lost heart; every blow shakes.
  const JetHit hit{.shakeOn = {.shielded = true, .heartLost = true, .fatal = true}};
  if (ApplyJetHitRule(jet, hit) == JetHitOutcome::Fatal) rt::Destroy(gameObject());
}

void BigEnemyMovement::Reflect(rt::Fields& f) {
  EnemyBase::Reflect(f);
  f.Field("bigEnemyFire", bigEnemyFire);
  f.Field("firePositionList", firePositionList);
  f.Field("movingDirection", movingDirection);
  f.Field("biggerEnemySprite", biggerEnemySprite);
  f.Field("playerController", playerController);
  f.Field("startTime", startTime);
  f.Field("fireTime", fireTime);
  f.ReadOnly("biggestEnemySpeed", biggestEnemySpeed);
  f.Field("selectMovement", selectMovement);
  f.Field("isEnemyFire", isEnemyFire);
}

}  // namespace skybolt

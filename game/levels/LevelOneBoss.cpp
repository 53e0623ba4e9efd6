/*
 * Fires at intervals, takes damage through trigger contacts and ends the level when its life runs
 * out. Both trigger handlers feed DamageStep, which shortens the life bar; the step that takes the
 * bar below zero sets isDestroyed, blows up the body and calls onGameCompletion. That flag stops
 * later contacts from winning the level again. Completion clears the scene, sends the jet upward
 * in a routine and advances both the game state and the stored progress.
 */
#include "game/levels/LevelOneBoss.h"

#include "engine/bullets/BulletPool.h"
#include "engine/core/Log.h"
#include "engine/core/MathFormat.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/enemies/ExplosionManager.h"
#include "game/gameplay/GameContoller.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetHitRule.h"
#include "game/jet/JetState.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/ShotTargets.h"

namespace skybolt {

void LevelOneBoss::Start() {
  playerController = JetFighter::Find();
  rt::GameObject* bar = bigEnemyLifeBar.Get();
  if (bar) rt::Log("Before Scale {}", bar->transform().localScale());
  isDestroyed = false;
  if (bar) {
    // Life is read back from this scale, so it must start at 1; an x of 0.4 later means 40 percent
    // is left.
    bar->transform().SetLocalScale({1, 1, 1});
    rt::Log("After Scale {}", bar->transform().localScale());
  }
  InitBulletManager();
}

void LevelOneBoss::InitBulletManager() { InvokeRepeating("EnemyFire", 0.1f, 3); }

void LevelOneBoss::EnemyFire() {
  // The muzzle goes with the body, and with it the boss's fire.
  rt::GameObject* muzzle = fireInitializePoint.Get();
  rt::BulletPool* pool = rt::BulletPool::Current();
  if (!muzzle || !pool || !enemyFire) return;
  rt::BulletShot shot;
  shot.position = muzzle->transform().position();
  shot.lifetime = shotLifetime;
  pool->Spawn(enemyFire, shot);
}

// Counter value 5 is treated as the laser, whose beam object has to survive a hit so that
// OnTriggerStay can keep dealing damage.
bool LevelOneBoss::LaserFiring() { return BulletManager::counter == 5; }

void LevelOneBoss::DamageStep() {
  demageValue -= 1;
  rt::GameObject* bar = bigEnemyLifeBar.Get();
  // The bar itself holds the life, so without one a hit lowers demageValue and does nothing more.
  if (!bar) return;
  rt::Vec3 scale = bar->transform().localScale();
  scale.x -= lifeStep;
  bar->transform().SetLocalScale(scale);
  // Zero still counts as alive. At 0.001 per step a full bar lasts about a thousand steps, and
  // float rounding decides the exact one.
  if (scale.x >= 0) {
    if (rt::GameObject* body = boss.Get()) ShotTargets::FlashHit(*body);
    return;
  }
  isDestroyed = true;
  if (rt::GameObject* body = boss.Get()) {
    GameManager* gm = GameManager::gameManagerInstance();
    if (ExplosionManager* explosions = gm ? gm->GetExplosionManager() : nullptr)
      explosions->BigExplosion(body);
    rt::Destroy(*body);
  }
  onGameCompletion();
}

void LevelOneBoss::OnTriggerEnter(rt::Collider& other) {
  rt::GameObject& otherObject = other.gameObject();
  if (otherObject.tag() == Constants::playerFireTag) {
    // Ordinary shots are used up even after the defeat, hence this comes before the isDestroyed
    // check.
    if (!LaserFiring()) rt::Destroy(otherObject);
    if (isDestroyed) return;
    DamageStep();
  } else if (otherObject.tag() == Constants::jetFighterTag) {
    JetTriggered(otherObject);
  }
}

// Only the laser deals damage here: an ordinary shot was already counted on entry, and counting it
// again while it overlaps would make one shot hit twice.
void LevelOneBoss::OnTriggerStay(rt::Collider& other) {
  if (other.gameObject().tag() == Constants::playerFireTag && LaserFiring() && !isDestroyed) DamageStep();
}

void LevelOneBoss::JetTriggered(rt::GameObject& jet) {
  // A defeated boss has no body left to ram the jet flying off through it.
  if (isDestroyed) return;
  // The boss stays in play after a fatal blow, so a continued run can still finish the level.
  ApplyJetHitRule(jet, JetHit{});
}

void LevelOneBoss::onGameCompletion() {
  GameManager* gm = GameManager::gameManagerInstance();
  if (!gm) return;
  if (rt::GameObject* jet = gm->currentPlayerObject.Get()) {
    rt::Transform& jetTransform = jet->transform();
    // Only the children are switched off; the jet object itself is left active for the climb.
    for (int i = 0; i < jetTransform.childCount(); ++i)
      jetTransform.GetChild(i)->gameObject().SetActive(false);
  }
  if (rt::BulletPool* pool = rt::BulletPool::Current()) pool->ReleaseAll();
  if (BulletManager* gun = gm->GetBulletManager()) gun->CancelTheBulletInvoke();
  StartRoutine(MovePlayerUpAndCompleteLevel());
  if (GameContoller* controller = gm->gm_gameContoller.Get()) controller->LevelComlpete_YouWin();
  // Winning at currentLevel 2 makes it 3, and the unlock call gets 4, because unlocked levels are
  // numbered from 1.
  gm->currentLevel += 1;
  PlayerPrefManager::UnlockLevelsInPlayerPrefs(gm->currentLevel + 1);
}

rt::Routine LevelOneBoss::MovePlayerUpAndCompleteLevel() {
  GameManager* gm = GameManager::gameManagerInstance();
  rt::Ref<rt::GameObject> jet = gm ? gm->currentPlayerObject : rt::Ref<rt::GameObject>{};
  if (rt::GameObject* go = jet.Get(); go && go->transform().position().y < flyOffHeight) {
    // One eased climb that slows as it goes and reaches the height.
    rt::Tween climb = rt::Tween::MoveYTo(go->transform(), flyOffHeight, 3, rt::Ease::Linear);
    rt::Tween::SpeedTo(climb, 0.1f, 5, rt::Ease::Linear);
  }
  // The lambda holds its own copy of the handle and resolves it on each check, so a jet destroyed
  // during the climb ends the wait instead of stalling it.
  co_await rt::WaitUntil{[jet] {
    rt::GameObject* go = jet.Get();
    return !go || go->transform().position().y >= flyOffHeight;
  }};
  co_await rt::WaitForSeconds{3};
}

void LevelOneBoss::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("enemyFire", enemyFire);
  f.Field("fireInitializePoint", fireInitializePoint);
  f.Field("bigEnemyLifeBar", bigEnemyLifeBar);
  f.Field("boss", boss);
  f.Field("isGameCompleted", isGameCompleted);
  f.Field("isDestroyed", isDestroyed);
  f.Field("playerController", playerController);
  f.Operation("InitBulletManager", &LevelOneBoss::InitBulletManager);
  f.Operation("EnemyFire", &LevelOneBoss::EnemyFire);
  f.Operation("MovePlayerUpAndCompleteLevel", &LevelOneBoss::MovePlayerUpAndCompleteLevel);
}

void LevelOneBoss::ReflectStatics(rt::Fields& f) { f.Field("demageValue", demageValue); }

}  // namespace skybolt

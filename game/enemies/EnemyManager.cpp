#include "game/enemies/EnemyManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TemplateData.h"
#include "game/core/Constants.h"
#include "game/enemies/GameplayTutorial.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetState.h"

namespace skybolt {

void EnemyManager::Start() {
  if (GameplayTutorialShown()) InitEnemyManager();
}

void EnemyManager::InitEnemyManager() {
  // A second start (the tutorial's end after the scene's own start) restarts
  // the timeline instead of doubling every call.
  CancelEnemyTheInvoke();
  startTime = static_cast<float>(rt::Time::time);
  InvokeRepeating("InstantiateEnemySystem", 3, 2);
  InvokeRepeating("InstantiateBiggerEnemy", 20, rt::Random::Range(15.0f, 20.0f));
  InvokeRepeating("InstantiateEnemyRandomly", 120, 0.2f);
}

void EnemyManager::CancelEnemyTheInvoke() {
  CancelInvoke("InstantiateEnemySystem");
  CancelInvoke("InstantiateEnemyRandomly");
  CancelInvoke("InstantiateBiggerEnemy");
}

float EnemyManager::Elapsed() const { return static_cast<float>(rt::Time::time) - startTime; }

void EnemyManager::InstantiateEnemySystem() {
  if (!JetState::active || !enemyState) return;
  float e = Elapsed();
  if (e < 15)
    InstantiateSmallEnemy();
  else if (e < 30)
    InstantiateBig1SmallEnemy();
  else if (e < 45)
    InstantiateBig2SmallEnemy();
  else if (e < 60)
    InstantiateBig3SmallEnemy();
  else if (e < 75)
    InstantiateBig4SmallEnemy();
  else if (e < 90)
    InstantiateBig3Big2_1Enemy_1();
  else if (e < 105)
    InstantiateBig3Big2_1Enemy_2();
  else if (e < 120)
    InstantiateBig3Big2_1Enemy_3();
}

void EnemyManager::InstantiateSmallEnemy() {
  CreateFormation(smallEnemy, 0, static_cast<int>(smallEnemy.size()));
}
void EnemyManager::InstantiateBig1SmallEnemy() {
  CreateFormation(big1SmallEnemy, 0, static_cast<int>(big1SmallEnemy.size()));
}
void EnemyManager::InstantiateBig2SmallEnemy() {
  CreateFormation(big2SmallEnemy, 0, static_cast<int>(big2SmallEnemy.size()));
}
void EnemyManager::InstantiateBig3SmallEnemy() {
  CreateFormation(big3SmallEnemy, 0, static_cast<int>(big3SmallEnemy.size()));
}
void EnemyManager::InstantiateBig4SmallEnemy() {
  CreateFormation(big4SmallEnemy, 0, static_cast<int>(big4SmallEnemy.size()));
}
void EnemyManager::InstantiateBig3Big2_1Enemy_1() { CreateFormation(big3Big2_1Enemy, 0, 6); }
void EnemyManager::InstantiateBig3Big2_1Enemy_2() { CreateFormation(big3Big2_1Enemy, 6, 13); }
void EnemyManager::InstantiateBig3Big2_1Enemy_3() { CreateFormation(big3Big2_1Enemy, 13, 18); }

void EnemyManager::InstantiateEnemyRandomly() {
  if (!JetState::active) return;
  float e = Elapsed();
  int first = 0, last = 0;
  float xMin = -78.95f;
  if (e < 150) {
    first = 0, last = 11, xMin = -79.76f;
  } else if (e < 180) {
    first = 11, last = 20;
  } else if (e < 220) {
    first = 20, last = 26;
  } else {
    return;
  }
  int index = rt::Random::Range(first, last);
  float x = rt::Random::Range(xMin, -75.19f);
  if (index < static_cast<int>(singleEnemyList.size()))
    rt::Instantiate(singleEnemyList[static_cast<size_t>(index)], {x, 30, Constants::Z_AxisValue});
}

void EnemyManager::InstantiateBiggerEnemy() {
  if (!JetState::active) return;
  rt::Instantiate(biggerEnemy, {rt::Random::Range(-78.95f, -76.19f), 30.82f, Constants::Z_AxisValue});
}

void EnemyManager::CreateFormation(const std::vector<rt::Template>& list, int first, int last) {
  int index = rt::Random::Range(first, last);
  if (index < 0 || index >= static_cast<int>(list.size())) return;  // a short list: nothing to make
  const rt::Template& formation = list[static_cast<size_t>(index)];
  if (!formation) return;
  const rt::ObjectDef& root = formation.Data()->root;
  rt::Instantiate(formation, root.position.value_or(rt::Vec3{}), root.rotation.value_or(rt::Quat{}));
}

void EnemyManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("startTime", startTime);
  f.Field("smallEnemy", smallEnemy);
  f.Field("big1SmallEnemy", big1SmallEnemy);
  f.Field("big2SmallEnemy", big2SmallEnemy);
  f.Field("big3SmallEnemy", big3SmallEnemy);
  f.Field("big4SmallEnemy", big4SmallEnemy);
  f.Field("big3Big2_1Enemy", big3Big2_1Enemy);
  f.Field("biggerEnemy", biggerEnemy);
  f.Field("singleEnemyList", singleEnemyList);
  f.Operation("InitEnemyManager", &EnemyManager::InitEnemyManager);
  f.Operation("CancelEnemyTheInvoke", &EnemyManager::CancelEnemyTheInvoke);
  f.Operation("InstantiateEnemySystem", &EnemyManager::InstantiateEnemySystem);
  f.Operation("InstantiateEnemyRandomly", &EnemyManager::InstantiateEnemyRandomly);
  f.Operation("InstantiateBiggerEnemy", &EnemyManager::InstantiateBiggerEnemy);
}

void EnemyManager::ReflectStatics(rt::Fields& f) { f.Field("enemyState", enemyState); }

}  // namespace skybolt

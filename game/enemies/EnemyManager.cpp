#include "game/enemies/EnemyManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

namespace {
// The three timed calls, in seconds of game clock after InitEnemyManager.
constexpr float kFormationsFirst = 3, kFormationsEvery = 2;
constexpr float kBiggerFirst = 20, kBiggerEveryMin = 15, kBiggerEveryMax = 20;  // drawn once a run
constexpr float kSinglesFirst = 120, kSinglesEvery = 0.2f;

// Where enemies come in, in world units: above the top of the playfield (the
// camera shows y up to about 21), over the middle of its width.
constexpr float kSingleY = 30;
constexpr float kSingleXMin = -78.95f, kSingleXMax = -75.19f;
constexpr float kFirstBandXMin = -79.76f;  // the light band comes in a little further left
constexpr float kBiggerY = 30.82f;
constexpr float kBiggerXMin = -78.95f, kBiggerXMax = -76.19f;
}  // namespace

void EnemyManager::Start() {
  // The shipped data always has both; a level designer's file that drops one
  // hears why those phases stay empty.
  if (big3Big2_1Enemy.empty())
    rt::Warn("EnemyManager on \"{}\" has no big3Big2_1Enemy: phases 6 to 8 bring nothing", name());
  if (singleEnemyList.empty())
    rt::Warn("EnemyManager on \"{}\" has no singleEnemyList: no single enemies come", name());
  if (GameplayTutorialShown()) InitEnemyManager();
}

void EnemyManager::InitEnemyManager() {
  // A second start (the tutorial's end after the scene's own start) restarts
  // the timeline instead of doubling every call.
  CancelEnemyTheInvoke();
  startTime = static_cast<float>(rt::Time::time);
  InvokeRepeating("InstantiateEnemySystem", kFormationsFirst, kFormationsEvery);
  InvokeRepeating("InstantiateBiggerEnemy", kBiggerFirst,
                  rt::Random::Range(kBiggerEveryMin, kBiggerEveryMax));
  InvokeRepeating("InstantiateEnemyRandomly", kSinglesFirst, kSinglesEvery);
}

// Cancels by name, so these strings must stay equal to the ones passed to InvokeRepeating; a name
// missed here would leave a doubled timer after a restart.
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

void EnemyManager::InstantiateSmallEnemy() { CreateFormation(smallEnemy); }
void EnemyManager::InstantiateBig1SmallEnemy() { CreateFormation(big1SmallEnemy); }
void EnemyManager::InstantiateBig2SmallEnemy() { CreateFormation(big2SmallEnemy); }
void EnemyManager::InstantiateBig3SmallEnemy() { CreateFormation(big3SmallEnemy); }
void EnemyManager::InstantiateBig4SmallEnemy() { CreateFormation(big4SmallEnemy); }
void EnemyManager::InstantiateBig3Big2_1Enemy_1() { CreatePhaseFormation(0); }
void EnemyManager::InstantiateBig3Big2_1Enemy_2() { CreatePhaseFormation(1); }
void EnemyManager::InstantiateBig3Big2_1Enemy_3() { CreatePhaseFormation(2); }

void EnemyManager::InstantiateEnemyRandomly() {
  if (!JetState::active) return;
  float e = Elapsed();
  size_t band = 0;
  float xMin = kSingleXMin;
  if (e < 150) {
    band = 0, xMin = kFirstBandXMin;
  } else if (e < 180) {
    band = 1;
  } else if (e < 220) {
    band = 2;
  } else {
    return;
  }
  int index = rt::Random::Range(singleEnemyListGroups.First(band), singleEnemyListGroups.End(band));
  float x = rt::Random::Range(xMin, kSingleXMax);
  if (index < static_cast<int>(singleEnemyList.size()))
    rt::Instantiate(singleEnemyList[static_cast<size_t>(index)], {x, kSingleY, Constants::Z_AxisValue});
}

void EnemyManager::InstantiateBiggerEnemy() {
  if (!JetState::active) return;
  rt::Instantiate(biggerEnemy,
                  {rt::Random::Range(kBiggerXMin, kBiggerXMax), kBiggerY, Constants::Z_AxisValue});
}

void EnemyManager::CreateFormation(const std::vector<rt::Template>& list, int first, int last) {
  int index = rt::Random::Range(first, last);
  // An index past the list (data without the list, or a list the driver cut
  // shorter than its groups) makes nothing.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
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
  f.Field("big3Big2_1Enemy", big3Big2_1Enemy,
          [](const std::vector<rt::Template>& list) { return ShorterThan(list, kPhaseGroups.Total()); });
  f.Field("biggerEnemy", biggerEnemy);
  f.Field("singleEnemyList", singleEnemyList,
          [](const std::vector<rt::Template>& list) { return ShorterThan(list, kSingleBands.Total()); });
  // After the lists, so that the data's lists are read when their sizes are checked.
  f.Field("big3Big2_1EnemyGroups", big3Big2_1EnemyGroups,
          [this](const SpawnGroups<3>& g) { return g.Misfit(big3Big2_1Enemy, "big3Big2_1Enemy"); });
  f.Field("singleEnemyListGroups", singleEnemyListGroups,
          [this](const SpawnGroups<3>& g) { return g.Misfit(singleEnemyList, "singleEnemyList"); });
  f.Operation("InitEnemyManager", &EnemyManager::InitEnemyManager);
  f.Operation("CancelEnemyTheInvoke", &EnemyManager::CancelEnemyTheInvoke);
  f.Operation("InstantiateEnemySystem", &EnemyManager::InstantiateEnemySystem);
  f.Operation("InstantiateEnemyRandomly", &EnemyManager::InstantiateEnemyRandomly);
  f.Operation("InstantiateBiggerEnemy", &EnemyManager::InstantiateBiggerEnemy);
}

void EnemyManager::ReflectStatics(rt::Fields& f) { f.Field("enemyState", enemyState); }

}  // namespace skybolt

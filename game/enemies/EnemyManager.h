#pragma once
// EnemyManager: the endless-mode spawner on "enemy_manager". Three repeating
// timed calls drive a run: formations every 2 s for the first 120 s, a single
// enemy every 0.2 s from 120 s to 220 s, and the bigger enemy every 15 to 20 s.
// What comes depends only on the game-clock time since the spawner started;
// nothing is created while the jet is not active.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/Template.h"
#include "game/enemies/SpawnGroups.h"

namespace skybolt {

class EnemyManager : public rt::Behaviour {
 private:
  float startTime = 0;  // game clock at InitEnemyManager; the origin of every phase

 public:
  std::vector<rt::Template> smallEnemy;       // phase 1
  std::vector<rt::Template> big1SmallEnemy;   // phase 2
  std::vector<rt::Template> big2SmallEnemy;   // phase 3
  std::vector<rt::Template> big3SmallEnemy;   // phase 4
  std::vector<rt::Template> big4SmallEnemy;   // phase 5
  std::vector<rt::Template> big3Big2_1Enemy;  // phases 6, 7 and 8, one group each
  rt::Template biggerEnemy;
  std::vector<rt::Template> singleEnemyList;  // the bands of 120-150 s, 150-180 s and 180-220 s
  static inline bool enemyState = true;       // formations gate; nothing in the game clears it

  // Where the two lists above are cut into their groups: the data's sizes, else
  // these. Either list holds at least the templates of these groups together.
  static constexpr SpawnGroups<3> kPhaseGroups{{6, 7, 5}};
  static constexpr SpawnGroups<3> kSingleBands{{11, 9, 6}};
  SpawnGroups<3> big3Big2_1EnemyGroups = kPhaseGroups;
  SpawnGroups<3> singleEnemyListGroups = kSingleBands;

  void Start() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { enemyState = true; }

  // Starts (or restarts) the timeline from now.
  void InitEnemyManager();
  void CancelEnemyTheInvoke();

 private:
  void InstantiateEnemySystem();
  void InstantiateEnemyRandomly();
  void InstantiateBiggerEnemy();

  void InstantiateSmallEnemy();
  void InstantiateBig1SmallEnemy();
  void InstantiateBig2SmallEnemy();
  void InstantiateBig3SmallEnemy();
  void InstantiateBig4SmallEnemy();
  void InstantiateBig3Big2_1Enemy_1();
  void InstantiateBig3Big2_1Enemy_2();
  void InstantiateBig3Big2_1Enemy_3();

  float Elapsed() const;
  // A formation places itself (its group parent), so it is made where the
  // template stands. The index is drawn in [first, last).
  static void CreateFormation(const std::vector<rt::Template>& list, int first, int last);
  static void CreateFormation(const std::vector<rt::Template>& list) {
    CreateFormation(list, 0, static_cast<int>(list.size()));
  }
  void CreatePhaseFormation(size_t group) {
    CreateFormation(big3Big2_1Enemy, big3Big2_1EnemyGroups.First(group), big3Big2_1EnemyGroups.End(group));
  }
};

}  // namespace skybolt

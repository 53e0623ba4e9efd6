#pragma once
// RandomEnemyTranslate: flies straight down, vanishes at the lower boundary and
// rams the jet: with hearts left and no shield it takes one and explodes. The
// last enemy of a formation takes the formation's parent with it.
#include "engine/core/Ref.h"
#include "game/enemies/EnemyBase.h"

namespace skybolt {

class ParentStoreChildCount;
class JetFighter;

class RandomEnemyTranslate : public EnemyBase {
 public:
  rt::Ref<ParentStoreChildCount> parentStoreChildCount;  // none when flying alone
  const int enemySpeed = 6;                              // world units per second
  rt::Ref<JetFighter> playerController;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void OnDestroy() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void RamTheJet(rt::GameObject& jet);
};

}  // namespace skybolt

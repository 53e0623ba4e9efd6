#pragma once
// BigEnemyMovement: the bigger enemy. It picks one of its looks and one of two
// movements when it starts (a sway between x -77.53 and -76.53 while sinking,
// or a short bounce and then a plain descent), fires from a random muzzle every
// 3.5 s, rams the jet, falls silent at the lower boundary and leaves past it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "engine/render/Sprite.h"
#include "game/enemies/EnemyBase.h"

namespace skybolt {

class JetFighter;

class BigEnemyMovement : public EnemyBase {
 private:
  rt::Template bigEnemyFire;
  std::vector<rt::Ref<rt::Transform>> firePositionList;  // muzzle points
  rt::Vec3 movingDirection{0, -1, 0};
  std::vector<rt::Sprite> biggerEnemySprite;  // the looks to choose from
  rt::Ref<JetFighter> playerController;
  float startTime = 0;
  float fireTime = 0;                 // game clock of the last shot
  const float biggestEnemySpeed = 1;  // sway-mode descent, world units per second
  int selectMovement = 1;             // 1 to 5: odd sways, even goes up and down
  bool isEnemyFire = false;

 public:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerExit(rt::Collider& other) override;
  void Reflect(rt::Fields& fields) override;

 private:
  void MoveEnemy_PingPong();
  void MoveUpDown();
  void CreateBigEnemyFire();
  void RamTheJet(rt::GameObject& jet);
};

}  // namespace skybolt

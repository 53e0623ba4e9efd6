#pragma once
// EnemyParent: the kind, motion, drop and fire settings a simple enemy template
// carries. Nothing in the game reads them; they describe the template for the
// level designer. StaticEnemy derives from it.
#include <array>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/enemies/EnemyBase.h"

namespace skybolt {

enum class EnemyType { simple = 0, canFire = 1 };
enum class EnemyMotion { staticEnemy = 0, dynamicEnemy = 1, followWayPoint = 2 };
enum class PowerUpType { none = 0, selected = 1, random = 2 };

inline std::span<const char* const> EnumNames(EnemyType) {
  static constexpr std::array<const char*, 2> names{"simple", "canFire"};
  return names;
}
inline std::span<const char* const> EnumNames(EnemyMotion) {
  static constexpr std::array<const char*, 3> names{"staticEnemy", "dynamicEnemy", "followWayPoint"};
  return names;
}
inline std::span<const char* const> EnumNames(PowerUpType) {
  static constexpr std::array<const char*, 3> names{"none", "selected", "random"};
  return names;
}

class EnemyParent : public EnemyBase {
 protected:
  EnemyType enemyType = EnemyType::simple;
  EnemyMotion enemyMotion = EnemyMotion::staticEnemy;
  PowerUpType powerUpType = PowerUpType::none;
  rt::Template powerUpObject;                       // the drop for `selected`
  std::vector<rt::Template> enemyFire;              // shot templates
  std::vector<rt::Ref<rt::GameObject>> firePosRef;  // muzzle points
  int enemyFireDelay = 1;                           // 1 to 20

 public:
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt

#pragma once
// EnemyFire: names the pattern of a shot template (single to five-way) and
// derives a number from it; nothing in the game reads that number.
#include <array>
#include <span>

#include "engine/core/Behaviour.h"

namespace skybolt {

enum class EnemyFireType { singleFire = 0, doubleFire = 1, tripleFire = 2, fourFire = 3, fifthFire = 4 };

inline std::span<const char* const> EnumNames(EnemyFireType) {
  static constexpr std::array<const char*, 5> names{"singleFire", "doubleFire", "tripleFire", "fourFire",
                                                    "fifthFire"};
  return names;
}

class EnemyFire : public rt::Behaviour {
 public:
  EnemyFireType enemyFireType = EnemyFireType::singleFire;
  int lifeDeduction = 0;  // 1 to 5 by pattern

  void Start() override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt

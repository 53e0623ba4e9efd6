#pragma once
// ShotTargets: what the player's shots (bullet, laser, rocket) may damage, and
// the explosion or spark of each enemy size, made by the scene's explosion
// manager, looked up by its name on every hit.
#include <string_view>

#include "engine/core/GameObject.h"

namespace skybolt {

class PowerUpManager;

enum class EnemySize { None, Small, Big, Biggest };

class ShotTargets {
 public:
  ShotTargets() = delete;

  // "small_enemy"; "big_enemy" and "big_enemy_one"; "biggest_enemy"; else None.
  static EnemySize SizeOfTag(std::string_view tag);
  static bool IsShootableEnemy(const rt::GameObject& object) {
    return SizeOfTag(object.tag()) != EnemySize::None;
  }

  // One damaging contact of `shot` with `enemy` (tagged `tag`): asks the enemy's
  // life counter; a kill destroys the enemy with its explosion, any other hit
  // sparks at the shot. True on the kill. An enemy without a life counter only sparks.
  static bool Hit(rt::GameObject& enemy, std::string_view tag, int damage, rt::GameObject& shot);

  // The explosion of an enemy of `size`, at `at`. Nothing without an explosion manager.
  static void Explode(EnemySize size, rt::GameObject& at);
  // The scene's power-up dispatcher, which makes the drops of a kill; nullptr without one.
  static PowerUpManager* Drops();
  // The spark of a hit that did not kill an enemy of `size`, at `at`.
  static void Spark(EnemySize size, rt::GameObject& at);
  // A hit that did not kill: the enemy's art (its own and its children's) flashes white for a moment.
  static void FlashHit(rt::GameObject& enemy);
};

}  // namespace skybolt

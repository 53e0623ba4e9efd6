#pragma once
// Constants: the game's fixed vocabulary. Tags that contact handlers compare,
// the names of the manager objects a gameplay scene holds, the depth of every
// object the game places, and the two store links.
#include <string>

namespace skybolt {

class Constants {
 public:
  Constants() = delete;

  // Tags.
  static constexpr const char* playerFireTag = "player_fire";
  static constexpr const char* jetFighterTag = "jet_fighter";
  static constexpr const char* coinTag = "coin";
  static constexpr const char* upperBoundaryColliderTag = "upper_boundary_collider";
  static constexpr const char* lowerBoundaryColliderTag = "lower_boundary_collider";
  static constexpr const char* fireSpark = "fire_spark";
  static constexpr const char* smallEnemyTag = "small_enemy";
  static constexpr const char* bigEnemyTag = "big_enemy";
  static constexpr const char* biggestEnemyTag = "biggest_enemy";
  static constexpr const char* bigEnemyOneTag = "big_enemy_one";
  static constexpr const char* levelOneBigEnemyTag = "level_one_big_enemy";
  static constexpr const char* rocketMissileTag = "rocket_missile";
  static constexpr const char* singleJetPowerUpTag = "single_jet_powerup";
  static constexpr const char* doubleJetPowerUpTag = "double_jet_powerup";
  static constexpr const char* magnetPowerUpTag = "magnet_powerup";
  static constexpr const char* rocketPowerUpTag = "rocket_powerup";
  static constexpr const char* speedUpPowerUpTag = "speed_up_powerup";
  static constexpr const char* speedDownPowerUpTag = "speed_down_powerup";
  static constexpr const char* bullet3xPowerUpTag = "bullet_3x_powerup";
  static constexpr const char* bullet5xPowerUpTag = "bullet_5x_powerup";
  static constexpr const char* bullet7xPowerUpTag = "bullet_7x_powerup";
  static constexpr const char* bullet10xPowerUpTag = "bullet_10x_powerup";
  static constexpr const char* laserPowerTag = "laserFire";

  // Manager objects, one of each name per gameplay scene.
  static constexpr const char* explosionManagerName_GO = "explosion_manager";
  static constexpr const char* alertFireballManagerName_GO = "alert_fireball_manager";
  static constexpr const char* bulletManagerName_GO = "bullet_manager";
  static constexpr const char* enemyManagerName_GO = "enemy_manager";
  static constexpr const char* gameControllerName_GO = "game_controller";
  static constexpr const char* powerUpManagerName_GO = "power_up_manager";
  static constexpr const char* rocketManagerName_GO = "rocket_manager";

  // The z coordinate of everything the game creates or moves to a computed place.
  static constexpr float Z_AxisValue = 87;

  // The store's page of this app: the store's app-details address followed by
  // the package identifier. Both come from the device settings; worked out on
  // first use in each run of the app.
  static const std::string& RATE_US_URL();
  // The maker's developer page on the store (a device setting).
  static const std::string& MORE_GAME_URL();

  static void ResetStatics();

 private:
  static inline std::string rateUsUrl_;
  static inline bool rateUsUrlReady_ = false;
};

}  // namespace skybolt

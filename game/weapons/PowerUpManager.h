#pragma once
// PowerUpManager: turns what the jet touches into its effect (gun modes, the
// laser, magnet, wingmen, rockets, game speed) and removes the pickup with its
// sound; creates the drops of killed enemies (a coin, and by chance one random
// pickup); and owns the timed return from a speed change to normal speed.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"

namespace skybolt {

class BulletManager;
class MoveBackground;
class JetFighter;
class RocketManager;

class PowerUpManager : public rt::Behaviour {
 public:
  rt::Template coinObject;

 private:
  rt::Ref<JetFighter> playerController;  // set by the jet when it starts

 public:
  JetFighter* GetPlayerController() const;
  void SetPlayerController(JetFighter* controller);

  rt::Ref<BulletManager> bulletManagerObject;
  rt::Ref<RocketManager> rocketManager;
  rt::Ref<MoveBackground> moveBackground;
  // What a kill may drop, in the order the roll indexes. Entries from
  // kPowerUpRollRange on never drop.
  std::vector<rt::Template> powerUpList;

  static constexpr int kPowerUpRollRange = 21;
  static constexpr float kSpeedUpScale = 1.2f;
  static constexpr float kSpeedDownScale = 0.7f;

  void Reflect(rt::Fields& fields) override;

  // The jet touched `object`, tagged `tag`. An unknown or absent tag leaves the
  // object where it is.
  void PowerUpTriggered(const std::string& tag, rt::GameObject* object);
  // The drop roll at `target`: each of the first 21 list entries with
  // probability 1/42.
  void PowerUpRandomMethod(rt::Transform* target);
  void InstantiateTheCoin(rt::Transform* target);
  void CancelNormalSpeedInvoke();

 private:
  void DestroyAndPlayAudio(rt::GameObject* object);
  void GameSpeedUpMethod();
  void GameSpeedDownMethod();
  void NormalizeTheGameSpeedMethod();
  void CallInvokingMethod();
  void InitializeTheObject(const rt::Template& objectTemplate, rt::Transform* target);
};

}  // namespace skybolt

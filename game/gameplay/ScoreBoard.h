#pragma once
// ScoreBoard: measures the run's distance (one metre per tenth of a second of
// game clock while the jet flies), raises the best distance as the run passes
// it, and keeps the coin, distance and best-distance texts in step with the
// game state. In the main menu it only shows the coins and the best distance.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class Text;
}

namespace skybolt {

class ScoreBoard : public rt::Behaviour {
 public:
  rt::Ref<rt::Text> totalCoins;         // earnedCoins, no suffix
  rt::Ref<rt::Text> totalDistance;      // distanaceInMeter + " M"
  rt::Ref<rt::Text> totalHighDistance;  // highestDistanceInMeter + " M"
  float startTime = 0;                  // game clock of the last metre step
  int distance = 0;                     // metres counted since this board started

  void Start() override;
  void Update() override;
  void Reflect(rt::Fields& fields) override;

  void SetTotalCoinsText();
  void SetTotalDistanceText();
  void SetTotalHighDistanceText();
  // The coins and best distance; the run's distance only in a gameplay scene.
  void SetAllText();
  void SetTotalCoinsValue(int earnCoin);
  void SetTotalDistanceValue(int distanceValue);
  void SetTotalHighDistanceValue(int HighDistanceValue);
  // The best distance and coins into the store, without a save to the device.
  void SaveScoreOnPlayerPrefs();
  void GetScoreFromPlayerPrefs();

  // " M" after a distance in metres.
  static std::string MetreText(int metres);

 private:
  void InitScoreBoard();
  void InitScoreBoardInGamePlay();
  void MeasureTheDistance();
  void MeasureTheHighDistance();
  static bool InGameplayScene();
};

}  // namespace skybolt

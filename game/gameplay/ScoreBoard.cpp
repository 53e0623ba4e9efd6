/*
 * Turns game-clock time into metres and mirrors the score held by GameManager in three texts.
 * While the jet is active in a gameplay scene, Update counts the distance first and then compares
 * it with the best. Each value setter writes GameManager before it refreshes its text, because the
 * text methods read only from there. Saving and loading move the coins and the best distance
 * between GameManager and PlayerPrefManager; the run's own distance is not stored.
 */
#include "game/gameplay/ScoreBoard.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameSceneManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/gameplay/PlayerController.h"

namespace skybolt {

namespace {
constexpr float kSecondsPerMetre = 0.1f;
constexpr float kInitDelay = 1;

void SetText(const rt::Ref<rt::Text>& widget, std::string text) {
  if (rt::Text* t = widget.Get()) t->text = std::move(text);
}
}  // namespace

std::string ScoreBoard::MetreText(int metres) { return std::to_string(metres) + " M"; }

void ScoreBoard::Start() {
  startTime = static_cast<float>(rt::Time::time);
  distance = 0;
  // The texts are filled together 1 second after Start; a setter called earlier refreshes its own
  // text at once.
  Invoke("InitScoreBoard", kInitDelay);
}

void ScoreBoard::Update() {
  // While the jet is inactive startTime stands still, yet the gap is not counted afterwards: after
  // a 10 second break the first measured frame adds 1 metre, not 100, and moves startTime up to
  // the present.
  if (!InGameplayScene() || !PlayerController::IsJetActive()) return;
  MeasureTheDistance();
  MeasureTheHighDistance();
}

void ScoreBoard::InitScoreBoard() { SetAllText(); }

// Restarts the count without touching GameManager; the next measured frame carries the 0 over.
void ScoreBoard::InitScoreBoardInGamePlay() {
  startTime = static_cast<float>(rt::Time::time);
  distance = 0;
}

void ScoreBoard::MeasureTheDistance() {
  // Publishes the count before stepping it, so GameManager and the text receive a new metre one
  // measured frame later.
  SetTotalDistanceValue(distance);
  const float now = static_cast<float>(rt::Time::time);
  // Adds at most one metre a frame and does not carry the surplus over. With frames of 0.04
  // seconds the step comes on the third, 0.12 seconds after the last one.
  if (now > startTime + kSecondsPerMetre) {
    ++distance;
    startTime = now;
  }
  if (PlayerPrefManager* prefs = PlayerPrefManager::Instance()) prefs->PrefDataSave();
}

void ScoreBoard::MeasureTheHighDistance() {
  const GameManager* gm = GameManager::gameManagerInstance();
  // Uses the count just stepped, so a new best is shown in the same frame. With a best of 120 the
  // value is rewritten unchanged at 120 and rises from 121 on.
  if (gm && distance >= gm->highestDistanceInMeter) SetTotalHighDistanceValue(distance);
}

bool ScoreBoard::InGameplayScene() {
  return GameSceneManager::GetTheScene(GameSceneManager::gamePlayRandomScene) ||
         GameSceneManager::GetTheScene(GameSceneManager::gamePlayLevelScene);
}

void ScoreBoard::SetTotalCoinsText() {
  if (const GameManager* gm = GameManager::gameManagerInstance())
    SetText(totalCoins, std::to_string(gm->earnedCoins));
}

void ScoreBoard::SetTotalDistanceText() {
  if (const GameManager* gm = GameManager::gameManagerInstance())
    SetText(totalDistance, MetreText(gm->distanaceInMeter));
}

void ScoreBoard::SetTotalHighDistanceText() {
  if (const GameManager* gm = GameManager::gameManagerInstance())
    SetText(totalHighDistance, MetreText(gm->highestDistanceInMeter));
}

void ScoreBoard::SetAllText() {
  SetTotalCoinsText();
  if (InGameplayScene()) SetTotalDistanceText();
  SetTotalHighDistanceText();
}

// Adds to the balance, while the two distance setters below overwrite: 5 on a balance of 20 gives
// 25, and a negative amount lowers it.
void ScoreBoard::SetTotalCoinsValue(int earnCoin) {
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->earnedCoins += earnCoin;
  SetTotalCoinsText();
}

void ScoreBoard::SetTotalDistanceValue(int distanceValue) {
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->distanaceInMeter = distanceValue;
  SetTotalDistanceText();
}

void ScoreBoard::SetTotalHighDistanceValue(int HighDistanceValue) {
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->highestDistanceInMeter = HighDistanceValue;
  SetTotalHighDistanceText();
}

void ScoreBoard::SaveScoreOnPlayerPrefs() {
  const GameManager* gm = GameManager::gameManagerInstance();
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  if (!gm || !prefs) return;
  prefs->SetHighDistanceInMeterInPlayerPrefs(gm->highestDistanceInMeter);
  prefs->SetTotalCoinsInPlayerPrefs(gm->earnedCoins);
}

// Overwrites the balance and the best distance in GameManager, so coins not yet passed to
// SaveScoreOnPlayerPrefs are lost. The texts are not refreshed here; SetAllText does that.
void ScoreBoard::GetScoreFromPlayerPrefs() {
  GameManager* gm = GameManager::gameManagerInstance();
  const PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  if (!gm || !prefs) return;
  gm->earnedCoins = prefs->GetTotalCoinsInPlayerPrefs();
  gm->highestDistanceInMeter = prefs->GetHighDistanceInMeterInPlayerPrefs();
}

void ScoreBoard::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("totalCoins", totalCoins);
  f.Field("totalDistance", totalDistance);
  f.Field("totalHighDistance", totalHighDistance);
  f.Field("startTime", startTime);
  f.Field("distance", distance);
  f.Operation("SetTotalCoinsText", &ScoreBoard::SetTotalCoinsText);
  f.Operation("SetTotalDistanceText", &ScoreBoard::SetTotalDistanceText);
  f.Operation("SetTotalHighDistanceText", &ScoreBoard::SetTotalHighDistanceText);
  f.Operation("SetAllText", &ScoreBoard::SetAllText);
  f.Operation("SetTotalCoinsValue", &ScoreBoard::SetTotalCoinsValue);
  f.Operation("SetTotalDistanceValue", &ScoreBoard::SetTotalDistanceValue);
  f.Operation("SetTotalHighDistanceValue", &ScoreBoard::SetTotalHighDistanceValue);
  f.Operation("SaveScoreOnPlayerPrefs", &ScoreBoard::SaveScoreOnPlayerPrefs);
  f.Operation("GetScoreFromPlayerPrefs", &ScoreBoard::GetScoreFromPlayerPrefs);
  f.Operation("InitScoreBoard", &ScoreBoard::InitScoreBoard);
  f.Operation("InitScoreBoardInGamePlay", &ScoreBoard::InitScoreBoardInGamePlay);
  f.Operation("MeasureTheDistance", &ScoreBoard::MeasureTheDistance);
  f.Operation("MeasureTheHighDistance", &ScoreBoard::MeasureTheHighDistance);
}

}  // namespace skybolt

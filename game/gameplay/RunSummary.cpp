/*
 * Copies the distance and the coin balance from GameManager into two texts whenever its object is
 * enabled, using ScoreBoard's metre format; without a GameManager the texts keep what they showed
 * before.
 */
#include "game/gameplay/RunSummary.h"

#include <string>

#include "engine/data/Fields.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/gameplay/ScoreBoard.h"

namespace skybolt {

void RunSummary::OnEnable() {
  const GameManager* gm = GameManager::gameManagerInstance();
  if (!gm) return;
  if (rt::Text* text = distanceText.Get()) text->text = ScoreBoard::MetreText(gm->distanaceInMeter);
  if (rt::Text* text = coinsText.Get()) text->text = std::to_string(gm->earnedCoins);
}

void RunSummary::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("distanceText", distanceText);
  f.Field("coinsText", coinsText);
}

}  // namespace skybolt

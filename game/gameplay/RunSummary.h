#pragma once
// RunSummary: the game-over dialog's account of the run. Each time the dialog
// opens it shows the run's distance and the coin balance as they stand then.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class Text;
}

namespace skybolt {

class RunSummary : public rt::Behaviour {
 public:
  rt::Ref<rt::Text> distanceText;  // distanaceInMeter + " M"
  rt::Ref<rt::Text> coinsText;     // earnedCoins

  void OnEnable() override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt

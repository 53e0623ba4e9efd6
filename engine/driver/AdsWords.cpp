#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/app/App.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/driver/ModuleWords.h"

namespace rt {

namespace {

AdNetwork* NetworkOrFail(DriverContext& ctx) {
  AdNetwork* network = ctx.app().Get<AdNetwork>();
  if (!network) ctx.Fail(2, "ads: no ad network is running");
  return network;
}

bool ReadSwitch(DriverContext& ctx, const std::vector<std::string>& args, bool& on) {
  if (args.size() == 2 && (args[1] == "on" || args[1] == "off")) {
    on = args[1] == "on";
    return true;
  }
  ctx.Fail(2, "ads " + args[0] + ": expected on or off");
  return false;
}

// `ads fill on|off`, `ads showfail on|off`, `ads reward`, `ads close`. Like every
// network event, the reward and the close reach the game at the next frame.
// `ads close` also ends a rewarded ad before its reward, as a player backing out would.
void AdsCommand(DriverContext& ctx, const std::vector<std::string>& args) {
  AdNetwork* network = NetworkOrFail(ctx);
  if (!network) return;
  const std::string word = args.empty() ? "" : args[0];
  bool on = false;
  if (word == "fill") {
    if (ReadSwitch(ctx, args, on)) network->SetFill(on);
  } else if (word == "showfail") {
    if (ReadSwitch(ctx, args, on)) network->SetShowFail(on);
  } else if (word == "reward" && args.size() == 1) {
    // A reward already granted (the watch time is over) stays granted once; that is no failure.
    auto shown = network->ShownAd();
    if (!shown || shown->Format() != AdFormat::Rewarded)
      ctx.Fail(2, "ads reward: no rewarded ad on screen");
    else
      network->GrantReward();
  } else if (word == "close" && args.size() == 1) {
    if (!network->CloseShownAd()) ctx.Fail(2, "ads close: no full-screen ad on screen");
  } else {
    ctx.Fail(2, "ads: expected fill on|off, showfail on|off, reward or close");
  }
}

// `ads` prints the whole state; `ads shown`, `ads loaded rewarded`, ... one part of it.
nlohmann::json AdsExpression(DriverContext& ctx, const std::vector<std::string>& args) {
  AdNetwork* network = NetworkOrFail(ctx);
  if (!network) return nullptr;
  nlohmann::json value = network->Describe();
  for (const std::string& key : args) {
    if (!value.is_object() || !value.contains(key)) {
      ctx.Fail(2, "ads: no part named '" + key + "'");
      return nullptr;
    }
    value = nlohmann::json(value[key]);
  }
  return value;
}

}  // namespace

void AddAdsWords() {
  DriverExtensions::AddCommand("ads", AdsCommand);
  DriverExtensions::AddExpression("ads", AdsExpression);
}

}  // namespace rt

#pragma once
// JetFighterAttributes: one jet of the hangar row, as the scene data lists it:
//   { "jetObject": "#jet_3", "lockedIcon": "#jet_3_lock", "jetPrice": 1500, "isJetLock": true }
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace rt {
class Image;
}

namespace skybolt {

struct JetFighterAttributes {
  rt::Ref<rt::GameObject> jetObject;  // the jet's display; the hangar shows one at a time
  rt::Ref<rt::Image> lockedIcon;      // drawn over a locked jet
  int jetPrice = 0;                   // coins
  bool isJetLock = false;             // as last seen by the hangar
};

}  // namespace skybolt

namespace rt {

template <>
struct FieldCodec<skybolt::JetFighterAttributes> {
  static Json Write(const skybolt::JetFighterAttributes& a);
  // An object of the four keys above; any other key is an error naming it.
  static bool Read(const Json& j, skybolt::JetFighterAttributes& a, BindContext& ctx);
};

}  // namespace rt

/*
 * Converts a jet entry to JSON and back under the same four keys. Read fills a scratch entry and
 * copies it out only once the whole object has parsed, so a failed read leaves the caller's entry
 * as it was.
 */
#include "game/menus/JetFighterAttributes.h"

#include "engine/ui/Image.h"

namespace rt {

Json FieldCodec<skybolt::JetFighterAttributes>::Write(const skybolt::JetFighterAttributes& a) {
  return Json{{"jetObject", FieldCodec<Ref<GameObject>>::Write(a.jetObject)},
              {"lockedIcon", FieldCodec<Ref<Image>>::Write(a.lockedIcon)},
              {"jetPrice", a.jetPrice},
              {"isJetLock", a.isJetLock}};
}

bool FieldCodec<skybolt::JetFighterAttributes>::Read(const Json& j, skybolt::JetFighterAttributes& a,
                                                     BindContext& ctx) {
  if (!j.is_object())
    return ctx.Fail("expected an object with jetObject, lockedIcon, jetPrice and isJetLock");
  // With base "/row/2", a bad price fails at "/row/2/jetPrice". Success puts the base back;
  // failure leaves the path on the offending field.
  std::string base = ctx.pointer;
  // Keys absent from the object keep the struct's defaults: price 0, not locked.
  skybolt::JetFighterAttributes read;
  for (auto& [key, value] : j.items()) {
    ctx.pointer.assign(base).append("/").append(key);
    bool ok;
    if (key == "jetObject")
      ok = FieldCodec<Ref<GameObject>>::Read(value, read.jetObject, ctx);
    else if (key == "lockedIcon")
      ok = FieldCodec<Ref<Image>>::Read(value, read.lockedIcon, ctx);
    else if (key == "jetPrice")
      ok = FieldCodec<int>::Read(value, read.jetPrice, ctx);
    else if (key == "isJetLock")
      ok = FieldCodec<bool>::Read(value, read.isJetLock, ctx);
    else
      ok = ctx.Fail("unknown field " + key + " of a jet");
    if (!ok) return false;
  }
  ctx.pointer = base;
  a = read;
  return true;
}

}  // namespace rt

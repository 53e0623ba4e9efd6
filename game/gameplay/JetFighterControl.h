#pragma once
// JetFighterControl: the screen-space steering. A widget on the overlay canvas
// that moves by the finger's movement while it drags, and refuses any move that
// would put one of its corners outside the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace rt {
class RectTransform;
}

namespace skybolt {

class JetFighterControl : public rt::Behaviour {
 public:
  rt::Vec2 lastMousePosition{};  // the finger at the previous drag event, logical pixels

  void OnBeginDrag(const rt::PointerEvent& event) override;
  void OnDrag(const rt::PointerEvent& event) override;
  void OnEndDrag(const rt::PointerEvent& event) override;

  void Reflect(rt::Fields& fields) override;

 private:
  bool IsRectTransformInsideSreen(const rt::RectTransform& rectTransform) const;
};

}  // namespace skybolt

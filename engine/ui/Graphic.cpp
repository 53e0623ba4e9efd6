/*
 * Works out where a widget lies on screen from its RectTransform and world transform, for the
 * drawing code of derived widgets.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace rt {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::ScreenPlacement(Rect& rect, float& angle) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  Vec2 center = rt->WorldCenter();
  Vec3 scale = transform().lossyScale();
  Vec2 size = rt->size();
  // A mirrored widget has a negative scale; the size must stay positive.
  size = {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
  rect = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  // Widget space is y-down, so a positive z turn is already clockwise on screen.
  angle = transform().eulerAngles().z;
  // Keeps small turns near zero: 359.995 becomes -0.005, which Image still treats as unrotated.
  if (angle > 180) angle -= 360;
  return true;
}

void Graphic::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("color", color);
  f.Field("raycastTarget", raycastTarget);
}

}  // namespace rt

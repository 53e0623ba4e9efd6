#pragma once
// Graphic: base of the widgets that draw something in a RectTransform (Image,
// Text). A graphic that is a raycast target catches presses on its rectangle.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace rt {

class RenderContext;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Draws with `tint` multiplied into the colour (button states).
  virtual void DrawGraphic(RenderContext& context, Color tint) = 0;
  // Whether drawing untinted paints every pixel of `screen` opaquely, so that
  // nothing drawn before it needs drawing.
  virtual bool CoversOpaquely(const Rect& /*screen*/) const { return false; }
  // Hands the art it would draw where it is now to the texture cache's
  // workers (TextureCache::Prepare), active or not: a dialog shown later finds
  // its art made.
  virtual void PrepareGraphic(RenderContext& /*context*/) {}

  RectTransform* rectTransform() const;
  // The rectangle on screen, unrotated about its centre, and its clockwise turn in
  // degrees. False when the object has no RectTransform.
  bool ScreenPlacement(Rect& rect, float& angle) const;
  void Reflect(Fields& fields) override;

 protected:
  static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
};

}  // namespace rt

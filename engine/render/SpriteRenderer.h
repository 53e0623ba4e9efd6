#pragma once
// SpriteRenderer: draws a sprite centred on its object in the world, sized by the
// sprite's pixels per unit and the object's scale, turned by its z rotation.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace rt {

class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // Size of the drawn sprite in world units (scale applied).
  Vec2 WorldSize() const;
  // Lights the sprite up white, fading over `seconds` of real time: a hit the
  // player sees, drawn only; nothing the game keeps or the driver reads changes.
  // A flash asked for again within twice its length is let be.
  void Flash(float seconds = 0.12f);
  float FlashStrength() const;
  void Draw(RenderContext& context, const Camera& camera) override;
  void Prepare(RenderContext& context, const Camera& camera) override;
  void Reflect(Fields& fields) override;

 private:
  Vec2 WorldSizeAt(Vec3 lossyScale) const;
  // Where it is drawn on the logical screen, and mirrored how; false when too small to draw.
  bool ScreenRect(const Camera& camera, Rect& dst, bool& drawnFlipX, bool& drawnFlipY) const;
  double flashStart_ = 0;
  float flashLength_ = 0;
};

}  // namespace rt

#pragma once
// Camera: an orthographic view of the x-y plane, looking along +z. It always
// covers the whole logical screen (1080 x 1920); `orthographicSize` is half the
// view height in world units. Screen points are logical pixels, origin top-left.
// A screen taller than the logical one (ScreenFit::Extend) shows more of the
// view above it, at the same scale; a playfield whose edges must stay out of
// sight keeps its world inside the logical screen (worldBeyondScreen false), and
// only its backgrounds and widgets fill the rest.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace rt {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool worldBeyondScreen = true;
  // A soft band over the logical screen's top edge when more is shown above it,
  // where a world kept inside ends (transparent: none).
  Color screenEdgeHaze{0, 0, 0, 0};

  // The enabled camera tagged "MainCamera", else the first enabled one; nullptr if none.
  static Camera* main();

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  Rect pixelRect() const;
  // World units -> logical pixels (z of the result: distance along the view axis).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Logical pixels -> world; `screen.z` is the distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // A ray from the camera plane through a screen point, along the view axis.
  Ray ScreenPointToRay(Vec3 screen) const;
  // Logical pixels per world unit.
  float PixelsPerUnit() const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Fields& fields) override;

  static void ResetStatics();
};

}  // namespace rt

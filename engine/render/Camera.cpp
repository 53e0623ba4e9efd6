/*
 * Tracks the enabled cameras and converts between world and logical screen points through the
 * camera's transform. Both conversions share PixelsPerUnit and flip y, which grows downwards on
 * the screen, so they must change together to stay inverses.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Screen.h"

namespace rt {

namespace {
// Enabled cameras, in the order they were enabled. Small: usually one.
std::vector<Camera*> enabledCameras;
}  // namespace

void Camera::ResetStatics() { enabledCameras.clear(); }

Camera* Camera::main() {
  for (Camera* c : enabledCameras)
    if (c->CompareTag("MainCamera")) return c;
  return enabledCameras.empty() ? nullptr : enabledCameras.front();
}

void Camera::OnEnable() { enabledCameras.push_back(this); }

// The list holds plain pointers, so a camera must leave it here before it dies.
void Camera::OnDisable() { std::erase(enabledCameras, this); }

float Camera::aspect() const { return static_cast<float>(Screen::width) / Screen::height; }
int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }
Rect Camera::pixelRect() const { return {0, 0, float(Screen::width), float(Screen::height)}; }

float Camera::PixelsPerUnit() const {
  // A zero or negative size would otherwise divide by zero or mirror the view.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return Screen::height / (2 * size);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 local = transform().InverseTransformPoint(world);
  float ppu = PixelsPerUnit();
  // On a 1080 x 1920 screen with size 5, a unit is 192 pixels, so local (1, 2) lands at (732,
  // 576).
  return {Screen::width / 2.0f + local.x * ppu, Screen::height / 2.0f - local.y * ppu, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  float ppu = PixelsPerUnit();
  Vec3 local{(screen.x - Screen::width / 2.0f) / ppu, (Screen::height / 2.0f - screen.y) / ppu, screen.z};
  return transform().TransformPoint(local);
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  // Depth 0 starts the ray on the camera plane, whatever z the caller passed.
  Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
  return {origin, transform().forward().Normalized()};
}

void Camera::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("orthographicSize", orthographicSize);
  f.Field("backgroundColor", backgroundColor);
  f.Field("worldBeyondScreen", worldBeyondScreen);
  f.Field("screenEdgeHaze", screenEdgeHaze);
}

}  // namespace rt

#pragma once
// Small scenes built in code for the rendering, widget and input tests: a
// headless App whose assets are tests/data, a camera, a canvas and widgets, and
// a way to draw the frame off-screen and read its pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestApp.h"

namespace screentest {

inline rt::AppOptions TestOptions() {
  rt::AppOptions o = skytest::BareAppOptions();
  o.assetsDir = SKYBOLT_TEST_DATA;
  return o;
}

inline rt::Sprite LoadSprite(const std::string& name) {
  std::string error;
  rt::Sprite s = rt::Sprite::Load(name, &error);
  if (!s) ADD_FAILURE() << error;
  return s;
}

// A camera at the origin looking along +z, 10 world units high, black background.
inline rt::Camera* MakeCamera(float orthographicSize = 5) {
  auto* go = rt::CreateObject("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<rt::Camera>();
  cam->orthographicSize = orthographicSize;
  cam->backgroundColor = rt::Color::Black();
  return cam;
}

// A canvas with the reference resolution of the logical screen (scale 1).
inline rt::GameObject* MakeCanvas(const std::string& name = "canvas") {
  auto* go = rt::CreateObject(name);
  go->AddComponent<rt::RectTransform>();
  go->AddComponent<rt::Canvas>();
  go->AddComponent<rt::CanvasScaler>();
  return go;
}

// A widget anchored to the parent's top-left corner: `x`, `y` is its top-left
// corner in canvas units.
inline rt::GameObject* MakeWidget(const std::string& name, rt::GameObject* parent, float x, float y, float w,
                                  float h) {
  auto* go = rt::World::Current().CreateObject(name, &parent->transform());
  auto* rt = go->AddComponent<rt::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->sizeDelta = {w, h};
  rt->SetAnchoredPosition({x, y});
  return go;
}

// Draws the current state into the off-screen 1080 x 1920 target and returns it.
inline rt::SoftwareTarget& Draw() {
  rt::RenderSystem* render = rt::RenderSystem::Current();
  rt::SoftwareTarget& target = render->Offscreen();
  render->DrawFrame(target);
  return target;
}

inline uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

}  // namespace screentest

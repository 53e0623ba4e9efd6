#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
const char* const kScreenFitNames[] = {"Letterbox", "Extend"};
}  // namespace

std::span<const char* const> EnumNames(ScreenFit) { return kScreenFitNames; }

void Screen::SetSafeAreaInsets(float top, float right, float bottom, float left) {
  // A page may report nonsense while it settles; a negative or huge inset is none.
  auto clean = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
  insets_ = {clean(top), clean(right), clean(bottom), clean(left)};
}

void Screen::SetTargetSize(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return;
  targetWidth_ = pixelWidth;
  targetHeight_ = pixelHeight;
}

Letterbox Screen::MappingFor(int pixelWidth, int pixelHeight) {
  return {pixelWidth, pixelHeight, fit_, insets_};
}

Letterbox Screen::Mapping() { return MappingFor(targetWidth_, targetHeight_); }

Rect Screen::Visible() {
  if (fit_ == ScreenFit::Letterbox && insets_.IsZero()) return {0, 0, width, height};
  return Mapping().Visible();
}

Rect Screen::SafeArea() {
  if (fit_ == ScreenFit::Letterbox && insets_.IsZero()) return {0, 0, width, height};
  return Mapping().SafeArea();
}

void Screen::ResetStatics() {
  fit_ = ScreenFit::Letterbox;
  insets_ = {};
  targetWidth_ = width;
  targetHeight_ = height;
}

Letterbox::Letterbox(int pixelWidth, int pixelHeight, ScreenFit fit, EdgeInsets insets)
    : fit_(fit), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return;
  scale_ = std::min(static_cast<float>(pixelWidth) / Screen::width,
                    static_cast<float>(pixelHeight) / Screen::height);
  // Whole-pixel bars keep every sprite on the pixel grid.
  offset_ = {std::floor((pixelWidth - Screen::width * scale_) / 2),
             std::floor((pixelHeight - Screen::height * scale_) / 2)};
  if (fit == ScreenFit::Extend) {
    // Bottom-aligned: all the extra height is above the logical screen.
    offset_.y = std::floor(pixelHeight - Screen::height * scale_);
    visible_ = {0, -offset_.y / scale_, Screen::width, pixelHeight / scale_};
  }
  FindSafeArea(insets);
}

void Letterbox::FindSafeArea(EdgeInsets insets) {
  // An inset eats into the visible rectangle only where it reaches past the bar
  // between the target's edge and that rectangle.
  Rect view = ViewportPixels();
  auto inward = [this](float insetPixels, float barPixels) {
    return std::max(0.0f, insetPixels - barPixels) / scale_;
  };
  float top = inward(insets.top, view.y);
  float left = inward(insets.left, view.x);
  float bottom = inward(insets.bottom, pixelHeight_ - (view.y + view.height));
  float right = inward(insets.right, pixelWidth_ - (view.x + view.width));
  safe_ = {visible_.x + left, visible_.y + top, std::max(0.0f, visible_.width - left - right),
           std::max(0.0f, visible_.height - top - bottom)};
}

Rect Letterbox::ViewportPixels() const {
  if (fit_ == ScreenFit::Extend)
    return {offset_.x, 0, std::round(Screen::width * scale_), static_cast<float>(pixelHeight_)};
  return {offset_.x, offset_.y, std::round(Screen::width * scale_), std::round(Screen::height * scale_)};
}

}  // namespace rt

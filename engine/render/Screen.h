#pragma once
// The logical screen every game coordinate in pixels refers to (1080 x 1920,
// origin top-left, y down), and the mapping of it into a target (window,
// canvas, screenshot) of any size. We do the mapping ourselves instead of SDL's
// logical scaling so sprites can be rasterised at the real pixel size they cover.
//
// How a screen of another shape is filled (ScreenFit):
// - Letterbox (the default, the desktop's): the logical screen is scaled to fit
//   and centred; black bars fill the rest.
// - Extend (phones, whose screens are taller than 9:16): the logical screen
//   keeps its width and its 1080 x 1920 coordinates, sits at the bottom of the
//   target, and the space a letterbox would fill with bars above it shows more
//   of the world (negative logical y). Bottom-aligned because the playfield's
//   lower boundary, where enemies and pickups leave, must stay just below the
//   visible bottom; above is sky, where enemies fly in from far beyond the
//   visible top. Canvases then cover the whole visible rectangle: full-screen
//   widgets reach the real edges and widgets pinned to an edge keep inside the
//   safe area (notch, rounded corners, home bar). A target wider than 9:16
//   keeps bars at its sides: the playfield has no more width to show.
// Game rules (the jet's reach, spawn heights) keep using the 1080 x 1920
// screen, so both fits play the same game.
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace rt {

enum class ScreenFit { Letterbox, Extend };
std::span<const char* const> EnumNames(ScreenFit);

class Letterbox;

struct Screen {
  static constexpr int width = 1080;
  static constexpr int height = 1920;

  static ScreenFit Fit() { return fit_; }
  static void SetFit(ScreenFit fit) { fit_ = fit; }
  // Insets of the target's safe area, in its pixels (the window's drawable pixels;
  // in a browser CSS pixels times the device pixel ratio). Held until changed.
  static void SetSafeAreaInsets(float top, float right, float bottom, float left);
  static EdgeInsets SafeAreaInsetsPixels() { return insets_; }
  // The pixel size of what is drawn to: the window's drawable size (set as each
  // frame is drawn), else the headless screen (--screen, 1080 x 1920 by default).
  static void SetTargetSize(int pixelWidth, int pixelHeight);
  static int TargetWidth() { return targetWidth_; }
  static int TargetHeight() { return targetHeight_; }
  // The mapping into a target of that size under the current fit and insets.
  static Letterbox MappingFor(int pixelWidth, int pixelHeight);
  static Letterbox Mapping();
  // The logical rectangle the target shows, and the part of it that is safe for
  // controls and text. Both are {0, 0, 1080, 1920} when letterboxed.
  static Rect Visible();
  static Rect SafeArea();

  static void ResetStatics();

 private:
  static inline ScreenFit fit_ = ScreenFit::Letterbox;
  static inline EdgeInsets insets_{};
  static inline int targetWidth_ = width, targetHeight_ = height;
};

class Letterbox {
 public:
  Letterbox() = default;
  // `pixelWidth` x `pixelHeight`: the drawable size of the window (or target);
  // `insets`: its safe-area insets in those pixels.
  Letterbox(int pixelWidth, int pixelHeight, ScreenFit fit = ScreenFit::Letterbox, EdgeInsets insets = {});

  float scale() const { return scale_; }   // window pixels per logical pixel
  Vec2 offset() const { return offset_; }  // window pixel of logical (0, 0)
  // Where drawing may go, in window pixels: the logical screen when
  // letterboxed, the whole height of the target when extended.
  Rect ViewportPixels() const;
  Rect Visible() const { return visible_; }  // logical
  Rect SafeArea() const { return safe_; }    // logical

  Vec2 ToLogical(Vec2 windowPixel) const { return (windowPixel - offset_) / scale_; }
  Vec2 ToWindow(Vec2 logical) const { return logical * scale_ + offset_; }

 private:
  void FindSafeArea(EdgeInsets insets);
  float scale_ = 1;
  Vec2 offset_{};
  ScreenFit fit_ = ScreenFit::Letterbox;
  int pixelWidth_ = Screen::width, pixelHeight_ = Screen::height;
  Rect visible_{0, 0, Screen::width, Screen::height};
  Rect safe_{0, 0, Screen::width, Screen::height};
};

}  // namespace rt

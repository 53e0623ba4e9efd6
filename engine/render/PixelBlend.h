#pragma once
// PixelBlend: the channel math of the software renderer's copies, in one place
// so that every blit loop (and every way of storing an image) rounds alike.
//
// Pixels are 32-bit words with alpha in the top byte and the three colours in
// the low three, in either order (ARGB or ABGR): the math treats the colour
// bytes alike, so only a colour tint needs to know which is which (see Tint).
//
// Three roundings are in use, each the one the copy it stands for was always
// drawn with, so the pictures stay as they were:
// - tinted copies (colour or alpha modulation) use exact division by 255;
// - untinted copies of art with its own alpha use shifts by 8, with fully
//   transparent pixels left alone and fully opaque ones copied;
// - opaque art faded by a constant alpha (a translucent fill included) moves
//   the destination towards the source by (difference * alpha) >> 8.
#include <cstdint>

namespace rt::blend {

// floor(x / 255), exact for every x up to 255 * 255 (every product of two channels).
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// A channel scaled by a modulation (255 keeps it).
constexpr uint32_t Modulate(uint32_t channel, uint32_t by) { return Div255(channel * by); }

// Tinted copies: src weighted by alpha over dst, each term rounded down.
constexpr uint32_t Over(uint32_t src, uint32_t alpha, uint32_t dst) {
  return Div255(src * alpha) + Div255((255 - alpha) * dst);
}
// The destination's alpha under a tinted copy.
constexpr uint32_t OverAlpha(uint32_t srcAlpha, uint32_t dstAlpha) {
  return srcAlpha + Div255((255 - srcAlpha) * dstAlpha);
}

// Untinted copies of art with alpha: one channel, for 0 < alpha < 255.
constexpr uint32_t OverShift(uint32_t src, uint32_t alpha, uint32_t dst) {
  return ((src * alpha) >> 8) + ((dst * (255 - alpha)) >> 8);
}
// The destination's alpha under it.
constexpr uint32_t OverShiftAlpha(uint32_t srcAlpha, uint32_t dstAlpha) {
  return ((srcAlpha * 255) >> 8) + ((dstAlpha * (255 - srcAlpha)) >> 8);
}

// Opaque art faded by a constant alpha: one channel.
constexpr uint32_t Fade(uint32_t src, uint32_t alpha, uint32_t dst) {
  return static_cast<uint32_t>(
      static_cast<int32_t>(dst) +
      ((static_cast<int32_t>(src) - static_cast<int32_t>(dst)) * static_cast<int32_t>(alpha) >> 8));
}

constexpr uint32_t Byte(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// A colour tint and alpha as they sit in a pixel: c0 for the lowest byte, c2
// for the third (blue, green, red in ARGB; red, green, blue in ABGR).
struct Tint {
  uint32_t c0 = 255, c1 = 255, c2 = 255, alpha = 255;
  constexpr bool Colours() const { return (c0 & c1 & c2) != 255; }
};

// Whole pixels. `destAlpha` is 0xFF000000 for a target with alpha (its alpha
// is written), 0 for one without (its top byte is left 0).

// An untinted copy of a pixel with alpha.
constexpr uint32_t OverShiftPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  return (OverShiftAlpha(a, d >> 24) << 24) | (OverShift(Byte(s, 16), a, Byte(d, 16)) << 16) |
         (OverShift(Byte(s, 8), a, Byte(d, 8)) << 8) | OverShift(Byte(s, 0), a, Byte(d, 0));
}

// A tinted copy of a pixel whose alpha is `a` (its own times the tint's, or
// the tint's for opaque art), colours already tinted.
constexpr uint32_t OverPixel(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t a, uint32_t d,
                             uint32_t destAlpha) {
  if (a < 255) {
    s0 = Div255(s0 * a);
    s1 = Div255(s1 * a);
    s2 = Div255(s2 * a);
  }
  const uint32_t inv = 255 - a;
  const uint32_t out = ((s2 + Div255(inv * Byte(d, 16))) << 16) | ((s1 + Div255(inv * Byte(d, 8))) << 8) |
                       (s0 + Div255(inv * Byte(d, 0)));
  return destAlpha ? out | (OverAlpha(a, d >> 24) << 24) : out;
}

// A tinted copy of pixel `s` (with alpha if `srcAlpha`) over `d`.
constexpr uint32_t TintedPixel(uint32_t s, bool srcAlpha, const Tint& t, uint32_t d, uint32_t destAlpha) {
  uint32_t s0 = Byte(s, 0), s1 = Byte(s, 8), s2 = Byte(s, 16);
  if (t.Colours()) {
    s0 = Modulate(s0, t.c0);
    s1 = Modulate(s1, t.c1);
    s2 = Modulate(s2, t.c2);
  }
  const uint32_t a = srcAlpha ? (t.alpha == 255 ? s >> 24 : Modulate(s >> 24, t.alpha)) : t.alpha;
  return OverPixel(s0, s1, s2, a, d, destAlpha);
}

// An opaque pixel tinted in colour only, replacing what is there.
constexpr uint32_t ModulatedPixel(uint32_t s, const Tint& t, uint32_t destAlpha) {
  return destAlpha | (Modulate(Byte(s, 16), t.c2) << 16) | (Modulate(Byte(s, 8), t.c1) << 8) |
         Modulate(Byte(s, 0), t.c0);
}

// An opaque pixel faded by a constant alpha over `d`.
constexpr uint32_t FadePixel(uint32_t s, uint32_t alpha, uint32_t d, uint32_t destAlpha) {
  return destAlpha | (Fade(Byte(s, 16), alpha, Byte(d, 16)) << 16) |
         (Fade(Byte(s, 8), alpha, Byte(d, 8)) << 8) | Fade(Byte(s, 0), alpha, Byte(d, 0));
}

}  // namespace rt::blend

#pragma once
// SpanImage: a texture's pixels kept as rows of runs, for the CPU renderer.
//
// The game's art is flat-coloured vector art rasterised at its drawn size and
// its text is white letters with soft edges: most of a texture is transparent
// margin, runs of one colour, or one colour at varying alpha. Each row keeps
// its pixels as a list of runs:
//   skip    n transparent pixels: nothing stored, nothing drawn;
//   solid   n pixels of one colour (opaque or translucent): the colour once;
//   fade    n pixels of one colour at varying alpha (anti-aliased edges,
//           letters): the colour once and n alpha bytes;
//   literal n pixels as they are.
// The blit walks the runs and draws straight into the target: skipped pixels
// cost nothing and an opaque solid run is a fill.
//
// Pixels are 32-bit words with straight (not premultiplied) alpha in the top
// byte and the colour channels in the target's order, as SpritePixels makes
// them. Art without alpha (opaque art in an XRGB layout) is encoded with every
// pixel opaque and its words kept as they are.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

// Colour and alpha modulation of a copy. `colour` holds the three channel
// factors in the pixels' own byte order (0x00FFFFFF: untinted).
struct SpanTint {
  uint32_t colour = 0x00FFFFFF;
  uint8_t alpha = 255;
  bool Untinted() const { return (colour & 0x00FFFFFF) == 0x00FFFFFF && alpha == 255; }
};

// Where a blit draws: 32-bit pixels, `pitch` pixels apart.
struct SpanTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;
};

class SpanImage {
 public:
  SpanImage() = default;
  // `pitch` is in pixels. Without `hasAlpha` every pixel counts as opaque.
  static SpanImage Encode(const uint32_t* pixels, int width, int height, int pitch, bool hasAlpha);

  int width() const { return width_; }
  int height() const { return height_; }
  bool opaque() const { return opaque_; }
  // Bytes held: the runs and the row index.
  size_t bytes() const { return data_.size() + rowStart_.size() * sizeof(uint32_t); }

  // Row `y`'s width() pixels into `out`; transparent pixels read as 0 (their
  // colour was never drawn, so it is not kept).
  void DecodeRow(int y, uint32_t* out) const;

  // Draws the image with its top left corner at (x, y) into `target`, inside
  // `clip` (itself inside the target). `blend`: blended by each pixel's alpha
  // times the tint's; otherwise pixels are copied over what is there (opaque
  // art), tinted.
  void Blit(const SpanTarget& target, const SDL_Rect& clip, int x, int y, SpanTint tint, bool blend) const;

  // Run kinds, in the top two bits of each run's 16-bit header.
  enum Op : uint8_t { kSkip = 0, kSolid = 1, kFade = 2, kLiteral = 3 };
  static constexpr int kMaxRun = (1 << 14) - 1;

 private:
  int width_ = 0, height_ = 0;
  bool opaque_ = true;
  std::vector<uint8_t> data_;       // each row's runs, one after the other
  std::vector<uint32_t> rowStart_;  // height + 1 offsets into data_
};

}  // namespace rt

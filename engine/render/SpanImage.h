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
// A copy walks the runs and draws straight into the target: skipped pixels
// cost nothing, and a run of one colour that covers what is under it is a fill.
//
// Pixels are 32-bit words with straight (not premultiplied) alpha in the top
// byte and the colour channels in the target's order, as SpritePixels makes
// them. Art without alpha (opaque art in an XRGB layout) is encoded with every
// pixel opaque and its words kept as they are.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

// n copies of one pixel: four at a time where the machine has SSE2 (the
// compiler leaves a plain loop one store at a time).
inline void FillPixels(uint32_t* d, int n, uint32_t pixel) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), four);
  }
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four);
#endif
  for (; i < n; ++i) d[i] = pixel;
}

// Where a copy draws: 32-bit pixels, `pitch` pixels apart.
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
  // Every pixel is opaque (art without alpha, or with all of it at 255).
  bool opaque() const { return opaque_; }
  bool hasAlpha() const { return hasAlpha_; }
  // Bytes held: the runs and the row index.
  size_t bytes() const { return data_.size() + rowStart_.size() * sizeof(uint32_t); }
  // Runs held: what a copy pays for beyond its pixels.
  size_t runs() const { return runs_; }

  // Row `y`'s width() pixels into `out`; transparent pixels read as 0 (their
  // colour is never drawn, so it is not kept).
  void DecodeRow(int y, uint32_t* out) const;
  // Every row, `pitch` pixels apart: plain pixels for copies that read the
  // image out of order (rotated, stretched).
  void Decode(uint32_t* out, int pitch) const;

  // Copies the image with its top left corner at (x, y) into `target`, inside
  // `clip`, with `copy`'s loop (the copy's mode: blended, tinted):
  //   copy.Row(const uint32_t* src, uint32_t* dst, int n) draws n pixels;
  //   copy.Covers(uint32_t pixel, uint32_t& out) says whether a pixel's result
  //   is the same whatever is under it, and which it is.
  // Transparent pixels are left alone: every copy leaves what is under them.
  template <class Copy>
  void Blit(const SpanTarget& target, const SDL_Rect& clip, int x, int y, const Copy& copy) const;

  // Run kinds, in the top two bits of each run's 16-bit header.
  enum Op : uint8_t { kSkip = 0, kSolid = 1, kFade = 2, kLiteral = 3 };
  static constexpr int kMaxRun = (1 << 14) - 1;

  // A run as stored: its kind, length and what follows its header. A
  // literal's pixels start 4-byte aligned (they go to the copy loop as words).
  struct Run {
    Op op;
    int n;
    const uint8_t* payload;
    static uint32_t Word(const uint8_t* at) {
      uint32_t word;
      std::memcpy(&word, at, sizeof word);
      return word;
    }
  };
  static Run ReadRun(const uint8_t*& at);

 private:
  int width_ = 0, height_ = 0;
  bool opaque_ = true, hasAlpha_ = true;
  size_t runs_ = 0;
  std::vector<uint8_t> data_;       // each row's runs, one after the other
  std::vector<uint32_t> rowStart_;  // height + 1 offsets into data_
};

inline SpanImage::Run SpanImage::ReadRun(const uint8_t*& at) {
  uint16_t header;
  std::memcpy(&header, at, sizeof header);
  Run run{static_cast<Op>(header >> 14), header & kMaxRun, at + sizeof header};
  size_t payload = 0;
  if (run.op == kSolid) {
    payload = 4;
  } else if (run.op == kFade) {
    payload = 4 + ((static_cast<size_t>(run.n) + 1) & ~size_t{1});  // kept to whole 16-bit words
  } else if (run.op == kLiteral) {
    if (reinterpret_cast<uintptr_t>(run.payload) % 4 != 0) run.payload += 2;
    payload = 4 * static_cast<size_t>(run.n);
  }
  at = run.payload + payload;
  return run;
}

template <class Copy>
void SpanImage::Blit(const SpanTarget& target, const SDL_Rect& clip, int x, int y, const Copy& copy) const {
  // The part of the image inside the clip and the target, in the image's coordinates.
  const int left = std::max({clip.x, x, 0}) - x;
  const int right = std::min({clip.x + clip.w, x + width_, target.width}) - x;
  const int top = std::max({clip.y, y, 0}) - y;
  const int bottom = std::min({clip.y + clip.h, y + height_, target.height}) - y;
  if (left >= right || top >= bottom) return;
  constexpr int kChunk = 256;
  uint32_t expanded[kChunk];  // a solid or fade run's pixels, a chunk at a time
  for (int row = top; row < bottom; ++row) {
    uint32_t* d = target.pixels + static_cast<ptrdiff_t>(y + row) * target.pitch + x;
    const uint8_t* at = data_.data() + rowStart_[row];
    const uint8_t* end = data_.data() + rowStart_[row + 1];
    for (int p = 0; at < end && p < right;) {
      const Run run = ReadRun(at);
      const int from = std::max(p, left), to = std::min(p + run.n, right);
      if (run.op == kLiteral && from < to) {
        copy.Row(reinterpret_cast<const uint32_t*>(run.payload) + (from - p), d + from, to - from);
      } else if (run.op == kSolid && from < to) {
        const uint32_t colour = Run::Word(run.payload);
        uint32_t covered = 0;
        if (copy.Covers(colour, covered)) {
          FillPixels(d + from, to - from, covered);
        } else {
          FillPixels(expanded, std::min(kChunk, to - from), colour);
          for (int i = from; i < to; i += kChunk) copy.Row(expanded, d + i, std::min(kChunk, to - i));
        }
      } else if (run.op == kFade && from < to) {
        const uint32_t rgb = Run::Word(run.payload);
        const uint8_t* alpha = run.payload + 4 + (from - p);
        for (int i = from; i < to; i += kChunk) {
          const int n = std::min(kChunk, to - i);
          for (int k = 0; k < n; ++k) expanded[k] = rgb | (uint32_t{alpha[i - from + k]} << 24);
          copy.Row(expanded, d + i, n);
        }
      }
      p += run.n;
    }
  }
}

}  // namespace rt

#pragma once
// SoftBlitRows: SoftBlit's inner loops, one row of `n` pixels from `s` over
// `d` each. With SSE2 (every x86-64) four pixels go at a time, each lane
// computed exactly as PixelBlend's one-pixel forms, which the tail and other
// machines (the browser build) use.
#include <cstdint>
#include <cstring>

#include "engine/render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt::softblit::rows {

inline void Copy(const uint32_t* s, uint32_t* d, int n, uint32_t destAlpha) {
  if (!destAlpha) {
    std::memcpy(d, s, sizeof(uint32_t) * n);
    return;
  }
  for (int i = 0; i < n; ++i) d[i] = s[i] | destAlpha;
}

inline void Modulate(const uint32_t* s, uint32_t* d, int n, const blend::Tint& t, uint32_t destAlpha) {
  for (int i = 0; i < n; ++i) d[i] = blend::ModulatedPixel(s[i], t, destAlpha);
}

#if defined(__SSE2__)
namespace sse {

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// floor(x / 255) in each 16-bit lane, x up to 255 * 255.
inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha byte in all four of its 16-bit lanes (two pixels a half).
inline __m128i SpreadAlpha(__m128i wide) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

}  // namespace sse
#endif

inline void OverShift(const uint32_t* s, uint32_t* d, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0), ff = _mm_set1_epi16(255);
  for (; i + 4 <= n; i += 4) {
    const __m128i src = sse::Load(s + i);
    const __m128i a = _mm_srli_epi32(src, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      sse::Store(d + i, src);
      continue;
    }
    const __m128i dst = sse::Load(d + i);
    const __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    __m128i out[2];
    for (int half = 0; half < 2; ++half) {
      const __m128i alpha = half ? _mm_unpackhi_epi32(a16, a16) : _mm_unpacklo_epi32(a16, a16);
      const __m128i sw = half ? _mm_unpackhi_epi8(src, zero) : _mm_unpacklo_epi8(src, zero);
      const __m128i dw = half ? _mm_unpackhi_epi8(dst, zero) : _mm_unpacklo_epi8(dst, zero);
      // The source's alpha is weighted by 255, its colours by its alpha.
      const __m128i sPart = _mm_srli_epi16(_mm_mullo_epi16(sw, _mm_or_si128(alpha, alphaLanes)), 8);
      const __m128i dPart = _mm_srli_epi16(_mm_mullo_epi16(dw, _mm_xor_si128(alpha, ff)), 8);
      out[half] = _mm_add_epi16(sPart, dPart);
    }
    __m128i blended = _mm_packus_epi16(out[0], out[1]);
    blended = _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, blended));
    blended = _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, blended));
    sse::Store(d + i, blended);
  }
#endif
  for (; i < n; ++i) d[i] = blend::OverShiftPixel(s[i], d[i]);
}

// Tinted copies; `srcAlpha` false for opaque art, whose alpha is the tint's.
inline void Tinted(const uint32_t* s, uint32_t* d, int n, bool srcAlpha, const blend::Tint& t,
                   uint32_t destAlpha) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(255);
  const auto c0 = static_cast<short>(t.c0), c1 = static_cast<short>(t.c1), c2 = static_cast<short>(t.c2),
             ca = static_cast<short>(t.alpha);
  const __m128i mod = _mm_set_epi16(ca, c2, c1, c0, ca, c2, c1, c0);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i fill = _mm_set1_epi32(srcAlpha ? 0 : static_cast<int>(0xFF000000u));
  const __m128i keep = _mm_set1_epi32(destAlpha ? -1 : 0x00FFFFFF);
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_or_si128(sse::Load(s + i), fill);
    const __m128i dst = sse::Load(d + i);
    __m128i out[2];
    for (int half = 0; half < 2; ++half) {
      const __m128i sw = half ? _mm_unpackhi_epi8(src, zero) : _mm_unpacklo_epi8(src, zero);
      const __m128i dw = half ? _mm_unpackhi_epi8(dst, zero) : _mm_unpacklo_epi8(dst, zero);
      // Colours and alpha tinted; the colours weighted by that alpha, which stays in its lane.
      const __m128i tinted = sse::Div255(_mm_mullo_epi16(sw, mod));
      const __m128i alpha = sse::SpreadAlpha(tinted);
      __m128i weighted = sse::Div255(_mm_mullo_epi16(tinted, alpha));
      weighted = _mm_or_si128(_mm_andnot_si128(alphaLanes, weighted), _mm_and_si128(alphaLanes, alpha));
      const __m128i under = sse::Div255(_mm_mullo_epi16(dw, _mm_xor_si128(alpha, ff)));
      out[half] = _mm_add_epi16(weighted, under);
    }
    sse::Store(d + i, _mm_and_si128(_mm_packus_epi16(out[0], out[1]), keep));
  }
#endif
  for (; i < n; ++i) d[i] = blend::TintedPixel(s[i], srcAlpha, t, d[i], destAlpha);
}

// Opaque art faded by a constant alpha; with `constant`, every source pixel is s[0] (a fill).
template <bool constant>
inline void Fade(const uint32_t* s, uint32_t* d, int n, uint32_t alpha, uint32_t destAlpha) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const auto a = static_cast<short>(alpha);
  const __m128i mul = _mm_set_epi16(0, a, a, a, 0, a, a, a);
  const __m128i top = _mm_set1_epi32(static_cast<int>(destAlpha));
  const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 4 <= n; i += 4) {
    const __m128i src = constant ? _mm_set1_epi32(static_cast<int>(s[0])) : sse::Load(s + i);
    const __m128i dst = sse::Load(d + i);
    __m128i out[2];
    for (int half = 0; half < 2; ++half) {
      const __m128i sw = half ? _mm_unpackhi_epi8(src, zero) : _mm_unpacklo_epi8(src, zero);
      const __m128i dw = half ? _mm_unpackhi_epi8(dst, zero) : _mm_unpacklo_epi8(dst, zero);
      // (s - d) * alpha in 16 bits, its high byte added to d with the byte's wrap.
      const __m128i step = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(sw, dw), mul), 8);
      out[half] = _mm_add_epi8(step, dw);
    }
    const __m128i faded = _mm_and_si128(_mm_packus_epi16(out[0], out[1]), colours);
    sse::Store(d + i, _mm_or_si128(faded, top));
  }
#endif
  for (; i < n; ++i) d[i] = blend::FadePixel(constant ? s[0] : s[i], alpha, d[i], destAlpha);
}

}  // namespace rt::softblit::rows

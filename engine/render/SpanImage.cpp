#include "engine/render/SpanImage.h"

#include <algorithm>
#include <cstring>

namespace rt {

namespace {

// Runs this long or longer are kept as one colour; shorter ones cost more as
// a run of their own than inside the pixels around them.
constexpr int kMinSolid = 3;
constexpr int kMinFade = 3;

uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }
uint32_t Rgb(uint32_t pixel) { return pixel & 0x00FFFFFF; }

// The channel math of a tinted, blended copy: channels times the tint's over
// 255, then src * a / 255 + (255 - a) * dst / 255.
namespace pixelblend {
uint32_t Channel(uint32_t pixel, int i) { return (pixel >> (8 * i)) & 0xFF; }

uint32_t Tinted(uint32_t pixel, uint32_t tint) {
  uint32_t out = pixel & 0xFF000000;
  for (int i = 0; i < 3; ++i) out |= (Channel(pixel, i) * Channel(tint, i) / 255) << (8 * i);
  return out;
}

// A source pixel ready to go over any destination: its share of each channel
// and what is left of the destination's.
struct Source {
  uint32_t share[4];  // colour channels, then alpha
  uint32_t keep;      // 255 - alpha
};

Source Prepare(uint32_t pixel, uint32_t alpha, uint32_t tint, uint32_t alphaTint) {
  const uint32_t a = alphaTint == 255 ? alpha : alpha * alphaTint / 255;
  const uint32_t tinted = Tinted(pixel, tint);
  Source s{};
  for (int i = 0; i < 3; ++i) s.share[i] = Channel(tinted, i) * a / 255;
  s.share[3] = a;
  s.keep = 255 - a;
  return s;
}

uint32_t Over(const Source& s, uint32_t dst) {
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) out |= (s.share[i] + s.keep * Channel(dst, i) / 255) << (8 * i);
  return out;
}
}  // namespace pixelblend

class RowWriter {
 public:
  explicit RowWriter(std::vector<uint8_t>& data) : data_(data) {}
  void Run(SpanImage::Op op, int n) {
    const auto header = static_cast<uint16_t>((op << 14) | n);
    Put(&header, sizeof header);
  }
  void Word(uint32_t word) { Put(&word, sizeof word); }
  void Put(const void* bytes, size_t n) {
    const auto* b = static_cast<const uint8_t*>(bytes);
    data_.insert(data_.end(), b, b + n);
  }

 private:
  std::vector<uint8_t>& data_;
};

// One row's runs, chosen greedily from left to right.
class RowEncoder {
 public:
  RowEncoder(const uint32_t* row, int width, bool hasAlpha, RowWriter& out)
      : row_(row), width_(width), hasAlpha_(hasAlpha), out_(out) {}

  void Encode() {
    int x = 0;
    while (x < width_) {
      if (Transparent(x)) {
        const int end = TransparentEnd(x);
        if (end == width_) return;  // a row ends in nothing drawn
        Emit(SpanImage::kSkip, x, end);
        x = end;
      } else if (const int solid = SameEnd(x); solid - x >= kMinSolid) {
        Emit(SpanImage::kSolid, x, solid);
        x = solid;
      } else if (const int fade = FadeEnd(x); fade - x >= 2) {
        Emit(SpanImage::kFade, x, fade);
        x = fade;
      } else {
        const int literal = LiteralEnd(x);
        Emit(SpanImage::kLiteral, x, literal);
        x = literal;
      }
    }
  }

 private:
  bool Transparent(int x) const { return hasAlpha_ && Alpha(row_[x]) == 0; }
  int TransparentEnd(int x) const {
    while (x < width_ && Transparent(x)) ++x;
    return x;
  }
  int SameEnd(int x) const {
    const uint32_t first = row_[x];
    while (x < width_ && row_[x] == first) ++x;
    return x;
  }
  bool SameFrom(int x, int n) const { return x + n <= width_ && SameEnd(x) - x >= n; }
  bool FadeAt(int x, int n) const {
    if (!hasAlpha_ || x + n > width_) return false;
    for (int i = x; i < x + n; ++i)
      if (Transparent(i) || Rgb(row_[i]) != Rgb(row_[x])) return false;
    return true;
  }
  // One colour at changing alpha, up to where a solid run begins.
  int FadeEnd(int x) const {
    if (!hasAlpha_) return x;
    const uint32_t rgb = Rgb(row_[x]);
    int end = x;
    while (end < width_ && !Transparent(end) && Rgb(row_[end]) == rgb && !SameFrom(end, kMinSolid)) ++end;
    return end;
  }
  int LiteralEnd(int x) const {
    int end = x + 1;
    while (end < width_ && !Transparent(end) && !SameFrom(end, kMinSolid) && !FadeAt(end, kMinFade)) ++end;
    return end;
  }

  void Emit(SpanImage::Op op, int begin, int end) {
    while (begin < end) {
      const int n = std::min(end - begin, SpanImage::kMaxRun);
      out_.Run(op, n);
      if (op == SpanImage::kSolid) {
        out_.Word(row_[begin]);
      } else if (op == SpanImage::kFade) {
        out_.Word(Rgb(row_[begin]));
        for (int i = begin; i < begin + n; ++i) {
          const auto alpha = static_cast<uint8_t>(Alpha(row_[i]));
          out_.Put(&alpha, 1);
        }
      } else if (op == SpanImage::kLiteral) {
        out_.Put(row_ + begin, sizeof(uint32_t) * n);
      }
      begin += n;
    }
  }

  const uint32_t* row_;
  int width_;
  bool hasAlpha_;
  RowWriter& out_;
};

uint16_t ReadHeader(const uint8_t* at) {
  uint16_t header;
  std::memcpy(&header, at, sizeof header);
  return header;
}

uint32_t ReadWord(const uint8_t* at) {
  uint32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Bytes a run takes after its header.
size_t PayloadBytes(SpanImage::Op op, int n) {
  switch (op) {
    case SpanImage::kSkip: return 0;
    case SpanImage::kSolid: return 4;
    case SpanImage::kFade: return 4 + static_cast<size_t>(n);
    case SpanImage::kLiteral: return 4 * static_cast<size_t>(n);
  }
  return 0;
}

// What a copy does to each pixel of a run it covers. `opaque` art's top byte
// is not an alpha: it counts as 255.
class Painter {
 public:
  Painter(SpanTint tint, bool blend, bool opaque) : tint_(tint), blend_(blend), opaque_(opaque) {}

  void Solid(uint32_t* d, uint32_t colour, int n) const {
    const uint32_t alpha = opaque_ ? 255 : Alpha(colour);
    if (!blend_) {
      std::fill_n(d, n, Copied(colour));
      return;
    }
    if (alpha == 255 && tint_.alpha == 255) {
      std::fill_n(d, n, Copied(colour) | 0xFF000000);
      return;
    }
    const pixelblend::Source source = pixelblend::Prepare(colour, alpha, tint_.colour, tint_.alpha);
    for (int i = 0; i < n; ++i) d[i] = pixelblend::Over(source, d[i]);
  }
  void Fade(uint32_t* d, uint32_t rgb, const uint8_t* alpha, int n) const {
    for (int i = 0; i < n; ++i) d[i] = Pixel(rgb | (uint32_t{alpha[i]} << 24), d[i]);
  }
  void Literal(uint32_t* d, const uint8_t* words, int n) const {
    for (int i = 0; i < n; ++i) d[i] = Pixel(ReadWord(words + 4 * static_cast<size_t>(i)), d[i]);
  }

 private:
  uint32_t Copied(uint32_t pixel) const {
    return tint_.colour == 0x00FFFFFF ? pixel : pixelblend::Tinted(pixel, tint_.colour);
  }
  uint32_t Pixel(uint32_t pixel, uint32_t under) const {
    if (!blend_) return Copied(pixel);
    const uint32_t alpha = opaque_ ? 255 : Alpha(pixel);
    if (alpha == 255 && tint_.alpha == 255) return Copied(pixel) | 0xFF000000;
    return pixelblend::Over(pixelblend::Prepare(pixel, alpha, tint_.colour, tint_.alpha), under);
  }

  SpanTint tint_;
  bool blend_;
  bool opaque_;
};

}  // namespace

SpanImage SpanImage::Encode(const uint32_t* pixels, int width, int height, int pitch, bool hasAlpha) {
  SpanImage image;
  image.width_ = std::max(0, width);
  image.height_ = std::max(0, height);
  image.rowStart_.reserve(static_cast<size_t>(image.height_) + 1);
  RowWriter writer(image.data_);
  for (int y = 0; y < image.height_; ++y) {
    image.rowStart_.push_back(static_cast<uint32_t>(image.data_.size()));
    const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
    if (hasAlpha)
      for (int x = 0; x < image.width_ && image.opaque_; ++x) image.opaque_ = Alpha(row[x]) == 255;
    RowEncoder(row, image.width_, hasAlpha, writer).Encode();
  }
  image.rowStart_.push_back(static_cast<uint32_t>(image.data_.size()));
  image.data_.shrink_to_fit();
  return image;
}

void SpanImage::DecodeRow(int y, uint32_t* out) const {
  std::fill_n(out, width_, 0u);
  const uint8_t* at = data_.data() + rowStart_[y];
  const uint8_t* end = data_.data() + rowStart_[y + 1];
  int x = 0;
  while (at < end) {
    const uint16_t header = ReadHeader(at);
    const auto op = static_cast<Op>(header >> 14);
    const int n = header & kMaxRun;
    at += sizeof header;
    if (op == kSolid) {
      std::fill_n(out + x, n, ReadWord(at));
    } else if (op == kFade) {
      const uint32_t rgb = ReadWord(at);
      for (int i = 0; i < n; ++i) out[x + i] = rgb | (uint32_t{at[4 + i]} << 24);
    } else if (op == kLiteral) {
      std::memcpy(out + x, at, sizeof(uint32_t) * n);
    }
    at += PayloadBytes(op, n);
    x += n;
  }
}

void SpanImage::Blit(const SpanTarget& target, const SDL_Rect& clip, int x, int y, SpanTint tint,
                     bool blend) const {
  // The part of the image inside the clip, in the image's own coordinates.
  const int left = std::max({clip.x, x, 0}) - x;
  const int right = std::min({clip.x + clip.w, x + width_, target.width}) - x;
  const int top = std::max({clip.y, y, 0}) - y;
  const int bottom = std::min({clip.y + clip.h, y + height_, target.height}) - y;
  if (left >= right || top >= bottom) return;
  const Painter paint(tint, blend, opaque_);
  for (int row = top; row < bottom; ++row) {
    uint32_t* d = target.pixels + static_cast<ptrdiff_t>(y + row) * target.pitch + x;
    const uint8_t* at = data_.data() + rowStart_[row];
    const uint8_t* end = data_.data() + rowStart_[row + 1];
    for (int p = 0; at < end && p < right;) {
      const uint16_t header = ReadHeader(at);
      const auto op = static_cast<Op>(header >> 14);
      const int n = header & kMaxRun;
      at += sizeof header;
      const int from = std::max(p, left), to = std::min(p + n, right);
      if (from < to && op != kSkip) {
        if (op == kSolid)
          paint.Solid(d + from, ReadWord(at), to - from);
        else if (op == kFade)
          paint.Fade(d + from, ReadWord(at), at + 4 + (from - p), to - from);
        else
          paint.Literal(d + from, at + 4 * static_cast<size_t>(from - p), to - from);
      }
      at += PayloadBytes(op, n);
      p += n;
    }
  }
}

}  // namespace rt

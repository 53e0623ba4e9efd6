/*
 * Packs rows of 32-bit pixels into a byte stream of runs and unpacks them again. Encode takes the
 * rows in order, noting each one's start offset, while one writer shared by all of them appends
 * the runs the row encoder picks. DecodeRow walks the same bytes through ReadRun. The stream has
 * no markers for padding, so the writing here and ReadRun must agree on header bits, fade padding
 * and literal alignment.
 */
#include "engine/render/SpanImage.h"

#include <algorithm>
#include <cstring>

namespace rt {

namespace {

// Runs this long or longer are kept as one colour; shorter ones stay among
// the pixels around them: a copy pays for each run it starts, and its row
// loops take four pixels at a time. (On the game's art, 3 held 14% of the
// plain bytes and copied slower than plain pixels; 8 holds 18% and copies
// faster, for art with alpha.)
constexpr int kMinSolid = 8;
// Only decides when a fade breaks off a literal; at the start of a run, Encode takes one from 2
// pixels.
constexpr int kMinFade = 8;

uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }
uint32_t Rgb(uint32_t pixel) { return pixel & 0x00FFFFFF; }

class RowWriter {
 public:
  explicit RowWriter(std::vector<uint8_t>& data) : data_(data) {}
  void Run(SpanImage::Op op, int n) {
    // n must stay within kMaxRun or it would spill into the op's bits; a solid run of 10 gives
    // 0x400A.
    const auto header = static_cast<uint16_t>((op << 14) | n);
    Put(&header, sizeof header);
    ++runs_;
  }
  size_t runs() const { return runs_; }
  void Word(uint32_t word) { Put(&word, sizeof word); }
  // What ReadRun skips before a literal's pixels: to a 4-byte boundary.
  void Align() {
    // Everything written has an even size, so the offset is at most 2 bytes off. ReadRun tests the
    // address instead, which agrees while the vector's storage is itself 4-byte aligned.
    if (data_.size() % 4 != 0) data_.resize(data_.size() + 2, 0);
  }
  void Put(const void* bytes, size_t n) {
    const auto* b = static_cast<const uint8_t*>(bytes);
    data_.insert(data_.end(), b, b + n);
  }

 private:
  std::vector<uint8_t>& data_;
  size_t runs_ = 0;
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
        // The reader stops at the next row's offset, so a wholly clear row takes no bytes.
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
    // A transparent pixel ends the fade even when its colour bits match, as it belongs to a skip.
    int end = x;
    while (end < width_ && !Transparent(end) && Rgb(row_[end]) == rgb && !SameFrom(end, kMinSolid)) ++end;
    return end;
  }
  int LiteralEnd(int x) const {
    // Encode has ruled out the other kinds at x, so that pixel is taken untested; this also
    // guarantees its loop advances.
    int end = x + 1;
    while (end < width_ && !Transparent(end) && !SameFrom(end, kMinSolid) && !FadeAt(end, kMinFade)) ++end;
    return end;
  }

  void Emit(SpanImage::Op op, int begin, int end) {
    while (begin < end) {
      // A run too long for the header is split: 20000 pixels become 16383 and 3617.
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
        // Padding to an even size, which ReadRun steps over: 5 pixels take 4 + 5 + 1 bytes.
        if (n % 2 != 0) out_.Put("", 1);
      } else if (op == SpanImage::kLiteral) {
        out_.Align();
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

}  // namespace

SpanImage SpanImage::Encode(const uint32_t* pixels, int width, int height, int pitch, bool hasAlpha) {
  SpanImage image;
  image.width_ = std::max(0, width);
  image.height_ = std::max(0, height);
  image.hasAlpha_ = hasAlpha;
  image.rowStart_.reserve(static_cast<size_t>(image.height_) + 1);
  RowWriter writer(image.data_);
  for (int y = 0; y < image.height_; ++y) {
    image.rowStart_.push_back(static_cast<uint32_t>(image.data_.size()));
    const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
    // opaque_ starts true, and the first pixel below 255 clears it and ends the scan for all later
    // rows too.
    if (hasAlpha)
      for (int x = 0; x < image.width_ && image.opaque_; ++x) image.opaque_ = Alpha(row[x]) == 255;
    RowEncoder(row, image.width_, hasAlpha, writer).Encode();
  }
  // The extra offset closes the last row, since row y ends where y + 1 starts.
  image.rowStart_.push_back(static_cast<uint32_t>(image.data_.size()));
  image.runs_ = writer.runs();
  image.data_.shrink_to_fit();
  return image;
}

void SpanImage::DecodeRow(int y, uint32_t* out) const {
  // Skips write nothing and a clear row end is not stored, so both rely on this zero fill.
  FillPixels(out, width_, 0);
  const uint8_t* at = data_.data() + rowStart_[y];
  const uint8_t* end = data_.data() + rowStart_[y + 1];
  for (int x = 0; at < end;) {
    const Run run = ReadRun(at);
    if (run.op == kSolid) {
      FillPixels(out + x, run.n, Run::Word(run.payload));
    } else if (run.op == kFade) {
      const uint32_t rgb = Run::Word(run.payload);
      for (int i = 0; i < run.n; ++i) out[x + i] = rgb | (uint32_t{run.payload[4 + i]} << 24);
    } else if (run.op == kLiteral) {
      std::memcpy(out + x, run.payload, sizeof(uint32_t) * run.n);
    }
    x += run.n;
  }
}

// Pixels between width_ and pitch are left untouched.
void SpanImage::Decode(uint32_t* out, int pitch) const {
  for (int y = 0; y < height_; ++y) DecodeRow(y, out + static_cast<ptrdiff_t>(y) * pitch);
}

}  // namespace rt

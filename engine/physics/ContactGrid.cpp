#include "engine/physics/ContactGrid.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace rt {

void ContactGrid::SetCellSize(float cellSize) {
  cellSize_ = cellSize > 1e-3f ? cellSize : 1e-3f;
  inverseCell_ = 1.0f / cellSize_;
}

int ContactGrid::CellOf(float v) const {
  float c = v * inverseCell_;
  if (std::isnan(c)) return 0;  // a broken transform must not break the grid
  // Far-away coordinates land in the outermost cells instead of overflowing.
  c = std::clamp(c, -1e8f, 1e8f);
  int i = static_cast<int>(c);  // a floor without the library call
  return i - (c < static_cast<float>(i));
}

namespace {

// False for a NaN anywhere and for a box turned inside out.
bool IsProper(const Aabb2D& b) { return b.min.x <= b.max.x && b.min.y <= b.max.y; }

}  // namespace

void ContactGrid::FindPairs(const std::vector<Aabb2D>& boxes,
                            std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  pairs.clear();
  if (boxes.size() <= kMaxSweptBoxes)
    SweepPairs(boxes, pairs);
  else
    GridPairs(boxes, pairs);
}

void ContactGrid::SweepPairs(const std::vector<Aabb2D>& boxes,
                             std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  // Swept upwards, unless the centres spread further across: along the axis
  // where they spread most, fewest boxes share a stretch.
  spans_.clear();
  float sum[2] = {0, 0}, squares[2] = {0, 0};
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    const Aabb2D& b = boxes[i];
    if (!IsProper(b)) continue;
    spans_.push_back({b.min.y, b.max.y, b.min.x, b.max.x, i});
    const float cx = 0.5f * (b.min.x + b.max.x), cy = 0.5f * (b.min.y + b.max.y);
    sum[0] += cx, sum[1] += cy;
    squares[0] += cx * cx, squares[1] += cy * cy;
  }
  const float n = static_cast<float>(std::max<size_t>(spans_.size(), 1));
  if (squares[0] - sum[0] * sum[0] / n > squares[1] - sum[1] * sum[1] / n)
    for (Span& span : spans_) span = {span.acrossLo, span.acrossHi, span.lo, span.hi, span.proxy};
  SortSpans();
  // Every later box starting within a box's extent overlaps it on the axis.
  // Candidates are written whether they meet or not and kept by advancing the
  // count: which of them meet is beyond a branch predictor.
  size_t found = 0;
  for (size_t a = 0; a < sorted_.size(); ++a) {
    const Span s = sorted_[a];
    size_t end = a + 1;
    while (end < sorted_.size() && sorted_[end].lo <= s.hi) ++end;
    if (swept_.size() < found + (end - a)) swept_.resize(2 * (found + (end - a)));
    for (size_t b = a + 1; b < end; ++b) {
      const Span& t = sorted_[b];
      swept_[found] = {std::min(s.proxy, t.proxy), std::max(s.proxy, t.proxy)};
      found += (s.acrossLo <= t.acrossHi) & (t.acrossLo <= s.acrossHi);
    }
  }
  pairs.insert(pairs.end(), swept_.begin(), swept_.begin() + static_cast<std::ptrdiff_t>(found));
}

void ContactGrid::SortSpans() {
  // By the start, as a radix sort of the starts' bits made to order as the
  // floats do: a comparison sort's branches cannot be predicted on a scene's
  // order. Bytes all spans share are passed over.
  const size_t n = spans_.size();
  keys_.resize(n);
  order_.resize(n);
  scratchOrder_.resize(n);
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t bits = std::bit_cast<uint32_t>(spans_[k].lo);
    keys_[k] = bits & 0x80000000u ? ~bits : bits | 0x80000000u;
    order_[k] = k;
  }
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t start[257] = {};
    for (uint32_t key : keys_) ++start[((key >> shift) & 0xFF) + 1];
    if (std::find(start + 1, start + 257, n) != start + 257) continue;  // one byte for all
    for (int d = 1; d < 257; ++d) start[d] += start[d - 1];
    for (uint32_t k : order_) scratchOrder_[start[(keys_[k] >> shift) & 0xFF]++] = k;
    order_.swap(scratchOrder_);
  }
  sorted_.resize(n);
  for (size_t k = 0; k < n; ++k) sorted_[k] = spans_[order_[k]];
}

void ContactGrid::GridPairs(const std::vector<Aabb2D>& boxes,
                            std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  ranges_.resize(boxes.size());
  large_.clear();
  size_t entryCount = 0;
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    Range r{CellOf(boxes[i].min.x), CellOf(boxes[i].min.y), CellOf(boxes[i].max.x), CellOf(boxes[i].max.y)};
    if (!IsProper(boxes[i])) {
      ranges_[i] = {1, 1, 0, 0};  // no cells: it meets nothing
      continue;
    }
    int64_t cells = int64_t(r.x1 - r.x0 + 1) * int64_t(r.y1 - r.y0 + 1);
    if (cells > kMaxCellsPerBox) {
      r.x0 = 1;  // marks the box as large: it stays out of the buckets
      r.x1 = 0;
      large_.push_back(i);
    } else {
      entryCount += static_cast<size_t>(cells);
    }
    ranges_[i] = r;
  }
  ChooseLayout(entryCount);
  FillBuckets(boxes, entryCount);
  PairsInBuckets(boxes, pairs);
  PairsWithLarge(boxes, pairs);
}

void ContactGrid::ChooseLayout(size_t entryCount) {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (const Range& r : ranges_) {
    if (r.x0 > r.x1) continue;
    x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0);
    x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
  }
  const int64_t limit = std::max<int64_t>(4096, int64_t(entryCount) * 4);
  int64_t cells = x0 > x1 ? 1 : (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1);
  dense_ = cells <= limit;
  if (dense_) {
    originX_ = x0 > x1 ? 0 : x0;
    originY_ = x0 > x1 ? 0 : y0;
    width_ = x0 > x1 ? 1 : uint32_t(x1 - x0 + 1);
    bucketTotal_ = uint32_t(cells);
  } else {
    uint32_t buckets = 64;
    while (buckets < entryCount * 2) buckets <<= 1;
    mask_ = buckets - 1;
    bucketTotal_ = buckets;
  }
}

void ContactGrid::FillBuckets(const std::vector<Aabb2D>& boxes, size_t entryCount) {
  // Counting sort by bucket, over the occupied buckets only: a playfield with a
  // few objects far out spans thousands of empty cells, which must cost nothing.
  // Where the buckets are few for the entries (a crowded field) every bucket is
  // walked in order instead, which is cheaper than noting which are used.
  if (bucketCount_.size() < bucketTotal_) {
    bucketCount_.assign(bucketTotal_, 0);
    bucketFill_.resize(bucketTotal_);
  }
  const bool everyBucket = bucketTotal_ <= 2 * entryCount;
  occupied_.clear();
  if (everyBucket)
    for (uint32_t b = 0; b < bucketTotal_; ++b) occupied_.push_back(b);
  entryBucket_.resize(entryCount);
  uint32_t n = 0;
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    const Range& r = ranges_[i];
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) {
        uint32_t b = Bucket(x, y);
        entryBucket_[n++] = b;
        if (bucketCount_[b]++ == 0 && !everyBucket) occupied_.push_back(b);
      }
  }
  uint32_t start = 0;
  for (uint32_t b : occupied_) {
    bucketFill_[b] = start;
    start += bucketCount_[b];
  }
  entries_.resize(entryCount);
  n = 0;
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    const Range& r = ranges_[i];
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) {
        uint32_t flags = (x == r.x0 ? kFirstColumn : 0) | (y == r.y0 ? kFirstRow : 0);
        entries_[bucketFill_[entryBucket_[n++]]++] = {boxes[i], i | flags, x, y};
      }
  }
}

void ContactGrid::PairsInBuckets(const std::vector<Aabb2D>&,
                                 std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  // The fill left each bucket's cursor at its end; its count gives the start.
  for (uint32_t b : occupied_) {
    const uint32_t end = bucketFill_[b];
    const uint32_t begin = end - bucketCount_[b];
    bucketCount_[b] = 0;  // ready for the next step
    for (uint32_t p = begin; p < end; ++p) {
      const Entry e = entries_[p];
      for (uint32_t q = p + 1; q < end; ++q) {
        const Entry& f = entries_[q];
        // One branch for the whole test: most candidates fail it, unpredictably.
        // A pair is reported only from the cell holding the lower-left corner of
        // the boxes' intersection (a column and a row where one of them begins),
        // so pairs sharing several cells come out once; in a hashed bucket the
        // cells must also match.
        bool report = (e.box.min.x <= f.box.max.x) & (f.box.min.x <= e.box.max.x) &
                      (e.box.min.y <= f.box.max.y) & (f.box.min.y <= e.box.max.y) &
                      (((e.proxy | f.proxy) & (kFirstColumn | kFirstRow)) == (kFirstColumn | kFirstRow)) &
                      (e.x == f.x) & (e.y == f.y);
        if (!report) continue;
        uint32_t i = e.proxy & kProxyMask, j = f.proxy & kProxyMask;
        pairs.emplace_back(std::min(i, j), std::max(i, j));
      }
    }
  }
}

void ContactGrid::PairsWithLarge(const std::vector<Aabb2D>& boxes,
                                 std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  for (size_t k = 0; k < large_.size(); ++k) {
    uint32_t l = large_[k];
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      if (i == l || !IsProper(boxes[i])) continue;
      bool otherLarge = ranges_[i].x0 > ranges_[i].x1;
      if (otherLarge && i < l) continue;  // that pair was reported from the other side
      if (boxes[l].Overlaps(boxes[i])) pairs.emplace_back(std::min(l, i), std::max(l, i));
    }
  }
}

}  // namespace rt

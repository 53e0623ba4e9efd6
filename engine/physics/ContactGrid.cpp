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

void ContactGrid::SweepPairs(const std::vector<Aabb2D>& boxes, PairList& pairs) {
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

void ContactGrid::GridPairs(const std::vector<Aabb2D>& boxes, PairList& pairs) {
  // Filed boxes span at most two cells each way, so a partner's corner lies at
  // most one cell before the box's own.
  ranges_.resize(boxes.size());
  filed_.clear();
  big_.clear();
  large_.clear();
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    Range r{CellOf(boxes[i].min.x), CellOf(boxes[i].min.y), CellOf(boxes[i].max.x), CellOf(boxes[i].max.y)};
    if (!IsProper(boxes[i])) {
      ranges_[i] = {1, 1, 0, 0};  // no cells: it meets nothing
      continue;
    }
    ranges_[i] = r;
    if (r.x1 - r.x0 <= 1 && r.y1 - r.y0 <= 1)
      filed_.push_back(i);
    else if (int64_t(r.x1 - r.x0 + 1) * int64_t(r.y1 - r.y0 + 1) <= kMaxCellsPerBox)
      big_.push_back(i);
    else
      large_.push_back(i);
  }
  ChooseLayout();
  FileBoxes(boxes);
  foundCount_ = 0;
  PairsOfFiled();
  PairsOfBig(boxes);
  pairs.insert(pairs.end(), found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(foundCount_));
  PairsWithLarge(boxes, pairs);
}

void ContactGrid::ChooseLayout() {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (uint32_t i : filed_) {
    const Range& r = ranges_[i];
    x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0);
    x1 = std::max(x1, r.x0), y1 = std::max(y1, r.y0);
  }
  const int64_t limit = std::max<int64_t>(4096, int64_t(filed_.size()) * 4);
  const int64_t cells = x0 > x1 ? 1 : (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1);
  dense_ = cells <= limit;
  if (dense_) {
    originX_ = x0 > x1 ? 0 : x0;
    originY_ = x0 > x1 ? 0 : y0;
    width_ = x0 > x1 ? 1 : uint32_t(x1 - x0 + 1);
    height_ = x0 > x1 ? 1 : uint32_t(y1 - y0 + 1);
    bucketTotal_ = uint32_t(cells);
  } else {
    uint32_t buckets = 64;
    while (buckets < filed_.size() * 2) buckets <<= 1;
    mask_ = buckets - 1;
    bucketTotal_ = buckets;
  }
}

void ContactGrid::FileBoxes(const std::vector<Aabb2D>& boxes) {
  // A counting sort by bucket; filed in index order, so each cell lists its
  // boxes in index order.
  bucketStart_.assign(bucketTotal_ + 1, 0);
  entryBucket_.resize(filed_.size());
  for (size_t k = 0; k < filed_.size(); ++k) {
    const Range& r = ranges_[filed_[k]];
    entryBucket_[k] = Bucket(r.x0, r.y0);
    ++bucketStart_[entryBucket_[k] + 1];
  }
  for (uint32_t b = 0; b < bucketTotal_; ++b) bucketStart_[b + 1] += bucketStart_[b];
  entries_.resize(filed_.size());
  for (size_t k = 0; k < filed_.size(); ++k) {
    const uint32_t i = filed_[k];
    entries_[bucketStart_[entryBucket_[k]]++] = {boxes[i], i, ranges_[i].x0, ranges_[i].y0};
  }
  // The fill moved each start to the next bucket's: shift them back.
  for (uint32_t b = bucketTotal_; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;
}

void ContactGrid::PairsInCell(const Aabb2D& box, uint32_t proxy, int x, int y, uint32_t from) {
  const uint32_t b = Bucket(x, y);
  // In a hashed bucket the cell must match too.
  CollectPairs<true>(box, proxy, std::max(from, bucketStart_[b]), bucketStart_[b + 1], x, y);
}

void ContactGrid::PairsInRun(const Aabb2D& box, uint32_t proxy, uint32_t begin, uint32_t end) {
  CollectPairs<false>(box, proxy, begin, end, 0, 0);
}

template <bool kSameCell>
void ContactGrid::CollectPairs(const Aabb2D& box, uint32_t proxy, uint32_t begin, uint32_t end, int x,
                               int y) {
  if (begin >= end) return;
  if (found_.size() < foundCount_ + (end - begin)) found_.resize(2 * (foundCount_ + (end - begin)));
  // Every candidate is written and kept by advancing the count: which of them
  // meet is beyond a branch predictor.
  std::pair<uint32_t, uint32_t>* out = found_.data();
  size_t count = foundCount_;
  for (uint32_t q = begin; q < end; ++q) {
    const Entry& f = entries_[q];
    out[count] = {std::min(proxy, f.proxy), std::max(proxy, f.proxy)};
    bool meet = (box.min.x <= f.box.max.x) & (f.box.min.x <= box.max.x) & (box.min.y <= f.box.max.y) &
                (f.box.min.y <= box.max.y);
    if constexpr (kSameCell) meet = meet & (f.x == x) & (f.y == y);
    count += meet;
  }
  foundCount_ = count;
}

void ContactGrid::PairsOfFiled() {
  // Each pair is met from the box whose corner cell comes first (by row, then
  // column; in one cell, by index): the rest of its own cell, the cell after it
  // in its row when it reaches there, and in the row above (when it reaches
  // there) the three cells from the one before its own.
  if (dense_) {
    PairsOfFiledDense();
    return;
  }
  for (uint32_t p = 0; p < entries_.size(); ++p) {
    const Entry e = entries_[p];
    const Range& r = ranges_[e.proxy];
    PairsInCell(e.box, e.proxy, e.x, e.y, p + 1);
    if (r.x1 > r.x0 && InLayout(r.x1, r.y0)) PairsInCell(e.box, e.proxy, r.x1, r.y0, 0);
    if (r.y1 == r.y0) continue;
    for (int x = r.x0 - 1; x <= r.x1; ++x)
      if (InLayout(x, r.y1)) PairsInCell(e.box, e.proxy, x, r.y1, 0);
  }
}

void ContactGrid::PairsOfFiledDense() {
  // The same cells, but a row's cells are neighbours in the table, so the
  // cells a box looks at in one row are one run of entries, all of that row.
  const int lastX = originX_ + static_cast<int>(width_) - 1;
  const int lastY = originY_ + static_cast<int>(height_) - 1;
  for (uint32_t p = 0; p < entries_.size(); ++p) {
    const Entry e = entries_[p];
    const Range& r = ranges_[e.proxy];
    const int ownRowEnd = std::min(r.x1, lastX);
    PairsInRun(e.box, e.proxy, p + 1, bucketStart_[Bucket(ownRowEnd, r.y0) + 1]);
    if (r.y1 == r.y0 || r.y1 > lastY) continue;
    const int from = std::max(r.x0 - 1, originX_), to = std::min(r.x1, lastX);
    PairsInRun(e.box, e.proxy, bucketStart_[Bucket(from, r.y1)], bucketStart_[Bucket(to, r.y1) + 1]);
  }
}

void ContactGrid::PairsOfBig(const std::vector<Aabb2D>& boxes) {
  // A big box looks at every cell a filed partner's corner can lie in: in a
  // table, one run of entries a row.
  const int lastX = originX_ + static_cast<int>(width_) - 1;
  const int lastY = originY_ + static_cast<int>(height_) - 1;
  for (uint32_t i : big_) {
    const Range& r = ranges_[i];
    if (dense_) {
      const int from = std::max(r.x0 - 1, originX_), to = std::min(r.x1, lastX);
      if (from > to) continue;
      for (int y = std::max(r.y0 - 1, originY_); y <= std::min(r.y1, lastY); ++y)
        PairsInRun(boxes[i], i, bucketStart_[Bucket(from, y)], bucketStart_[Bucket(to, y) + 1]);
      continue;
    }
    for (int y = r.y0 - 1; y <= r.y1; ++y)
      for (int x = r.x0 - 1; x <= r.x1; ++x)
        if (InLayout(x, y)) PairsInCell(boxes[i], i, x, y, 0);
  }
  if (big_.size() < 2) return;
  bigBoxes_.clear();
  for (uint32_t i : big_) bigBoxes_.push_back(boxes[i]);
  bigPairs_.clear();
  SweepPairs(bigBoxes_, bigPairs_);
  if (found_.size() < foundCount_ + bigPairs_.size()) found_.resize(foundCount_ + bigPairs_.size());
  for (auto [a, b] : bigPairs_)
    found_[foundCount_++] = {std::min(big_[a], big_[b]), std::max(big_[a], big_[b])};
}

void ContactGrid::PairsWithLarge(const std::vector<Aabb2D>& boxes, PairList& pairs) {
  for (size_t k = 0; k < large_.size(); ++k) {
    uint32_t l = large_[k];
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      if (i == l || !IsProper(boxes[i])) continue;
      const Range& r = ranges_[i];
      bool otherLarge = int64_t(r.x1 - r.x0 + 1) * int64_t(r.y1 - r.y0 + 1) > kMaxCellsPerBox;
      if (otherLarge && i < l) continue;  // that pair was reported from the other side
      if (boxes[l].Overlaps(boxes[i])) pairs.emplace_back(std::min(l, i), std::max(l, i));
    }
  }
}

}  // namespace rt

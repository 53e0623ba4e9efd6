#include "engine/physics/ContactGrid.h"

#include <algorithm>
#include <cmath>

namespace rt {

void ContactGrid::SetCellSize(float cellSize) {
  cellSize_ = cellSize > 1e-3f ? cellSize : 1e-3f;
  inverseCell_ = 1.0f / cellSize_;
}

int ContactGrid::CellOf(float v) const {
  // Far-away or broken coordinates land in the outermost cells instead of overflowing.
  float c = std::floor(v * inverseCell_);
  return static_cast<int>(std::clamp(c, -1e8f, 1e8f));
}

uint32_t ContactGrid::Bucket(int x, int y) const {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  return (h ^ (h >> 15)) & mask_;
}

void ContactGrid::FindPairs(const std::vector<Aabb2D>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  pairs.clear();
  ranges_.resize(boxes.size());
  large_.clear();
  size_t entryCount = 0;
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    Range r{CellOf(boxes[i].min.x), CellOf(boxes[i].min.y), CellOf(boxes[i].max.x), CellOf(boxes[i].max.y)};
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
  FillBuckets(boxes, entryCount);
  PairsInBuckets(boxes, pairs);
  PairsWithLarge(boxes, pairs);
}

void ContactGrid::FillBuckets(const std::vector<Aabb2D>& boxes, size_t entryCount) {
  uint32_t buckets = 64;
  while (buckets < entryCount * 2) buckets <<= 1;
  mask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  // Counting sort by bucket keeps each bucket's entries in box order.
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    const Range& r = ranges_[i];
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) ++bucketStart_[Bucket(x, y) + 1];
  }
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  entries_.resize(entryCount);
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    const Range& r = ranges_[i];
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) entries_[bucketStart_[Bucket(x, y)]++] = {i, x, y};
  }
  // The fill advanced every start to the next bucket's start; shift them back.
  for (uint32_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;
}

void ContactGrid::PairsInBuckets(const std::vector<Aabb2D>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  const uint32_t buckets = mask_ + 1;
  for (uint32_t b = 0; b < buckets; ++b) {
    const uint32_t end = bucketStart_[b + 1];
    for (uint32_t p = bucketStart_[b]; p < end; ++p) {
      const Entry& e = entries_[p];
      for (uint32_t q = p + 1; q < end; ++q) {
        const Entry& f = entries_[q];
        if (e.x != f.x || e.y != f.y) continue;  // another cell hashed into this bucket
        if (!boxes[e.proxy].Overlaps(boxes[f.proxy])) continue;
        // Report a pair only from the cell holding the lower-left corner of the
        // boxes' intersection, so pairs sharing several cells come out once.
        const Range& a = ranges_[e.proxy];
        const Range& c = ranges_[f.proxy];
        if (e.x != std::max(a.x0, c.x0) || e.y != std::max(a.y0, c.y0)) continue;
        pairs.emplace_back(std::min(e.proxy, f.proxy), std::max(e.proxy, f.proxy));
      }
    }
  }
}

void ContactGrid::PairsWithLarge(const std::vector<Aabb2D>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  for (size_t k = 0; k < large_.size(); ++k) {
    uint32_t l = large_[k];
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      if (i == l) continue;
      bool otherLarge = ranges_[i].x0 > ranges_[i].x1;
      if (otherLarge && i < l) continue;  // that pair was reported from the other side
      if (boxes[l].Overlaps(boxes[i])) pairs.emplace_back(std::min(l, i), std::max(l, i));
    }
  }
}

}  // namespace rt

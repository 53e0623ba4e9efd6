#pragma once
// Broadphase: reports each pair of overlapping bounding boxes exactly once.
// A few hundred boxes (a playfield's worth) are swept: sorted along the axis
// they spread over most and paired with the boxes whose start falls inside
// their extent. More than that go into a uniform grid, which buckets boxes by
// the cells they cover, so crowds cost no more than their neighbourhoods. The
// grid's cells are indexed directly while they fit a modest table, and hashed
// when the boxes lie far apart, so it has no bounds. Boxes that would cover very
// many cells are tested against all others instead of filling the grid. A box
// with a NaN or a minimum above its maximum overlaps nothing. Buffers are kept
// between calls, so a steady scene allocates nothing.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Shape2D.h"

namespace rt {

class ContactGrid {
 public:
  explicit ContactGrid(float cellSize = 1.0f) { SetCellSize(cellSize); }
  // World units; about the size of the playfield's typical object.
  void SetCellSize(float cellSize);
  float CellSize() const { return cellSize_; }

  // Appends to `pairs` every (i, j), i < j, whose boxes overlap; `pairs` is cleared first.
  void FindPairs(const std::vector<Aabb2D>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs);

 private:
  struct Range {
    int x0, y0, x1, y1;
  };
  // A box on the sweep axis (lo, hi) and across it (acrossLo, acrossHi).
  struct Span {
    float lo, hi, acrossLo, acrossHi;
    uint32_t proxy;
  };
  // Up to this many boxes the sweep beats filling the grid (contacts_bench).
  static constexpr size_t kMaxSweptBoxes = 256;
  // One box in one cell, its bounds inline so the pair loop stays in cache.
  struct Entry {
    Aabb2D box;
    uint32_t proxy;  // with kFirstColumn / kFirstRow: the cell is the box's first
    int x, y;
  };
  static constexpr uint32_t kFirstColumn = 1u << 31, kFirstRow = 1u << 30, kProxyMask = kFirstRow - 1;
  static constexpr int kMaxCellsPerBox = 64;

  int CellOf(float v) const;
  uint32_t Bucket(int x, int y) const {
    if (dense_) return uint32_t(y - originY_) * width_ + uint32_t(x - originX_);
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    return (h ^ (h >> 15)) & mask_;
  }
  void SweepPairs(const std::vector<Aabb2D>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs);
  void SortSpans();
  void GridPairs(const std::vector<Aabb2D>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs);
  void ChooseLayout(size_t entryCount);
  void FillBuckets(const std::vector<Aabb2D>& boxes, size_t entryCount);
  void PairsInBuckets(const std::vector<Aabb2D>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs);
  void PairsWithLarge(const std::vector<Aabb2D>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs);

  float cellSize_ = 1;
  float inverseCell_ = 1;
  uint32_t mask_ = 0;
  bool dense_ = false;
  int originX_ = 0, originY_ = 0;
  uint32_t width_ = 0, bucketTotal_ = 0;  // buckets of this step's layout
  std::vector<Span> spans_;
  std::vector<Span> sorted_;                           // spans_ by their start
  std::vector<uint32_t> keys_, order_, scratchOrder_;  // SortSpans' buffers
  std::vector<std::pair<uint32_t, uint32_t>> swept_;   // the sweep's candidates, kept or not
  std::vector<Range> ranges_;
  std::vector<uint32_t> large_;
  // Per bucket: its entries this step (zero again once paired) and its fill
  // cursor; only the occupied buckets are visited.
  std::vector<uint32_t> bucketCount_;
  std::vector<uint32_t> bucketFill_;
  std::vector<uint32_t> occupied_;
  std::vector<uint32_t> entryBucket_;  // bucket of each entry, in fill order
  std::vector<Entry> entries_;
};

}  // namespace rt

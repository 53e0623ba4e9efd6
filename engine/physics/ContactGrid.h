#pragma once
// Uniform-grid broadphase: buckets bounding boxes by the grid cells they cover and
// reports each pair of overlapping boxes exactly once. Cells are hashed, so the grid
// has no bounds; boxes that would cover very many cells are tested against all
// others instead of filling the grid. Buffers are kept between calls, so a steady
// scene allocates nothing.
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
  struct Entry {
    uint32_t proxy;
    int x, y;
  };
  static constexpr int kMaxCellsPerBox = 64;

  int CellOf(float v) const;
  uint32_t Bucket(int x, int y) const;
  void FillBuckets(const std::vector<Aabb2D>& boxes, size_t entryCount);
  void PairsInBuckets(const std::vector<Aabb2D>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs);
  void PairsWithLarge(const std::vector<Aabb2D>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs);

  float cellSize_ = 1;
  float inverseCell_ = 1;
  uint32_t mask_ = 0;
  std::vector<Range> ranges_;
  std::vector<uint32_t> large_;
  std::vector<uint32_t> bucketStart_;
  std::vector<Entry> entries_;
};

}  // namespace rt

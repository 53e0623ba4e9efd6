#pragma once
// Broadphase: reports each pair of overlapping bounding boxes exactly once.
// A few hundred boxes (a playfield's worth) are swept: sorted along the axis
// they spread over most and paired with the boxes whose start falls inside
// their extent. More than that go into a uniform grid: each box no wider or
// taller than two cells is filed once, under the cell of its lower-left
// corner, and looks for partners in its own cell and the few cells after it
// that can hold one, so a crowd costs no more than its neighbourhoods and a
// pair is met once. Bigger boxes look the grid over where they lie and are
// swept among themselves; boxes that would cover very many cells are tested
// against all others. The grid's cells are indexed directly while they fit a
// modest table, and hashed when the boxes lie far apart, so it has no bounds.
// A box with a NaN or a minimum above its maximum overlaps nothing. Buffers
// are kept between calls, so a steady scene allocates nothing.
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
  // A filed box and its bounds, inline so the pair loop stays in cache.
  struct Entry {
    Aabb2D box;
    uint32_t proxy;
    int x, y;  // its cell: a hashed bucket may hold other cells too
  };
  // Boxes covering more cells than this are tested against every other box.
  static constexpr int kMaxCellsPerBox = 64;

  int CellOf(float v) const;
  uint32_t Bucket(int x, int y) const {
    if (dense_) return uint32_t(y - originY_) * width_ + uint32_t(x - originX_);
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    return (h ^ (h >> 15)) & mask_;
  }
  bool InLayout(int x, int y) const {
    return !dense_ || (x >= originX_ && y >= originY_ && uint32_t(x - originX_) < width_ &&
                       uint32_t(y - originY_) < height_);
  }
  using PairList = std::vector<std::pair<uint32_t, uint32_t>>;
  void SweepPairs(const std::vector<Aabb2D>& boxes, PairList& pairs);
  void SortSpans();
  void GridPairs(const std::vector<Aabb2D>& boxes, PairList& pairs);
  void ChooseLayout();
  void FileBoxes(const std::vector<Aabb2D>& boxes);
  // Adds to found_ the filed boxes in cell (x, y), from the entry `from` of its
  // bucket on, that meet `box`.
  void PairsInCell(const Aabb2D& box, uint32_t proxy, int x, int y, uint32_t from);
  // Adds to found_ the filed boxes of entries [begin, end) that meet `box`.
  void PairsInRun(const Aabb2D& box, uint32_t proxy, uint32_t begin, uint32_t end);
  // What both do on entries [begin, end); kSameCell also asks for cell (x, y).
  template <bool kSameCell>
  void CollectPairs(const Aabb2D& box, uint32_t proxy, uint32_t begin, uint32_t end, int x, int y);
  void PairsOfFiled();
  void PairsOfFiledDense();
  void PairsOfBig(const std::vector<Aabb2D>& boxes);
  void PairsWithLarge(const std::vector<Aabb2D>& boxes, PairList& pairs);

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
  std::vector<uint32_t> filed_, big_, large_;  // boxes by how they are paired
  std::vector<Aabb2D> bigBoxes_;               // the big ones, swept among themselves
  PairList bigPairs_;
  PairList found_;  // the grid's candidates, kept or not: foundCount_ are kept
  size_t foundCount_ = 0;
  uint32_t height_ = 0;
  // Per bucket its first entry, the entries by bucket (a counting sort), and
  // the bucket of each filed box in filing order.
  std::vector<uint32_t> bucketStart_;
  std::vector<uint32_t> entryBucket_;
  std::vector<Entry> entries_;
};

}  // namespace rt

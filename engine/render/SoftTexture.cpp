/*
 * Trims the fully transparent margins off both ends of each row, leaving one half-open span per
 * row.
 */
#include "engine/render/SoftTexture.h"

#include <cstddef>
#include <limits>

namespace rt {

void SoftTexture::FindRows() {
  rows.clear();
  // Row stores 16-bit columns, so a wider texture gets no rows.
  if (!alpha || opaque || !pixels || width > std::numeric_limits<uint16_t>::max()) return;
  rows.resize(height);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
    int begin = 0, end = width;
    while (begin < end && (row[begin] >> 24) == 0) ++begin;
    while (end > begin && (row[end - 1] >> 24) == 0) --end;
    rows[y] = {static_cast<uint16_t>(begin), static_cast<uint16_t>(end)};
  }
}

}  // namespace rt

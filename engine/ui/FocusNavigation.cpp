#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace FocusNavigation {

namespace {

// How far apart two intervals are (0 when they overlap).
float Gap(float aMin, float aMax, float bMin, float bMax) {
  if (bMin > aMax) return bMin - aMax;
  if (aMin > bMax) return aMin - bMax;
  return 0;
}

// Distances from `from` to `to` along the move and across it, or false when `to`
// does not lie that way at all.
bool Measure(const Rect& from, const Rect& to, FocusMove move, float& along, float& across, float& offset) {
  const Vec2 a = from.center(), b = to.center();
  const bool horizontal = move == FocusMove::Left || move == FocusMove::Right;
  const float sign = (move == FocusMove::Left || move == FocusMove::Up) ? -1.0f : 1.0f;
  along = sign * (horizontal ? b.x - a.x : b.y - a.y);
  // Both of its edges must lie further that way than the focused button's: a
  // wide button spanning over a row is above or below it, never beside it. And
  // its centre clearly beyond, not level with the focused one's.
  const float fromNear = horizontal ? from.x : from.y,
              fromFar = fromNear + (horizontal ? from.width : from.height);
  const float toNear = horizontal ? to.x : to.y, toFar = toNear + (horizontal ? to.width : to.height);
  const bool beyond =
      sign > 0 ? (toNear > fromNear && toFar > fromFar) : (toNear < fromNear && toFar < fromFar);
  if (!beyond || along < 1) return false;
  across = horizontal ? Gap(from.y, from.y + from.height, to.y, to.y + to.height)
                      : Gap(from.x, from.x + from.width, to.x, to.x + to.width);
  offset = std::fabs(horizontal ? b.y - a.y : b.x - a.x);
  return true;
}

int Nearest(std::span<const Rect> rects, int from, FocusMove move) {
  // Going sideways costs twice as much as going ahead: a button in line wins
  // over a slightly nearer one off to the side.
  constexpr float kAcrossWeight = 2;
  int best = from;
  float bestScore = std::numeric_limits<float>::max(), bestOffset = bestScore;
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    float along = 0, across = 0, offset = 0;
    if (i == from || !Measure(rects[from], rects[i], move, along, across, offset)) continue;
    const float score = along + kAcrossWeight * across;
    if (score < bestScore || (score == bestScore && offset < bestOffset)) {
      best = i;
      bestScore = score;
      bestOffset = offset;
    }
  }
  return best;
}

}  // namespace

std::vector<int> ReadingOrder(std::span<const Rect> rects) {
  std::vector<int> order(rects.size());
  for (int i = 0; i < static_cast<int>(order.size()); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return rects[a].center().y < rects[b].center().y; });
  // Rows: each starts at the topmost button not yet placed and takes those near its height.
  for (size_t start = 0; start < order.size();) {
    size_t end = start + 1;
    const Rect& first = rects[order[start]];
    while (end < order.size()) {
      const Rect& next = rects[order[end]];
      const float tolerance = std::min(first.height, next.height) / 2;
      if (next.center().y - first.center().y >= tolerance) break;
      ++end;
    }
    std::stable_sort(order.begin() + static_cast<long>(start), order.begin() + static_cast<long>(end),
                     [&](int a, int b) { return rects[a].center().x < rects[b].center().x; });
    start = end;
  }
  return order;
}

int Step(std::span<const Rect> rects, int from, FocusMove move) {
  if (rects.empty()) return -1;
  const int count = static_cast<int>(rects.size());
  if (from < 0 || from >= count) return ReadingOrder(rects).front();
  if (move != FocusMove::Next && move != FocusMove::Previous) return Nearest(rects, from, move);
  const std::vector<int> order = ReadingOrder(rects);
  const int at = static_cast<int>(std::find(order.begin(), order.end(), from) - order.begin());
  const int step = move == FocusMove::Next ? 1 : count - 1;
  return order[(at + step) % count];
}

}  // namespace FocusNavigation

}  // namespace rt

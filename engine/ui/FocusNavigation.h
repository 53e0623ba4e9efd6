#pragma once
// FocusNavigation: where the keys move focus among buttons, from their screen
// rectangles alone (logical pixels, y down). An arrow goes to the nearest button
// that lies that way (both its edges beyond the focused button's), preferring one
// in line with the focused button over one off to the side, and stays put at the edge; Tab and Shift+Tab walk
// the buttons in reading order (rows top to bottom, each left to right) and wrap around.
#include <span>
#include <vector>

#include "engine/render/Rect.h"

namespace rt {

enum class FocusMove { Left, Right, Up, Down, Next, Previous };

namespace FocusNavigation {

// The index to focus after `move` from `from`; `from` itself when nothing lies
// that way. With no focus yet (`from` < 0), the first button in reading order.
// -1 only when `rects` is empty.
int Step(std::span<const Rect> rects, int from, FocusMove move);

// Indices of `rects` in reading order. Buttons whose centres are less than half
// the shorter one's height apart in y share a row.
std::vector<int> ReadingOrder(std::span<const Rect> rects);

}  // namespace FocusNavigation

}  // namespace rt

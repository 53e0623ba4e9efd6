#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/FocusNavigation.h"

namespace {

using rt::FocusMove;
using rt::Rect;
namespace nav = rt::FocusNavigation;

// Six 100 x 100 buttons in two rows of three, 100 apart:
//   0 1 2
//   3 4 5
const std::vector<Rect> kGrid = {{0, 0, 100, 100},   {200, 0, 100, 100},   {400, 0, 100, 100},
                                 {0, 200, 100, 100}, {200, 200, 100, 100}, {400, 200, 100, 100}};

TEST(FocusNavigation, ArrowsGoToTheNeighbourThatWayAndStopAtTheEdge) {
  struct Case {
    int from;
    FocusMove move;
    int to;
  };
  const Case cases[] = {
      {0, FocusMove::Right, 1}, {1, FocusMove::Right, 2}, {2, FocusMove::Right, 2},  // the edge keeps focus
      {4, FocusMove::Left, 3},  {3, FocusMove::Left, 3},  {0, FocusMove::Down, 3},
      {5, FocusMove::Up, 2},    {2, FocusMove::Up, 2},    {4, FocusMove::Down, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nav::Step(kGrid, c.from, c.move), c.to) << "from " << c.from << " move " << int(c.move);
}

TEST(FocusNavigation, ButtonsInLineWinOverNearerOnesFarOffToTheSide) {
  const Rect from{0, 0, 100, 100};
  struct Case {
    const char* what;
    Rect inLine, aside;
    bool inLineWins;
  };
  const Case cases[] = {
      // Going sideways counts double: 600 ahead beats 250 ahead and 200 below.
      {"far off to the side", {600, 0, 100, 100}, {250, 300, 100, 100}, true},
      {"a little lower", {600, 0, 100, 100}, {250, 120, 100, 100}, false},
      // Overlapping rows count as in line whatever their centres.
      {"overlapping the row", {600, 0, 100, 100}, {250, 60, 100, 100}, false},
  };
  for (const Case& c : cases) {
    const std::vector<Rect> rects = {from, c.inLine, c.aside};
    EXPECT_EQ(nav::Step(rects, 0, FocusMove::Right), c.inLineWins ? 1 : 2) << c.what;
  }
  // From a wide button, every button above overlaps it: the nearest one wins.
  const std::vector<Rect> wide = {{0, 500, 1000, 100}, {800, 0, 100, 100}, {0, 300, 100, 100}};
  EXPECT_EQ(nav::Step(wide, 0, FocusMove::Up), 2);
  // A row of small buttons under a wide one: the wide one is above them, not beside.
  const std::vector<Rect> row = {{0, 200, 100, 100}, {300, 200, 100, 100}, {50, 0, 600, 150}};
  EXPECT_EQ(nav::Step(row, 0, FocusMove::Right), 1);
  EXPECT_EQ(nav::Step(row, 1, FocusMove::Left), 0);
  EXPECT_EQ(nav::Step(row, 1, FocusMove::Up), 2);
}

TEST(FocusNavigation, NothingBesideOrBehindCountsAsThatWay) {
  // Same centre column, one only half a pixel lower: not "below".
  const std::vector<Rect> rects = {{0, 0, 100, 100}, {0, 0.5f, 100, 100}, {-300, 0, 100, 100}};
  EXPECT_EQ(nav::Step(rects, 0, FocusMove::Down), 0);
  EXPECT_EQ(nav::Step(rects, 0, FocusMove::Right), 0);
  EXPECT_EQ(nav::Step(rects, 0, FocusMove::Left), 2);
}

TEST(FocusNavigation, TabWalksReadingOrderAndWraps) {
  // Out of order in the list; the second row's buttons sit a little apart in height.
  const std::vector<Rect> rects = {
      {400, 210, 100, 100}, {0, 0, 300, 100}, {0, 200, 100, 100}, {200, 190, 100, 100}, {0, 400, 100, 60}};
  EXPECT_EQ(nav::ReadingOrder(rects), (std::vector<int>{1, 2, 3, 0, 4}));
  struct Case {
    int from;
    FocusMove move;
    int to;
  };
  const Case cases[] = {{1, FocusMove::Next, 2},     {0, FocusMove::Next, 4},     {4, FocusMove::Next, 1},
                        {1, FocusMove::Previous, 4}, {3, FocusMove::Previous, 2}, {-1, FocusMove::Next, 1},
                        {-1, FocusMove::Down, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(nav::Step(rects, c.from, c.move), c.to) << "from " << c.from << " move " << int(c.move);
  EXPECT_EQ(nav::Step({}, -1, FocusMove::Next), -1) << "no buttons, no focus";
  const std::vector<Rect> one = {{0, 0, 10, 10}};
  EXPECT_EQ(nav::Step(one, 0, FocusMove::Next), 0) << "a lone button keeps focus";
}

}  // namespace

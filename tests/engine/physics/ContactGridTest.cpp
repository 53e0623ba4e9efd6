#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "engine/physics/ContactGrid.h"
#include "engine/physics/Shape2D.h"

namespace rt {
namespace {

using PairList = std::vector<std::pair<uint32_t, uint32_t>>;

// A box turned inside out (or NaN) meets nothing.
bool IsProper(const Aabb2D& b) { return b.min.x <= b.max.x && b.min.y <= b.max.y; }

// Emits each pair once with the lower index first, so the grid must use the same order inside a
// pair; sorting the list does not swap the two halves.
PairList BruteForce(const std::vector<Aabb2D>& boxes) {
  PairList out;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    for (uint32_t j = i + 1; j < boxes.size(); ++j)
      if (IsProper(boxes[i]) && IsProper(boxes[j]) && boxes[i].Overlaps(boxes[j])) out.emplace_back(i, j);
  return out;
}

// Random scenes: mostly small boxes in a playfield, some straddling cell borders
// exactly, a few huge ones (boundaries, backgrounds) and a few far away.
std::vector<Aabb2D> RandomScene(std::mt19937& rng, int n) {
  std::uniform_real_distribution<float> x(-84, -71), y(-2, 24), size(0.05f, 1.5f), unit(0, 1);
  std::vector<Aabb2D> boxes;
  for (int i = 0; i < n; ++i) {
    // Braced initialisers are evaluated left to right, which fixes the order of the draws.
    // Parentheses would leave it to the compiler.
    Vec2 c{x(rng), y(rng)};
    Vec2 h{size(rng) * 0.5f, size(rng) * 0.5f};
    // About 3% of boxes become bars, 2% are thrown far off, 5% are snapped and the rest stay
    // small. A snapped centre of -77.3 becomes -77, with sides at exactly -77.5 and -76.5.
    float kind = unit(rng);
    if (kind < 0.03f)
      h = {30, 0.5f};  // a boundary bar
    else if (kind < 0.05f)
      c = {c.x * 1000, c.y * -1000};  // far off
    else if (kind < 0.10f)
      c = {std::round(c.x), std::round(c.y)}, h = {0.5f, 0.5f};  // on cell borders
    boxes.push_back({c - h, c + h});
  }
  return boxes;
}

TEST(ContactGridTest, FindsExactlyTheBruteForcePairsOnRandomScenes) {
  std::mt19937 rng(7);
  // Grid and list are reused across scenes of changing size and cell size, so anything left over
  // from an earlier scene shows up as a wrong pair.
  ContactGrid grid;
  PairList pairs;
  for (int scene = 0; scene < 60; ++scene) {
    // The modulo binds before the addition, so n runs from 1 to 698.
    int n = 1 + scene * 17 % 700;
    grid.SetCellSize(scene % 3 == 0 ? 0.5f : 1.0f + scene % 4);
    auto boxes = RandomScene(rng, n);
    grid.FindPairs(boxes, pairs);
    std::sort(pairs.begin(), pairs.end());
    // A duplicate would also fail the comparison below; this check names the cause.
    EXPECT_TRUE(std::adjacent_find(pairs.begin(), pairs.end()) == pairs.end())
        << "duplicate pair, scene " << scene;
    ASSERT_EQ(pairs, BruteForce(boxes)) << "scene " << scene << " with " << n << " boxes";
  }
}

// A crowd: formations copied many times over a few spots, so that cells hold
// dozens of boxes, with bigger ones among them and boxes exactly on the cells'
// borders, as many times the game's crowd puts them.
TEST(ContactGridTest, FindsExactlyTheBruteForcePairsInCrowds) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> spot(-6, 6), jitter(-1.5f, 1.5f), unit(0, 1);
  ContactGrid grid;
  PairList pairs;
  for (int n : {300, 1200, 3000}) {
    std::vector<Aabb2D> boxes;
    const Vec2 spots[3] = {{spot(rng), spot(rng)}, {spot(rng), spot(rng)}, {spot(rng), spot(rng)}};
    for (int i = 0; i < n; ++i) {
      Vec2 c = spots[i % 3] + Vec2{jitter(rng), jitter(rng)} * 2;
      const float kind = unit(rng);
      Vec2 h = kind < 0.6f ? Vec2{0.5f, 0.5f} : kind < 0.9f ? Vec2{0.1f, 0.1f} : Vec2{1.3f, 1.15f};
      if (i % 7 == 0) c = {std::round(c.x) + h.x, std::round(c.y)};  // a side on a border
      boxes.push_back({c - h, c + h});
    }
    grid.FindPairs(boxes, pairs);
    std::sort(pairs.begin(), pairs.end());
    EXPECT_TRUE(std::adjacent_find(pairs.begin(), pairs.end()) == pairs.end()) << "duplicate, " << n;
    ASSERT_EQ(pairs, BruteForce(boxes)) << n << " boxes";
  }
}

TEST(ContactGridTest, BrokenAndHugeBoxesDoNotBreakTheGrid) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The expected pairs are (0, 2), (0, 3) and (2, 3). Box 4 is proper but far from the others, and
  // boxes 1, 5, 6 and 7 are NaN or inside out and may not pair at all, even where their
  // coordinates seem to cross a neighbour.
  std::vector<Aabb2D> boxes = {
      {{0, 0}, {1, 1}},       {{nan, nan}, {nan, nan}},         {{-inf, -1}, {inf, 1}},
      {{0.5f, 0.5f}, {2, 2}}, {{1e30f, 1e30f}, {1e30f, 1e30f}}, {{0, nan}, {1, 1}},
      {{2, 0}, {0, 1}},      // inside out across
      {{-50, 2}, {50, 0}}};  // inside out upwards, and wide
  ContactGrid grid;
  PairList pairs;
  // A few boxes are swept, a crowd goes into the grid: both must agree.
  for (int crowd : {0, 400}) {
    std::vector<Aabb2D> scene = boxes;
    // The crowd only raises the count: its boxes are 1 wide, 3 apart and far above the others, so
    // they add no pairs.
    for (int i = 0; i < crowd; ++i) scene.push_back({{float(i) * 3, 100}, {float(i) * 3 + 1, 101}});
    grid.FindPairs(scene, pairs);
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, BruteForce(scene)) << "with " << scene.size() << " boxes";
  }
}

TEST(ContactGridTest, EmptyAndSingleScenesHaveNoPairs) {
  ContactGrid grid;
  // Starts with a stale pair to show that FindPairs replaces the list instead of appending, even
  // for an empty scene.
  PairList pairs{{1, 2}};
  grid.FindPairs({}, pairs);
  EXPECT_TRUE(pairs.empty());
  grid.FindPairs({Aabb2D{{0, 0}, {1, 1}}}, pairs);
  EXPECT_TRUE(pairs.empty());
}

TEST(ShapeTest, OverlapTableForCirclesAndTurnedBoxes) {
  auto box = [](Vec2 c, Vec2 half, float degrees) {
    float r = degrees * kDeg2Rad;
    // Each axis runs from the centre to the middle of a side: a unit direction turned by the
    // angle, times the half size.
    Vec2 axes[2] = {Vec2{std::cos(r), std::sin(r)} * half.x, Vec2{-std::sin(r), std::cos(r)} * half.y};
    return Shape2D::Box(c, axes, 2);
  };
  struct Case {
    const char* what;
    Shape2D a, b;
    bool overlap;
  };
  // The near misses are tight. The box corner is 0.707 from the circle at 1.5 and 0.566 from the
  // one at 1.4, against a radius of 0.6. The diamond's centre is 1.273 away along the diagonal,
  // where the two boxes reach only 0.707 + 0.5 = 1.207.
  const Case cases[] = {
      {"circles apart", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.01f, 0}, 1), false},
      {"circles touching", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2, 0}, 1), true},
      {"circle in box corner gap", box({0, 0}, {1, 1}, 0), Shape2D::Circle({1.5f, 1.5f}, 0.6f), false},
      {"circle on box corner", box({0, 0}, {1, 1}, 0), Shape2D::Circle({1.4f, 1.4f}, 0.6f), true},
      {"circle inside box", box({0, 0}, {3, 3}, 30), Shape2D::Circle({0.5f, 0.5f}, 0.1f), true},
      {"boxes diamond gap", box({0, 0}, {0.5f, 0.5f}, 0), box({0.9f, 0.9f}, {0.5f, 0.5f}, 45), false},
      {"boxes square overlap", box({0, 0}, {0.5f, 0.5f}, 0), box({0.9f, 0.9f}, {0.5f, 0.5f}, 0), true},
      {"turned bars crossing", box({0, 0}, {3, 0.1f}, 60), box({0, 0}, {3, 0.1f}, -60), true},
      {"parallel turned bars", box({0, 0}, {3, 0.1f}, 30), box({-0.2f, 0.4f}, {3, 0.1f}, 30), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

TEST(ShapeTest, BoxTiltedOutOfThePlaneCastsItsShadow) {
  // A unit cube turned 90 degrees about y shows its depth in x; with no depth it is a line.
  Vec2 withDepth[3] = {{0, 0}, {0, 0.5f}, {0.5f, 0}};
  Shape2D s = Shape2D::Box({0, 0}, withDepth, 3);
  EXPECT_TRUE(s.Contains({0.4f, 0.4f}));
  Vec2 flat[2] = {{0, 0}, {0, 0.5f}};
  // A box without width still counts as a shape: it does not contain a point beside it, but the
  // circle 0.05 away with radius 0.1 touches it.
  Shape2D line = Shape2D::Box({0, 0}, flat, 2);
  EXPECT_FALSE(line.Contains({0.1f, 0}));
  EXPECT_TRUE(Overlap(line, Shape2D::Circle({0.05f, 0.2f}, 0.1f)));
  // Three axes at odd angles make a convex hexagon holding every point of the box.
  Vec2 skew[3] = {{1, 0.2f}, {0.3f, 1}, {-0.5f, 0.5f}};
  Shape2D hex = Shape2D::Box({5, 5}, skew, 3);
  // Three axes in different directions give two sides each, hence six corners. The loop below
  // indexes by 6, so a different count has to stop the test here.
  ASSERT_EQ(hex.count, 6);
  for (int i = 0; i < 6; ++i) {
    Vec2 a = hex.vertices[i], b = hex.vertices[(i + 1) % 6], c = hex.vertices[(i + 2) % 6];
    // A positive cross product at each corner means a strict counter-clockwise turn; zero would
    // mean a corner lying on a straight side.
    EXPECT_GT(Cross(b - a, c - b), 0) << "corner " << i << " turns clockwise";
  }
  std::mt19937 rng(3);
  // Staying just under 1 keeps the points off the outline, where rounding could decide the result.
  std::uniform_real_distribution<float> t(-0.999f, 0.999f);
  for (int i = 0; i < 200; ++i) {
    Vec2 p = Vec2{5, 5} + skew[0] * t(rng) + skew[1] * t(rng) + skew[2] * t(rng);
    ASSERT_TRUE(hex.Contains(p)) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace rt

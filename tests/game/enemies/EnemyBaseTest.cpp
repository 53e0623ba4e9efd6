// The enemy's life counter: true exactly once, on the hit that reaches the
// threshold, and never again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Fields.h"
#include "game/enemies/EnemyBase.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {
namespace {

// Feeds a row of hits to an enemy's life counter and checks the answer to each one, then the
// counter's final value. Every case makes its own enemy and writes the threshold before the first
// hit, so no count carries over.
class EnemyBaseTest : public GameCoreFixture {};

// hits and answers run in parallel and must have the same length.
struct HitCase {
  const char* name;
  int threshold;
  std::vector<int> hits;
  std::vector<bool> answers;
  int counterAfter;
};

// With threshold 3 and damage 2 the counter goes 2 (false), 4 (true), then stays at 4, since hits
// after the kill are not added.
TEST_F(EnemyBaseTest, AnswersTrueOnceOnTheHitThatReachesTheThreshold) {
  const HitCase cases[] = {
      {"one hit kills", 1, {1, 1}, {true, false}, 1},
      {"third of three", 3, {1, 1, 1, 1}, {false, false, true, false}, 3},
      {"damage 2 against 3: the second kills", 3, {2, 2, 2}, {false, true, false}, 4},
      {"one hit above the rest still kills once", 5, {1, 9, 9}, {false, true, false}, 10},
      {"two bullets in one step: one kill", 2, {2, 2}, {true, false}, 2},
      {"a threshold of 0 never answers true", 0, {1, 1}, {false, false}, 0},
  };
  StartApp();
  for (const HitCase& c : cases) {
    EnemyBase* enemy = Make<EnemyBase>(c.name);
    ASSERT_EQ(rt::WriteField(*enemy, "numberOfBulletToKill", c.threshold), "");
    for (size_t i = 0; i < c.hits.size(); ++i)
      EXPECT_EQ(enemy->IsEnemyDestroy(c.hits[i]), c.answers[i]) << c.name << ", hit " << i + 1;
    EXPECT_EQ(*rt::ReadField(*enemy, "enemyCounter"), c.counterAfter) << c.name;
  }
}

}  // namespace
}  // namespace skybolt::test

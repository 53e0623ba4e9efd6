// The art a scene's templates draw once created is found in their data, each
// template once, nearest first, at the size the template gives it.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/TemplateArt.h"
#include "tests/engine/data/DataTestSupport.h"

namespace {

using datatest::Pilot;

class TemplateArtTest : public datatest::ScratchDataTest {
 protected:
  void WriteSquare(const std::string& name, int side) {
    Write("sprites/" + name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                                          std::to_string(side) + "\" height=\"" + std::to_string(side) +
                                          "\"><rect width=\"" + std::to_string(side) + "\" height=\"" +
                                          std::to_string(side) + "\" fill=\"#f00\"/></svg>");
  }
  // A wing (scaled twice, a mirrored escort at half that) that drops a shot,
  // and a shot that drops the wing again: a loop is walked once.
  void SetUp() override {
    ScratchDataTest::SetUp();
    WriteSquare("wing", 100);
    WriteSquare("escort", 50);
    WriteSquare("shot", 10);
    Write("templates/wing.json", R"({"name": "wing", "scale": [2, 2, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "wing"},
        {"type": "Pilot", "drop": "@shot"}],
      "children": [{"name": "escort", "scale": [0.5, 0.5, 1],
        "components": [{"type": "SpriteRenderer", "sprite": "escort", "flipX": true}]}]})");
    Write("templates/shot.json", R"({"name": "shot", "components": [
        {"type": "SpriteRenderer", "sprite": "shot"}, {"type": "Pilot", "drop": "@wing"}]})");
    app_.reset();
    app_ = std::make_unique<rt::App>(datatest::Options(Assets()));
    Write(
        "scenes/s.json",
        R"({"scene": "s", "buildIndex": 0, "objects": [{"name": "spawner", "components": [{"type": "Pilot", "drop": "@wing"}]}]})");
    LoadOrFail(Scratch() / "scenes/s.json");
  }
};

TEST_F(TemplateArtTest, FindsEachSpriteOnceAtItsTemplatesSizeNearestFirst) {
  const std::vector<rt::TemplateSprite> art = rt::FindTemplateArt(World(), 100);
  ASSERT_EQ(art.size(), 3u);
  struct Expected {
    const char* name;
    float side;
    bool flipX;
  };
  const Expected expected[] = {{"wing", 2.0f, false}, {"escort", 0.5f, true}, {"shot", 0.1f, false}};
  for (size_t i = 0; i < art.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(art[i].asset->name, expected[i].name);
    EXPECT_FLOAT_EQ(art[i].worldSize.x, expected[i].side);
    EXPECT_FLOAT_EQ(art[i].worldSize.y, expected[i].side);
    EXPECT_EQ(art[i].flipX, expected[i].flipX);
  }
  EXPECT_EQ(rt::FindTemplateArt(World(), 1).size(), 1u) << "the limit holds";
}

}  // namespace

// Reading the game's templates ahead, one a frame.
#include "engine/app/TemplateWarmup.h"
#include "engine/data/TemplateLibrary.h"
#include "tests/engine/data/DataTestSupport.h"
#include "tests/support/WarningCapture.h"

using namespace datatest;

namespace {

// Writes small template files into a scratch folder, lists them with FindTemplates, then drives a
// TemplateWarmup by hand, phase by phase, and asks TemplateLibrary what has been loaded. The names
// FindTemplates returns are the ones the warmup takes and the ones Loaded and Load are asked
// about. One ship text serves for the good files, as only the loading matters.
constexpr const char* kShip = R"({ "name": "ship", "components": [ { "type": "Wingman", "slot": 1 } ] })";

TEST_F(ScratchDataTest, EveryTemplateUnderTheFolderIsFoundInNameOrder) {
  Write("templates/b/deep/gun.json", kShip);
  Write("templates/a.json", kShip);
  Write("templates/b/notes.txt", "not a template");
  EXPECT_EQ(rt::TemplateWarmup::FindTemplates(Scratch() / "templates"),
            (std::vector<std::string>{"@a", "@b/deep/gun"}));
  EXPECT_TRUE(rt::TemplateWarmup::FindTemplates(Scratch() / "missing").empty());
}

TEST_F(ScratchDataTest, OneTemplateIsReadAFrameAndABrokenOneIsLeftForItsFirstUse) {
  Write("templates/a.json", kShip);
  // Cut off after the colon, so it cannot be parsed. It sorts between a and c, which shows that a
  // failure does not hold up what follows.
  Write("templates/b.json", "{ \"name\": ");
  Write("templates/c.json", kShip);
  rt::TemplateWarmup warmup(rt::TemplateWarmup::FindTemplates(Scratch() / "templates"));
  rt::test::WarningCapture warnings;
  warmup.Run(rt::Phase::Render);
  EXPECT_FALSE(rt::TemplateLibrary::Loaded("@a")) << "at the end of a frame only";
  warmup.Run(rt::Phase::FrameEnd);
  EXPECT_TRUE(rt::TemplateLibrary::Loaded("@a"));
  EXPECT_FALSE(rt::TemplateLibrary::Loaded("@c"));
  // One frame goes to the broken b, the next to c.
  warmup.Run(rt::Phase::FrameEnd);
  warmup.Run(rt::Phase::FrameEnd);
  EXPECT_TRUE(warmup.Done());
  EXPECT_TRUE(rt::TemplateLibrary::Loaded("@c"));
  EXPECT_FALSE(rt::TemplateLibrary::Loaded("@b"));
  EXPECT_EQ(warnings.Count(), 0) << "nothing said ahead of the template's use";
  std::string error;
  EXPECT_FALSE(rt::TemplateLibrary::Load("@b", error));
  EXPECT_NE(error.find("b.json"), std::string::npos) << error;
}

}  // namespace

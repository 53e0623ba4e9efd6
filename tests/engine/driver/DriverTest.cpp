// Scripts run through the driver against a live App: frames, output lines,
// commands and the exit statuses.
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/driver/DriverTestSupport.h"
#include "tests/support/WarningCapture.h"

namespace drivertest {
namespace {

using nlohmann::json;

// Runs short scripts in a small world and checks the exit status, the output lines, the text in
// err_ and the frame count left behind. Status 0 means the script reached its end or quit, 1 that
// an expect or until failed, and 2 that a command could not run, scene data did not load, an
// exception was thrown or a line was malformed. Build(fps) starts again from frame 0 at that rate,
// while Printed(i) keeps counting prints across the Run and Build calls of one test.
class DriverTest : public DriverFixture {};

TEST_F(DriverTest, WaitAndFramesStepWholeFrames) {
  // At 60 frames a second, wait 1 is 60 frames and frames 3 makes 63. wait 0 adds none, and wait
  // 0.01, which is 0.6 of a frame, adds one: 64.
  EXPECT_EQ(Run("wait 1\nprint frame\nframes 3\nprint frame\nwait 0\nwait 0.01\nprint frame\n"), 0);
  EXPECT_EQ(Printed(0), json(60));
  EXPECT_EQ(Printed(1), json(63));
  EXPECT_EQ(Printed(2), json(64));  // a part of a frame is a whole frame
  auto lines = OutputLines();
  EXPECT_EQ(lines.back(), (json{{"end", true}, {"frames", 64}, {"time", 1.0666667}}));

  // At half the rate it takes wait 2 to reach 60 frames, so a wait is measured in seconds.
  Build(30);
  EXPECT_EQ(Run("wait 2\nprint frame\nprint time\n"), 0);
  EXPECT_EQ(Printed(3), json(60));
}

TEST_F(DriverTest, WaitIsUnscaledTime) {
  EXPECT_EQ(Run("set Probe.speed 2\nwait 1\nprint time\nprint frame"), 0);
  // Scaled time now stands still, so a wait measured in it would never end. The second wait still
  // steps its 60 frames, 120 in all, and prints the same time as the first.
  rt::Time::timeScale = 0;
  EXPECT_EQ(Run("wait 1\nprint time\nprint frame"), 0);
  EXPECT_EQ(Printed(2), Printed(0));
  EXPECT_EQ(Printed(3), json(120));
}

TEST_F(DriverTest, LogLinesAppearAsTheyHappen) {
  EXPECT_EQ(Run("frames 2\ncall player Probe.Hit\nprint get Probe.hits\n"), 0);
  auto lines = OutputLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], (json{{"log", "probe hit 1"}, {"frame", 2}, {"time", 0.033333335}}));
  EXPECT_EQ(lines[1], (json{{"print", "get Probe.hits"}, {"value", 1}}));
}

TEST_F(DriverTest, UntilStopsWhenTheConditionHolds) {
  EXPECT_EQ(Run("until frame >= 10\nprint frame\nuntil frame == 10\nprint frame\n"), 0);
  EXPECT_EQ(Printed(0), json(10));
  EXPECT_EQ(Printed(1), json(10));  // already true: no frame
}

TEST_F(DriverTest, FailedChecksNameTheLine) {
  EXPECT_EQ(Run("frames 1\n\nexpect frame == 2\nprint frame\n"), 1);
  EXPECT_EQ(err_.str(), "test.script:3: expect failed: frame == 2; frame is 1\n");
  EXPECT_TRUE(OutputLines().empty());  // nothing after the failure, no end line

  Build(60);
  EXPECT_EQ(Run("until exists ghost == true 0.5\n"), 1);
  EXPECT_NE(err_.str().find("test.script:1: until failed: exists ghost == true did not hold within 0.5 s"),
            std::string::npos)
      << err_.str();
  // The limit of 0.5 s is 30 frames at 60 a second, all of them stepped before until gives up.
  EXPECT_EQ(rt::Time::frameCount, 30);
}

TEST_F(DriverTest, CallRunsOperationsWithTheirArguments) {
  EXPECT_EQ(Run("call player Probe.Hit\ncall player Probe.Add 10\ncall player Probe.Rename \"a b\"\n"
                "call hidden Probe.Add -2\n"),
            0);
  // Hit adds 1 and Add adds 10. The hidden probe starts at 7, so Add -2 leaves it at 5.
  EXPECT_EQ(PlayerProbe().hits, 11);
  EXPECT_EQ(PlayerProbe().label, "a b");
  EXPECT_EQ(hidden_->GetComponent<Probe>()->hits, 5);  // inactive objects can be called too

  // One operation, two forms: a number picks the by-index one, anything else the by-name one.
  EXPECT_EQ(
      Run("call player Probe.Pick 3\ncall player Probe.Pick main_menu\ncall player Probe.Pick \"7x\"\n"), 0);
  // Only Pick 3 went to the number form, so hits stays 3 through the two calls after it. "7x"
  // starts with a digit but is not a number as a whole, so it becomes the label.
  EXPECT_EQ(PlayerProbe().hits, 3);
  EXPECT_EQ(PlayerProbe().label, "7x");
  EXPECT_EQ(Run("print get player Probe.id\n"), 0);
  EXPECT_EQ(Printed(0), json("probe-1"));
}

TEST_F(DriverTest, CommandsThatCannotRunFailWithStatus2) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"call ghost Probe.Hit", "test.script:2: no object named ghost"},
      {"call enemy_1 Probe.Hit", "enemy_1 has no Probe behaviour"},
      {"call player Nothing.Hit", "unknown class Nothing"},
      {"call player Probe.Fly", "Probe has no operation Fly"},
      {"call player Probe.Add", "Probe.Add: Add takes an integer argument"},
      {"call player Probe.Add many", "Add takes an integer argument"},
      {"call player Probe.Hit 3", "Hit takes no argument"},
      {"call player Probe.Rename", "Rename takes a text argument"},
      {"call player Probe.Pick", "Pick takes an integer or a text argument"},
      {"set player Probe.id \"x\"", "Probe.id: the field is read-only"},
      {"set ghost Probe.hits 1", "no object named ghost"},
      {"set player Probe.hits \"x\"", "Probe.hits: expected a number"},
      {"set player Probe.wings 2", "Probe has no field 'wings'"},
      {"set enemy_1 Probe.hits 1", "enemy_1 has no Probe component"},
      {"set Probe.total \"x\"", "Probe.total: expected a number"},
      {"set Rigidbody.mass 1", "no active Rigidbody component"},
      {"set Wing.span 1", "unknown class Wing"},
      {"load 7", "load: no scene with build index 7"},
      {"load nowhere", "load: no scene named \"nowhere\""},
  };
  for (const Case& c : cases) {
    // A new build for each case puts the frame count back to 0, so the 1 expected below comes from
    // the frames 1 line alone; with frames 5 it would be 6.
    Build(60);
    EXPECT_EQ(Run(std::string("frames 1\n") + c.script + "\nframes 5\n"), 2) << c.script;
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << c.script << " -> " << err_.str();
    EXPECT_EQ(rt::Time::frameCount, 1) << c.script;  // nothing runs after a failure
  }
}

TEST_F(DriverTest, SetWritesFieldsAndStatics) {
  // Without an object name, set writes a static such as total, or the field of an active
  // component: hits goes to the player's probe and the hidden one keeps its 7. An inactive object
  // is reached by naming it.
  EXPECT_EQ(Run("set Probe.total 4\nset Probe.hits 2\nset hidden Probe.label \"x\"\n"
                "set player Probe.speed 0.25\nset player Probe.target \"#enemy_2\"\n"),
            0);
  EXPECT_EQ(Probe::total, 4);
  EXPECT_EQ(PlayerProbe().hits, 2);
  EXPECT_FLOAT_EQ(PlayerProbe().speed, 0.25f);
  EXPECT_EQ(hidden_->GetComponent<Probe>()->label, "x");
  EXPECT_EQ(hidden_->GetComponent<Probe>()->hits, 7);
  EXPECT_EQ(PlayerProbe().target.Get(), rt::Find("enemy_2"));
}

// A reference prints as its target's name, and as null once the target is gone.
TEST_F(DriverTest, ReferencesPrintByName) {
  PlayerProbe().target = rt::Find("enemy_1");
  rt::Destroy(rt::Find("enemy_1"));
  EXPECT_EQ(Run("print get player Probe.target\nframes 1\nprint get player Probe.target\n"), 0);
  EXPECT_EQ(Printed(0), json("enemy_1"));  // destruction waits for the end of the frame
  EXPECT_EQ(Printed(1), json(nullptr));
}

TEST_F(DriverTest, StoreCommandsChangeTheStore) {
  // A missing key reads as null, so a script can check that a key is absent.
  EXPECT_EQ(Run("store set coins 40\nstore set level 2\nstore delete level\nstore save\n"
                "expect store coins == 40\nexpect store level == null\n"),
            0);
  rt::KeyValueStore& store = *rt::KeyValueStore::Current();
  EXPECT_EQ(store.GetInt("coins"), 40);
  EXPECT_FALSE(store.HasKey("level"));
}

TEST_F(DriverTest, QuitEndsTheScriptAtOnce) {
  // The last expect could not hold, so status 0 shows that nothing after quit runs. The end line
  // is still written and is the only output.
  EXPECT_EQ(Run("frames 2\nquit\nframes 5\nexpect frame == 99\n"), 0);
  auto lines = OutputLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["frames"], json(2));
}

TEST_F(DriverTest, TheAppAskingToQuitEndsTheScript) {
  // The request is made before the script starts, yet one frame of the three still passes. The
  // script then ends with status 0 and never reaches the expect.
  app_->Quit(0);
  EXPECT_EQ(Run("frames 3\nexpect frame == 99\n"), 0);
  EXPECT_EQ(rt::Time::frameCount, 1);
}

TEST_F(DriverTest, BrokenSceneDataStopsTheScript) {
  app_->Scenes().SetBuildList({rt::SceneInfo{"broken", 1, "broken.json"}});
  app_->Scenes().SetLoader([](const rt::SceneInfo&, std::string& error) {
    error = "broken.json: /objects/0: unknown type Wing";
    return false;
  });
  rt::test::WarningCapture expected;
  EXPECT_EQ(Run("call player Probe.LoadBroken\nframes 5\n"), 2);
  EXPECT_NE(err_.str().find("test.script:2: stopped: broken.json: /objects/0: unknown type Wing"),
            std::string::npos)
      << err_.str();
  EXPECT_EQ(rt::Time::frameCount, 1);
}

TEST_F(DriverTest, ExtensionsRunFramesAndFail) {
  rt::DriverExtensions::AddCommand("drivertest_hold",
                                   [](rt::DriverContext& ctx, const std::vector<std::string>& args) {
                                     // args holds the words after the command's name, so
                                     // "drivertest_hold 4" gives one. The handler has to return
                                     // after Fail, or it would read args[0] of an empty list.
                                     if (args.size() != 1) return ctx.Fail(2, "hold takes a frame count");
                                     ctx.RunFrames(std::stoi(args[0]));
                                   });
  rt::DriverExtensions::AddExpression(
      "drivertest_line",
      [](rt::DriverContext& ctx, const std::vector<std::string>&) { return json(ctx.Line()); });
  EXPECT_EQ(Run("drivertest_hold 4\nprint frame\nprint drivertest_line\n"), 0);
  EXPECT_EQ(Printed(0), json(4));
  EXPECT_EQ(Printed(1), json(3));
  EXPECT_EQ(Run("drivertest_hold\nframes 1\n"), 2);
  EXPECT_EQ(err_.str(), "test.script:1: hold takes a frame count\n");
}

// A page shows each of a script's frames as it comes: Advance runs the lines
// that take no frame, then exactly one frame, and a command's step after its
// frames (a tap's release) waits for them.
TEST_F(DriverTest, AdvanceRunsTheScriptOneFrameAtATime) {
  rt::DriverExtensions::AddCommand("drivertest_press",
                                   [](rt::DriverContext& ctx, const std::vector<std::string>&) {
                                     rt::Log("pressed at {}", rt::Time::frameCount);
                                     ctx.RunFrames(1);
                                     // The step given to Then runs once the frame asked for above
                                     // has passed, after this handler has returned, so the context
                                     // it captures by reference must outlive the handler. Pressed
                                     // at frame 4, it releases at 5, and the release's own frame
                                     // brings the count to 6.
                                     ctx.Then([&ctx] {
                                       rt::Log("released at {}", rt::Time::frameCount);
                                       ctx.RunFrames(1);
                                     });
                                   });
  std::vector<rt::ScriptCommand> commands;
  // Parse returns a value that tests false when the text is well formed.
  ASSERT_FALSE(rt::ScriptParser::Parse(
      "print frame\nframes 2\nuntil frame >= 4\ndrivertest_press\nprint frame\n", commands));
  driver_->Begin(commands);
  // Frames 1 and 2 come from the frames line, 3 and 4 from until, 5 from the press and 6 from the
  // release. The next call has only the last print left to run and no frame to step, so it returns
  // false.
  std::vector<int> frames;
  while (driver_->Advance()) frames.push_back(rt::Time::frameCount);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(driver_->Advance());
  EXPECT_EQ(driver_->Finish(), 0);
  EXPECT_EQ(Printed(0), json(0));
  EXPECT_EQ(Printed(1), json(6));
  auto lines = OutputLines();
  EXPECT_EQ(lines[1]["log"], "pressed at 4");
  EXPECT_EQ(lines[2]["log"], "released at 5");
}

TEST_F(DriverTest, NeitherExceptionsNorBadTextEndTheProgram) {
  rt::DriverExtensions::AddCommand(
      "drivertest_throw",
      [](rt::DriverContext&, const std::vector<std::string>&) { throw std::runtime_error("boom"); });
  rt::DriverExtensions::AddExpression("drivertest_bytes",
                                      [](rt::DriverContext&, const std::vector<std::string>&) {
                                        // Neither 0xFF nor 0xFE can occur in UTF-8, and nlohmann's
                                        // dump throws on such text by default. Both lines must
                                        // still be written and the script must end with status 0.
                                        rt::Log("bad \xff log");
                                        return json("bad \xfe value");
                                      });
  EXPECT_EQ(Run("print drivertest_bytes\n"), 0);
  EXPECT_EQ(OutputLines().size(), 3u);  // the log line, the print and the end
  EXPECT_EQ(Run("drivertest_throw\nframes 3\n"), 2);
  EXPECT_EQ(err_.str(), "test.script:1: stopped by an exception: boom\n");
}

TEST_F(DriverTest, StandardInputRunsLineByLine) {
  std::istringstream in("frames 2\nprint frame\nframes 1 2\nprint frame\n");
  // The malformed third line fails only when its turn comes: the two lines before it have already
  // run and printed.
  EXPECT_EQ(driver_->Run(in), 2);
  EXPECT_EQ(Printed(0), json(2));
  EXPECT_EQ(err_.str(), "test.script:3: expected 'frames N'\n");
}

}  // namespace
}  // namespace drivertest

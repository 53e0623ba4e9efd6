/*
 * Drives keyboard, controller stick and pointer events through a running app and checks which
 * button holds focus, whether the ring shows and what a press delivers. Input is queued on the
 * input system and takes effect in the next app.Step(), so a test queues, steps, then asks the
 * navigator for the focused object. Presses are observed through one shared event list, filled by
 * a logging component and a click listener on each button made here. The last two tests look at
 * drawn pixels instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

// Shared by the pointer hooks and the onClick listeners, so one list shows the order between them.
// It outlives a single test, which is why SetUp empties it.
std::vector<std::string> events;

// Prefixes each entry with the object's name, the same prefix the onClick listener uses, so a full
// press of Hangar reads down, up, onClick, click.
class PointerLog : public rt::Behaviour {
 public:
  void OnPointerDown(const rt::PointerEvent&) override { events.push_back(name() + ".down"); }
  void OnPointerUp(const rt::PointerEvent&) override { events.push_back(name() + ".up"); }
  void OnPointerClick(const rt::PointerEvent&) override { events.push_back(name() + ".click"); }
};

// A menu screen of three buttons in a column, and a confirmation dialog over it
// (closed) whose backdrop covers the whole screen.
class Focus : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }

  // Members are initialised in declaration order, and the order matters: the buttons need the
  // canvas as parent, MakeDialog reads canvas, and Yes and No need the dialog.
  rt::App app{TestOptions()};
  rt::GameObject* canvas = MakeCanvas();
  rt::FocusGroup* screen = canvas->AddComponent<rt::FocusGroup>();
  rt::Button* play = MakeButton("Play", canvas, 440, 400);
  rt::Button* hangar = MakeButton("Hangar", canvas, 440, 600);
  rt::Button* settings = MakeButton("Settings", canvas, 440, 800);
  rt::GameObject* dialog = MakeDialog();
  rt::Button* yes = MakeButton("Yes", dialog, 200, 1000);
  rt::Button* no = MakeButton("No", dialog, 680, 1000);

  static rt::Button* MakeButton(const std::string& name, rt::GameObject* parent, float x, float y) {
    auto* go = MakeWidget(name, parent, x, y, 200, 100);
    go->AddComponent<rt::Image>();
    auto* button = go->AddComponent<rt::Button>();
    go->AddComponent<PointerLog>();
    // The name is captured by copy because the listener runs long after this function's parameter
    // is gone.
    button->onClick.AddListener([name] { events.push_back(name + ".onClick"); });
    return button;
  }
  rt::GameObject* MakeDialog() {
    auto* go = MakeWidget("dialog", canvas, 0, 0, 1080, 1920);
    go->AddComponent<rt::Image>()->color = {0, 0, 0, 0.6f};  // the dimmed backdrop
    go->AddComponent<rt::FocusGroup>();
    // Closed before Yes and No are added to it, so a test begins with just the three column
    // buttons in reach.
    go->SetActive(false);
    return go;
  }
  // One call is one frame. By default press and release are queued together and handled in the
  // same step; passing up as false leaves the key held, and a later call with down as false lets
  // it go.
  void Key(rt::Key key, bool down = true, bool up = true) {
    if (down) rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::KeyDown, {}, key});
    if (up) rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::KeyUp, {}, key});
    app.Step();
  }
  static rt::FocusNavigator& Nav() { return *rt::FocusNavigator::Current(); }
  static const rt::GameObject* Focused() { return Nav().Focused(); }
  // Empties the list as it returns it, so a check sees just what happened since the previous Take.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using V = std::vector<std::string>;

TEST_F(Focus, KeysMoveFocusOverTheButtonsThatCanTakeIt) {
  app.Step();
  EXPECT_FALSE(Nav().RingShown()) << "no ring before a key is used";
  Key(rt::Key::Down);
  ASSERT_EQ(Focused(), &play->gameObject()) << "the first key shows the ring on the first button";
  EXPECT_TRUE(Nav().RingShown());
  // Starting on Play: Next from Settings wraps to Play and Previous wraps back, while Left finds
  // no button that way and leaves focus on Hangar.
  const std::pair<rt::Key, rt::Button*> steps[] = {{rt::Key::Down, hangar}, {rt::Key::Next, settings},
                                                   {rt::Key::Next, play},   {rt::Key::Previous, settings},
                                                   {rt::Key::Up, hangar},   {rt::Key::Left, hangar}};
  for (const auto& [key, expected] : steps) {
    Key(key);
    EXPECT_EQ(Focused(), &expected->gameObject()) << "key " << int(key) << " expected " << expected->name();
  }
  settings->interactable = false;
  // Settings is the only button below Hangar, so with it out of play Down has nowhere to go and
  // focus stays.
  Key(rt::Key::Down);
  EXPECT_EQ(Focused(), &hangar->gameObject()) << "a button that cannot be pressed is skipped";
  settings->interactable = true;
  settings->gameObject().SetActive(false);
  // With Settings hidden, Hangar is the last in the order, so Next wraps round to Play.
  Key(rt::Key::Next);
  EXPECT_EQ(Focused(), &play->gameObject()) << "a hidden one too";
  EXPECT_TRUE(Take().empty()) << "moving focus presses nothing";
}

TEST_F(Focus, EnterSpaceAndTheControllersAPressThroughTheTapHooks) {
  Key(rt::Key::Down);  // shows the ring on Play
  Key(rt::Key::Down);
  Key(rt::Key::Submit);
  EXPECT_EQ(Take(), (V{"Hangar.down", "Hangar.up", "Hangar.onClick", "Hangar.click"}));
  Key(rt::Key::Fire, true, false);
  EXPECT_TRUE(hangar->IsPressed()) << "held: the button shows its pressed look";
  EXPECT_FALSE(rt::Input::GetKeyDown(rt::Key::Fire)) << "the game never sees the key that pressed it";
  EXPECT_EQ(Take(), (V{"Hangar.down"}));
  Key(rt::Key::Fire, false, true);
  EXPECT_EQ(Take(), (V{"Hangar.up", "Hangar.onClick", "Hangar.click"}));
  // Moving away while the key is held lets go without a click.
  Key(rt::Key::Submit, true, false);
  // Focus goes to Play while Submit is still down. Hangar gets its up without a click, and the
  // release that follows must not reach Play, so the list holds no Play entry.
  Key(rt::Key::Up);
  Key(rt::Key::Submit, false, true);
  EXPECT_EQ(Take(), (V{"Hangar.down", "Hangar.up"}));
  Key(rt::Key::Back);
  EXPECT_TRUE(Take().empty()) << "Escape stays the back key";
}

TEST_F(Focus, ADialogTakesFocusAndClosingItGivesFocusBack) {
  Key(rt::Key::Down);
  Key(rt::Key::Down);
  ASSERT_EQ(Focused(), &hangar->gameObject());
  // The navigator notices the opened dialog during the step, so focus is read after it.
  dialog->SetActive(true);
  app.Step();
  EXPECT_EQ(Focused(), &yes->gameObject()) << "into the dialog, at its first button";
  Key(rt::Key::Right);
  EXPECT_EQ(Focused(), &no->gameObject());
  // Play, Hangar and Settings all lie above No on the screen, so staying on No shows that the
  // search is confined to the dialog.
  Key(rt::Key::Up);
  EXPECT_EQ(Focused(), &no->gameObject()) << "the screen under the dialog's backdrop is out of reach";
  dialog->SetActive(false);
  app.Step();
  EXPECT_EQ(Focused(), &hangar->gameObject()) << "back where it was before the dialog";
  dialog->GetComponent<rt::FocusGroup>()->firstSelected = &no->gameObject();
  dialog->SetActive(true);
  app.Step();
  EXPECT_EQ(Focused(), &no->gameObject()) << "a dialog may name its safe answer first";
}

TEST_F(Focus, ADialogOpeningUnderMashedKeysTakesNoPressAtFirst) {
  Key(rt::Key::Down);
  dialog->SetActive(true);
  app.Step();
  ASSERT_EQ(Focused(), &yes->gameObject());
  Key(rt::Key::Fire);
  EXPECT_TRUE(Take().empty()) << "the press that was meant for a rocket";
  for (int i = 0; i < 25; ++i) app.Step();  // 0.42 s at 60 frames a second
  Key(rt::Key::Fire);
  EXPECT_EQ(Take(), (V{"Yes.down", "Yes.up", "Yes.onClick", "Yes.click"}));
  dialog->SetActive(false);
  app.Step();
  dialog->SetActive(true);
  app.Step();
  Key(rt::Key::Right);
  // This press comes two frames after the dialog reopened, far sooner than the one accepted above,
  // so it is the move to No that lets it through and not the time passed.
  Key(rt::Key::Submit);
  EXPECT_EQ(Take(), (V{"No.down", "No.up", "No.onClick", "No.click"})) << "moving focus shows it was seen";
}

TEST_F(Focus, TheFingerHidesTheRingAndTheNextKeyOnlyShowsIt) {
  Key(rt::Key::Down);
  Key(rt::Key::Down);
  // A bare move with no press is enough to hide the ring; the focused button is still remembered.
  rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::PointerMove, {10, 10}});
  app.Step();
  EXPECT_FALSE(Nav().RingShown());
  Key(rt::Key::Submit);
  EXPECT_TRUE(Take().empty()) << "a key after the finger presses nothing hidden";
  EXPECT_EQ(Focused(), &hangar->gameObject()) << "the ring shows where it was";
  EXPECT_TRUE(Nav().RingShown());
  Key(rt::Key::Down);
  EXPECT_EQ(Focused(), &settings->gameObject());
}

TEST_F(Focus, BackOnAPageFocusGoesToTheButtonLastUsedThere) {
  rt::GameObject* page = MakeWidget("hangarPage", canvas, 0, 0, 1080, 1920);
  rt::Button* back = MakeButton("Back", page, 440, 1600);
  // Buy is created after Back but sits higher, 1400 against 1600, so the page's first button goes
  // by position and not by creation. The page has no FocusGroup of its own and shares the
  // canvas's.
  MakeButton("Buy", page, 440, 1400);
  page->SetActive(false);
  Key(rt::Key::Down);
  Key(rt::Key::Down);
  ASSERT_EQ(Focused(), &hangar->gameObject());
  // The menu switches screens: its page hides, the hangar's shows.
  play->gameObject().SetActive(false);
  hangar->gameObject().SetActive(false);
  settings->gameObject().SetActive(false);
  page->SetActive(true);
  // The whole switch happens before this one step, so the navigator never runs with both pages
  // showing or both hidden.
  app.Step();
  EXPECT_NE(Focused(), &back->gameObject()) << "a page never seen starts at its first button";
  Key(rt::Key::Down);
  ASSERT_EQ(Focused(), &back->gameObject());
  page->SetActive(false);
  play->gameObject().SetActive(true);
  hangar->gameObject().SetActive(true);
  settings->gameObject().SetActive(true);
  app.Step();
  EXPECT_EQ(Focused(), &hangar->gameObject()) << "back on the menu, on the button that led away";
  play->gameObject().SetActive(false);
  hangar->gameObject().SetActive(false);
  settings->gameObject().SetActive(false);
  page->SetActive(true);
  app.Step();
  EXPECT_EQ(Focused(), &back->gameObject()) << "and the hangar remembers its own";
}

TEST_F(Focus, TheStickMovesFocusOncePerPush) {
  auto stick = [this](float x, float y) {
    rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::Stick, {x, y}});
    app.Step();
  };
  // Y is negative for down here, while screen positions grow downwards. The stick is centred
  // afterwards so that the next push counts as a new one.
  stick(0, -0.4f);  // a nudge shows the ring
  ASSERT_EQ(Focused(), &play->gameObject());
  stick(0, 0);
  // The slight sideways lean must not matter: the larger axis decides, giving Down.
  stick(0.1f, -1);  // pushed down (the stick's y is up)
  EXPECT_EQ(Focused(), &hangar->gameObject());
  stick(0, -1);
  stick(0, -0.8f);
  EXPECT_EQ(Focused(), &hangar->gameObject()) << "held, it does not repeat";
  stick(0, 0);
  stick(0, -0.9f);
  EXPECT_EQ(Focused(), &settings->gameObject()) << "once centred, the next push moves again";
  stick(0, 0);
  stick(0, 1);
  EXPECT_EQ(Focused(), &hangar->gameObject());
}

TEST_F(Focus, ButtonsOutsideEveryGroupLeaveTheKeysToTheGame) {
  // The canvas's group was the only one active, since the dialog's is closed, so no button is left
  // for the keys to reach.
  screen->SetEnabled(false);
  // Held, and read in the same frame: the game sees this key down, unlike the Fire that pressed
  // Hangar in the earlier test.
  Key(rt::Key::Down, true, false);
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_TRUE(rt::Input::GetKeyDown(rt::Key::Down)) << "a run's keys steer the jet";
  Key(rt::Key::Fire);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Focus, TheRingIsDrawnAroundTheFocusedButtonOnlyWhileItShows) {
  // Needs strong red and green with limited blue, so white, with blue at 255, does not pass for
  // gold.
  auto goldAt = [](rt::SoftwareTarget& shot, int x, int y) {
    const uint32_t c = Rgb(shot.Pixel(x, y));
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    return r > 200 && g > 150 && b < 200;
  };
  // Just left of Hangar (440, 600, 200 x 100), inside the gold band.
  EXPECT_FALSE(goldAt(Draw(), 440 - 14, 650));
  Key(rt::Key::Down);
  Key(rt::Key::Down);
  EXPECT_TRUE(goldAt(Draw(), 440 - 14, 650));
  EXPECT_FALSE(goldAt(Draw(), 440 - 14, 450)) << "not around Play";
  // The point (10, 10) lies clear of the buttons, so the touch hides the ring without pressing
  // one.
  rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::PointerDown, {10, 10}});
  app.Step();
  EXPECT_FALSE(goldAt(Draw(), 440 - 14, 650));
}

TEST_F(Focus, AnInsetRingHugsRoundArtInsideTheButtonsRectangle) {
  auto goldAt = [](rt::SoftwareTarget& shot, int x, int y) {
    const uint32_t c = Rgb(shot.Pixel(x, y));
    return ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 150 && (c & 255) < 200;
  };
  play->focusInset = 30;  // Play is 440, 400, 200 x 100: the ring goes around 470, 430, 140 x 40
  Key(rt::Key::Down);
  ASSERT_EQ(Focused(), &play->gameObject());
  // One drawing serves both checks: x 456 is inside Play's rectangle but just outside the inset
  // one, and x 426 is where the ring would be without the inset.
  rt::SoftwareTarget& shot = Draw();
  EXPECT_TRUE(goldAt(shot, 470 - 14, 450));
  EXPECT_FALSE(goldAt(shot, 440 - 14, 450)) << "not around the whole rectangle";
}

}  // namespace

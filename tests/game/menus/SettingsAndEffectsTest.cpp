// The sound and vibration switches, the quit dialog, the play emblem's press
// effect and the alternating decorations of the main page.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/input/PointerEvent.h"
#include "game/menus/MainMenuAnim.h"
#include "game/menus/repeat.h"
#include "tests/game/menus/MainMenuFixture.h"

namespace skybolt::test {
namespace {

// Drives the running main menu with taps and key presses, then checks the stored integers, the
// sprites on the buttons and engine-wide state such as the audio pause and the vibration count.
// LaunchAccepted stores 2 for both consent and tutorial, so neither is in the way of the taps. The
// restart checks call plain Launch on the same data folder, so they see what the switches left
// there. The press effect is tested on objects built by hand.
class SettingsAndEffectsTest : public MainMenuFixture {
 protected:
  // The values go in after the first-run defaults are written and before the menu scene loads, so
  // the menu already finds them. `more` runs last and can override either one.
  void LaunchAccepted(const std::function<void()>& more = {}) {
    Launch([&] {
      Store().SetInt("PrivacyPolicyOneTime", 2);
      Store().SetInt("mainmenututorial", 2);
      if (more) more();
    });
  }
  // Works on a hidden button too, but the button must exist and carry an Image, since neither
  // pointer is checked.
  std::string Face(const std::string& button) {
    return Object(button)->GetComponent<rt::Image>()->sprite.name();
  }
};

TEST_F(SettingsAndEffectsTest, SoundSwitchWritesShowsAndPausesAndSurvivesARestart) {
  LaunchAccepted();
  EXPECT_EQ(Face("soundOnOffBtn"), "menus/sound_on");
  EXPECT_FALSE(rt::AudioListener::pause);
  struct Step {
    int stored;
    const char* face;
    bool paused;
  };
  // In the store 1 means off and 0 means on. Three taps from 0 give 1, 0, 1, so the loop ends on
  // off, which differs from the first launch and lets the restart below prove that the choice was
  // kept.
  for (Step s : {Step{1, "menus/sound_off", true}, Step{0, "menus/sound_on", false},
                 Step{1, "menus/sound_off", true}}) {
    Tap("soundOnOffBtn");
    EXPECT_EQ(Store().GetInt("audioOnOff", -1), s.stored);
    EXPECT_EQ(Face("soundOnOffBtn"), s.face);
    EXPECT_EQ(rt::AudioListener::pause, s.paused);
    EXPECT_EQ(Gm().isAudioActive, !s.paused);
  }
  Launch();
  EXPECT_EQ(Face("soundOnOffBtn"), "menus/sound_off");
  EXPECT_TRUE(rt::AudioListener::pause) << "saved at the switch, applied at the next start";
}

TEST_F(SettingsAndEffectsTest, VibrationVibratesOnlyWhenSwitchedOnAndSurvivesARestart) {
  LaunchAccepted();
  EXPECT_EQ(Face("vibrationButton"), "menus/vibration_on");
  struct Step {
    int stored;
    const char* face;
    int vibrations;  // added by this press
  };
  for (Step s : {Step{1, "menus/vibration_off", 0}, Step{0, "menus/vibration_on", 1},
                 Step{1, "menus/vibration_off", 0}}) {
    // The count keeps growing across the loop, so each press is judged by the difference:
    // switching off adds 0, switching on adds 1.
    int before = rt::Device::VibrationCount();
    Tap("vibrationButton");
    EXPECT_EQ(Store().GetInt("vibrationOnOff", -1), s.stored);
    EXPECT_EQ(Face("vibrationButton"), s.face);
    EXPECT_EQ(rt::Device::VibrationCount() - before, s.vibrations);
  }
  EXPECT_EQ(Store().GetInt("audioOnOff", -1), 0) << "the sound switch is left alone";
  Launch();
  EXPECT_FALSE(Gm().deviceVibration);
  EXPECT_EQ(Face("vibrationButton"), "menus/vibration_off");
}

TEST_F(SettingsAndEffectsTest, TheBackKeyOpensTheQuitDialogAndOnlyItsConfirmQuits) {
  LaunchAccepted();
  EXPECT_FALSE(Active("exitDialog"));
  BackKey();
  EXPECT_TRUE(Active("exitDialog"));
  BackKey();
  EXPECT_TRUE(Active("exitDialog")) << "a second press leaves it open";
  Tap("DisableExitDialog");
  EXPECT_FALSE(Active("exitDialog"));
  EXPECT_FALSE(app_->QuitRequested());
  // The cancel above closed the dialog, and Tap needs an active widget, so the dialog has to be
  // opened again before its confirm can be pressed.
  BackKey();
  Tap("QuitTheGameNow");
  EXPECT_TRUE(app_->QuitRequested());
}

TEST_F(SettingsAndEffectsTest, LinksOpenTheStorePages) {
  LaunchAccepted();
  Tap("RateUS");
  Tap("MoreGame");
  Tap("GiftBox");
  Tap("AchievementCup");
  const auto& urls = rt::Device::OpenedURLs();
  // Four taps but two pages: the gift box and the cup open none. The size is asserted first
  // because the indexes below depend on it, and they follow the order of the taps.
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], rt::Device::StoreAppPage());
  EXPECT_EQ(urls[1], rt::Device::DeveloperPage());
}

TEST_F(SettingsAndEffectsTest, ButtonsClickThroughTheSoundSwitch) {
  LaunchAccepted();
  auto* click = Object("button_sound")->GetComponent<rt::AudioSource>();
  EXPECT_FALSE(click->isPlaying());
  Tap("GiftBox");
  EXPECT_TRUE(click->isPlaying());
  Tap("soundOnOffBtn");  // sound off
  // The click from an earlier tap could still be playing, so it is stopped first; a playing source
  // after the next tap could then only come from that tap.
  click->Stop();
  Tap("GiftBox");
  EXPECT_FALSE(click->isPlaying());
}

TEST_F(SettingsAndEffectsTest, ThePressEffectActsOnlyOnPlayCube) {
  LaunchAccepted();
  struct Case {
    const char* name;
    bool glows;
  };
  // The same component sits on both objects and the object's name decides. On PlayCube a press
  // swaps the face for the glow at 1.2 scale; on play_emblem the face stays and the glow stays
  // hidden at scale 1.
  for (Case c : {Case{"PlayCube", true}, Case{"play_emblem", false}}) {
    rt::GameObject* face = rt::World::Current().CreateObject("face");
    rt::GameObject* glow = rt::World::Current().CreateObject("glow");
    // Created as still under construction so that both fields are set before FinishConstruction
    // lets the component start.
    rt::GameObject* go = rt::World::Current().CreateObject(c.name, nullptr, /*constructing=*/true);
    auto* effect = go->AddComponent<repeat>();
    effect->tempPlaymenu = face;
    effect->tempPlayGlow = glow;
    rt::World::Current().FinishConstruction(*go);
    Frames(1);
    EXPECT_FALSE(glow->activeSelf()) << c.name;
    effect->OnPointerDown(rt::PointerEvent{});
    EXPECT_EQ(glow->activeSelf(), c.glows) << c.name;
    EXPECT_EQ(face->activeSelf(), !c.glows) << c.name;
    EXPECT_EQ(glow->transform().localScale(), c.glows ? rt::Vec3(1.2f, 1.2f, 1) : rt::Vec3(1, 1, 1));
    effect->OnPointerUp(rt::PointerEvent{});
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_TRUE(face->activeSelf());
    EXPECT_EQ(glow->transform().localScale(), rt::Vec3(1, 1, 1));
    // Both cases use the names "face" and "glow", so the first set is removed, with a frame to let
    // that happen, before the second is made.
    for (auto* o : {face, glow, go}) rt::Destroy(o);
    Frames(1);
  }
}

TEST_F(SettingsAndEffectsTest, TheDecorationsTakeTurnsAndReplayFromTheFirstOnEachEnabling) {
  LaunchAccepted();
  rt::GameObject* anim = Object("main_menu_anim");
  // The second round starts right after the SetActive(true) that ends the first, with no frame
  // between, so enabling must show the first decoration immediately. The 2.1 s wait then takes it
  // past the change to the second.
  for (int showing = 0; showing < 2; ++showing) {
    EXPECT_TRUE(Active("firstAnimation"));
    EXPECT_FALSE(Active("secondAnimation"));
    Seconds(2.1);
    EXPECT_FALSE(Active("firstAnimation"));
    EXPECT_TRUE(Active("secondAnimation"));
    anim->SetActive(false);
    // activeSelf reads each object's own flag, so an inactive parent alone would not satisfy these
    // checks. The pending call must be gone as well, or it could bring up the second decoration
    // out of turn.
    EXPECT_FALSE(Object("firstAnimation")->activeSelf());
    EXPECT_FALSE(Object("secondAnimation")->activeSelf());
    EXPECT_FALSE(anim->GetComponent<MainMenuAnim>()->IsInvoking("Active2ndAnimation"));
    anim->SetActive(true);
  }
}

}  // namespace
}  // namespace skybolt::test

// The jets and the background as the shipped gameplay scenes carry them: the
// chosen jet is the one that flies and registers, the finger steers it through
// the normal input path, and the three endings of a life reach the dialogs.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/effects/MoveBackground.h"
#include "game/enemies/AlertFireBallManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/ExplosionManager.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/PlayerController.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/PowerUpManager.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace skybolt::test {
namespace {

// Loads the shipped scenes 3 and 4 by way of the splash and checks the objects in them by path. A
// test starts a run with a hangar choice, then acts on the jet through queued pointer events or
// direct hazard hits and lets frames pass before it reads the result. Hearts are class-level
// state, not part of one jet, so a test can set them just before a hit and still read them after
// the jet is destroyed.
class JetInSceneTest : public GameplayFixture {
 protected:
  // The hangar index counts from 0 and the jet names from 1, so index 4 flies jet_5. Both values
  // go in before the scene loads, because the scene picks its jet from them.
  void StartLaterRunWithJet(int buildIndex, int hangarIndex) {
    StartRun(buildIndex, [this, hangarIndex] {
      Store().SetInt("gameplaytutorial", 2);
      GameManager::gameManagerInstance()->currentPlayerIndex = hangarIndex;
    });
  }
  rt::GameObject* Jet(int number) { return Object("jet_" + std::to_string(number)); }
  rt::Vec2 ScreenOf(rt::Vec3 world) {
    rt::Vec3 s = rt::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Enqueue only queues the event; the frame after it delivers it, so a caller can check the
  // effect at once.
  void Pointer(rt::InputEvent::Type type, rt::Vec2 at) {
    rt::InputSystem::Current()->Enqueue({type, at});
    Frames(1);
  }
};

TEST_F(JetInSceneTest, EveryJetOfBothScenesIsCompleteAndOnlyTheChosenOneFlies) {
  for (int scene : {3, 4}) {
    SCOPED_TRACE(scene);
    StartLaterRunWithJet(scene, 4);
    for (int n = 1; n <= 9; ++n) {
      SCOPED_TRACE(n);
      rt::GameObject* jet = Jet(n);
      ASSERT_NE(jet, nullptr);
      EXPECT_EQ(jet->tag(), "jet_fighter");
      // The lookup finds inactive objects too, which is why the eight jets left in the hangar can
      // be checked here as well.
      EXPECT_EQ(jet->activeSelf(), n == 5);
      auto* controller = jet->GetComponent<PlayerController>();
      ASSERT_NE(controller, nullptr);
      // Stops the test on a wrong count, since the next line indexes both wingmen.
      ASSERT_EQ(controller->smallJet.size(), 2u);
      EXPECT_TRUE(controller->smallJet[0] && controller->smallJet[1]);
      EXPECT_TRUE(controller->shieldField && controller->magneticField && controller->shieldBtn);
      EXPECT_TRUE(controller->upManager && controller->bulletManager && controller->explosionManager);
      EXPECT_EQ(bool(controller->enemyManager), scene == 3) << "the spawner runs in endless mode only";
      EXPECT_EQ(bool(controller->alertFireBallManager), scene == 3);
      EXPECT_TRUE(jet->GetComponent<JetFighterDragControl>()->mainCamera);
      auto* art = jet->GetComponent<rt::SpriteRenderer>();
      EXPECT_EQ(art->sprite.name(), "jets/jet_" + std::to_string(n));
      EXPECT_NEAR(art->WorldSize().x, 1.6f, 0.01f);
      rt::Vec3 box = jet->GetComponent<rt::BoxCollider>()->size;
      EXPECT_LT(box.x, 1.6f) << "the volume is a little smaller than the art";
      EXPECT_GT(box.x, 0.8f);
    }
    EXPECT_EQ(GameManager::gameManagerInstance()->currentPlayerObject.Get(), Jet(5));
    // All nine jets carry the tag, so a count of 1 shows that inactive objects are left out.
    EXPECT_EQ(rt::World::Current().CountByTag("jet_fighter"), 1);
  }
}

TEST_F(JetInSceneTest, TheFingerSteersTheJetWithTheOffsetAtWhichItGrabbed) {
  StartLaterRunWithJet(3, 0);
  rt::GameObject* jet = Jet(1);
  rt::Vec3 start = jet->transform().position();
  // The grab point tells a kept offset from a snap to the finger: the finger ends 280 pixels left
  // of the jet's starting centre, yet the jet must move 300.
  rt::Vec2 grab = ScreenOf(start) + rt::Vec2{20, -30};  // off the centre, still on the volume
  Pointer(rt::InputEvent::Type::PointerDown, grab);
  ASSERT_TRUE(jet->GetComponent<JetFighterDragControl>()->dragging);
  // Both moves are measured from the grab point, so they do not add up: the jet ends at -300, -600
  // and not at -500, -1000.
  Pointer(rt::InputEvent::Type::PointerMove, grab + rt::Vec2{-200, -400});
  Pointer(rt::InputEvent::Type::PointerMove, grab + rt::Vec2{-300, -600});
  rt::Vec3 now = jet->transform().position();
  EXPECT_NEAR(ScreenOf(now).x - ScreenOf(start).x, -300, 0.5f);
  EXPECT_NEAR(ScreenOf(now).y - ScreenOf(start).y, -600, 0.5f);
  EXPECT_FLOAT_EQ(now.z, 87);
  Pointer(rt::InputEvent::Type::PointerUp, grab + rt::Vec2{-300, -600});
  EXPECT_FALSE(jet->GetComponent<JetFighterDragControl>()->dragging);
}

TEST_F(JetInSceneTest, TheFirstLossOffersTheContinueAndTheSecondEndsTheRun) {
  StartLaterRunWithJet(3, 2);
  // A Ref rather than a raw pointer, because the jet is destroyed below and only a Ref can then be
  // asked whether it still exists.
  rt::Ref<PlayerController> jet = Jet(3)->GetComponent<PlayerController>();
  // With no hearts left the next hit is fatal, which saves playing through three earlier ones.
  PlayerController::playerHealth = 0;
  jet->HazardHit(1);
  Frames(1);
  EXPECT_FALSE(Jet(3)->activeSelf());
  EXPECT_TRUE(Active("playerRestoreDialog"));

  jet->PlayerReactive();
  Frames(1);
  EXPECT_TRUE(Jet(3)->activeSelf());
  EXPECT_FALSE(Active("playerRestoreDialog"));
  EXPECT_FALSE(Active("gameOverDialog"));
  // A fatal hit within the grace period is spared, so without this wait the second loss would not
  // happen.
  Seconds(5.1);  // past the grace period

  PlayerController::playerHealth = 0;
  jet->HazardHit(1);
  // Checked before any frame runs: the hit itself cancels both timers, while the destruction shows
  // only after the frames below.
  EXPECT_FALSE(Get<BulletManager>("bullet_manager")->IsInvoking("BulletInvokeRepeating")) << "the gun stops";
  EXPECT_FALSE(Get<EnemyManager>("enemy_manager")->IsInvoking("InstantiateEnemySystem"))
      << "the spawner stops";
  Frames(2);
  EXPECT_FALSE(jet) << "destroyed";
  EXPECT_TRUE(Active("gameOverDialog"));
  EXPECT_EQ(PlayerController::playerHealth, 3);
}

TEST_F(JetInSceneTest, OneOfTheThreeBackgroundsScrollsWithTheClock) {
  StartLaterRunWithJet(3, 0);
  auto* background = Get<MoveBackground>("moveBackground");
  ASSERT_NE(background, nullptr);
  int shown = 0;
  for (int n = 1; n <= 3; ++n) shown += Active("background_" + std::to_string(n));
  EXPECT_EQ(shown, 1);
  Seconds(2);
  float offset = background->mainBackgroundImage->material().mainTextureOffset.y;
  // No speed change has been asked for, so the current speed still equals the default one.
  EXPECT_NEAR(offset, rt::Time::time * background->defaultTextureOffSetSpeed, 1e-4);
  EXPECT_GT(offset, 0);
}

}  // namespace
}  // namespace skybolt::test

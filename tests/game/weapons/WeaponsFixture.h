/*
 * Starts a real app on a temporary assets folder for each test, builds the playfield in it and
 * hands the tests pointers to its main objects. Objects are made in two phases: Make creates and
 * collects them, the caller fills in their fields and links, and Finish then completes them
 * together. Time moves only when a test asks for it, since Frames, Seconds and PhysicsSteps all
 * step the app. Tests therefore act, advance time, and then count objects by name or tag. The
 * objects live in the app's world, so the pointers are of no use after TearDown.
 */
#pragma once
// A small endless-mode playfield built in code on the shipped weapon templates:
// game state, stored progress, the two boundaries, the gun, the dispatcher, the
// rocket launcher, an explosion manager, and the jet with its two wingmen.
// Effects and drops that a test counts come from tiny templates of its own
// (templates/test/), next to the shipped ones in a temporary assets folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/ExplosionManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/RocketManager.h"
#include "game/weapons/SmallPlayer.h"
#include "game/weapons/TranslateObject.h"
#include "tests/support/TestApp.h"

namespace skybolt::test {

class WeaponsFixture : public ::testing::Test {
 protected:
  // Also the limit for tests that fill the drop list: a path from drop_25 on has no template file
  // and fails to load.
  static constexpr int kDropTemplates = 25;  // test/drop_0 .. drop_24
  static inline const rt::Vec3 kJetStart{-77.5f, 3, 87};

  void SetUp() override {
    // The types are registered before anything is loaded, because templates refer to components by
    // name.
    RegisterGameTypes();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together give each test its own folder, so tests running at the same
    // time do not disturb each other.
    dir_ = std::filesystem::temp_directory_path() /
           ("skybolt_weapons_" + std::string(info->test_suite_name()) + "_" + info->name());
    // Clears what a run that was stopped before its TearDown may have left, including stored
    // progress that would change the starting values.
    std::filesystem::remove_all(dir_);
    WriteAssets();
    rt::AppOptions options = skytest::BareAppOptions();
    options.assetsDir = dir_ / "assets";
    options.dataDir = dir_ / "data";
    app_ = std::make_unique<rt::App>(options);
    ASSERT_TRUE(app_->Start()) << app_->FatalError();
    BuildPlayfield();
  }
  void TearDown() override {
    // The app goes first, so that it no longer uses the folder when the folder is deleted.
    app_.reset();
    std::filesystem::remove_all(dir_);
  }

  // ---- the playfield --------------------------------------------------------
  template <class T>
  T* Make(const std::string& name, rt::Vec3 position = {}, bool active = true,
          rt::Transform* parent = nullptr) {
    // The object stays under construction until Finish, which gives the caller time to set fields
    // that the component reads when it wakes or starts.
    rt::GameObject* go = rt::World::Current().CreateObject(name, parent, /*constructing=*/true);
    go->transform().SetPosition(position);
    go->SetActive(active);
    T* component = go->AddComponent<T>();
    pendingFinish_.push_back(go);
    return component;
  }
  void Finish() {
    // Objects are completed in the order they were made. The list is then emptied, so that a later
    // Finish, such as the one in Enemy, does not complete them a second time.
    for (rt::GameObject* go : pendingFinish_) rt::World::Current().FinishConstruction(*go);
    pendingFinish_.clear();
  }
  static rt::Template T(const std::string& path) {
    std::string error;
    rt::Template t = rt::Template::Load(path, &error);
    // A failed load is reported with its error text but does not stop the test.
    EXPECT_TRUE(t) << error;
    return t;
  }

  void BuildPlayfield() {
    gm_ = Make<GameManager>("GameManager");
    prefs_ = Make<PlayerPrefManager>("PlayerPrefManager");
    // The two managers are completed ahead of the rest, because the next line already writes
    // through prefs_.
    Finish();
    prefs_->SetGamePlayTutorialInPlayerPrefs(2);
    rt::Instantiate(T("@gameplay/boundaries"), {});
    WidenTheUpperBoundary();

    explosions_ = Make<ExplosionManager>("explosion_manager");
    explosions_->enemyExplosion = T("@test/explosion");
    explosions_->smallSpark = T("@test/spark");
    explosions_->jetExplosion = T("@test/explosion");

    gun_ = Make<BulletManager>("bullet_manager");
    // The order matters, since it matches the gun numbers in BulletManager::counter that the
    // pickup tests expect: fan_5x is at 1, fan_7x at 2, spread_10x at 3 and laser at 5.
    for (const char* path : {"@fire/normal", "@fire/fan_5x", "@fire/fan_7x", "@fire/spread_10x",
                             "@fire/twin_heavy", "@fire/laser"})
      gun_->fireList.push_back(T(path));
    rockets_ = Make<RocketManager>("rocket_manager");
    for (const char* path :
         {"@rockets/group_line", "@rockets/group_vee", "@rockets/group_wall", "@rockets/group_waves"})
      rockets_->rocketMissileTemplates.push_back(T(path));
    drops_ = Make<PowerUpManager>("power_up_manager");
    drops_->coinObject = T("@pickups/coin");
    drops_->bulletManagerObject = gun_;
    drops_->rocketManager = rockets_;

    jet_ = Make<PlayerController>("jet_1", kJetStart);
    jet_->gameObject().SetTag("jet_fighter");
    jet_->gameObject().AddComponent<rt::BoxCollider>()->size = {1.2f, 1.2f};
    jet_->upManager = drops_;
    jet_->bulletManager = gun_;
    for (int i = 0; i < 2; ++i) {
      // The wingmen are children of the jet, 1.2 to its left and right and 0.4 lower. They begin
      // inactive, so none flies until a pickup or a test switches it on.
      SmallPlayer* wingman = Make<SmallPlayer>("wingman_" + std::to_string(i + 1),
                                               kJetStart + rt::Vec3{i == 0 ? -1.2f : 1.2f, -0.4f, 0},
                                               /*active=*/false, &jet_->gameObject().transform());
      wingman->smallJetBullet = T("@fire/wingman_bullet");
      jet_->smallJet.push_back(&wingman->gameObject());
    }
    // By now the dispatcher, launcher, gun, jet and wingmen refer to each other, so none of them
    // wakes with a link still empty.
    Finish();
    drops_->SetPlayerController(jet_);
    gun_->currentJetTransform = &jet_->gameObject().transform();
    PlayerController::IsJetActive(true);
    Frames(1);  // starts: the gun begins to fire
  }

  // As the gameplay scenes have it: wide enough for the widest fan to leave through it.
  static void WidenTheUpperBoundary() {
    rt::GameObject* upper = rt::Find("upper_boundary_collider");
    ASSERT_NE(upper, nullptr);
    upper->GetComponent<rt::BoxCollider>()->size = {64, 1.2f};
  }
  static void RemoveAll(const std::string& tag) {
    while (rt::GameObject* go = rt::FindWithTag(tag)) {
      // Destroy takes effect only at the end of the frame. Without switching the object off first,
      // FindWithTag would keep returning it and the loop would never end.
      go->SetActive(false);
      rt::Destroy(go);
    }
  }

  // An endless-mode enemy that stands still, needing `hits` damage.
  rt::GameObject* Enemy(const std::string& tag, rt::Vec3 at, int hits, rt::Vec2 size = {1.2f, 1.2f}) {
    EnemyBase* life = Make<EnemyBase>("enemy", at);
    life->gameObject().SetTag(tag);
    life->gameObject().AddComponent<rt::BoxCollider>()->size = size;
    EXPECT_EQ(rt::WriteField(*life, "numberOfBulletToKill", hits), "");
    // Tag, collider and hit count are all in place before the enemy is completed. Callers can
    // therefore use the returned enemy at once.
    Finish();
    return &life->gameObject();
  }
  rt::GameObject* Spawn(const std::string& path, rt::Vec3 at) { return rt::Instantiate(T(path), at); }

  // ---- time -----------------------------------------------------------------
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Step();
  }
  // Rounding to the nearest frame keeps a product that falls just below a whole number from losing
  // one. At 60 frames per second, 0.15 s becomes 9 frames.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * app_->Options().fps))); }
  // Runs frames until `n` more physics steps have been taken.
  void PhysicsSteps(int n) {
    // Counts physics steps and not frames, because the two need not match: a frame may pass
    // without a physics step.
    uint64_t target = rt::PhysicsWorld::Current()->StepCount() + static_cast<uint64_t>(n);
    while (rt::PhysicsWorld::Current()->StepCount() < target) app_->Step();
  }
  static int Count(const std::string& name) { return rt::World::Current().CountByName(name); }
  static int CountTag(const std::string& tag) { return rt::World::Current().CountByTag(tag); }

  // ---- assets ---------------------------------------------------------------
  void WriteAssets() {
    namespace fs = std::filesystem;
    fs::path shipped = fs::path(SKYBOLT_SOURCE_DIR) / "assets";
    fs::path assets = dir_ / "assets";
    // The templates folder is a real one and only its subfolders are links. The test templates can
    // then sit beside the shipped ones without being written into the source tree.
    fs::create_directories(assets / "templates" / "test");
    for (const char* folder : {"sprites", "sounds", "scenes"})
      fs::create_directory_symlink(shipped / folder, assets / folder);
    for (const auto& entry : fs::directory_iterator(shipped / "templates"))
      if (entry.is_directory())
        fs::create_directory_symlink(entry.path(), assets / "templates" / entry.path().filename());
    // These templates hold nothing but a name. Their objects have no component that could move or
    // remove them, so they stay to be counted until a test destroys them.
    Write(assets / "templates/test/explosion.json", R"({ "name": "test_explosion" })");
    Write(assets / "templates/test/spark.json", R"({ "name": "test_spark" })");
    for (int i = 0; i < kDropTemplates; ++i)
      Write(assets / ("templates/test/drop_" + std::to_string(i) + ".json"),
            "{ \"name\": \"drop_" + std::to_string(i) + "\" }");
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // app starts to read it.
    std::ofstream(file) << text;
  }

  std::filesystem::path dir_;
  std::unique_ptr<rt::App> app_;
  // Objects from Make that still wait for Finish.
  std::vector<rt::GameObject*> pendingFinish_;
  // These pointers do not own their objects. BuildPlayfield sets them, and they stay null if the
  // app fails to start.
  GameManager* gm_ = nullptr;
  PlayerPrefManager* prefs_ = nullptr;
  ExplosionManager* explosions_ = nullptr;
  BulletManager* gun_ = nullptr;
  RocketManager* rockets_ = nullptr;
  PowerUpManager* drops_ = nullptr;
  PlayerController* jet_ = nullptr;
};

}  // namespace skybolt::test

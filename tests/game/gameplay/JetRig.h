#pragma once
// A jet as the gameplay scenes carry it, built in code: PlayerController with
// its shield and magnet fields, two wingmen and a shield button, beside the game
// state object and a camera shake to see the shake requests.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/effects/CameraShake.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {

class JetRigFixture : public GameCoreFixture {
 protected:
  GameManager* gm = nullptr;
  PlayerController* jet = nullptr;
  rt::GameObject* shieldField = nullptr;
  rt::GameObject* magneticField = nullptr;
  rt::GameObject* wingman[2] = {};
  rt::Button* shieldButton = nullptr;

  // A started app with the game state and one active jet, past its Start.
  void StartJet() {
    StartApp();
    gm = Make<GameManager>("GameManager");
    rt::World& world = rt::World::Current();
    rt::GameObject* go = world.CreateObject("jet_1", nullptr, /*constructing=*/true);
    go->SetTag("jet_fighter");
    go->AddComponent<rt::BoxCollider>();
    jet = go->AddComponent<PlayerController>();
    auto child = [&](const char* name) {
      rt::GameObject* c = world.CreateObject(name, &go->transform());
      c->SetActive(false);
      return c;
    };
    shieldField = child("shieldField");
    magneticField = child("magneticField");
    wingman[0] = child("small_jet_1");
    wingman[1] = child("small_jet_2");
    rt::GameObject* button = world.CreateObject("shieldBtn");
    shieldButton = button->AddComponent<rt::Button>();
    jet->shieldField = shieldField;
    jet->magneticField = magneticField;
    jet->smallJet = {wingman[0], wingman[1]};
    jet->shieldBtn = button;
    world.FinishConstruction(*go);
    Frames(1);
  }
  // Runs one of the jet's operations by name, private ones included (as a timed call would).
  void Run(const char* operation) {
    const rt::Operation* op = rt::FindOperation(*jet, operation);
    ASSERT_NE(op, nullptr) << operation;
    op->invoke(*jet, {});
  }
};

}  // namespace skybolt::test

/*
 * Gives physics tests an app whose objects record their own contacts. Circle and Box build an
 * object at z = 87 and point its ContactLog at the fixture's single log, so each line starts with
 * the name of the object that received the callback. A test places objects, runs StepFrame, then
 * compares what TakeLog returns.
 */
#pragma once
// A fresh App with no scene, and helpers that build small contact scenes in code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestApp.h"

namespace rt::test {

// Writes every contact it receives to a shared log: "a+b" enter, "a=b" stay, "a-b" exit.
class ContactLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  // Runs after the enter line is written, so a test can act from inside the callback with that
  // line already logged; left empty, it is skipped.
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    Write('+', other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Write('=', other); }
  void OnTriggerExit(Collider& other) override { Write('-', other); }

 private:
  void Write(char kind, Collider& other) {
    if (log) log->push_back(gameObject().name() + kind + other.gameObject().name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : app(Options()) {}
  static AppOptions Options() { return skytest::BareAppOptions(); }
  PhysicsWorld& physics() { return *PhysicsWorld::Current(); }

  GameObject* Circle(const std::string& name, Vec2 at, float radius = 0.5f) {
    GameObject* go = CreateObject(name);
    go->transform().SetPosition({at.x, at.y, 87});
    go->AddComponent<CircleCollider>()->radius = radius;
    go->AddComponent<ContactLog>()->log = &log;
    return go;
  }
  GameObject* Box(const std::string& name, Vec2 at, Vec2 size, float degrees = 0) {
    GameObject* go = CreateObject(name);
    go->transform().SetPosition({at.x, at.y, 87});
    go->transform().SetEulerAngles({0, 0, degrees});
    go->AddComponent<BoxCollider>()->size = {size.x, size.y, 1};
    go->AddComponent<ContactLog>()->log = &log;
    return go;
  }
  static void MoveTo(GameObject* go, Vec2 at) { go->transform().SetPosition({at.x, at.y, 87}); }
  // One frame holding exactly one fixed step.
  void StepFrame() { app.Step(Time::fixedDeltaTime); }
  // Moves the lines out and leaves the log empty, so the next call returns only newer ones. The
  // vector itself stays put, which keeps the ContactLogs' pointers to it valid.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  App app;
  std::vector<std::string> log;
};

}  // namespace rt::test

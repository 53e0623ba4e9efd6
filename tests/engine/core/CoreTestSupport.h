#pragma once
// A behaviour that records every hook it receives, for lifecycle tables.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "tests/support/TestApp.h"

namespace coretest {

inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class Recorder : public rt::Behaviour {
 public:
  std::string label = "r";
  int ticks = 0;
  void Awake() override { Events().push_back(label + ".Awake"); }
  void OnEnable() override { Events().push_back(label + ".OnEnable"); }
  void Start() override { Events().push_back(label + ".Start"); }
  void Update() override { Events().push_back(label + ".Update"); }
  void OnDisable() override { Events().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Events().push_back(label + ".OnDestroy"); }
  void Tick() {
    ++ticks;
    Events().push_back(label + ".Tick");
  }
  void Reflect(rt::Fields& f) override {
    Behaviour::Reflect(f);
    f.Field("ticks", ticks);
    f.Operation("Tick", &Recorder::Tick);
  }
};

// A recorder whose hooks also run a test's own action, for hooks that change
// the world in the middle of a phase.
class Scripted : public Recorder {
 public:
  using Action = std::function<void(Scripted&)>;
  Action onAwake, onStart, onUpdate, onDisable, onDestroy;
  void Awake() override {
    Recorder::Awake();
    Run(onAwake);
  }
  void Start() override {
    Recorder::Start();
    Run(onStart);
  }
  void Update() override {
    Recorder::Update();
    Run(onUpdate);
  }
  void OnDisable() override {
    Recorder::OnDisable();
    Run(onDisable);
  }
  void OnDestroy() override {
    Recorder::OnDestroy();
    Run(onDestroy);
  }

 private:
  void Run(const Action& a) {
    if (a) a(*this);
  }
};

// Built active, with its hooks' actions set before Awake can run.
inline Scripted* MakeScripted(const std::string& label, rt::Transform* parent = nullptr,
                              const std::function<void(Scripted&)>& setUp = {}) {
  auto* go = rt::World::Current().CreateObject(label, parent, /*constructing=*/true);
  auto* s = go->AddComponent<Scripted>();
  s->label = label;
  if (setUp) setUp(*s);
  rt::World::Current().FinishConstruction(*go);
  return s;
}

inline Recorder* MakeRecorder(const std::string& label, rt::Transform* parent = nullptr, bool active = true) {
  auto* go = rt::World::Current().CreateObject(label, parent, /*constructing=*/true);
  go->SetActive(active);
  auto* r = go->AddComponent<Recorder>();
  r->label = label;
  rt::World::Current().FinishConstruction(*go);
  return r;
}

// Returns the events recorded since the last call.
inline std::vector<std::string> Take() {
  auto out = Events();
  Events().clear();
  return out;
}

inline rt::AppOptions TestOptions() { return skytest::BareAppOptions(); }

}  // namespace coretest

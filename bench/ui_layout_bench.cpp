// What placing the widgets costs a headless frame, now that the layout runs at
// the end of every frame that draws nothing: a menu-sized canvas (hearts, score
// texts, dialogs with buttons) of N widgets, against the same frame without it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

std::unique_ptr<rt::App> MakeApp() {
  rt::AppOptions o;
  o.headless = true;
  o.seed = 1;
  o.startScene = -1;
  o.dataDir = std::filesystem::temp_directory_path() / ("ui-layout-bench-" + std::to_string(::getpid()));
  auto app = std::make_unique<rt::App>(o);
  app->Start();
  return app;
}

rt::GameObject* Widget(const std::string& name, rt::Transform* parent) {
  auto* go = rt::World::Current().CreateObject(name, parent);
  auto* rect = go->AddComponent<rt::RectTransform>();
  rect->anchorMin = {0.1f, 0.1f};
  rect->anchorMax = {0.9f, 0.2f};
  return go;
}

// Dialogs of ten widgets each: a panel, a title, four buttons with labels.
void BuildCanvas(int widgets) {
  auto* canvas = rt::CreateObject("canvas");
  canvas->AddComponent<rt::RectTransform>();
  canvas->AddComponent<rt::Canvas>();
  canvas->AddComponent<rt::CanvasScaler>();
  for (int made = 0; made < widgets; made += 10) {
    auto* panel = Widget("dialog_" + std::to_string(made), &canvas->transform());
    panel->AddComponent<rt::Image>();
    Widget("title", &panel->transform())->AddComponent<rt::Text>()->text = "Paused";
    for (int b = 0; b < 4; ++b) {
      auto* button = Widget("button_" + std::to_string(b), &panel->transform());
      button->AddComponent<rt::Image>();
      button->AddComponent<rt::Button>();
      Widget("label", &button->transform())->AddComponent<rt::Text>()->text = "Resume";
    }
  }
}

void BM_HeadlessFrameWithWidgets(benchmark::State& state) {
  auto app = MakeApp();
  BuildCanvas(static_cast<int>(state.range(0)));
  app->Step();
  for (auto _ : state) app->Step();
  state.counters["widgets"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_HeadlessFrameWithWidgets)->Arg(0)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

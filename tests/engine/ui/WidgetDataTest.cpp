/*
 * Loads a small HUD from scene JSON and checks that the widgets it describes draw in the right
 * place and react to a click. The first test takes the path from data to objects, to pixels, to a
 * pointer event that ends in an operation bound by name. The second breaks one piece of the same
 * JSON at a time and expects the load to fail with a helpful message and create nothing.
 * PauseTarget has to be registered, and an App running, before a scene is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

// Kept at file scope because the loader creates the PauseTarget, so the test holds no pointer to
// it. Reset it before counting.
int pauses = 0;

class PauseTarget : public rt::Behaviour {
 public:
  void PauseOnClick() { ++pauses; }
  void Reflect(rt::Fields& f) override {
    Behaviour::Reflect(f);
    // The JSON binds a button by this string, so it must match the "operation" value in kHud.
    f.Operation("PauseOnClick", &PauseTarget::PauseOnClick);
  }
};

// Writes `json` as a scene file and loads it into the running App.
bool LoadScene(const std::string& json, std::string& error) {
  auto file = std::filesystem::temp_directory_path() / "skybolt-widget-scene.json";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before Load() reads it.
  std::ofstream(file) << json;
  return rt::SceneLoader::Load({"widgets", 0, file.string()}, error);
}

// The broken-data test finds and replaces exact pieces of this text, so a change of spelling or
// spacing here must be made in its cases too. The button's "#ctl" refers to an object's id, not
// its name.
const char* kHud = R"({"scene": "widgets", "buildIndex": 0, "objects": [
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]},
  {"id": "ctl", "name": "game_controller", "components": [{"type": "WidgetDataPauseTarget"}]},
  {"id": "jet", "name": "jet_1", "position": [0, 0, 87],
   "components": [{"type": "SpriteRenderer", "sprite": "red_square", "sortingOrder": 3}]},
  {"id": "canvas", "name": "canvas", "components": [
     {"type": "RectTransform"}, {"type": "Canvas"},
     {"type": "CanvasScaler", "referenceResolution": [540, 960], "matchWidthOrHeight": 1}],
   "children": [
     {"id": "pause", "name": "Pause", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "sizeDelta": [80, 80], "anchoredPosition": [-10, 10]},
        {"type": "Image", "sprite": "white_square"},
        {"type": "Button", "onClick": [{"target": "#ctl", "class": "WidgetDataPauseTarget",
                                        "operation": "PauseOnClick"}]}]},
     {"id": "bar", "name": "loadingBar", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 20]},
        {"type": "Image", "sprite": "white_square", "imageType": "Filled", "fillMethod": "Horizontal",
         "fillAmount": 0.4}]},
     {"id": "score", "name": "score", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 60]},
        {"type": "Text", "text": "0 M", "fontSize": 30, "alignment": "MiddleCenter"}]}]}]})";

TEST(WidgetData, SceneDataBuildsWidgetsThatDrawAndClick) {
  rt::TypeRegistry::Register<PauseTarget>("WidgetDataPauseTarget");
  rt::App app(TestOptions());
  std::string error;
  // Stops the test here on failure, since the steps below need the loaded objects.
  ASSERT_TRUE(LoadScene(kHud, error)) << error;
  pauses = 0;
  app.Step();
  // Canvas units are 2 px; the pause button's top-right corner is 20 px in from the top-right.
  rt::SoftwareTarget& shot = Draw();
  // The button is 160 px square and covers x 900 to 1059 and y 20 to 179. The probes are its last
  // column, a point just past it, and its lower left.
  EXPECT_EQ(Rgb(shot.Pixel(1080 - 21, 21)), 0xFFFFFFu);
  EXPECT_EQ(Rgb(shot.Pixel(1080 - 19, 21)), 0x000000u);
  EXPECT_EQ(Rgb(shot.Pixel(1080 - 179, 179)), 0xFFFFFFu);
  // The bar is 400 px wide around x 540, from 340 to 739. Its 40% is 160 px, so it is lit up to x
  // 499.
  EXPECT_EQ(Rgb(shot.Pixel(540 - 190, 960)), 0xFFFFFFu) << "the bar's filled 40% starts at its left end";
  EXPECT_EQ(Rgb(shot.Pixel(540 + 190, 960)), 0x000000u);

  auto* input = rt::InputSystem::Current();
  // Press and release are queued together at a point inside the button, so a single Step() handles
  // the whole click.
  input->Enqueue({rt::InputEvent::Type::PointerDown, {1000, 100}});
  input->Enqueue({rt::InputEvent::Type::PointerUp, {1000, 100}});
  app.Step();
  EXPECT_EQ(pauses, 1);
  rt::Find("Pause")->GetComponent<rt::Button>()->interactable = false;
  input->Enqueue({rt::InputEvent::Type::PointerDown, {1000, 100}});
  input->Enqueue({rt::InputEvent::Type::PointerUp, {1000, 100}});
  app.Step();
  EXPECT_EQ(pauses, 1) << "not interactable: no click";
}

TEST(WidgetData, BrokenWidgetDataIsALoadErrorNamingTheProblem) {
  rt::TypeRegistry::Register<PauseTarget>("WidgetDataPauseTarget");
  struct Case {
    std::string from, to, says;
  };
  // `says` is text the error must contain. For the bad fill method it is a valid value, so the
  // message has to tell the writer of the data what is allowed.
  const Case cases[] = {
      {"\"sprite\": \"red_square\"", "\"sprite\": \"missing_art\"", "missing_art.svg"},
      {"\"sprite\": \"red_square\"", "\"sprite\": \"broken\"", "broken.svg"},
      {"\"operation\": \"PauseOnClick\"", "\"operation\": \"PauseOnClik\"", "PauseOnClik"},
      {"\"fillMethod\": \"Horizontal\"", "\"fillMethod\": \"Sideways\"", "Radial360"},
  };
  for (const Case& c : cases) {
    // A new App for each case, so that the canvas lookup is not answered by an earlier load.
    rt::App app(TestOptions());
    std::string json = kHud;
    // If `from` is not in the text, find() returns npos and replace() throws, so a stale case
    // cannot pass unnoticed.
    json.replace(json.find(c.from), c.from.size(), c.to);
    std::string error;
    EXPECT_FALSE(LoadScene(json, error)) << c.to;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(rt::World::Current().Find("canvas"), nullptr) << "nothing is created from broken data";
  }
}

}  // namespace

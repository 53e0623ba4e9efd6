#pragma once
// Canvas: the root of a tree of widgets drawn over the world, covering the
// logical screen (screen-space overlay), or all a taller screen shows when it
// extends (Screen.h). The canvas places its own object every frame: centred on
// what is shown, scaled by its CanvasScaler's factor, so widget world
// coordinates are logical screen pixels.
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"

namespace rt {

// Overlay canvases draw over the world; a camera canvas is drawn behind the
// world's sprites, as a canvas placed at the far end of the camera's view.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
std::span<const char* const> EnumNames(RenderMode);
// On a screen that shows more than the logical one, widgets anchored between
// the edges (centred ones) are placed in the whole screen (menus) or in the
// logical screen (a run's HUD and dialogs, which go with the playfield the
// camera frames there, like the tutorial's hand pointing at the parked jet).
enum class MiddleAnchors { Screen, LogicalScreen };
std::span<const char* const> EnumNames(MiddleAnchors);

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher canvases draw over lower ones of the same mode
  MiddleAnchors middleAnchors = MiddleAnchors::Screen;

  // The canvas's scale factor (1 without a CanvasScaler).
  float scaleFactor() const;
  bool isRootCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Fields& fields) override;

  static const std::vector<Canvas*>& Enabled();
  static void ResetStatics();
  uint64_t EnableSequence() const { return enableSequence_; }

 private:
  uint64_t enableSequence_ = 0;
};

}  // namespace rt

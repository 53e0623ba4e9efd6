#pragma once
// Canvas: the root of a tree of widgets drawn over the world, covering the
// logical screen (screen-space overlay). The canvas places its own object every
// frame: centred on the screen, scaled by its CanvasScaler's factor, so widget
// world coordinates are logical screen pixels.
#include <vector>

#include "engine/core/Behaviour.h"

namespace rt {

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;  // higher canvases draw over lower ones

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

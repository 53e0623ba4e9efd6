#pragma once
// MoveBackground: the sense of forward flight. One of the prepared full-screen
// backgrounds is picked at random when the run starts and its texture is scrolled
// vertically from the game clock; the speed power-ups change the scroll speed.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rt {
class Image;
}

namespace skybolt {

class MoveBackground : public rt::Behaviour {
 public:
  rt::Ref<rt::Image> mainBackgroundImage;  // the chosen background's image, taken at start
  int currentIndex = 0;
  float textureOffSetSpeed = 0;  // texture lengths per second of game clock; configured: the normal speed
  std::vector<rt::Ref<rt::GameObject>> mainBackgroundObjects;  // the candidates, each with an Image
  float defaultTextureOffSetSpeed = 0;

  void Start() override;
  void Update() override;

  void BackgroundNormalSpeed();
  void BackgroundSpeedUp();
  void BackgroundSpeedDown();

  void Reflect(rt::Fields& fields) override;

 private:
  void InitTheBackground();
};

}  // namespace skybolt

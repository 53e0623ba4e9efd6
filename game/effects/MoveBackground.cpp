/*
 * Shows one randomly chosen background and scrolls its texture. Start stores the configured speed,
 * hides the candidates and makes the choice; Update then writes an offset to the chosen image's
 * material each frame. The speed methods only change textureOffSetSpeed, which the next Update
 * reads.
 */
#include "game/effects/MoveBackground.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"

namespace skybolt {

void MoveBackground::Start() {
  // Taken before any speed change, because the three speed methods all work from this stored
  // value.
  defaultTextureOffSetSpeed = textureOffSetSpeed;
  for (const auto& background : mainBackgroundObjects) SetActive(background, false);
  InitTheBackground();
}

void MoveBackground::InitTheBackground() {
  if (mainBackgroundObjects.empty()) return;  // nothing to show; the camera's colour stays
  // The upper bound is exclusive, so the draw is a valid index; the empty list has already
  // returned above.
  currentIndex = rt::Random::Range(0, static_cast<int>(mainBackgroundObjects.size()));
  rt::GameObject* chosen = mainBackgroundObjects[static_cast<size_t>(currentIndex)].Get();
  // An empty slot ends the setup here: no image is set, so Update does nothing, and no art is
  // released.
  if (!chosen) return;
  chosen->SetActive(true);
  mainBackgroundImage = chosen->GetComponent<rt::Image>();
  // The others stay hidden this run: the full-screen art made of them with the scene's can go.
  rt::RenderSystem* render = rt::RenderSystem::Current();
  for (const auto& background : mainBackgroundObjects) {
    const rt::GameObject* other = background.Get();
    // The chosen object is skipped so that its sprite stays loaded; empty slots and objects
    // without an Image yield null and are passed over.
    const rt::Image* image = other && other != chosen ? other->GetComponent<rt::Image>() : nullptr;
    if (render && image && image->sprite.asset()) render->ReleaseSprite(*image->sprite.asset());
  }
}

// The offset is clock times speed: at 10 s, going from 0.2 to 0.3 moves it from 2 to 3.
void MoveBackground::Update() {
  // From the clock, not accumulated: a change of speed jumps the texture at once.
  if (rt::Image* image = mainBackgroundImage.Get())
    image->material().mainTextureOffset = {0, static_cast<float>(rt::Time::time * textureOffSetSpeed)};
}

void MoveBackground::BackgroundNormalSpeed() { textureOffSetSpeed = defaultTextureOffSetSpeed; }

// Added to the stored normal speed, not the current one, so repeated calls don't build up: with a
// normal speed of 0.2, two calls still give 0.3.
void MoveBackground::BackgroundSpeedUp() { textureOffSetSpeed = defaultTextureOffSetSpeed + 0.1f; }

void MoveBackground::BackgroundSpeedDown() { textureOffSetSpeed = defaultTextureOffSetSpeed - 0.05f; }

void MoveBackground::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("mainBackgroundImage", mainBackgroundImage);
  f.Field("currentIndex", currentIndex);
  f.Field("textureOffSetSpeed", textureOffSetSpeed);
  f.Field("mainBackgroundObjects", mainBackgroundObjects);
  f.Field("defaultTextureOffSetSpeed", defaultTextureOffSetSpeed);
  f.Operation("BackgroundNormalSpeed", &MoveBackground::BackgroundNormalSpeed);
  f.Operation("BackgroundSpeedUp", &MoveBackground::BackgroundSpeedUp);
  f.Operation("BackgroundSpeedDown", &MoveBackground::BackgroundSpeedDown);
  f.Operation("InitTheBackground", &MoveBackground::InitTheBackground);
}

}  // namespace skybolt

// Reduced motion: a run never flashes the screen. Drawn frame by frame while the
// autopilot plays and the jet takes hits and is lost, the screen's mean
// brightness never jumps up and back (or down and back) within half a second,
// which is what a screen-filling flash does and a dialog's dimmed backdrop
// (which stays) does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/device/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace skybolt::test {
namespace {

class NoScreenFlash : public GameplayFixture {
 protected:
  // The mean brightness, 0 to 1, of the frame as it would be drawn now.
  static double Brightness() {
    rt::RenderSystem* render = rt::RenderSystem::Current();
    rt::SoftwareTarget& shot = render->Offscreen();
    render->DrawFrame(shot);
    double sum = 0;
    int samples = 0;
    for (int y = 0; y < 1920; y += 16)
      for (int x = 0; x < 1080; x += 16, ++samples) {
        const uint32_t c = shot.Pixel(x, y);
        sum += (0.2126 * ((c >> 16) & 255) + 0.7152 * ((c >> 8) & 255) + 0.0722 * (c & 255)) / 255;
      }
    return sum / samples;
  }
  void Watch(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      brightness.push_back(Brightness());
    }
  }
  // The largest swing that comes back: up then down again (or down then up)
  // within `window` frames, as the smaller of the two legs.
  double LargestReturningSwing(size_t window) const {
    double largest = 0;
    for (size_t i = 0; i < brightness.size(); ++i) {
      const size_t end = std::min(brightness.size(), i + window + 1);
      for (size_t j = i + 1; j < end; ++j)
        for (size_t k = j + 1; k < end; ++k) {
          const double out = brightness[j] - brightness[i], back = brightness[j] - brightness[k];
          if ((out > 0) == (back > 0)) largest = std::max(largest, std::min(std::abs(out), std::abs(back)));
        }
    }
    return largest;
  }
  std::vector<double> brightness;
};

TEST_F(NoScreenFlash, ARunWithReducedMotionNeverFlashesTheScreen) {
  StartLaterRun();
  rt::Device::ForceReduceMotion(true);
  // The measure itself first: a white flash over the whole screen for four frames.
  Watch(5);
  rt::GameObject* flash = rt::World::Current().CreateObject("flash", &Object("gameplay_canvas")->transform());
  auto* rect = flash->AddComponent<rt::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  flash->AddComponent<rt::Image>()->color = {1, 1, 1, 0.8f};
  Watch(4);
  flash->SetActive(false);
  Watch(10);
  EXPECT_GT(LargestReturningSwing(30), 0.1) << "a flash is seen";

  brightness.clear();
  Autopilot::engaged = true;
  Watch(180);  // enemies come in and are shot down
  auto* jet = Get<PlayerController>("jet_1");
  ASSERT_NE(jet, nullptr);
  jet->HazardHit(0);  // a heart lost: the hit that shakes the camera
  Watch(40);
  PlayerController::isShieldEnable = false;
  jet->HazardHit(0);
  Watch(40);
  // Lost, with no one to answer the continue offer: the explosion, then the offer.
  Autopilot::engaged = false;
  jet->FireBallHit();
  Watch(40);
  ASSERT_EQ(ShownAd(), nullptr) << "nothing covers the run";
  // A tenth of the screen's full brightness, coming and going: far beyond what
  // moving sprites do, well under what a screen-filling flash does.
  EXPECT_LT(LargestReturningSwing(30), 0.1);
}

}  // namespace
}  // namespace skybolt::test

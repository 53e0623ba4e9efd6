#include "game/gameplay/JetReach.h"

#include "engine/core/ModuleHost.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace skybolt {

namespace {

// Whether presses at the jet's centre would reach it, for the few places one
// drag tries: the widgets are laid out for the first point asked about only,
// as nothing runs between the asks.
class ReachTest {
 public:
  explicit ReachTest(const rt::Camera& camera) : camera_(camera) {
    const rt::ModuleHost* host = rt::ModuleHost::CurrentOrNull();
    widgets_ = host ? host->Get<rt::PointerRaycaster>() : nullptr;
  }
  bool operator()(const rt::Vec3& position) {
    const rt::Vec3 screen = camera_.WorldToScreenPoint(position);
    if (screen.x < 0 || screen.x > static_cast<float>(rt::Screen::width) || screen.y < 0 ||
        screen.y > static_cast<float>(rt::Screen::height))
      return false;
    if (!widgets_) return true;
    const rt::Vec2 at{screen.x, screen.y};
    const bool covered = laidOut_ ? widgets_->RaycastPointerAgain(at) : widgets_->RaycastPointer(at, false);
    laidOut_ = true;
    return !covered;
  }

 private:
  const rt::Camera& camera_;
  rt::PointerRaycaster* widgets_ = nullptr;
  bool laidOut_ = false;
};

}  // namespace

bool JetReach::Reachable(const rt::Vec3& position, const rt::Camera& camera) {
  return ReachTest(camera)(position);
}

rt::Vec3 JetReach::Limit(const rt::Vec3& from, const rt::Vec3& to, const rt::Camera& camera) {
  ReachTest reachable(camera);
  if (reachable(to) || !reachable(from)) return to;
  if (const rt::Vec3 acrossOnly{to.x, from.y, to.z}; reachable(acrossOnly)) return acrossOnly;
  if (const rt::Vec3 alongOnly{from.x, to.y, to.z}; reachable(alongOnly)) return alongOnly;
  return {from.x, from.y, to.z};
}

}  // namespace skybolt

#include "game/gameplay/JetReach.h"

#include "engine/core/ModuleHost.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace skybolt {

bool JetReach::Reachable(const rt::Vec3& position, const rt::Camera& camera) {
  const rt::Vec3 screen = camera.WorldToScreenPoint(position);
  if (screen.x < 0 || screen.x > static_cast<float>(rt::Screen::width) || screen.y < 0 ||
      screen.y > static_cast<float>(rt::Screen::height))
    return false;
  const rt::ModuleHost* host = rt::ModuleHost::CurrentOrNull();
  auto* widgets = host ? host->Get<rt::PointerRaycaster>() : nullptr;
  return !widgets || !widgets->RaycastPointer({screen.x, screen.y}, false);
}

rt::Vec3 JetReach::Limit(const rt::Vec3& from, const rt::Vec3& to, const rt::Camera& camera) {
  if (Reachable(to, camera) || !Reachable(from, camera)) return to;
  if (const rt::Vec3 acrossOnly{to.x, from.y, to.z}; Reachable(acrossOnly, camera)) return acrossOnly;
  if (const rt::Vec3 alongOnly{from.x, to.y, to.z}; Reachable(alongOnly, camera)) return alongOnly;
  return {from.x, from.y, to.z};
}

}  // namespace skybolt

#pragma once
// JetReach: where a drag may take the jet so the finger can always grab it
// again. A press goes to the topmost widget first, so a jet whose centre ends
// under the banner ad or a HUD button that takes presses (the pause button) was
// lost for the rest of the run; so was one whose centre left the screen. A drag
// is kept from taking the centre there: along such an edge the jet slides on
// the axis that is still free. A jet already in such a place moves freely, so
// nothing that covers it for a moment (a tutorial panel) can hold it.
#include "engine/core/Math.h"

namespace rt {
class Camera;
}

namespace skybolt {

class JetReach {
 public:
  // Whether a press at the jet's centre, were it at `position`, would reach it.
  static bool Reachable(const rt::Vec3& position, const rt::Camera& camera);
  // Where a drag from `from` towards `to` leaves the jet.
  static rt::Vec3 Limit(const rt::Vec3& from, const rt::Vec3& to, const rt::Camera& camera);
};

}  // namespace skybolt

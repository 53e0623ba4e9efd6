#pragma once
// The world object under a point, for presses that hit no widget. The physics
// module installs its point query against the colliders here (once per process);
// without one, presses that miss every widget reach nothing in the world.
#include <functional>

#include "engine/core/Math.h"

namespace rt {

class GameObject;

class WorldPicking {
 public:
  // `worldPoint`: the x-y point under the pointer on the main camera's view.
  using Query = std::function<GameObject*(Vec2 worldPoint)>;
  static void SetQuery(Query query);
  static bool HasQuery();
  static GameObject* Pick(Vec2 worldPoint);
};

}  // namespace rt

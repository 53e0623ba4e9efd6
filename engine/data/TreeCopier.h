#pragma once
// Copies a live object tree: objects, local poses, components and every field
// that Reflect lists. References to objects inside the tree point at the copies;
// references outside it stay as they were.
#include "engine/core/World.h"

namespace rt {

class TreeCopier {
 public:
  static GameObject* Copy(World& world, const GameObject& original, Vec3 position, Quat rotation,
                          Transform* parent);
};

}  // namespace rt

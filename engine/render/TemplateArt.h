#pragma once
// TemplateArt: the sprites a scene's templates draw once created (enemies,
// shots, explosions, coins, pickups), found in their data rather than by
// creating them: the templates the scene's objects name in their fields, the
// templates those name, and so on. Each sprite at the size its template
// gives it; an animation's frames at their own sizes.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace rt {

class World;
struct SpriteAsset;

struct TemplateSprite {
  const SpriteAsset* asset;
  Vec2 worldSize;  // at the scale its template sets
  bool flipX, flipY;
};

// Nearest templates first, each once; at most `limit` sprites.
std::vector<TemplateSprite> FindTemplateArt(const World& world, size_t limit);

}  // namespace rt

/*
 * Ties each effect behaviour to a text name, one call per class, in the runtime's registry. The
 * calls are a flat run: no result is kept or checked, and none uses the outcome of another. A
 * further behaviour needs its header above and its own call below.
 */
#include "game/effects/EffectTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/effects/CameraShake.h"
#include "game/effects/CloudDrift.h"
#include "game/effects/DestroyObject.h"
#include "game/effects/HideObject.h"
#include "game/effects/MoveBackground.h"
#include "game/effects/MyMover.h"
#include "game/effects/ParentStoreChildCount.h"
#include "game/effects/ResizeSpriteRenderer.h"
#include "game/effects/Rotator.h"
#include "game/effects/ScaleObject.h"
#include "game/effects/ScallingAnimation.h"
#include "game/effects/SoundBySize.h"
#include "game/effects/SpriteAnimations.h"
#include "game/effects/moveOnPoints.h"
#include "game/effects/wingsMovement.h"

namespace skybolt {

void RegisterEffectTypes() {
  // The compiler doesn't check the string against the template argument. Renaming a class
  // therefore leaves its registered name as it was, and odd spellings such as ScallingAnimation
  // are part of that name.
  rt::TypeRegistry::Register<SpriteAnimations>("SpriteAnimations");
  rt::TypeRegistry::Register<ScaleObject>("ScaleObject");
  rt::TypeRegistry::Register<ScallingAnimation>("ScallingAnimation");
  rt::TypeRegistry::Register<Rotator>("Rotator");
  rt::TypeRegistry::Register<MyMover>("MyMover");
  rt::TypeRegistry::Register<moveOnPoints>("moveOnPoints");
  rt::TypeRegistry::Register<wingsMovement>("wingsMovement");
  rt::TypeRegistry::Register<ResizeSpriteRenderer>("ResizeSpriteRenderer");
  rt::TypeRegistry::Register<HideObject>("HideObject");
  rt::TypeRegistry::Register<DestroyObject>("DestroyObject");
  rt::TypeRegistry::Register<SoundBySize>("SoundBySize");
  rt::TypeRegistry::Register<CloudDrift>("CloudDrift");
  rt::TypeRegistry::Register<CameraShake>("CameraShake");
  rt::TypeRegistry::Register<MoveBackground>("MoveBackground");
  rt::TypeRegistry::Register<ParentStoreChildCount>("ParentStoreChildCount");
}

}  // namespace skybolt

#include "game/effects/ParentStoreChildCount.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "game/core/Constants.h"

namespace skybolt {

void ParentStoreChildCount::Awake() {
  if (setTransform) transform().SetPosition({xPosition, yPosition, Constants::Z_AxisValue});
}

void ParentStoreChildCount::Start() { GetChildCount(); }

void ParentStoreChildCount::GetChildCount() { childCounter = transform().childCount(); }

void ParentStoreChildCount::DestroyTheParent() {
  GetChildCount();
  if (childCounter == 1 || AllChildrenGoing()) rt::Destroy(gameObject());
}

// Children that ask while being destroyed in the same frame still count each
// other; without this check the last ones would leave an empty parent behind.
bool ParentStoreChildCount::AllChildrenGoing() const {
  for (const rt::Transform* child : transform().children())
    if (!child->gameObject().IsDestroying()) return false;
  return childCounter > 0;
}

void ParentStoreChildCount::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("setTransform", setTransform);
  f.Field("xPosition", xPosition);
  f.Field("yPosition", yPosition);
  f.Field("childCounter", childCounter);
  f.Operation("DestroyTheParent", &ParentStoreChildCount::DestroyTheParent);
  f.Operation("GetChildCount", &ParentStoreChildCount::GetChildCount);
}

}  // namespace skybolt

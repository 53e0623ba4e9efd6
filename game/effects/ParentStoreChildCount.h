#pragma once
// ParentStoreChildCount: sits on the parent of a group made from one template (a
// volley, a rocket group, a laser, a formation) and removes that parent once its
// last child goes. It can also put the group at a fixed spot when created.
#include "engine/core/Behaviour.h"

namespace skybolt {

class ParentStoreChildCount : public rt::Behaviour {
 public:
  bool setTransform = false;  // place the group when it is created
  float xPosition = 0;
  float yPosition = 0;
  int childCounter = 0;  // counted at start and again at each check

  void Awake() override;
  void Start() override;

  // Called by a child while it is itself being destroyed and still counted: a
  // count of exactly one means the caller is the last child.
  void DestroyTheParent();
  int GetCountValue() const { return childCounter; }

  void Reflect(rt::Fields& fields) override;

 private:
  void GetChildCount();
  bool AllChildrenGoing() const;
};

}  // namespace skybolt

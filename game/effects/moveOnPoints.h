#pragma once
// moveOnPoints: walks its object through a list of world points for ever, once
// `startMoving` is set. changePath hands the object over from an authored tween
// path (bound to the path's completion in the scene data) to this walk.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace skybolt {

class moveOnPoints : public rt::Behaviour {
 public:
  std::vector<rt::Vec3> allPointstoMove;  // world positions, visited in order
  bool startMoving = false;

 private:
  int currentIndex = 0;  // the point being approached

 public:
  float speed = 1;  // world units per second

  void changePath();

  void Update() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void changeIndex();
};

}  // namespace skybolt

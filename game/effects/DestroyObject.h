#pragma once
// DestroyObject: removes its object, children included, a fixed time after it
// starts; explosions and sparks clean themselves up with it.
#include "engine/core/Behaviour.h"

namespace skybolt {

class DestroyObject : public rt::Behaviour {
 public:
  float destroyDelayValue = 0;  // seconds after start

  void Start() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void DestroyOnTime();
};

}  // namespace skybolt

#pragma once
// levelLock: opens the level buttons the player has reached, counted from
// level 1 by the stored "levelUnlocked" (1 when absent), and shows the lock mark
// on every other one. Set once when it starts.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class Button;
}

namespace skybolt {

class levelLock : public rt::Behaviour {
 private:
  int levelUnlocked = 0;

 public:
  std::vector<rt::Ref<rt::Button>> levels;
  std::vector<rt::Ref<rt::GameObject>> locks;  // locks[i] belongs to levels[i]

  void Start() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void SetLevel(size_t index, bool open);
};

}  // namespace skybolt

#pragma once
// MenuPage: lets buttons in the scene data show and hide a page or dialog of
// the menus (the main page and the hangar switch this way).
#include "engine/core/Behaviour.h"

namespace skybolt {

class MenuPage : public rt::Behaviour {
 public:
  void ShowPage();
  void HidePage();
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt

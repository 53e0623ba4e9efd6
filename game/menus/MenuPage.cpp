/*
 * Switches the whole object this behaviour sits on, and registers both actions by name so that
 * buttons can trigger them.
 */
#include "game/menus/MenuPage.h"

#include "engine/data/Fields.h"

namespace skybolt {

void MenuPage::ShowPage() { gameObject().SetActive(true); }
void MenuPage::HidePage() { gameObject().SetActive(false); }

void MenuPage::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Operation("ShowPage", &MenuPage::ShowPage);
  f.Operation("HidePage", &MenuPage::HidePage);
}

}  // namespace skybolt

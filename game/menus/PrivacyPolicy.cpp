/*
 * Fills in the consent dialog's texts, opens the dialog unless the stored privacy value already
 * shows consent, and records the player's acceptance. Start hides the dialog before the check, so
 * it stays closed for a player who has accepted. Accepting stores the value, closes the dialog and
 * can then hand over to the MainMenuController on "main_menu_script".
 */
#include "game/menus/PrivacyPolicy.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefManager.h"
#include "game/menus/MainMenuController.h"

namespace skybolt {

namespace {
// The one stored value that counts as consent: YesOnClick writes it and the opening check compares
// against it, so any other value opens the dialog.
constexpr int kAccepted = 2;

void SetText(const rt::Ref<rt::Text>& widget, const std::string& text) {
  if (rt::Text* t = widget.Get()) t->text = text;
}
}  // namespace

const std::string& PrivacyPolicy::privacyPolicyLink() { return rt::Device::PrivacyPolicyPage(); }

void PrivacyPolicy::Start() {
  // Assigned on each Start, so whatever these fields held before is replaced.
  title = "Privacy Policy";
  pleaseConfirm = "Please confirm the Following ";
  privacyPolicy = "Privacy Policy";
  IreadIt = "I have read and accept the privacy policy.";
  SetText(titleText, title);
  SetText(pleaseConfirmText, pleaseConfirm);
  SetText(privacyPolicyText, privacyPolicy);
  SetText(IreadItText, IreadIt);
  SetActive(privacyPolicyDialog, false);
  ShowThePrivacyPolicyDialog();
}

void PrivacyPolicy::ShowThePrivacyPolicyDialog() {
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  // Without a preference manager consent cannot be read, so the dialog opens.
  if (!prefs || prefs->GetPrivacyPrefs() != kAccepted) SetActive(privacyPolicyDialog, true);
}

void PrivacyPolicy::PrivacyPolicyOnClick() { rt::Device::OpenURL(privacyPolicyLink()); }

void PrivacyPolicy::YesOnClick() {
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  if (prefs) prefs->SetPrivacyPrefs(kAccepted);
  SetActive(privacyPolicyDialog, false);
  // Only a stored tutorial value of 0 leads on to the tutorial; without a manager the click just
  // closes the dialog.
  if (!prefs || prefs->GetMainMenuTutorialInPlayerPrefs() != 0) return;
  if (rt::GameObject* script = rt::Find("main_menu_script"))
    if (auto* menu = script->GetComponent<MainMenuController>()) menu->StartMainMenuTutorial();
}

void PrivacyPolicy::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("privacyPolicyDialog", privacyPolicyDialog);
  f.Field("titleText", titleText);
  f.Field("pleaseConfirmText", pleaseConfirmText);
  f.Field("privacyPolicyText", privacyPolicyText);
  f.Field("IreadItText", IreadItText);
  f.Field("title", title);
  f.Field("pleaseConfirm", pleaseConfirm);
  f.Field("privacyPolicy", privacyPolicy);
  f.Field("IreadIt", IreadIt);
  // Readable by name, but a write only logs a warning and changes nothing.
  f.Property<std::string>(
      "privacyPolicyLink", [] { return privacyPolicyLink(); },
      [](const std::string&) { rt::Warn("PrivacyPolicy.privacyPolicyLink comes from the device settings"); });
  f.Operation("PrivacyPolicyOnClick", &PrivacyPolicy::PrivacyPolicyOnClick);
  f.Operation("YesOnClick", &PrivacyPolicy::YesOnClick);
  f.Operation("ShowThePrivacyPolicyDialog", &PrivacyPolicy::ShowThePrivacyPolicyDialog);
}

}  // namespace skybolt

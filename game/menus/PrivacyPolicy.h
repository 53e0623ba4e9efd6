#pragma once
// PrivacyPolicy: the consent dialog of the main menu. It opens on every start of
// the menu until the player accepts once; accepting on a first run starts the
// menu tutorial. The link line opens the privacy-policy page (a device setting).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class Text;
}

namespace skybolt {

class PrivacyPolicy : public rt::Behaviour {
 public:
  rt::Ref<rt::GameObject> privacyPolicyDialog;
  rt::Ref<rt::Text> titleText;
  rt::Ref<rt::Text> pleaseConfirmText;
  rt::Ref<rt::Text> privacyPolicyText;  // the link line
  rt::Ref<rt::Text> IreadItText;
  std::string title;
  std::string pleaseConfirm;
  std::string privacyPolicy;
  std::string IreadIt;
  // The page's address; kept in the device settings so it can change without a build.
  static const std::string& privacyPolicyLink();

  void Start() override;
  void Reflect(rt::Fields& fields) override;

  void PrivacyPolicyOnClick();
  void YesOnClick();

 private:
  void ShowThePrivacyPolicyDialog();
};

}  // namespace skybolt

#pragma once
// Splash: the first screen. Writes the first-run defaults, plays a fixed
// 8.7 s loading animation of three dots over the loading background, asks for
// the app-open ad and then loads the next scene in build order (the main menu).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace skybolt {

class Splash : public rt::Behaviour {
 public:
  // Made once and reused by every pause of the sequence.
  const rt::WaitForSeconds forOneSeconds{1};
  const rt::WaitForSeconds forPointOneSeconds{0.1f};
  const rt::WaitForSeconds forPointFiveSeconds{0.4f};  // 0.4 s between dot steps, despite the name

 private:
  rt::Ref<rt::GameObject> loadingBackground;
  rt::Ref<rt::Image> loadingBar;  // emptied at start and left empty

 public:
  rt::Ref<rt::GameObject> dot;
  rt::Ref<rt::GameObject> dot1;
  rt::Ref<rt::GameObject> dot2;
  // Shown for this start when the stored progress was not found as last saved
  // (restored from an earlier copy, started fresh, or not saved this time).
  rt::Ref<rt::GameObject> storeNotice;
  rt::Ref<rt::Text> storeNoticeText;

  void Start() override;
  void Reflect(rt::Fields& fields) override;

 private:
  rt::Routine LoadTheNextScene();
  void InitPrefs();
  void ShowStoreNotice();
};

}  // namespace skybolt

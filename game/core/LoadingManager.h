#pragma once
// LoadingManager: loads a scene in the background while a bar fills with the
// load's progress. Meant for buttons: LoadLevel by name or by build index.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace rt {
class Image;
}

namespace skybolt {

class LoadingManager : public rt::Behaviour {
 public:
  rt::Ref<rt::Image> loadingBar;
  rt::Ref<rt::GameObject> loadingPanel;

  void LoadLevel(const std::string& levelName);
  void LoadLevel(int levelNumber);

  void Reflect(rt::Fields& fields) override;

  // The bar's fill for a load at `progress`: full once the scene is read (0.9).
  static float BarFill(float progress);

 private:
  // Shows the panel, then fills the bar each frame until the new scene takes over.
  rt::Routine LoadSceneAsync();

  std::shared_ptr<rt::AsyncOperation> asyncOperation;
};

}  // namespace skybolt

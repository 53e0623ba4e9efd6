#pragma once
// GameSceneManager: asks which scene runs and moves to another one, by build
// index or by name. Everything is class-level; a load takes effect at the end
// of the frame and replaces the running scene (persistent objects stay).
#include <string>

#include "engine/core/Behaviour.h"

namespace skybolt {

class GameSceneManager : public rt::Behaviour {
 public:
  static inline const std::string splashScene = "splash";
  static inline const std::string mainMenuScene = "main_menu";
  static inline const std::string gamePlayRandomScene = "game_play_random";
  static inline const std::string gamePlayLevelScene = "game_play_level";

  static bool GetTheScene(int sceneIndex);
  // Exact, case-sensitive comparison with the running scene's name.
  static bool GetTheScene(const std::string& sceneName);
  static std::string GetTheSceneName();
  static int GetTheSceneIndex();
  static void LoadTheScene(int sceneNumber);
  static void LoadTheScene(const std::string& sceneName);
  static void LoadNextScene();
  static void LoadPreviousScene();
  // Loads the running scene's build index again, which starts it afresh.
  static void ReloadTheCurrentScene();

  static void ReflectStatics(rt::Fields& fields);
};

}  // namespace skybolt

#include "game/core/GameSceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Fields.h"

namespace skybolt {

bool GameSceneManager::GetTheScene(int sceneIndex) { return GetTheSceneIndex() == sceneIndex; }

// Compared in place: the run asks this every frame, and a copy of a long scene
// name would allocate each time.
bool GameSceneManager::GetTheScene(const std::string& sceneName) {
  return rt::SceneManager::GetActiveScene().name == sceneName;
}

std::string GameSceneManager::GetTheSceneName() { return rt::SceneManager::GetActiveScene().name; }

int GameSceneManager::GetTheSceneIndex() { return rt::SceneManager::GetActiveScene().buildIndex; }

void GameSceneManager::LoadTheScene(int sceneNumber) { rt::SceneManager::LoadScene(sceneNumber); }

void GameSceneManager::LoadTheScene(const std::string& sceneName) { rt::SceneManager::LoadScene(sceneName); }

void GameSceneManager::LoadNextScene() { LoadTheScene(GetTheSceneIndex() + 1); }

void GameSceneManager::LoadPreviousScene() { LoadTheScene(GetTheSceneIndex() - 1); }

void GameSceneManager::ReloadTheCurrentScene() { LoadTheScene(GetTheSceneIndex()); }

void GameSceneManager::ReflectStatics(rt::Fields& f) {
  // Fixed scene names: the driver may read them, never change them.
  f.ReadOnly("splashScene", splashScene);
  f.ReadOnly("mainMenuScene", mainMenuScene);
  f.ReadOnly("gamePlayRandomScene", gamePlayRandomScene);
  f.ReadOnly("gamePlayLevelScene", gamePlayLevelScene);
}

}  // namespace skybolt

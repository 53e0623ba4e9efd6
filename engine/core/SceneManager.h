#pragma once
// Scenes by build index and name. A load takes effect at the end of the frame
// (after deferred destruction): every object not marked persistent is destroyed,
// then the new scene's objects are created. Loading the data is delegated to a
// loader the App installs (engine/data/SceneLoader), so core stays data-agnostic.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  std::string path;  // the scene file; empty for the built-in empty scene
};

// Progress of a background load: 0 to 0.9 while the file is read, then the switch
// happens at the end of a frame and isDone turns true.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  using Loader = std::function<bool(const SceneInfo&, std::string& error)>;

  static SceneManager& Current() { return *current_; }
  SceneManager();
  ~SceneManager();
  void MakeCurrent() { current_ = this; }

  void SetBuildList(std::vector<SceneInfo> scenes) { scenes_ = std::move(scenes); }
  const std::vector<SceneInfo>& BuildList() const { return scenes_; }
  void SetLoader(Loader loader) { loader_ = std::move(loader); }

  // Both ignore an unknown scene with an error line.
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  const SceneInfo& ActiveScene() const { return active_; }
  // Scenes loaded so far, a reload of the same scene included (for the picture
  // of a scene change).
  int LoadCount() const { return loadCount_; }
  static const SceneInfo& GetActiveScene() { return current_->active_; }
  bool HasPendingLoad() const { return pending_.has_value(); }
  // A requested switch takes effect at the end of this frame (a background
  // load has finished reading and may activate).
  bool SwitchDue() const;

  // App: advances background loads (start of frame) and performs a requested
  // switch (end of frame). Returns false with `error` if the scene data is broken.
  void AdvanceAsync();
  bool ApplyPendingLoad(std::string& error);
  // Loads a scene right now (start-up).
  bool LoadNow(const SceneInfo& scene, std::string& error);
  const SceneInfo* Lookup(int buildIndex) const;
  const SceneInfo* Lookup(const std::string& name) const;

 private:
  void Request(const SceneInfo& scene, std::shared_ptr<AsyncOperation> op);
  std::vector<SceneInfo> scenes_;
  Loader loader_;
  SceneInfo active_{"", -1, ""};
  std::optional<SceneInfo> pending_;
  std::shared_ptr<AsyncOperation> pendingOp_;
  int asyncFramesLeft_ = 0;
  int loadCount_ = 0;
  static inline SceneManager* current_ = nullptr;
};

}  // namespace rt

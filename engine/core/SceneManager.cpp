/*
 * Queues scene loads in a single pending slot, so the latest request before the switch wins.
 * AdvanceAsync counts down a background load's frames, SwitchDue decides whether the slot may be
 * applied, and ApplyPendingLoad empties it and runs LoadNow. The static load calls go through
 * current_, so a manager must exist first.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rt {

namespace {
// Frames a background load spends "reading" before it reaches 0.9; gives a
// loading bar something to show and keeps runs reproducible.
constexpr int kAsyncReadFrames = 3;
}  // namespace

SceneManager::SceneManager() { current_ = this; }
SceneManager::~SceneManager() {
  // A newer manager, or MakeCurrent, may have taken over; its pointer must survive this one's end.
  if (current_ == this) current_ = nullptr;
}

const SceneInfo* SceneManager::Lookup(int buildIndex) const {
  for (const SceneInfo& s : scenes_)
    if (s.buildIndex == buildIndex) return &s;
  return nullptr;
}

const SceneInfo* SceneManager::Lookup(const std::string& name) const {
  for (const SceneInfo& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

void SceneManager::Request(const SceneInfo& scene, std::shared_ptr<AsyncOperation> op) {
  pending_ = scene;
  // Marked done without its scene ever loading, so code polling isDone does not wait forever.
  if (pendingOp_ && pendingOp_ != op) pendingOp_->done_ = true;  // superseded
  pendingOp_ = std::move(op);
  asyncFramesLeft_ = pendingOp_ ? kAsyncReadFrames : 0;
}

void SceneManager::LoadScene(int buildIndex) {
  if (const SceneInfo* s = current_->Lookup(buildIndex))
    current_->Request(*s, nullptr);
  else
    Error("LoadScene: no scene with build index {}", buildIndex);
}

void SceneManager::LoadScene(const std::string& name) {
  if (const SceneInfo* s = current_->Lookup(name))
    current_->Request(*s, nullptr);
  else
    Error("LoadScene: no scene named '{}'", name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (const SceneInfo* s = current_->Lookup(buildIndex))
    current_->Request(*s, op);
  else {
    Error("LoadSceneAsync: no scene with build index {}", buildIndex);
    op->done_ = true;
  }
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (const SceneInfo* s = current_->Lookup(name))
    current_->Request(*s, op);
  else {
    Error("LoadSceneAsync: no scene named '{}'", name);
    op->done_ = true;
  }
  return op;
}

void SceneManager::AdvanceAsync() {
  // Reading takes kAsyncReadFrames frames; the frame after progress reaches 0.9
  // (asyncFramesLeft_ == -1) the switch may happen, so 0.9 is seen at least once.
  if (!pendingOp_ || asyncFramesLeft_ < 0) return;
  --asyncFramesLeft_;
  // asyncFramesLeft_ goes from 3 to 2, 1, 0, -1, giving progress 0.3, 0.6, 0.9, 0.9; min caps the
  // last step, where 3 - (-1) is 4.
  int read = std::min(kAsyncReadFrames, kAsyncReadFrames - asyncFramesLeft_);
  pendingOp_->progress_ = 0.9f * static_cast<float>(read) / kAsyncReadFrames;
}

bool SceneManager::SwitchDue() const {
  // A plain load has no operation and is due at once; a background load stays pending while
  // allowSceneActivation is false.
  return pending_ && !(pendingOp_ && (asyncFramesLeft_ >= 0 || !pendingOp_->allowSceneActivation));
}

bool SceneManager::ApplyPendingLoad(std::string& error) {
  if (!SwitchDue()) return true;
  // Copied and cleared before loading, so a request made during LoadNow stays pending for a later
  // call.
  SceneInfo scene = *pending_;
  auto op = std::move(pendingOp_);
  pending_.reset();
  pendingOp_.reset();
  bool ok = LoadNow(scene, error);
  if (op) {
    // Completes even when the loader failed; only the return value and error tell.
    op->progress_ = 1.0f;
    op->done_ = true;
  }
  return ok;
}

bool SceneManager::LoadNow(const SceneInfo& scene, std::string& error) {
  // The old objects go first, so a failed load does not bring the previous scene back.
  World::Current().DestroySceneObjects();
  active_ = scene;
  ++loadCount_;
  if (scene.path.empty() || !loader_) return true;  // the built-in empty scene
  return loader_(scene, error);
}

}  // namespace rt

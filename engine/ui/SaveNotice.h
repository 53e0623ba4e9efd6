#pragma once
// SaveNotice: tells the player, in the game, when progress cannot be saved.
// Once per trouble (a run of failed saves) it shows why, and that the game keeps
// the progress and tries again; when a save goes through again it says so; and
// at the start after a quit that could not save, what was not kept. The store is
// the truth (KeyValueStore::Trouble, UnkeptAtLastQuit); this only mirrors it.
// Built the first time it must show, as the persistent canvas
// "save_notice_overlay" with the panel "save_notice" and its "save_notice_text";
// it never takes a press.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace rt {

class GameObject;
class ModuleHost;
class Text;

class SaveNotice : public Subsystem {
 public:
  static constexpr int kSortingOrder = 31000;  // over the game, under a full-screen ad
  static constexpr double kShownSeconds = 6;

  const char* Name() const override { return "save notice"; }
  void Run(Phase phase) override;

  // The player's words for each notice.
  static std::string TroubleText(const std::string& cause);
  static std::string UnkeptText(const std::string& cause, int64_t lastSaved);
  static constexpr const char* kSavedAgainText = "Your progress is saved again.";

 private:
  void Show(const std::string& text);
  void Build();

  bool startChecked_ = false;
  int shownEpisode_ = 0;
  bool toldFailing_ = false;
  double hideAt_ = 0;
  Ref<GameObject> root_;
  Ref<GameObject> panel_;
  Ref<Text> text_;
};

void InstallSaveNotice(ModuleHost& host);

}  // namespace rt

/*
 * Polls the save store during the Animate phase and tells the player, on one timed panel, when
 * saving fails, when it works again and when the last session ended unsaved. Run decides what to
 * say, Show fills the panel and restarts its timer, and Build makes the objects when they are
 * first needed or have gone. As the panel is shared, a newer message replaces the one still
 * showing.
 */
#include "engine/ui/SaveNotice.h"

#include <fmt/format.h>

#include "engine/core/LocalClock.h"
#include "engine/core/ModuleHost.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rt {

namespace {

constexpr Color kPanel{0.06f, 0.05f, 0.12f, 0.92f};
constexpr Color kInk{1.0f, 0.89f, 0.69f, 1};

}  // namespace

std::string SaveNotice::TroubleText(const std::string& cause) {
  return fmt::format("Your progress cannot be saved right now: {}. The game keeps it and tries again.",
                     cause);
}

std::string SaveNotice::UnkeptText(const std::string& cause, int64_t lastSaved) {
  // A lastSaved of zero drops the time phrase; the phrase carries its own trailing space so that
  // the sentence reads properly either way.
  return fmt::format("Your last game could not be saved ({}): what you won or bought there {}is not kept.",
                     cause, lastSaved ? "after " + LocalClockTime(lastSaved) + " " : "");
}

void SaveNotice::Run(Phase phase) {
  if (phase != Phase::Animate) return;
  KeyValueStore* store = KeyValueStore::Current();
  if (!store || !World::CurrentOrNull()) return;
  if (!startChecked_) {
    // Marked only once both store and world exist, so the check waits for them instead of being
    // lost on an early frame.
    startChecked_ = true;
    if (const auto& unkept = store->UnkeptAtLastQuit()) Show(UnkeptText(unkept->cause, unkept->lastSaved));
  }
  const bool failing = store->SaveFailing();
  // Comparing episodes shows a lasting failure once rather than every frame, while a new episode
  // is told again.
  if (failing && store->TroubleEpisode() != shownEpisode_) {
    KeyValueStore::SaveTrouble trouble = store->Trouble();
    shownEpisode_ = trouble.episode;
    toldFailing_ = true;
    // toldFailing_ ensures that the good news follows only a failure the player was told about.
    Show(TroubleText(trouble.cause));
  } else if (!failing && toldFailing_) {
    toldFailing_ = false;
    Show(kSavedAgainText);
  }
  if (panel_ && panel_->activeSelf() && Time::unscaledTime >= hideAt_) panel_->SetActive(false);
}

void SaveNotice::Show(const std::string& text) {
  // Any lost reference, or a root already on its way out, means building everything afresh.
  if (!root_ || !panel_ || !text_ || root_->IsDestroying()) Build();
  text_->text = text;
  panel_->SetActive(true);
  hideAt_ = Time::unscaledTime + kShownSeconds;
}

void SaveNotice::Build() {
  if (root_) Destroy(*root_);
  GameObject* root = CreateObject("save_notice_overlay");
  // Lets the overlay outlive scene changes.
  DontDestroyOnLoad(*root);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  root_ = root;

  // High on the screen, under the top edge's buttons, clear of the jet's area.
  GameObject* panel = CreateObject("save_notice", &root->transform());
  auto* rect = panel->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0};
  rect->pivot = {0.5f, 0};
  rect->sizeDelta = {980, 190};
  // Held until the first layout. The anchor lies on the top edge, so a top inset of 100 would put
  // the panel 330 down.
  rect->SetAnchoredPosition({0, 230});
  auto* backdrop = panel->AddComponent<Image>();
  backdrop->color = kPanel;
  // Presses pass through to whatever lies beneath.
  backdrop->raycastTarget = false;
  panel_ = panel;

  GameObject* words = CreateObject("save_notice_text", &panel->transform());
  auto* wordsRect = words->AddComponent<RectTransform>();
  wordsRect->anchorMin = {0, 0};
  wordsRect->anchorMax = {1, 1};
  // Stretched over the panel less these amounts: 920 by 160, leaving margins of 30 and 15.
  wordsRect->sizeDelta = {-60, -30};
  auto* text = words->AddComponent<Text>();
  text->fontSize = 36;
  text->fontStyle = FontStyle::Bold;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = kInk;
  text->raycastTarget = false;
  text_ = text;
}

void InstallSaveNotice(ModuleHost& host) { host.Add(std::make_unique<SaveNotice>()); }

}  // namespace rt

#pragma once
// RenderSystem: draws each frame at the end of the frame (phase 10): the main
// camera's background colour, canvases that sit behind the world, the world
// renderers back to front, then the canvases over the world. Windowed it draws into the window's target;
// headless it draws nothing unless a screenshot is asked for.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTarget.h"

namespace rt {

class Camera;
class ModuleHost;
class Renderer;
class RenderContext;
class SoftwareTarget;
struct SpriteAsset;
class Transform;

class RenderSystem : public Subsystem {
 public:
  explicit RenderSystem(ModuleHost& host);
  ~RenderSystem() override;
  const char* Name() const override { return "render"; }
  void Run(Phase phase) override;
  // Windowed, a new scene's art is handed to the texture cache's workers at
  // once: what shows first, then what it hides (dialogs, inactive objects), so
  // that neither its first frame nor a dialog's first showing rasterises it all.
  void OnSceneLoaded() override;

  static RenderSystem* Current() { return current_; }

  // The window's target when there is one (set by the window backend).
  void SetWindowTarget(RenderTarget* target) { windowTarget_ = target; }
  bool Windowed() const { return windowTarget_ != nullptr; }
  // Draws the current state of the world into `target`.
  void DrawFrame(RenderTarget& target);
  // Hands the window's texture cache `sprite` at the pixel size of the logical
  // rectangle `dst`, ahead of its first draw (nothing headless); it is kept,
  // whatever the scene, until released.
  void PrepareSprite(const SpriteAsset& sprite, Rect dst);
  // What was made of `sprite` ahead is not needed (any more): it goes.
  void ReleaseSprite(const SpriteAsset& sprite);
  // Renders the logical screen with the software renderer into a PNG.
  // Returns an empty string on success, else the reason.
  std::string Screenshot(const std::filesystem::path& file);
  // The off-screen 1080 x 1920 target screenshots use (made on first use).
  SoftwareTarget& Offscreen();
  int FramesDrawn() const { return framesDrawn_; }
  // Whether the window still shows the last scene's picture after a scene load.
  bool HoldingPicture() const { return holdUntilMs_ > 0; }
  // Milliseconds from launch until the first frame was shown in the window; -1 before (or headless).
  double FirstWindowFrameMs() const { return firstWindowFrameMs_; }

 private:
  void DrawWorld(RenderContext& context);
  static void DrawEdgeHaze(RenderContext& context, Color haze);
  void PrepareScene(RenderContext& context);
  // What the scene's templates draw once created, at the size their data
  // gives it; at most kTemplateSprites of them and kTemplateArtBytes of
  // textures, the nearest templates first.
  void PrepareTemplateArt(RenderContext& context, const Camera& camera);
  static constexpr size_t kTemplateSprites = 160;
  static constexpr size_t kTemplateArtBytes = size_t{8} << 20;
  ModuleHost& host_;
  RenderTarget* windowTarget_ = nullptr;
  std::unique_ptr<SoftwareTarget> offscreen_;
  struct DrawItem {
    Renderer* renderer;
    const Transform* transform;  // the renderer's, asked for ahead of its draw
    int order;
    float depth;
    uint64_t sequence;
  };
  std::vector<DrawItem> drawList_;
  int framesDrawn_ = 0;
  int loadFrame_ = -1;  // Time::frameCount of the last scene load
  // After a scene load, frames are not drawn until its first art is made, or
  // until this time. Made within a few hundred milliseconds as a rule; on a
  // busy machine it takes longer, and a frame drawn without it makes what it
  // lacks itself: 40-160 ms for a dialog panel or a background.
  static constexpr double kHoldMs = 1000;
  // Time a held frame spends rendering the scene's prepared text, and in all
  // with making textures of its finished art and freeing the old (it draws
  // nothing else); the time a shown one spends on text (it has its own work).
  // Each is checked before the next piece of work, and a texture of a whole
  // screen takes a few milliseconds to make or free.
  static constexpr double kHeldTextMs = 4, kHeldWorkMs = 8, kShownTextMs = 1;
  double holdUntilMs_ = 0;
  double firstWindowFrameMs_ = -1;
  static inline RenderSystem* current_ = nullptr;
};

}  // namespace rt

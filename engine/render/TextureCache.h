#pragma once
// TextureCache: the textures of one SDL renderer. Sprites are rasterised from
// SVG at exactly the pixel size they are drawn at (a stretched copy costs many
// times an unscaled one in the software renderer) and kept until unused for a
// while; text is rendered at its drawn size and kept until it changes.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/SoftTexture.h"
#include "engine/render/SpritePixels.h"

namespace rt {

struct SpriteAsset;
class RasterJob;
class RasterWorkers;

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // nullptr when the size is empty or the art cannot be rasterised. Art drawn
  // larger than MaxSpriteSide() on a side is rasterised at that side, keeping
  // its shape, and stretched when copied.
  SDL_Texture* Sprite(const SpriteAsset& asset, int width, int height, bool flipX = false,
                      bool flipY = false);
  // The same for a copy of the whole texture to a rectangle of that size, which
  // may be a nearby size stretched: art whose size changes every frame (a
  // pulse, a bobbing pickup) is drawn from the nearest size made, up to
  // kNearbySize apart, instead of being rasterised each frame; its exact size
  // is made on a worker once it holds for two frames.
  SDL_Texture* SpriteOrNearby(const SpriteAsset& asset, int width, int height, bool flipX = false,
                              bool flipY = false);
  static constexpr double kNearbySize = 0.08;
  // With workers, a size neither made nor prepared is drawn from a size of
  // the same art up to this far apart while a worker makes its own; farther,
  // it is made at once.
  static constexpr double kStandInSize = 1.0;
  // Starts making the sprite at this drawn size on a worker thread, for a frame
  // to come (a scene's art at its load, an ad's picture once it is loaded): the
  // frame that first draws it finds it ready, or waits for it alone. Nothing
  // when it is cached or under way already. Prepared art is kept while its
  // scene lasts, drawn or not, within a budget: a hidden dialog shown minutes
  // later must not rasterise in that frame.
  void Prepare(const SpriteAsset& asset, int width, int height, bool flipX = false, bool flipY = false);
  // The scene will not show this art after all (one of several candidates was
  // chosen), or held art is done with: its prepared sizes not drawn yet go,
  // work on them is dropped, and drawn ones go once unused for a while.
  void Release(const SpriteAsset& asset);
  // Sprites handed to the workers and not yet made into textures.
  int Pending() const { return static_cast<int>(pending_.size()); }
  // What art prepared from now on is for: the scene's first frame, art the
  // scene may show at any moment (a dialog opening at once), or art it shows
  // later (what its templates create). The workers take it in that order of
  // preparation; the first picture waits for the first two (see Pending).
  enum class Need : uint8_t { FirstFrame, Scene, Later };
  void SetPrepareNeed(Need need) { need_ = need; }
  // Prepared from now on is held: kept whatever the scene and however long
  // unused, until released (an ad's picture while its ad waits to be shown).
  void SetPrepareHeld(bool held) { prepareHeld_ = held; }
  // Whether prepared art of this need or a more pressing one is still being
  // made, or made and not yet a texture.
  bool Pending(Need atMost) const;
  // A scene starts: art prepared from now on is kept while it lasts; text
  // the scene before prepared and did not render yet is not rendered.
  void BeginScene();
  // The new scene has asked for its art: the large art and the text of the
  // scenes before that it did not ask for go now, rather than sit beside the
  // new scene's for seconds. The window shows its last picture meanwhile, not
  // these textures.
  void SceneReady();
  // The sprite's shape in plain white (its alpha kept): blended over the sprite
  // it lights it up, as a hit does.
  SDL_Texture* WhiteSprite(const SpriteAsset& asset, int width, int height, bool flipX = false,
                           bool flipY = false);
  // White text (tint with colour modulation), wrapped at `wrapWidth` pixels (0: no
  // wrap), wrapped lines aligned left (0), centred (1) or right (2). With an
  // `outline` of N pixels it is the letters' outline instead, N pixels larger on
  // every side and wrapped at the same places; one owner keeps both, each cached.
  TextTexture Text(uint32_t owner, const std::string& text, const std::string& fontFile, int pixelSize,
                   int wrapWidth, int lineAlign = 0, int outline = 0);
  // The same text, rendered later by MakePreparedText (fonts are not for
  // worker threads) and kept while the scene lasts, up to kPreparedTextBytes
  // a scene (the rest as drawn text is): a scene's letters are made while its
  // first picture is held, a few each frame after.
  void PrepareText(uint32_t owner, const std::string& text, const std::string& fontFile, int pixelSize,
                   int wrapWidth, int lineAlign = 0, int outline = 0);
  // Renders prepared text for about `budgetMs`; whether some is left.
  bool MakePreparedText(double budgetMs);
  static constexpr size_t kPreparedTextBytes = size_t{4} << 20;

  // The largest side a sprite is rasterised at, in pixels: kMaxSpriteSide, or
  // the renderer's largest texture side when that is less. A 4096 square is
  // 64 MB, an eighth of what a file stating 23200 pixels asked for.
  static constexpr int kMaxSpriteSide = 4096;
  int MaxSpriteSide() const { return maxSpriteSide_; }

  // Whether every pixel of a sprite texture is opaque: such art is copied
  // without blending when drawn untinted and unrotated, which a CPU rasteriser
  // does at a fraction of the cost (a full-screen background most of all).
  static bool IsOpaque(SDL_Texture* texture);
  // A texture's pixels for our own blits (see SoftBlit): the software
  // renderer's textures that the cache made; nullptr for any other.
  static const SoftTexture* Soft(SDL_Texture* texture);
  // The texture with plain pixels: what SDL's renderer is handed itself (a
  // stretched copy, triangles), and what our turned copies and copies of
  // opaque art read (see Soft). Art held as spans gets a plain copy beside
  // them, made on the first call and dropped once no call asked for it for
  // kPlainKeepFrames. nullptr when that copy cannot be made.
  SDL_Texture* ForSdl(SDL_Texture* texture);
  static constexpr uint64_t kPlainKeepFrames = 120;
  // The layout and size of a texture's pixels, however they are held; false
  // for no texture.
  static bool Query(SDL_Texture* texture, Uint32* format, int* width, int* height);

  // Whether the renderer draws with SDL's own CPU blitters (headless
  // screenshots, and windows on machines without a GPU).
  bool software() const { return software_; }
  // An opaque kSolidTile x kSolidTile square of one colour (alpha ignored):
  // SDL's software renderer blends a translucent fill three times faster as
  // copies of this with alpha modulation than as a fill.
  static constexpr int kSolidTile = 256;
  SDL_Texture* Solid(SDL_Color color);
  int SolidTiles() const { return static_cast<int>(solids_.size()); }

  // Makes textures of the workers' finished art and destroys textures let go
  // of, for about `workMs` (one of each at least; no art at 0), and drops what
  // was not used for a while; call once per frame. An 8 MB background takes
  // a few milliseconds to make into a texture or to free, so a shown frame
  // takes little at a time.
  void EndFrame(double workMs = kShownWorkMs);
  static constexpr double kShownWorkMs = 2;
  void Clear();

  // Counters for tests and benchmarks: SVG rasterisations (here or on the
  // workers) and text renders so far.
  int Rasterisations() const { return rasterisations_; }
  int TextRenders() const { return textRenders_; }
  // Sprites a draw had to rasterise, or wait for, when it first needed them.
  int DrawRasterisations() const { return drawRasterisations_; }
  // Each such sprite, for benchmarks to say what a slow frame made: the last
  // kLateArtKept since the last call.
  struct LateArt {
    std::string path;
    int width = 0, height = 0;
    double ms = 0;        // what the draw spent on it
    bool waited = false;  // on a worker's work, rather than made here
  };
  static constexpr size_t kLateArtKept = 64;
  std::vector<LateArt> TakeLateArt() { return std::exchange(lateArt_, {}); }
  // Pixel bytes held: sprite textures (solid tiles included) and text textures.
  size_t SpriteBytes() const;
  size_t TextBytes() const;

 private:
  struct SpriteKey {
    uint64_t asset;
    int width, height;
    uint8_t flip;  // kFlipX | kFlipY | kWhite
    bool operator==(const SpriteKey&) const = default;
  };
  struct SpriteKeyHash {
    size_t operator()(const SpriteKey& k) const {
      size_t h = std::hash<uint64_t>()(k.asset);
      h ^= (static_cast<size_t>(k.width) * 73856093u) ^ (static_cast<size_t>(k.height) * 19349663u) ^ k.flip;
      return h;
    }
  };
  struct SpriteEntry {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
    size_t bytes = 0;
    bool drawn = true;      // false for prepared art until its first draw
    uint64_t scene = 0;     // the scene that last prepared or drew it
    bool sceneArt = false;  // prepared by that scene: kept while it lasts
    bool held = false;      // kept until released
  };
  struct TextEntry {
    std::string text, fontFile;
    int pixelSize = 0, wrapWidth = 0, lineAlign = 0, outline = 0;
    TextTexture result;
    uint64_t lastUsed = 0;
    uint64_t preparedScene = 0;  // the scene that prepared it: kept while it lasts
  };
  struct PreparedText {
    uint32_t owner;
    std::string text, fontFile;
    int pixelSize, wrapWidth, lineAlign, outline;
  };

  static constexpr uint8_t kFlipX = 1, kFlipY = 2, kWhite = 4;
  static uint8_t Variant(bool flipX, bool flipY, bool white);
  // One owner keeps its letters and their outline apart.
  static uint64_t TextKey(uint32_t owner, int outline) {
    return uint64_t{owner} | (outline > 0 ? uint64_t{1} << 32 : 0);
  }
  static SpriteKey KeyFor(const SpriteAsset& asset, int width, int height, uint8_t variant);
  SDL_Texture* CachedSprite(const SpriteAsset& asset, int width, int height, uint8_t variant);
  // What the art of `key` is rasterised at: its drawn size, within MaxSpriteSide().
  SpritePixelsRequest Request(const SpriteKey& key) const;
  SDL_Texture* Rasterise(const SpriteAsset& asset, const SpriteKey& key);
  void NoteLate(const SpriteAsset& asset, const SpriteKey& key, Uint64 begin, bool waited);
  SDL_Texture* Upload(SpritePixels& pixels, const std::string& path, const SpriteKey& key);
  SDL_Texture* Nearby(const SpriteKey& key, double within);
  // Prepare, for the scene (kept while it lasts) or for a size an animation holds.
  void PrepareSize(const SpriteAsset& asset, const SpriteKey& key, bool sceneArt);
  // The scene's large art, and what it prepared and has not drawn yet.
  static bool LongKept(const SpriteKey& key, const SpriteEntry& e, uint64_t scene);
  // Makes textures of finished work, the most pressing need first, for about `budgetMs`.
  void CollectPrepared(double budgetMs);
  // Drops the solid tiles unused for more than `frames` frames (0: not used this frame).
  void DropSolidsIdleFor(uint64_t frames);
  TTF_Font* Font(const std::string& file, int pixelSize, int outline);
  static size_t TextBytes(const TextTexture& t) {
    return size_t{4} * static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
  }
  // Textures let go of in numbers (the last scene's art once the new one is
  // ready, an eviction) are destroyed a few a frame: the system takes back
  // freed memory page by page, and tens of megabytes at once took a scene's
  // first frame 10-17 ms.
  void Discard(SDL_Texture* texture);
  void DestroyDiscarded(double budgetMs);
  // A texture of the surface's pixels; with the software renderer one whose
  // pixels our blits can read (see Soft).
  SDL_Texture* MakeTexture(SDL_Surface* surface, bool opaque);
  // With the software renderer: a texture that holds its pixels as spans (a
  // handle SDL sees as one pixel, the art in its SoftTexture).
  SDL_Texture* MakeTexture(SpanImage&& spans, Uint32 format, bool opaque);
  void Destroy(SDL_Texture* texture);
  // Pixel bytes a texture holds.
  size_t Bytes(SDL_Texture* texture, int width, int height) const;

  SDL_Renderer* renderer_;
  std::unordered_map<SpriteKey, SpriteEntry, SpriteKeyHash> sprites_;
  struct PendingEntry {
    std::shared_ptr<RasterJob> job;
    std::string path;  // for the warning when the art cannot be rasterised
    Need need = Need::Later;
    bool sceneArt = false;
    uint64_t scene = 0;  // the scene that last prepared it
    bool held = false;
  };
  std::unordered_map<SpriteKey, PendingEntry, SpriteKeyHash> pending_;
  std::unique_ptr<RasterWorkers> workers_;  // started by the first Prepare
  // Time::frameCount when a size was last drawn from a nearby one, and when an
  // asset last wanted a size it did not have.
  std::unordered_map<SpriteKey, int, SpriteKeyHash> nearbyMisses_;
  struct AssetMisses {
    int last = 0, before = 0;  // the last two frames that wanted a new size
  };
  std::unordered_map<uint64_t, AssetMisses> assetMisses_;
  std::unordered_map<uint64_t, TextEntry> texts_;  // by owner, outlined ones apart
  struct FontEntry {
    TTF_Font* font = nullptr;  // null: it could not be opened (said once)
    uint64_t lastUsed = 0;
  };
  // "file@size+outline". A face and its glyphs take 100 KB and more; text
  // shown at many sizes (a title that grows in) must not keep one per size.
  std::unordered_map<std::string, FontEntry> fonts_;
  std::unordered_map<uint32_t, SpriteEntry> solids_;    // by 0xRRGGBB
  std::unordered_map<SDL_Texture*, SoftTexture> soft_;  // the software renderer's textures' pixels
  // The plain copies of textures held as spans (see ForSdl).
  struct PlainCopy {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<SDL_Texture*, PlainCopy> plain_;
  void DropPlainCopiesIdleFor(uint64_t frames);
  std::vector<SDL_Texture*> discarded_;  // to destroy, a few a frame
  Uint32 targetFormat_;                  // sprites are stored in its channel order
  bool software_ = false;
  int maxSpriteSide_ = kMaxSpriteSide;
  uint64_t frame_ = 1;
  int rasterisations_ = 0;
  int textRenders_ = 0;
  int drawRasterisations_ = 0;
  std::vector<LateArt> lateArt_;
  std::vector<PreparedText> textsToMake_;  // made from the front
  size_t textsMade_ = 0;
  size_t preparedTextBytes_ = 0;  // kept for this scene
  Need need_ = Need::Later;
  bool prepareHeld_ = false;
  uint64_t scene_ = 1;
};

}  // namespace rt

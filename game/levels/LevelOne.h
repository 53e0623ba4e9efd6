#pragma once
// LevelOne: the wave controller of one level. A level is three prepared waves
// of level enemies, each switched on as a whole, then a boss. Each wave object
// holds holders with one level enemy each; the enemies report their own kills.
// Every cleared wave shows the next "WAVE n/3" banner; after the last one the
// boss banner image, the boss shake, and the boss itself three seconds later.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace skybolt {

class LevelOne : public rt::Behaviour {
 public:
  rt::Ref<rt::GameObject> bigEnemyLevelOne;
  std::vector<rt::Ref<rt::GameObject>> levelSubSection;
  static inline int levelEnemyCounter = 0;  // kills in the current wave

 private:
  int numberLevelSubSection = 0;  // enemies in the current wave
  int currentIndex = 0;

 public:
  static inline int currentLevel = 0;  // kept for the level designers; nothing reads it
  rt::Ref<rt::Text> text;

 private:
  int waveNo = 0;  // the number the next wave banner shows

 public:
  rt::Sprite pic1;
  rt::Sprite pic2;
  rt::Sprite pic3;
  rt::Sprite boss;
  rt::Ref<rt::Image> imageObject;

  void Start() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics();

  // One level enemy of the current wave was killed.
  void EnemyCounterMethod();
  // Banners, each shown for 3 s by its own timer.
  void ChangeText(std::string newText);
  void ChangeImage(const rt::Sprite& newImage);

  static constexpr float nextWaveDelay = 2;
  static constexpr float bossDelay = 3;
  static constexpr float bannerSeconds = 3;

 private:
  void InitializeTheEnemyList();
  void InitNextSubSectionAlien();
  void InitBossAlien();
  rt::Routine DeactivateTextObject();
  rt::Routine DeactivateImageObject();
  std::string WaveBanner() const { return "WAVE " + std::to_string(waveNo) + "/3"; }
};

}  // namespace skybolt

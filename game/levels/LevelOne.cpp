/*
 * Runs a level from its first wave to its boss. Start switches on the first wave and counts its
 * enemies; kills then come in through EnemyCounterMethod, and when they match the count it moves
 * on to the next wave or, past the last one, to the boss. The next step is scheduled by name with
 * Invoke, while banners are hidden again by routines of their own.
 */
#include "game/levels/LevelOne.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/effects/CameraShake.h"

namespace skybolt {

void LevelOne::Start() {
  // The counter is static and outlives this object, so kills left from an earlier run would
  // otherwise count toward the first wave.
  levelEnemyCounter = 0;
  numberLevelSubSection = 0;
  currentIndex = 0;
  waveNo = 1;
  InitNextSubSectionAlien();
  ChangeText(WaveBanner());
  // Banner 1 is already up, so clearing the first wave shows 2/3 and clearing the second shows
  // 3/3; waveNo then stands at 4, which keeps the third clear from showing another text banner.
  waveNo = 2;
}

void LevelOne::InitNextSubSectionAlien() {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(levelSubSection.size())) return;
  InitializeTheEnemyList();
  SetActive(levelSubSection[currentIndex], true);
}

// Counts the wave's grandchildren: four holders with one enemy each give 4. The caller must have
// checked currentIndex, since it is used here without a guard.
void LevelOne::InitializeTheEnemyList() {
  numberLevelSubSection = 0;
  if (rt::GameObject* wave = levelSubSection[currentIndex].Get()) {
    rt::Transform& waveTransform = wave->transform();
    for (int i = 0; i < waveTransform.childCount(); ++i)
      numberLevelSubSection += waveTransform.GetChild(i)->childCount();
  }
  rt::Log("InitializeTheEnemyList = {}", numberLevelSubSection);
}

void LevelOne::EnemyCounterMethod() {
  levelEnemyCounter += 1;
  if (levelEnemyCounter != numberLevelSubSection) return;
  levelEnemyCounter = 0;
  numberLevelSubSection = 0;
  currentIndex += 1;
  if (waveNo != 4) {
    ChangeText(WaveBanner());
    waveNo += 1;
  }
  // With three waves, the third clear makes currentIndex 3, which equals the size and leads to the
  // boss.
  if (currentIndex < static_cast<int>(levelSubSection.size())) {
    Invoke("InitNextSubSectionAlien", nextWaveDelay);
  } else {
    waveNo = 1;
    ChangeImage(boss);
    CameraShake::bossStart = true;
    Invoke("InitBossAlien", bossDelay);
  }
}

void LevelOne::InitBossAlien() { SetActive(bigEnemyLevelOne, true); }

void LevelOne::ChangeText(std::string newText) {
  rt::Text* banner = text.Get();
  if (!banner) return;
  banner->gameObject().SetActive(true);
  banner->text = std::move(newText);
  StartRoutine(DeactivateTextObject());
}

void LevelOne::ChangeImage(const rt::Sprite& newImage) {
  rt::Image* banner = imageObject.Get();
  if (!banner) return;
  banner->sprite = newImage;
  banner->gameObject().SetActive(true);
  StartRoutine(DeactivateImageObject());
}

// The widget is looked up again after the wait, as it may be gone by then.
rt::Routine LevelOne::DeactivateTextObject() {
  co_await rt::WaitForSeconds{bannerSeconds};
  if (rt::Text* banner = text.Get()) banner->gameObject().SetActive(false);
}

rt::Routine LevelOne::DeactivateImageObject() {
  co_await rt::WaitForSeconds{bannerSeconds};
  if (rt::Image* banner = imageObject.Get()) banner->gameObject().SetActive(false);
}

void LevelOne::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("bigEnemyLevelOne", bigEnemyLevelOne);
  f.Field("levelSubSection", levelSubSection);
  f.Field("numberLevelSubSection", numberLevelSubSection);
  f.Field("currentIndex", currentIndex);
  f.Field("text", text);
  f.Field("waveNo", waveNo);
  f.Field("pic1", pic1);
  f.Field("pic2", pic2);
  f.Field("pic3", pic3);
  f.Field("boss", boss);
  f.Field("imageObject", imageObject);
  f.Operation("EnemyCounterMethod", &LevelOne::EnemyCounterMethod);
  f.Operation("ChangeText", &LevelOne::ChangeText);
  f.Operation("InitNextSubSectionAlien", &LevelOne::InitNextSubSectionAlien);
  f.Operation("InitBossAlien", &LevelOne::InitBossAlien);
  f.Operation("DeactivateTextObject", &LevelOne::DeactivateTextObject);
  f.Operation("DeactivateImageObject", &LevelOne::DeactivateImageObject);
}

void LevelOne::ReflectStatics(rt::Fields& f) {
  f.Field("levelEnemyCounter", levelEnemyCounter);
  f.Field("currentLevel", currentLevel);
}

void LevelOne::ResetStatics() {
  levelEnemyCounter = 0;
  currentLevel = 0;
}

}  // namespace skybolt

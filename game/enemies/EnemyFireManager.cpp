#include "game/enemies/EnemyFireManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace skybolt {

void EnemyFireManager::Start() { GenrateFireObject(); }

void EnemyFireManager::Update() {
  tempTime += rt::Time::deltaTime;
  if (tempTime < fireTimeDifference) return;
  if (!throwRotater) {
    GenrateFireObject();
    tempTime = 0;
    return;
  }
  yRotationAngle += rotationAngleDidderence;
  // The playfield is the x-y plane, so the spiral's angle turns the shot about
  // the view axis (z); a turn about y would only squash a shot flying down.
  GenrateFireObject(0, 0, yRotationAngle);
  if (yRotationAngle >= 360) {
    GenrateFireObject();
    yRotationAngle = 0;
    tempTime = 0;
  }
}

void EnemyFireManager::GenrateFireObject() {
  if (currentIndex >= static_cast<int>(FireTemplates.size())) currentIndex = 0;
  if (!FireTemplates.empty()) {
    // Keep only the emitter's turn about y; normalised, since dropping x and z
    // leaves a unit quaternion only for an emitter turned about y alone.
    rt::Quat own = transform().rotation();
    float length = std::sqrt(own.y * own.y + own.w * own.w);
    rt::Quat turn = length > 0 ? rt::Quat{0, own.y / length, 0, own.w / length} : rt::Quat{};
    rt::Instantiate(FireTemplates[static_cast<size_t>(currentIndex)], transform().position(), turn);
  }
  currentIndex += 1;
}

void EnemyFireManager::GenrateFireObject(float x, float y, float z) {
  rt::Instantiate(RotationFire, transform().position(), rt::Quat::Euler(x, y, z));
}

void EnemyFireManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("fireTimeDifference", fireTimeDifference);
  f.Field("tempTime", tempTime);
  f.Field("FireTemplates", FireTemplates);
  f.Field("currentIndex", currentIndex);
  f.Field("throwRotater", throwRotater);
  f.Field("yRotationAngle", yRotationAngle);
  f.Field("rotationAngleDidderence", rotationAngleDidderence);
  f.Field("RotationFire", RotationFire);
}

}  // namespace skybolt

#pragma once
// EnemyFireManager: an enemy's emitter. It fires its first pattern when it
// starts and then one every fireTimeDifference seconds, cycling through its
// templates; in spiral mode each cycle first throws a ring of single shots, one
// per frame, turned step by step about the view axis.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/Template.h"

namespace skybolt {

class EnemyFireManager : public rt::Behaviour {
 public:
  float fireTimeDifference = 1;  // seconds between cycles

 private:
  float tempTime = 0;  // seconds since the last completed cycle

 public:
  std::vector<rt::Template> FireTemplates;  // the pattern shots, in turn

 private:
  int currentIndex = 0;

 public:
  bool throwRotater = false;  // spiral mode

 private:
  float yRotationAngle = 0;  // current spiral angle in degrees

 public:
  float rotationAngleDidderence = 20;  // spiral step in degrees
  rt::Template RotationFire;           // the spiral's single shot

  void Start() override;
  void Update() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void GenrateFireObject();
  void GenrateFireObject(float x, float y, float z);
};

}  // namespace skybolt

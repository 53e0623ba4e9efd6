#pragma once
// TranslateObject: moves its object along its own up or down axis at the speed
// every mover shares; the base of the player bullets, the rockets and every
// pickup, which override the contact handler.
#include "engine/core/Behaviour.h"
#include "game/weapons/TranslateType.h"

namespace skybolt {

class TranslateObject : public rt::Behaviour {
 protected:
  TranslateType translateType = TranslateType::UP;

 public:
  // World units per second of game time, shared by every mover; 0 until the
  // first player bullet of the program starts (it sets 8).
  static inline float translationSpeed = 0;

 protected:
  float endPoint = 0;          // world y beyond which the end-point checks destroy the object
  bool isUseEndPoint = false;  // configured in data; nothing reads it

 public:
  void Start() override {}
  void OnTriggerEnter(rt::Collider& other) override;
  // End-point checks; the boundary colliders are what remove movers in play.
  virtual void UpwardTranslationCompleted();
  virtual void DownwardTranslationCompleted();

  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { translationSpeed = 0; }

 protected:
  void Update() override;

 private:
  void Translate();
};

}  // namespace skybolt

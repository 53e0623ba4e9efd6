#include "game/weapons/LaserScript.h"

#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"

namespace skybolt {

void LaserScript::Start() {}
void LaserScript::OnDestroy() {}
void LaserScript::OnTriggerEnter(rt::Collider&) {}
void LaserScript::OnTriggerStay(rt::Collider&) {}
void LaserScript::EnemyIsTriggered(rt::GameObject&, std::string_view) {}
void LaserScript::InstantiateCoinAndPowerups(rt::GameObject&) {}

void LaserScript::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("detectionValue", detectionValue);
}

}  // namespace skybolt

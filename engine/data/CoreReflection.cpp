// The reflection data of the core classes: the fields the data and the driver
// see on every component, transform and behaviour. Their other bodies live in
// core, which knows nothing of the binding.
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace rt {

// A class that registers nothing inherits this empty body, so visiting it yields no fields and no
// operations instead of failing.
void Component::Reflect(Fields&) {}

// Writes go through the setters rather than into the members, so whatever a setter does besides
// storing also happens for values from data. The lambdas capture this and are valid only while the
// transform lives.
void Transform::Reflect(Fields& f) {
  f.Property<Vec3>(
      "localPosition", [this] { return localPosition_; }, [this](const Vec3& v) { SetLocalPosition(v); });
  f.Property<Vec3>(
      "position", [this] { return position(); }, [this](const Vec3& v) { SetPosition(v); });
  f.Property<Vec3>(
      "localScale", [this] { return localScale_; }, [this](const Vec3& v) { SetLocalScale(v); });
  f.Property<Vec3>(
      "localEulerAngles", [this] { return localEulerAngles(); },
      [this](const Vec3& v) { SetLocalEulerAngles(v); });
}

void Behaviour::Reflect(Fields& f) {
  f.Property<bool>(
      "enabled", [this] { return enabled_; }, [this](const bool& v) { SetEnabled(v); });
}

}  // namespace rt

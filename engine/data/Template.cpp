/*
 * Turns a template path or a live object into new objects in the running World. A Template is a
 * shared handle on an entry of TemplateLibrary, so copying or comparing one touches a pointer, not
 * the tree. Data fields reach the library through the codec and Load, and Instantiate then builds
 * from the entry's blueprint. Copies of live objects take a separate path through TreeCopier.
 * Failures to instantiate a template are logged and give nullptr.
 */
#include "engine/data/Template.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TemplateData.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TreeCopier.h"

namespace rt {

const std::string& Template::Path() const {
  static const std::string kEmpty;
  return data_ ? data_->path : kEmpty;
}

Template Template::Load(std::string_view path, std::string* error) {
  std::string reason;
  auto data = TemplateLibrary::Load(path, reason);
  if (!data) {
    if (error) *error = reason;
    return {};
  }
  return Template(std::move(data));
}

bool FieldCodec<Template>::Read(const Json& j, Template& t, BindContext& ctx) {
  if (j.is_null()) {
    t = {};
    return true;
  }
  // Data must write the "@", although Load also takes a bare path. On failure here or below, `t`
  // keeps the value it had.
  if (!j.is_string() || !j.get_ref<const std::string&>().starts_with("@"))
    return ctx.Fail("expected a template path \"@path\" or null");
  std::string error;
  Template loaded = Template::Load(j.get_ref<const std::string&>(), &error);
  if (!loaded) return ctx.Fail(error);
  t = std::move(loaded);
  return true;
}

GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent) {
  if (!tmpl) {
    Error("Instantiate: the template is empty");
    return nullptr;
  }
  const TemplateData& data = *tmpl.Data();
  World* world = World::CurrentOrNull();
  // A template that names itself in a field holds an entry whose blueprint is not built until its
  // load ends, hence the `ready` test.
  if (!world || !data.ready) {
    Error("Instantiate {}: {}", data.path, world ? "the template is still loading" : "no world is running");
    return nullptr;
  }
  Blueprint::Pose pose{position, rotation};
  std::string error;
  GameObject* root = data.blueprint.Instantiate(*world, parent, &pose, nullptr, error);
  if (!root) Error("Instantiate {}: {}", data.path, error);
  return root;
}

GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  World* world = World::CurrentOrNull();
  if (!world) {
    Error("Instantiate {}: no world is running", original.name());
    return nullptr;
  }
  return TreeCopier::Copy(*world, original, position, rotation, parent);
}

}  // namespace rt

/*
 * Copies a live object tree in passes, because a field may refer to an object or component
 * anywhere in it. The first pass creates the objects with their tags, active flags and local
 * poses, the second adds the components, and the third carries field values across as JSON.
 * Objects are matched by the handle index of their originals, so references within the tree land
 * on the copies. Construction is finished last, once the fields have been written.
 */
#include "engine/data/TreeCopier.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace rt {

namespace {

// Filled parent first, so the root of the copy is the first entry.
struct Pair {
  const GameObject* original;
  GameObject* copy;
};

class CopyContext : public BindContext {
 public:
  explicit CopyContext(const std::unordered_map<uint32_t, GameObject*>& copies) : copies_(copies) {}
  GameObject* ResolveObject(std::string_view id) override {
    // Text that is not an encoded handle resolves to nothing. A handle whose index belongs to a
    // copied object gives the copy; another one is looked up in the HandleTable and so still means
    // the original target.
    auto handle = detail::DecodeCopyReference(id);
    if (!handle) return nullptr;
    auto it = copies_.find(handle->index);
    if (it != copies_.end()) return it->second;
    return dynamic_cast<GameObject*>(HandleTable::Resolve(*handle));
  }

 private:
  const std::unordered_map<uint32_t, GameObject*>& copies_;
};

// Collects every field's value of the original while references are written as handles.
class FieldReader : public FieldVisitor {
 public:
  void VisitField(std::string_view name, const std::function<Json()>& write,
                  const std::function<bool(const Json&, BindContext&)>&) override {
    // The value is taken at once, so the writer works from a snapshot and not from the original.
    values.emplace_back(std::string(name), write());
  }
  // Properties are views of other state or run actions (play, move); only the
  // enabled flag is state of its own.
  void VisitProperty(std::string_view name, const std::function<Json()>& write,
                     const std::function<bool(const Json&, BindContext&)>& read) override {
    if (name == "enabled") VisitField(name, write, read);
  }
  std::vector<std::pair<std::string, Json>> values;
};

class FieldWriter : public FieldVisitor {
 public:
  FieldWriter(const std::vector<std::pair<std::string, Json>>& values, CopyContext& ctx)
      : values_(values), ctx_(ctx) {}
  void VisitField(std::string_view name, const std::function<Json()>&,
                  const std::function<bool(const Json&, BindContext&)>& read) override {
    // Fields are matched by name, not position, and the first match wins. One without a recorded
    // value keeps what the new component was created with.
    for (const auto& [n, v] : values_)
      if (n == name) {
        // The context is shared by all components of the copy, so an earlier message must not show
        // up in this field's report. A failed field is logged and the rest are still copied.
        ctx_.error.clear();
        if (!read(v, ctx_)) Error("Instantiate: could not copy field {}: {}", n, ctx_.error);
        return;
      }
  }

 private:
  const std::vector<std::pair<std::string, Json>>& values_;
  CopyContext& ctx_;
};

void CreateTree(World& world, const GameObject& original, Transform* parent, std::vector<Pair>& out) {
  // Created in the constructing state, which lasts until Copy calls FinishConstruction on the
  // root.
  GameObject* copy = world.CreateObject(original.name(), parent, /*constructing=*/true);
  copy->SetTag(original.tag());
  if (!original.activeSelf()) copy->SetActive(false);
  Transform& from = original.transform();
  Transform& to = copy->transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
  out.push_back({&original, copy});
  // Children hang under the new transform and keep their local poses, so they follow wherever Copy
  // puts the root. Those already being destroyed are left out with their subtrees.
  for (Transform* child : from.children())
    if (!child->gameObject().IsDestroying()) CreateTree(world, child->gameObject(), &to, out);
}

// Components of the whole tree come first, so a field can take a component of
// any copied object.
struct ComponentPair {
  Component* original;
  Component* copy;
};

void CreateComponents(const Pair& pair, std::vector<ComponentPair>& out) {
  // [0] is the Transform, copied with the pose.
  const auto& components = pair.original->components();
  for (size_t i = 1; i < components.size(); ++i) {
    Component& c = *components[i];
    const TypeInfo* info = TypeRegistry::Of(c);
    // `create` is also empty for a registered class that is abstract or has no default
    // constructor.
    if (!info || !info->create) {
      Error("Instantiate {}: component {} is not registered and is left out of the copy",
            pair.original->name(), c.TypeName());
      continue;
    }
    out.push_back({&c, pair.copy->AddComponent(info->create())});
  }
}

void CopyFields(const ComponentPair& pair, CopyContext& ctx) {
  FieldReader reader;
  Fields readFields(reader, dynamic_cast<Behaviour*>(pair.original));
  // The flag makes references come out as handles that CopyContext can decode. It must cover only
  // this Reflect call, since other code that writes references would otherwise get handles too.
  detail::SetCopyingReferences(true);
  pair.original->Reflect(readFields);
  detail::SetCopyingReferences(false);
  FieldWriter writer(reader.values, ctx);
  Fields writeFields(writer, dynamic_cast<Behaviour*>(pair.copy));
  pair.copy->Reflect(writeFields);
}

}  // namespace

GameObject* TreeCopier::Copy(World& world, const GameObject& original, Vec3 position, Quat rotation,
                             Transform* parent) {
  std::vector<Pair> pairs;
  CreateTree(world, original, parent, pairs);
  GameObject* root = pairs.front().copy;
  // Replaces the local position and rotation copied from the original root with the requested
  // world pose; the local scale stays. Under a parent, this has to follow the attachment made in
  // CreateTree.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  std::unordered_map<uint32_t, GameObject*> copies;
  // Must hold every object before the first CopyFields, or a reference to a later sibling would
  // still lead to the original.
  for (const Pair& p : pairs) copies.emplace(p.original->GetHandle().index, p.copy);
  CopyContext ctx(copies);
  std::vector<ComponentPair> components;
  for (const Pair& p : pairs) CreateComponents(p, components);
  for (const ComponentPair& c : components) CopyFields(c, ctx);
  // Comes after all fields are written, so the components start with their copied values and
  // references.
  world.FinishConstruction(*root);
  return root;
}

}  // namespace rt

/*
 * Keeps one TypeInfo per registered class name and finds it by name or by a component's dynamic
 * type. Register in the header builds the TypeInfo and passes it to Add; Find, Of and All read the
 * result, and Lookup offers the same data to core through the ClassLookup interface.
 */
#include "engine/data/TypeRegistry.h"

#include <deque>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace rt {

namespace {

// Both index maps hold positions that are valid in `infos` and `all` alike, so the two sequences
// must grow and change together. Entries are never removed, only replaced in place.
struct Registry {
  std::deque<TypeInfo> infos;  // a deque keeps Find's pointers valid as types are added
  std::vector<TypeInfo> all;
  std::unordered_map<std::string, size_t> byName;
  std::unordered_map<std::type_index, size_t> byType;
};

Registry& Instance() {
  static Registry registry;
  return registry;
}

}  // namespace

void TypeRegistry::Add(TypeInfo info) {
  Registry& r = Instance();
  auto it = r.byName.find(info.name);
  if (it == r.byName.end()) {
    size_t index = r.infos.size();
    r.byName.emplace(info.name, index);
    r.byType[info.type] = index;
    // Copied here first, because the next line moves `info` away.
    r.all.push_back(info);
    r.infos.push_back(std::move(info));
    return;
  }
  // Registering a name again is harmless for the same class; another class takes the name over.
  TypeInfo& existing = r.infos[it->second];
  if (existing.type == info.type) return;
  Warn("type '{}' registered again for another class; the newer one is used", info.name);
  // Has to happen before `existing` is overwritten, while its old type is still known; otherwise
  // the replaced class would keep resolving to the newer one's entry. Pointers handed out earlier
  // for this slot now describe the newer class.
  r.byType.erase(existing.type);
  r.byType[info.type] = it->second;
  r.all[it->second] = info;
  existing = std::move(info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Registry& r = Instance();
  auto it = r.byName.find(std::string(name));
  return it == r.byName.end() ? nullptr : &r.infos[it->second];
}

// The match is exact: an unregistered subclass of a registered class gives nullptr, not its base's
// entry.
const TypeInfo* TypeRegistry::Of(const Component& component) {
  Registry& r = Instance();
  auto it = r.byType.find(std::type_index(typeid(component)));
  return it == r.byType.end() ? nullptr : &r.infos[it->second];
}

const std::vector<TypeInfo>& TypeRegistry::All() { return Instance().all; }

namespace {
// Core's questions about a class, answered from the registrations and Reflect.
class RegistryLookup final : public ClassLookup {
 public:
  std::string TypeName(const Component& component) const override {
    const TypeInfo* info = TypeRegistry::Of(component);
    return info ? info->name : std::string();
  }
  uint8_t FrameHooks(const Behaviour& behaviour) const override {
    const TypeInfo* info = TypeRegistry::Of(behaviour);
    // An unregistered behaviour is taken to override each frame hook, so none of its updates is
    // skipped.
    return info ? info->frameHooks : uint8_t{World::kAllFrameHooks};
  }
  const Operation* FindOperation(Component& component, std::string_view name) const override {
    // The rt:: prefix is needed: the bare name would find this class's own overloads and recurse.
    return rt::FindOperation(component, name);
  }
  const Operation* FindOperation(Component& component, const MemberKey& member) const override {
    return rt::FindOperation(component, member);
  }
};
}  // namespace

const ClassLookup& TypeRegistry::Lookup() {
  static const RegistryLookup lookup;
  return lookup;
}

}  // namespace rt

#pragma once
// A checked, flattened object tree ready to be built many times: the form a
// template keeps in its cache, so Instantiate does no parsing or file I/O.
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/CompiledFields.h"
#include "engine/data/ObjectDef.h"

namespace rt {

class Blueprint {
 public:
  // The roots must outlive the blueprint (it points into them).
  bool Build(const std::vector<const ObjectDef*>& roots, int scopeCount, std::string& error);
  // Binds every field to a detached instance of its class: unknown fields, wrong
  // types and dangling references are found before any object exists. The
  // values decoded on the way are kept for Instantiate (see CompiledFields).
  bool Check(std::string& error);

  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  // Creates every object (hooks held back), binds the fields, then runs Awake and
  // OnEnable root by root in file order. `rootPose` (world) replaces the data's
  // root position and rotation. Returns the first root, or nullptr with `error`.
  GameObject* Instantiate(World& world, Transform* parent, const Pose* rootPose,
                          std::vector<GameObject*>* roots, std::string& error) const;

  size_t ObjectCount() const { return nodes_.size(); }
  // Drops the values Check kept (Instantiate then binds from the data). They may
  // hold templates, even this blueprint's own: the library calls this to break
  // such cycles when it lets its templates go.
  void ForgetCompiled() { compiled_.clear(); }
  // Ids of one scope, to their node index.
  using Scope = std::map<std::string, int, std::less<>>;

 private:
  struct Node {
    const ObjectDef* def;
    int parent;
  };
  bool Flatten(const ObjectDef& def, int parent, std::string& error);
  bool Bind(const std::vector<std::pair<Component*, const ComponentDef*>>& targets,
            const std::vector<GameObject*>& objects, std::string& error) const;

  std::vector<Node> nodes_;
  std::vector<int> roots_;
  std::vector<Scope> scopes_;
  size_t componentCount_ = 0;
  std::vector<CompiledFields> compiled_;  // one per component, in Instantiate's order
  struct Scratch {
    std::vector<GameObject*> objects;
    std::vector<std::pair<Component*, const ComponentDef*>> targets;
  };
  mutable Scratch scratch_;
  mutable bool scratchInUse_ = false;
};

}  // namespace rt

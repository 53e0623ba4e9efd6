/*
 * Turns trees of ObjectDef into a flat list of nodes and builds live objects from it as often as
 * needed. Build lists the nodes with parents before children and maps ids to node indices, one map
 * per scope. Check then binds the data to throwaway components to find errors early, and keeps one
 * CompiledFields per component. Instantiate creates the objects, adds their components and hands
 * both to Bind, which copies the kept values and reads the rest from the data. Check and
 * Instantiate must walk nodes and components in the same order, because Bind pairs plans with
 * components by index alone.
 */
#include "engine/data/Blueprint.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/data/CompiledFields.h"
#include "engine/data/DataFile.h"

namespace rt {

namespace {

// Resolves "#id" in the scope the field was written in; without objects it only
// checks that the id exists (a dry run).
class BindingContext : public BindContext {
 public:
  BindingContext(const std::vector<Blueprint::Scope>& scopes, const std::vector<GameObject*>* objects)
      : scopes_(scopes), objects_(objects) {
    dryRun = objects == nullptr;
  }
  // Must run before a field is read: it clears the last error and the named-object flag, so what
  // they hold afterwards concerns this field alone.
  void Target(const FieldDef& field) {
    field_ = &field;
    pointer = field.relativePointer;
    error.clear();
    namedObject_ = false;
  }
  // The current field's value named an object ("#id"): it differs per instance.
  bool NamedObject() const { return namedObject_; }
  GameObject* ResolveObject(std::string_view id) override {
    // Set before the lookup, so a dry run marks the field too and its value is not copied into
    // instances.
    namedObject_ = true;
    if (static_cast<size_t>(field_->scope) < scopes_.size()) {
      const Blueprint::Scope& scope = scopes_[field_->scope];
      auto it = scope.find(id);
      // A dry run returns nullptr for an id that exists but leaves error empty; VisitField tells
      // this case from a dangling id by that.
      if (it != scope.end()) return objects_ ? (*objects_)[it->second] : nullptr;
    }
    Fail("dangling reference \"#" + std::string(id) + "\": no object has that id in this file");
    return nullptr;
  }
  bool Fail(std::string reason) override {
    // The first failure is kept, as later ones may just follow from it. Component pointer
    // "/components/0" and field pointer "/speed" are reported as "/components/0/speed".
    if (error.empty())
      error = DataFile::Locate(field_->file, field_->componentPointer.str() + pointer, reason);
    return false;
  }

 private:
  const std::vector<Blueprint::Scope>& scopes_;
  const std::vector<GameObject*>* objects_;
  const FieldDef* field_ = nullptr;
  bool namedObject_ = false;
};

// Binds one component definition's fields; while `compiling`, it also records
// which values can be copied into later instances.
class BindVisitor : public FieldVisitor {
 public:
  explicit BindVisitor(BindingContext& ctx, bool listNames) : ctx_(ctx), listNames_(listNames) {}

  // Keeps the address of def, which must stay alive until Finish has run.
  void Start(const ComponentDef& def, CompiledFields* compiling = nullptr) {
    def_ = &def;
    compiling_ = compiling;
    matched_.assign(def.fields.size(), 0);
    failed_ = false;
    names_.clear();
  }
  bool WantsStorage() const override { return compiling_ != nullptr; }
  void VisitStorage(const FieldStorage& storage) override { storage_ = storage; }
  void VisitProperty(std::string_view name, const std::function<Json()>& write,
                     const std::function<bool(const Json&, BindContext&)>& read) override {
    storage_ = {};  // a setter may do more than store the value
    VisitField(name, write, read);
  }
  void VisitField(std::string_view name, const std::function<Json()>&,
                  const std::function<bool(const Json&, BindContext&)>& read) override {
    // Taken and cleared at once, so an address reported for one field cannot be mistaken for the
    // storage of the next.
    FieldStorage storage = storage_;
    storage_ = {};
    // Going on after a failure would let Target erase the error that Finish has to report.
    if (failed_) return;
    if (listNames_) names_.push_back(name);
    for (size_t i = 0; i < def_->fields.size(); ++i) {
      const FieldDef& field = def_->fields[i];
      if (field.name != name) continue;
      matched_[i] = 1;
      ctx_.Target(field);
      if (!read(field.value, ctx_)) {
        // A codec that stops at a reference a dry run cannot resolve is checked
        // again by the live bind.
        if (ctx_.dryRun && ctx_.error.empty()) {
          // Without storage the field lands in the plan's remaining fields, which Bind reads again
          // with real objects.
          if (compiling_) compiling_->Add(field, {}, true);
          continue;
        }
        if (ctx_.error.empty()) ctx_.Fail("invalid value");
        failed_ = true;
        return;
      }
      // The read has just written the prototype, so Add can save the decoded value from the
      // storage address.
      if (compiling_) compiling_->Add(field, storage, ctx_.NamedObject());
    }
  }
  // A failed read wins over unknown names, since the visit stopped early and later fields may be
  // unmatched for that reason alone. Otherwise the first field that no visited name matched is
  // reported.
  bool Finish(std::string& error) {
    if (failed_) {
      error = ctx_.error;
      return false;
    }
    for (size_t i = 0; i < matched_.size(); ++i) {
      if (matched_[i]) continue;
      const FieldDef& f = def_->fields[i];
      std::string known;
      for (std::string_view n : names_) {
        if (!known.empty()) known += ", ";
        known += n;
      }
      error =
          DataFile::Locate(f.file, f.componentPointer.str() + f.relativePointer,
                           "unknown field \"" + f.name + "\" of " + def_->type +
                               (listNames_ ? " (its fields: " + (known.empty() ? "none" : known) + ")" : ""));
      return false;
    }
    return true;
  }

 private:
  BindingContext& ctx_;
  bool listNames_;
  const ComponentDef* def_ = nullptr;
  std::vector<char> matched_;
  std::vector<std::string_view> names_;
  bool failed_ = false;
  CompiledFields* compiling_ = nullptr;
  FieldStorage storage_;
};

}  // namespace

bool Blueprint::Build(const std::vector<const ObjectDef*>& roots, int scopeCount, std::string& error) {
  nodes_.clear();
  roots_.clear();
  scopes_.assign(static_cast<size_t>(scopeCount), {});
  componentCount_ = 0;
  for (const ObjectDef* root : roots) {
    // The root's index is the list size before it is flattened: if the first root brings three
    // nodes, the second gets index 3.
    roots_.push_back(static_cast<int>(nodes_.size()));
    if (!Flatten(*root, -1, error)) return false;
  }
  return true;
}

// Adds def and then its subtree, depth first. A root with children A and C, where A has a child B,
// gives the order root, A, B, C with parents -1, 0, 1, 0. Nodes point at the definitions, so those
// must not move afterwards.
bool Blueprint::Flatten(const ObjectDef& def, int parent, std::string& error) {
  int index = static_cast<int>(nodes_.size());
  nodes_.push_back({&def, parent});
  componentCount_ += def.components.size();
  for (const IdDef& id : def.ids) {
    if (static_cast<size_t>(id.scope) >= scopes_.size()) scopes_.resize(id.scope + 1);
    auto [it, inserted] = scopes_[id.scope].emplace(id.id, index);
    // The same id twice on one object is an override naming what it overrides.
    if (!inserted && it->second != index) {
      error = DataFile::Locate(id.file, id.pointer, "duplicate id \"" + id.id + "\"");
      return false;
    }
  }
  for (const ObjectDef& child : def.children)
    if (!Flatten(child, index, error)) return false;
  return true;
}

// Expects objects to be indexed like nodes_, since ids resolve to node indices. A failure returns
// at once and leaves earlier components bound; Instantiate then discards the whole tree.
bool Blueprint::Bind(const std::vector<std::pair<Component*, const ComponentDef*>>& targets,
                     const std::vector<GameObject*>& objects, std::string& error) const {
  BindingContext ctx(scopes_, &objects);
  BindVisitor visitor(ctx, /*listNames=*/false);
  // Compiled by Check in this order; a blueprint never checked binds everything.
  const bool compiled = compiled_.size() == targets.size();
  for (size_t t = 0; t < targets.size(); ++t) {
    auto [component, def] = targets[t];
    if (compiled) {
      // Kept values go in first, then def is narrowed to the leftover fields; with none left,
      // Reflect is skipped altogether.
      compiled_[t].ApplyTo(*component);
      def = compiled_[t].Remaining();
      if (!def) continue;
    }
    if (def->fields.empty()) continue;
    visitor.Start(*def);
    Fields fields(visitor, dynamic_cast<Behaviour*>(component));
    component->Reflect(fields);
    if (!visitor.Finish(error)) return false;
  }
  return true;
}

bool Blueprint::Check(std::string& error) {
  compiled_.clear();
  compiled_.reserve(componentCount_);
  BindingContext ctx(scopes_, nullptr);
  BindVisitor visitor(ctx, /*listNames=*/true);
  for (const Node& node : nodes_) {
    for (const ComponentDef& def : node.def->components) {
      std::unique_ptr<Component> prototype =
          def.isTransform ? std::make_unique<Transform>() : def.info->create();
      // Added even for a component without fields, so that plan t still belongs to target t in
      // Bind.
      CompiledFields& plan = compiled_.emplace_back();
      // Size 0 turns copying off for transforms, so their fields are bound through Reflect on each
      // instance.
      plan.Begin(def, *prototype, def.isTransform ? 0 : def.info->size);
      if (def.fields.empty()) continue;
      visitor.Start(def, &plan);
      Fields fields(visitor, dynamic_cast<Behaviour*>(prototype.get()));
      prototype->Reflect(fields);
      if (!visitor.Finish(error)) {
        // If the last component failed, the list would already have its full length and Bind would
        // take it for a finished one.
        compiled_.clear();
        return false;
      }
    }
  }
  return true;
}

// Works in passes: all objects, then all components, then the fields, then the hooks. A reference
// may name an object later in the tree, so no field can be bound before the first pass is
// complete.
GameObject* Blueprint::Instantiate(World& world, Transform* parent, const Pose* rootPose,
                                   std::vector<GameObject*>* roots, std::string& error) const {
  // The lists of the objects and components being built are kept between calls;
  // a hook below that instantiates this blueprint again gets lists of its own.
  Scratch local;
  Scratch& scratch = scratchInUse_ ? local : scratch_;
  scratchInUse_ = true;
  std::vector<GameObject*>& objects = scratch.objects;
  objects.assign(nodes_.size(), nullptr);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    const ObjectDef& def = *node.def;
    bool isRoot = node.parent < 0;
    // The parent's entry in objects is already filled, because Flatten puts a parent before its
    // children.
    GameObject* go =
        world.CreateObject(def.DisplayName(), isRoot ? parent : &objects[node.parent]->transform(),
                           /*constructing=*/true);
    objects[i] = go;
    if (def.tag) go->SetTag(*def.tag);
    if (def.active && !*def.active) go->SetActive(false);
    Transform& t = go->transform();
    // The pose is in world space and replaces both position and rotation, even where the data sets
    // them; the scale still comes from the data.
    if (isRoot && rootPose) {
      t.SetPosition(rootPose->position);
      t.SetRotation(rootPose->rotation);
    } else {
      if (def.position) t.SetLocalPosition(*def.position);
      if (def.rotation) t.SetLocalRotation(*def.rotation);
    }
    if (def.scale) t.SetLocalScale(*def.scale);
  }

  std::vector<std::pair<Component*, const ComponentDef*>>& targets = scratch.targets;
  targets.clear();
  targets.reserve(componentCount_);
  for (size_t i = 0; i < nodes_.size(); ++i)
    for (const ComponentDef& def : nodes_[i].def->components)
      targets.emplace_back(
          def.isTransform ? &objects[i]->transform() : objects[i]->AddComponent(def.info->create()), &def);

  bool bound = Bind(targets, objects, error);
  // Only the roots are needed from here; the hooks may reuse the lists.
  GameObject* first = roots_.empty() ? nullptr : objects[roots_.front()];
  std::vector<GameObject*> more;  // a scene's other roots
  for (size_t r = 1; r < roots_.size(); ++r) more.push_back(objects[roots_[r]]);
  // Only the call that took the shared lists may release them; a nested call with its own lists
  // must leave the flag set for the outer one.
  if (&scratch == &scratch_) scratchInUse_ = false;
  if (!first) return nullptr;
  if (!bound) {
    // Never woken, so nothing ran; they go at the end of the frame.
    world.Destroy(*first);
    for (GameObject* o : more) world.Destroy(*o);
    return nullptr;
  }
  if (roots) roots->push_back(first);
  world.FinishConstruction(*first);
  for (GameObject* o : more) {
    // Listed before its hooks run, while the roots after it are still waiting for theirs.
    if (roots) roots->push_back(o);
    world.FinishConstruction(*o);
  }
  return first;
}

}  // namespace rt

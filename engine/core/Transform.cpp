/*
 * Stores each node's local pose and works out world values only when they are read. Local setters
 * write the value and flag the subtree; a later matrix read climbs the parents, rebuilds what is
 * flagged and clears it. World setters convert into the parent's space, then go through the local
 * setters. Reparenting relinks the tree, marks both caches stale and reports to the World last.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace rt {

Transform::~Transform() = default;

void Transform::MarkDirty() {
  // A dirty node's descendants are always dirty too, so we can stop early.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::MarkRotationDirty() {
  // Every descendant, always: a child's rotation is worked out from the chain of
  // local rotations, so it may be clean under a dirty parent.
  rotationDirty_ = true;
  for (Transform* c : children_) c->MarkRotationDirty();
}

const Mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    // The recursion cleans every ancestor first, so no clean node sits under a dirty one, which
    // MarkDirty's early stop relies on.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
    ++version_;
  }
  return world_;
}

const Mat4& Transform::WorldToLocal() const {
  const Mat4& world = LocalToWorld();
  // LocalToWorld must run first, since it may bump version_. The first rebuild makes that 1
  // against an initial 0 here, so the first call inverts.
  if (inverseVersion_ != version_) {
    inverse_ = world.InverseAffine();
    inverseVersion_ = version_;
  }
  return inverse_;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  dirty_ = false;  // force propagation to children even if this node was dirty
  MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q;
  dirty_ = false;
  MarkDirty();
  MarkRotationDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
}

Quat Transform::rotation() const {
  if (rotationDirty_) {
    Quat q = localRotation_;
    // Parents multiply on the left: for root A, child B and this node C, q goes C, B*C, A*B*C.
    // Ancestors' own caches are neither read nor filled.
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    worldRotation_ = q;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Scale(s, p->localScale_);
  return s;
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// World is parent * local, so local is the parent's inverse * world.
void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

void Transform::Translate(Vec3 delta, Space space) {
  // Self moves along the object's own axes by world distances: a parent's scale
  // must not speed up a shot flying inside a scaled group.
  if (space == Space::World)
    SetPosition(position() + delta);
  else
    SetPosition(position() + rotation() * delta);
}

void Transform::Rotate(Vec3 euler, Space space) {
  Quat r = Quat::Euler(euler);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  MarkRotationDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
  // The world pose and the root must be read before detaching, while the old chain still defines
  // them.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasInPersistentTree = root()->gameObject().IsPersistent();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // World scale 6 under a parent scale of 2 gives local 3; under 0 it stays 6, avoiding a
    // division by zero.
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    SetRotation(worldRot);
    SetPosition(worldPos);
  }
  // Also covers worldPositionStays = false, where no setter ran but the new parent still changes
  // the world pose.
  dirty_ = false;
  MarkDirty();
  MarkRotationDirty();
  // Last, because this can run activation hooks, which may read the pose or reparent again.
  if (World* world = World::CurrentOrNull()) world->OnParentChanged(gameObject(), wasInPersistentTree);
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name: for "a/b", a first "a" without a "b" falls through to the next
    // "a".
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace rt

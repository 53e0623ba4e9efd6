#pragma once
// Position, rotation and scale relative to the parent, and the object tree.
// World values are derived on demand and cached until something up the chain moves.
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rt {

enum class Space { Self, World };

class Transform : public Component {
 public:
  ~Transform() override;  // in core, as Component's
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  // The parent's matrix applied to the local position (a root's is its local
  // one): asking where a moving object is builds no matrix of its own.
  Vec3 position() const {
    return parent_ ? parent_->LocalToWorld().MultiplyPoint(localPosition_) : localPosition_;
  }
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

  const Mat4& LocalToWorld() const;
  const Mat4& WorldToLocal() const;
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like dragging an object in an editor's tree.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  // In the pool: groups of shots and sparks come and go every second.
  using ChildList = std::vector<Transform*, BlockAllocator<Transform*>>;
  const ChildList& children() const { return children_; }
  Transform* Find(std::string_view path) const;  // "child" or "child/grandchild"
  Transform* root() const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;

  // Bumped whenever the world pose may have changed; renderers and contacts can
  // compare it to skip work.
  uint32_t WorldVersion() const { return LocalToWorld(), version_; }

  void Reflect(Fields& fields) override;

 private:
  friend class World;
  void MarkDirty();
  void MarkRotationDirty();
  void DetachFromParent();

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;  // the tree is kept consistent by World on destroy
  ChildList children_;           // in sibling order
  mutable Mat4 world_;
  mutable bool dirty_ = true;
  mutable uint32_t version_ = 0;
  // The inverse of world_ as of world version inverseVersion_: every child set
  // by world position reads it, so a group's shots share one inversion a frame.
  mutable Mat4 inverse_;
  mutable uint32_t inverseVersion_ = 0;
  // rotation(), kept until this node's or an ancestor's rotation or parent
  // changes: shots moving along their own axes ask for it every frame.
  mutable Quat worldRotation_{};
  mutable bool rotationDirty_ = true;
};

}  // namespace rt

#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace rt {

GameObject::GameObject(std::string name, uint64_t creationIndex)
    : name_(std::move(name)), creationIndex_(creationIndex) {
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  transform_ = t.get();
  components_.reserve(4);  // most objects have at most three more: one allocation, not three
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components die before the object, newest first, so a component's destructor
  // may still look at its owner.
  while (!components_.empty()) {
    ComponentsChanged();  // before the pop: the dying component's destructor may ask
    components_.pop_back();
  }
}

void GameObject::SetName(std::string name) { World::Current().Rename(*this, std::move(name)); }
void GameObject::SetTag(std::string tag) { World::Current().Retag(*this, std::move(tag)); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::Current().PropagateActive(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  ComponentsChanged();
  World::Current().OnComponentAdded(*this, *raw);
  return raw;
}

const uint64_t* GameObject::LearnKind(const void* key, KindTest test) const {
  constexpr size_t kMaskBits = 64;
  if (components_.size() > kMaskBits) return nullptr;
  if (kindsVersion_ != componentsVersion_) {
    for (KindEntry& e : kinds_) e = {};
    kindsVersion_ = componentsVersion_;
  }
  uint64_t mask = 0;
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i] && test(*components_[i])) mask |= uint64_t{1} << i;
  KindEntry& entry = kinds_[nextKind_];
  nextKind_ = static_cast<uint8_t>((nextKind_ + 1) % kKinds);
  entry = {key, mask};
  return &entry.mask;
}

}  // namespace rt

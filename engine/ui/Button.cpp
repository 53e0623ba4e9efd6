/*
 * Tracks a button's pressed state, runs what a click is bound to, and converts those bindings to
 * and from data. Pointer down and up only change the state behind the tint; the click event is
 * what reaches ButtonClickedEvent::Invoke, which runs the data bindings and then the code
 * listeners. A binding names its class and operation by string, so Read checks them at load as far
 * as it can and RunBinding looks them up again at every click.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace rt {

namespace {
// The first match in component order wins, so of two components of one class a binding reaches the
// earlier.
Component* FindComponentOfClass(const GameObject& object, const TypeInfo& type) {
  for (auto& c : object.components())
    if (type.isInstance(*c)) return c.get();
  return nullptr;
}

// A failed lookup logs and returns, so one broken binding does not stop those after it.
void RunBinding(const ButtonBinding& b, const GameObject& source) {
  GameObject* target = b.target.Get();
  if (!target) {
    Error("button {}: the target of {}.{} is gone", source.name(), b.className, b.operation);
    return;
  }
  const TypeInfo* type = TypeRegistry::Find(b.className);
  Component* component = type ? FindComponentOfClass(*target, *type) : nullptr;
  if (!component) {
    Error("button {}: object {} has no {}", source.name(), target->name(), b.className);
    return;
  }
  const Operation* op = FindOperation(*component, b.operation);
  if (!op) {
    Error("button {}: class {} has no operation {}", source.name(), b.className, b.operation);
    return;
  }
  if (auto* behaviour = dynamic_cast<Behaviour*>(component)) op->invoke(*behaviour, b.arg);
}
}  // namespace

void ButtonClickedEvent::Invoke(const GameObject& source) {
  // Copies: a handler may rebind or clear this button.
  auto bound = bindings;
  for (const ButtonBinding& b : bound) RunBinding(b, source);
  // Copied after the bindings have run, so a listener that a bound operation adds still runs in
  // this click.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener();
}

Color Button::CurrentTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEvent&) { pressed_ = true; }
void Button::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEvent&) {
  // Checked again at the click: a button that stopped being interactable between press and release
  // does nothing.
  if (IsInteractable()) onClick.Invoke(gameObject());
}

void Button::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("interactable", interactable);
  f.Field("onClick", onClick);
  f.Field("normalColor", normalColor);
  f.Field("pressedColor", pressedColor);
  f.Field("disabledColor", disabledColor);
  f.Field("focusRadius", focusRadius);
  f.Field("focusInset", focusInset);
}

Json FieldCodec<ButtonBinding>::Write(const ButtonBinding& b) {
  Json j{{"target", FieldCodec<Ref<GameObject>>::Write(b.target)},
         {"class", b.className},
         {"operation", b.operation}};
  // An argument of neither kind writes no key, and Read gives a missing key the default argument.
  if (b.arg.kind == OperationArg::Kind::Int) j["arg"] = b.arg.intValue;
  if (b.arg.kind == OperationArg::Kind::String) j["arg"] = b.arg.stringValue;
  return j;
}

bool FieldCodec<ButtonBinding>::Read(const Json& j, ButtonBinding& b, BindContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected {\"target\", \"class\", \"operation\"[, \"arg\"]}");
  // A misspelled key such as "args" fails the load instead of silently losing the argument.
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "class" && key != "operation" && key != "arg")
      return ctx.Fail("unknown key " + key + " in a button binding");
  if (!j.contains("class") || !j["class"].is_string()) return ctx.Fail("a button binding needs a \"class\"");
  if (!j.contains("operation") || !j["operation"].is_string())
    return ctx.Fail("a button binding needs an \"operation\"");
  b.className = j["class"].get<std::string>();
  b.operation = j["operation"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(b.className);
  if (!type) return ctx.Fail("unknown class " + b.className);
  // Clears what an earlier read left, as "arg" is optional.
  b.arg = {};
  if (j.contains("arg")) {
    const Json& a = j["arg"];
    // 2 becomes an Int and "2" a String; 2.5 or true fails.
    if (a.is_number_integer())
      b.arg = {OperationArg::Kind::Int, a.get<int>(), ""};
    else if (a.is_string())
      b.arg = {OperationArg::Kind::String, 0, a.get<std::string>()};
    else
      return ctx.Fail("a button argument must be an integer or a string");
  }
  if (!j.contains("target")) return ctx.Fail("a button binding needs a \"target\"");
  if (!FieldCodec<Ref<GameObject>>::Read(j["target"], b.target, ctx)) return false;
  // The target's components may not all exist yet while a file loads; check what we can.
  if (GameObject* target = b.target.Get())
    if (Component* c = FindComponentOfClass(*target, *type); c && !FindOperation(*c, b.operation))
      return ctx.Fail("class " + b.className + " has no operation " + b.operation);
  // A target or component not found yet still passes; RunBinding reports it at the click if it is
  // still missing.
  return true;
}

}  // namespace rt

/*
 * Registers the driver expressions that let a script read what the interface shows: the focused
 * button, a label's text, an image's fill, a button's state and a sprite's name. Each handler
 * looks its object up afresh on every evaluation and keeps nothing between calls. A missing object
 * or component, or a wrong number of arguments, gives JSON null instead of an error.
 */
#include <string>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/driver/ModuleWords.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rt {

namespace {

// Expressions name an object; an absent one reads as null.
GameObject* Named(DriverContext& ctx, const std::vector<std::string>& args) {
  // Exactly one word names the object; none or several read as null, like an absent object.
  if (args.size() != 1) return nullptr;
  World& world = ctx.app().GetWorld();
  GameObject* go = world.Find(args[0]);
  // FindAny is only the fallback, so an object that Find returns wins over it.
  return go ? go : world.FindAny(args[0]);
}

template <class T>
T* Widget(DriverContext& ctx, const std::vector<std::string>& args) {
  GameObject* go = Named(ctx, args);
  if (!go) return nullptr;
  // The object's own component wins; only without one are its children searched, so naming a
  // button can reach the label below it.
  if (T* t = go->GetComponent<T>()) return t;
  return go->GetComponentInChildren<T>(true);
}

}  // namespace

void AddUiWords() {
  // `focus`: the button the keys work, as "parent/name", while its ring shows; else null.
  DriverExtensions::AddExpression("focus", [](DriverContext&, const std::vector<std::string>& args) -> Json {
    const FocusNavigator* focus = FocusNavigator::Current();
    if (!args.empty() || !focus || !focus->RingShown()) return nullptr;
    const GameObject* button = focus->Focused();
    const Transform* parent = button->transform().parent();
    // A button "Play" under "Menu" reads as "Menu/Play"; one without a parent gives just "Play".
    return parent ? parent->gameObject().name() + "/" + button->name() : button->name();
  });
  DriverExtensions::AddExpression("text",
                                  [](DriverContext& ctx, const std::vector<std::string>& args) -> Json {
                                    Text* t = Widget<Text>(ctx, args);
                                    // Empty text reads as "", distinct from the null of a missing
                                    // widget.
                                    return t ? Json(t->text) : Json(nullptr);
                                  });
  DriverExtensions::AddExpression("fill",
                                  [](DriverContext& ctx, const std::vector<std::string>& args) -> Json {
                                    GameObject* go = Named(ctx, args);
                                    // Looks on the named object alone, with no search of its
                                    // children as `text` does.
                                    Image* image = go ? go->GetComponent<Image>() : nullptr;
                                    return image ? Json(image->fillAmount()) : Json(nullptr);
                                  });
  DriverExtensions::AddExpression("interactable",
                                  [](DriverContext& ctx, const std::vector<std::string>& args) -> Json {
                                    GameObject* go = Named(ctx, args);
                                    Button* button = go ? go->GetComponent<Button>() : nullptr;
                                    return button ? Json(button->interactable) : Json(nullptr);
                                  });
  DriverExtensions::AddExpression("sprite",
                                  [](DriverContext& ctx, const std::vector<std::string>& args) -> Json {
                                    GameObject* go = Named(ctx, args);
                                    if (!go) return nullptr;
                                    // Image is tried before SpriteRenderer and settles the answer:
                                    // an Image with no sprite gives null even if a renderer is
                                    // there too.
                                    if (auto* image = go->GetComponent<Image>())
                                      return image->sprite ? Json(image->sprite.name()) : Json(nullptr);
                                    if (auto* sr = go->GetComponent<SpriteRenderer>())
                                      return sr->sprite ? Json(sr->sprite.name()) : Json(nullptr);
                                    return nullptr;
                                  });
}

}  // namespace rt

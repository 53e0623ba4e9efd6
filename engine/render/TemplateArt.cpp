/*
 * Collects the sprites that could appear once a scene's templates are created, without creating
 * any object. FindTemplateArt reflects the live components through TemplateFields to gather the
 * "@" paths they name, hands these to Search::Name, then lets Search::Run drain the queue. Walking
 * a template does two jobs at once: it queues the templates its fields name and records the art
 * its renderers draw. The search is therefore breadth first between templates and depth first
 * inside one.
 */
#include "engine/render/TemplateArt.h"

#include <cmath>
#include <deque>
#include <string>
#include <unordered_set>

#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/data/TemplateData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace rt {

namespace {

// Every "@path" a field's data names, in arrays and objects too.
template <class Found>
void NamedTemplates(const Json& value, Found&& found) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // A lone "@" names nothing and is passed over; the path handed on keeps its "@".
    if (text.size() > 1 && text[0] == '@') found(text);
  } else if (value.is_array() || value.is_object()) {
    for (const Json& item : value) NamedTemplates(item, found);
  }
}

// Writes every field of a live component and keeps the templates named.
class TemplateFields : public FieldVisitor {
 public:
  explicit TemplateFields(std::vector<std::string>& out) : out_(out) {}
  void VisitField(std::string_view, const std::function<Json()>& write,
                  const std::function<bool(const Json&, BindContext&)>&) override {
    NamedTemplates(write(), [&](const std::string& path) { out_.push_back(path); });
  }
  // A property's getter may compute; templates are plain fields.
  void VisitProperty(std::string_view, const std::function<Json()>&,
                     const std::function<bool(const Json&, BindContext&)>&) override {}

 private:
  std::vector<std::string>& out_;
};

const FieldDef* FieldNamed(const ComponentDef& def, std::string_view name) {
  for (const FieldDef& f : def.fields)
    if (f.name == name) return &f;
  return nullptr;
}

// A flag that is absent, or not a boolean in the data, counts as false.
bool FlagField(const ComponentDef& def, std::string_view name) {
  const FieldDef* f = FieldNamed(def, name);
  return f && f->value.is_boolean() && f->value.get<bool>();
}

// A name data wrote for a sprite already loaded (a sprite field is bound when
// its template loads); other strings (sounds, names) are not sprites.
const SpriteAsset* LoadedSprite(const Json& value) {
  if (!value.is_string()) return nullptr;
  const std::string& name = value.get_ref<const std::string&>();
  if (name.empty() || name[0] == '@' || name[0] == '#') return nullptr;
  return Sprite::Loaded(name).asset();
}

class Search {
 public:
  explicit Search(size_t limit) : limit_(limit) {}

  void Name(const std::string& path) {
    const Template found = Template::Load(path);
    // Data is marked seen as it is queued, so templates that name themselves or each other are
    // walked once and the search ends.
    if (found && seen_.insert(found.Data()).second) queue_.push_back(found.Data());
  }

  std::vector<TemplateSprite> Run() {
    // First in, first out puts the nearest templates' art ahead when the limit cuts the list
    // short.
    while (!queue_.empty() && art_.size() < limit_) {
      const TemplateData* data = queue_.front();
      queue_.pop_front();
      if (data->ready) Walk(data->root, {1, 1});
    }
    return std::move(art_);
  }

 private:
  void Walk(const ObjectDef& object, Vec2 parentScale) {
    // Scales multiply down the tree with their signs: a parent at 2 and a child at -0.5 give -1, a
    // mirrored child at full size.
    const Vec2 scale =
        object.scale ? Vec2{parentScale.x * object.scale->x, parentScale.y * object.scale->y} : parentScale;
    const ComponentDef* renderer = nullptr;
    for (const ComponentDef& c : object.components) {
      // With several renderers on one object the last one is used.
      if (c.info && c.info->type == typeid(SpriteRenderer)) renderer = &c;
      for (const FieldDef& f : c.fields)
        NamedTemplates(f.value, [&](const std::string& path) { Name(path); });
    }
    if (renderer) AddArt(object, *renderer, scale);
    for (const ObjectDef& child : object.children) Walk(child, scale);
  }

  // The renderer's sprite, and the sprites its object's other components
  // name (an animation's frames), which it draws in its place.
  void AddArt(const ObjectDef& object, const ComponentDef& renderer, Vec2 scale) {
    // Unequal means exactly one of the two mirrors: flipX set under a scale of -1 cancels out to
    // unflipped.
    const bool flipX = FlagField(renderer, "flipX") != (scale.x < 0);
    const bool flipY = FlagField(renderer, "flipY") != (scale.y < 0);
    auto add = [&](const Json& value) {
      const SpriteAsset* asset = LoadedSprite(value);
      // The insert comes last, so it runs only for a loaded sprite with room left. A later use
      // with another flip is dropped too.
      if (!asset || art_.size() >= limit_ || !added_.insert(asset).second) return;
      // 128 pixels at 64 per unit are 2 units wide; a scale of -1.5 makes that 3, its sign being
      // already in the flip.
      const float width = static_cast<float>(asset->pixelWidth) / asset->pixelsPerUnit;
      const float height = static_cast<float>(asset->pixelHeight) / asset->pixelsPerUnit;
      art_.push_back({asset, {width * std::fabs(scale.x), height * std::fabs(scale.y)}, flipX, flipY});
    };
    if (const FieldDef* sprite = FieldNamed(renderer, "sprite")) add(sprite->value);
    for (const ComponentDef& c : object.components) {
      if (&c == &renderer) continue;
      // Only strings directly inside an array field count as frames here; a sprite named by a
      // plain field of another component is not taken.
      for (const FieldDef& f : c.fields)
        if (f.value.is_array())
          for (const Json& item : f.value) add(item);
    }
  }

  size_t limit_;
  std::deque<const TemplateData*> queue_;
  std::unordered_set<const TemplateData*> seen_;
  std::unordered_set<const SpriteAsset*> added_;  // one size of each: the first template's
  std::vector<TemplateSprite> art_;
};

}  // namespace

std::vector<TemplateSprite> FindTemplateArt(const World& world, size_t limit) {
  Search search(limit);
  std::vector<std::string> named;
  TemplateFields visitor(named);
  for (GameObject* object : world.Objects()) {
    if (!object) continue;
    for (const auto& component : object->components()) {
      Fields fields(visitor, dynamic_cast<Behaviour*>(component.get()));
      component->Reflect(fields);
    }
  }
  for (const std::string& path : named) search.Name(path);
  return search.Run();
}

}  // namespace rt

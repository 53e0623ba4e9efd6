#pragma once
// Object templates: files under assets/templates ("@enemies/plane" is
// assets/templates/enemies/plane.json), instantiated into live object trees.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/Fields.h"

namespace rt {

struct TemplateData;  // the resolved JSON of one template (extends applied)

// A field of type Template holds "@path" in data. Empty when unset.
class Template {
 public:
  Template() = default;
  explicit Template(std::shared_ptr<const TemplateData> data) : data_(std::move(data)) {}
  bool IsValid() const { return data_ != nullptr; }
  explicit operator bool() const { return IsValid(); }
  const std::string& Path() const;  // "@enemies/plane", or "" when empty
  const TemplateData* Data() const { return data_.get(); }
  bool operator==(const Template& o) const { return data_ == o.data_; }

  // Loads (and caches) a template by "@path" or "path". Returns an empty
  // Template and sets `error` (file, JSON pointer, reason) when it cannot.
  static Template Load(std::string_view path, std::string* error = nullptr);

 private:
  std::shared_ptr<const TemplateData> data_;
};

template <>
struct FieldCodec<Template> {
  static Json Write(const Template& t) { return t ? Json(t.Path()) : Json(nullptr); }
  static bool Read(const Json& j, Template& t, BindContext& ctx);
};

// Creates the template's object tree at a world position and rotation, Awake and
// OnEnable already run. Returns nullptr (and logs the reason) on an empty template.
GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation = {}, Transform* parent = nullptr);
// Copies a live object tree, fields and all (references inside the tree follow the copy).
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation = {},
                        Transform* parent = nullptr);

}  // namespace rt

#pragma once
// The cache of loaded templates, by file. Each file is read, merged and checked
// once; after that a template costs a lookup. Cleared when a new App starts, like
// every other piece of program-load state.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/TemplateData.h"

namespace rt {

class TemplateLibrary {
 public:
  // "@enemies/plane" or "enemies/plane". May return an entry that is still
  // loading when a template names itself through a field.
  static std::shared_ptr<const TemplateData> Load(std::string_view path, std::string& error);
  // For "extends" and "template": the tree is copied, so it must be complete; a
  // template that is still loading means a cycle (`relation` words the error).
  static std::shared_ptr<const TemplateData> LoadComplete(std::string_view path, const char* relation,
                                                          std::string& error);
  // Whether the template is read and checked already (its next Load is a lookup).
  static bool Loaded(std::string_view path);
  static void Clear();
  // <assets>/templates of the running App.
  static std::filesystem::path Root();
};

}  // namespace rt

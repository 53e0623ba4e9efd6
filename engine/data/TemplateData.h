#pragma once
// One loaded template: its object tree with "extends" applied, and the checked
// blueprint that Instantiate builds from. Shared and immutable once ready.
#include <string>

#include "engine/data/Blueprint.h"
#include "engine/data/ObjectDef.h"

namespace rt {

struct TemplateData {
  std::string path;  // "@enemies/plane"
  std::string file;  // the JSON file it came from
  ObjectDef root;
  int scopeCount = 1;  // 0 is the template's own; the rest belong to instances inside it
  Blueprint blueprint;
  // False while the file is still loading: a field may name its own template
  // (an enemy that spawns its kind) and gets this entry before it is complete.
  bool ready = false;
};

}  // namespace rt

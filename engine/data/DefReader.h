#pragma once
// Reads the object form of one data file (scene or template) into ObjectDefs,
// expanding "template": "@path" instances. Stops at the first error.
#include <string>

#include "engine/data/ObjectDef.h"
#include "engine/data/SharedText.h"

namespace rt {

class DefReader {
 public:
  // `firstFreeScope`: the scopes below it are taken (0 is this file's own).
  DefReader(std::string file, int firstFreeScope) : file_(std::move(file)), nextScope_(firstFreeScope) {}

  // `templateRoot` allows "extends" (its caller handles it). Field values move
  // out of `j` into the definitions: the document is read once.
  bool ReadObject(Json& j, const std::string& pointer, ObjectDef& out, bool templateRoot = false);
  int ScopeCount() const { return nextScope_; }
  const std::string& Error() const { return error_; }
  const std::string& File() const { return file_.str(); }

 private:
  bool ReadOwnFields(Json& j, const std::string& pointer, ObjectDef& out, bool templateRoot);
  bool ReadComponent(Json& j, const std::string& pointer, ComponentDef& out);
  bool ReadTransformValue(const std::string& key, const Json& value, const std::string& pointer,
                          ObjectDef& out);
  bool ReadString(const Json& value, const std::string& pointer, std::string& out);
  bool Fail(const std::string& pointer, std::string_view reason);
  bool Take(const std::string& error);  // an error already located

  SharedText file_;  // every definition read names it
  int nextScope_;
  std::string error_;
};

}  // namespace rt

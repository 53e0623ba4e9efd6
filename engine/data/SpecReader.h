#pragma once
// Reads the object form of one data file (scene or template) into ObjectSpecs,
// expanding "template": "@path" instances. Stops at the first error.
#include <string>

#include "engine/data/ObjectSpec.h"

namespace rt {

class SpecReader {
 public:
  // `firstFreeScope`: the scopes below it are taken (0 is this file's own).
  SpecReader(std::string file, int firstFreeScope) : file_(std::move(file)), nextScope_(firstFreeScope) {}

  // `templateRoot` allows "extends" (its caller handles it).
  bool ReadObject(const Json& j, const std::string& pointer, ObjectSpec& out, bool templateRoot = false);
  int ScopeCount() const { return nextScope_; }
  const std::string& Error() const { return error_; }
  const std::string& File() const { return file_; }

 private:
  bool ReadOwnFields(const Json& j, const std::string& pointer, ObjectSpec& out, bool templateRoot);
  bool ReadComponent(const Json& j, const std::string& pointer, ComponentSpec& out);
  bool ReadTransformValue(const std::string& key, const Json& value, const std::string& pointer, ObjectSpec& out);
  bool ReadString(const Json& value, const std::string& pointer, std::string& out);
  bool Fail(const std::string& pointer, std::string_view reason);
  bool Take(const std::string& error);  // an error already located

  std::string file_;
  int nextScope_;
  std::string error_;
};

}  // namespace rt

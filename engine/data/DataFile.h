#pragma once
// Reading data files and wording their errors: "file: /json/pointer: reason".
#include <string>
#include <string_view>

#include "engine/data/Fields.h"

namespace rt {

class DataFile {
 public:
  // Parses a JSON file (comments allowed). On failure `error` names the file and
  // the reason: missing, not a regular file, too large, unreadable, or the syntax
  // error with line and column.
  static bool Read(const std::string& file, Json& out, std::string& error);
  // The whole file as it is on disk, if it is a regular file of at most
  // OutsideFile::kDataLimit bytes; otherwise false with "file: reason" in `error`.
  static bool ReadText(const std::string& file, std::string& text, std::string& error);
  static std::string Locate(const std::string& file, const std::string& pointer, std::string_view reason);
  // Appends one key or index to a JSON pointer, escaping '~' and '/'.
  static std::string Append(const std::string& pointer, std::string_view key);
  static std::string Append(const std::string& pointer, size_t index);
};

// A BindContext that words its failure with the file and pointer of the value.
class LocatedContext : public BindContext {
 public:
  LocatedContext(const std::string& file, const std::string& base) : file_(&file), base_(&base) {}
  void At(const std::string& file, const std::string& base) {
    file_ = &file;
    base_ = &base;
  }
  bool Fail(std::string reason) override {
    if (error.empty()) error = DataFile::Locate(*file_, *base_ + pointer, reason);
    return false;
  }

 private:
  const std::string* file_;
  const std::string* base_;
};

}  // namespace rt

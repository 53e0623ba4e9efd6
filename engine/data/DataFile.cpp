/*
 * Loads data files as text or as parsed JSON and words failures as file, pointer and reason. Read
 * gets its text from ReadText, which leaves the size limit to OutsideFile, and turns the parser's
 * exceptions into such messages. Append builds the pointers that Locate prints.
 */
#include "engine/data/DataFile.h"

#include <algorithm>

#include "engine/core/OutsideFile.h"

namespace rt {

namespace {

// " at line L, column C" of the token an exception quotes ('...'), or "" if not found.
std::string WhereToken(const std::string& text, const std::string& what) {
  // Searching from both ends keeps a token whole if it contains a quote itself. A lone quote or an
  // empty pair yields "".
  auto open = what.find('\'');
  auto close = what.rfind('\'');
  if (open == std::string::npos || close <= open + 1) return "";
  auto at = text.find(what.substr(open + 1, close - open - 1));
  if (at == std::string::npos) return "";
  auto lineStart = text.rfind('\n', at);
  size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  size_t column = at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
  return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool DataFile::Read(const std::string& file, Json& out, std::string& error) {
  std::string text;
  if (!ReadText(file, text, error)) return false;
  // Caught here so that an empty file gets a plain message instead of a syntax error.
  if (text.empty()) {
    error = Locate(file, "", "cannot read the file");
    return false;
  }
  try {
    out = Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    // nlohmann words it "[json.exception.parse_error.101] parse error at line L, column C: ..."
    std::string what = e.what();
    auto start = what.find("parse error");
    error =
        Locate(file, "", "JSON syntax error: " + (start == std::string::npos ? what : what.substr(start)));
    return false;
  } catch (const Json::out_of_range& e) {
    // A number beyond a double ("1e999"): nlohmann names the token but not where it is.
    error = Locate(file, "", "number out of range" + WhereToken(text, e.what()));
    return false;
  }
  return true;
}

bool DataFile::ReadText(const std::string& file, std::string& text, std::string& error) {
  OutsideFile::Result read = OutsideFile::Read(file, OutsideFile::kDataLimit, text);
  if (read.Ok()) return true;
  error = Locate(file, "", read.reason);
  return false;
}

std::string DataFile::Locate(const std::string& file, const std::string& pointer, std::string_view reason) {
  std::string s = file;
  s += ": ";
  if (!pointer.empty()) {
    s += pointer;
    s += ": ";
  }
  s += reason;
  return s;
}

// Escapes in a single pass, so the '~' of an inserted "~1" is not escaped again: the key "a/b~c"
// appends "/a~1b~0c".
std::string DataFile::Append(const std::string& pointer, std::string_view key) {
  std::string s = pointer;
  s += '/';
  for (char c : key) {
    if (c == '~')
      s += "~0";
    else if (c == '/')
      s += "~1";
    else
      s += c;
  }
  return s;
}

std::string DataFile::Append(const std::string& pointer, size_t index) {
  return pointer + "/" + std::to_string(index);
}

}  // namespace rt

#pragma once
// SharedText: a string that many definitions hold and none changes, such as the
// data file they came from or the JSON pointer of their component. Copies share
// one string: a template's tree is copied into every tree that uses it, and every
// field of a file names the same file, so a string each would add up to
// megabytes of copies of a few paths.
#include <memory>
#include <string>

namespace rt {

class SharedText {
 public:
  SharedText() = default;
  // Implicit, so a definition's members are set from strings as before.
  SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }
  bool empty() const { return str().empty(); }
  bool operator==(const SharedText& o) const { return str() == o.str(); }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  std::shared_ptr<const std::string> text_;
};

}  // namespace rt

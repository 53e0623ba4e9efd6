#pragma once
// TextMap: a hash map keyed by text that is looked up by any string_view (a
// literal, a piece of a path) without building a std::string for the key.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rt {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

}  // namespace rt

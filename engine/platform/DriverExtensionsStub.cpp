// TEMPORARY: the registry lands with the driver; delete this file when
// engine/platform/DriverExtensions.cpp exists.
#include <map>

#include "engine/platform/DriverExtensions.h"

namespace rt {
namespace {
// Built on first use, so a registration made during static initialisation still finds a
// constructed map. The transparent comparator lets find take a string_view.
std::map<std::string, DriverCommand, std::less<>>& Commands() {
  static std::map<std::string, DriverCommand, std::less<>> m;
  return m;
}
std::map<std::string, DriverExpression, std::less<>>& Expressions() {
  static std::map<std::string, DriverExpression, std::less<>> m;
  return m;
}
}  // namespace
// Adding a word again replaces its handler.
void DriverExtensions::AddCommand(const std::string& w, DriverCommand c) { Commands()[w] = std::move(c); }
void DriverExtensions::AddExpression(const std::string& w, DriverExpression e) { Expressions()[w] = std::move(e); }
// The pointer refers to the map's own entry, which stays in place when other words are added; an
// unknown word gives nullptr.
const DriverCommand* DriverExtensions::FindCommand(std::string_view w) {
  auto it = Commands().find(w);
  return it == Commands().end() ? nullptr : &it->second;
}
const DriverExpression* DriverExtensions::FindExpression(std::string_view w) {
  auto it = Expressions().find(w);
  return it == Expressions().end() ? nullptr : &it->second;
}
}  // namespace rt

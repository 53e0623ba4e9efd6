#include "engine/driver/DriverExtensions.h"

#include <map>

#include "engine/driver/ModuleWords.h"

namespace rt {

namespace {
// Words are registered once per process, before any script runs; std::less<>
// lets lookups take a string_view without building a string.
std::map<std::string, DriverCommand, std::less<>>& Commands() {
  static std::map<std::string, DriverCommand, std::less<>> commands;
  return commands;
}
std::map<std::string, DriverExpression, std::less<>>& Expressions() {
  static std::map<std::string, DriverExpression, std::less<>> expressions;
  return expressions;
}

// The modules' own words come first, so a word added later (the game's) replaces one.
void AddModuleWordsOnce() {
  static bool added = false;
  if (added) return;
  added = true;
  AddInputWords();
  AddUiWords();
  AddRenderWords();
  AddAudioWords();
  AddAdsWords();
  AddDeviceWords();
  AddHealthWords();
}
}  // namespace

void DriverExtensions::AddCommand(const std::string& word, DriverCommand command) {
  AddModuleWordsOnce();
  Commands()[word] = std::move(command);
}

void DriverExtensions::AddExpression(const std::string& word, DriverExpression expression) {
  AddModuleWordsOnce();
  Expressions()[word] = std::move(expression);
}

const DriverCommand* DriverExtensions::FindCommand(std::string_view word) {
  AddModuleWordsOnce();
  auto it = Commands().find(word);
  return it == Commands().end() ? nullptr : &it->second;
}

const DriverExpression* DriverExtensions::FindExpression(std::string_view word) {
  AddModuleWordsOnce();
  auto it = Expressions().find(word);
  return it == Expressions().end() ? nullptr : &it->second;
}

}  // namespace rt

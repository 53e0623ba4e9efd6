/*
 * Keeps one reset per owner name, the latest registered; ResetAll runs them in name order.
 */
#include "engine/core/Statics.h"

#include <map>

namespace rt {

namespace {
// Built on first use, so Register works even during static initialisation.
std::map<std::string, std::function<void()>>& Resets() {
  static std::map<std::string, std::function<void()>> resets;
  return resets;
}
}  // namespace

void Statics::Register(const std::string& owner, std::function<void()> reset) {
  Resets()[owner] = std::move(reset);
}

void Statics::ResetAll() {
  for (auto& [owner, reset] : Resets()) reset();
}

}  // namespace rt

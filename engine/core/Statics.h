#pragma once
// Class-level fields of the game have their program-load values whenever an App
// is built. Each class with statics registers its reset here (the type registry
// does it for classes with a static ResetStatics()). Scene loads never reset.
#include <functional>
#include <string>

namespace rt {

class Statics {
 public:
  static void Register(const std::string& owner, std::function<void()> reset);
  static void ResetAll();
};

}  // namespace rt

#pragma once
// TranslateType: which way a vertical mover travels along its own axis.
#include <span>

namespace skybolt {

enum class TranslateType { UP = 0, DOWN = 1 };

std::span<const char* const> EnumNames(TranslateType);

}  // namespace skybolt

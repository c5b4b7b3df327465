#pragma once
// Which formatter a number display of the user interface writes its value with.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::app {

enum class NumberFormatterType : std::int32_t { None = 0, Custom = 1, AANotation = 2, SI = 3 };
WF_ENUM_NAMES(NumberFormatterType, None, Custom, AANotation, SI)

}  // namespace wf::app

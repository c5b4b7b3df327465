#pragma once
// Conversions of plain texts to the platform's value types.

#include <string_view>

#include "app/lark/Version.h"

namespace wf::lark {

// The version written as major.minor[.build[.revision]]; malformed text throws as Version::Parse does.
inline Version ToVersion(std::string_view v) {
    return Version::Parse(v);
}

}  // namespace wf::lark

#pragma once
// A key as an error or a log line shows it: a NUL character (which no BSON key can hold) written as
// \u0000, and a long key cut after its first 40 bytes with "…".

#include <string>
#include <string_view>

namespace wf::ser {

std::string ShownKey(std::string_view key);

}  // namespace wf::ser

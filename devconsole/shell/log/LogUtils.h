#pragma once
// Texts of the log page for the kinds of log message.

#include <string>
#include <string_view>

#include "engine/system/Log.h"

namespace wf::devconsole::LogUtils {

// "<color=red>" for errors, asserts and exceptions, "<color=yellow>" for warnings, empty (no colour)
// otherwise.
std::string_view GetRichTextColorTag(LogType type);
// "Error", "Assert", "Warning", "Info" (plain messages), "Exception"; any other value in decimal.
std::string GetRecordTypeName(LogType type);

}  // namespace wf::devconsole::LogUtils

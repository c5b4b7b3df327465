#pragma once
// Texts of the log page for the kinds of log message.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/system/Log.h"

namespace wf::devconsole::LogUtils {

// "<color=red>" for errors, asserts and exceptions, "<color=yellow>" for warnings, empty (no colour)
// otherwise.
std::string_view GetRichTextColorTag(LogType type);
// "Error", "Assert", "Warning", "Info" (plain messages), "Exception"; any other value in decimal.
std::string GetRecordTypeName(LogType type);

// Longest message shown whole; a longer one keeps its first kTruncatedLength characters and
// kTruncatedSuffix, kMaxMessageLength characters in all.
inline constexpr std::size_t kMaxMessageLength = 15000;
inline constexpr std::size_t kTruncatedLength = 14989;
inline constexpr const char* kTruncatedSuffix = "<truncated>";
std::string TruncateMessageIfRequired(const std::string& text);

// The first non-empty line of the stack trace that is not the frame of the engine's own logging call
// ("Debug:Log", "Debug:LogWarning", ...); empty when there is none.
std::string GetTopMethod(std::string_view stackTrace);

}  // namespace wf::devconsole::LogUtils

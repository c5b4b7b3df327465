/*
 * Turns log types, messages and stack traces into display text with free functions that keep no
 * state and return empty text where there is nothing to show.
 */
#include "devconsole/shell/log/LogUtils.h"

namespace wf::devconsole::LogUtils {

std::string_view GetRichTextColorTag(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception:
            return "<color=red>";
        case LogType::Warning:
            return "<color=yellow>";
        default:
            return {};
    }
}

std::string GetRecordTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Info";
        case LogType::Exception:
            return "Exception";
    }
    // Reached only by values without a case above.
    return std::to_string(static_cast<int>(type));
}

// A text of 15000 characters is returned unchanged; one of 15001 becomes its first 14989 plus the
// 11 of the suffix, 15000 again.
std::string TruncateMessageIfRequired(const std::string& text) {
    if (text.size() <= kMaxMessageLength) return text;
    return text.substr(0, kTruncatedLength) + kTruncatedSuffix;
}

// Walks the trace line by line: "Debug:LogError (x)\r\nFoo:Bar ()\r\n" gives "Foo:Bar ()".
std::string GetTopMethod(std::string_view stackTrace) {
    std::size_t start = 0;
    while (start <= stackTrace.size()) {
        std::size_t end = stackTrace.find('\n', start);
        if (end == std::string_view::npos) end = stackTrace.size();
        std::string_view line = stackTrace.substr(start, end - start);
        // Dropped before the empty check, so that a line holding only a carriage return counts as
        // blank.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.rfind("Debug:Log", 0) != 0) return std::string(line);
        start = end + 1;
    }
    return {};
}

}  // namespace wf::devconsole::LogUtils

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
    return std::to_string(static_cast<int>(type));
}

}  // namespace wf::devconsole::LogUtils

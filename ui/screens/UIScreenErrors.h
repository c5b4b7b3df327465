#pragma once
// The failures of the screen framework that callers tell apart by kind.

#include <stdexcept>
#include <string>

namespace wf::ui {

// A loaded screen scene holds no screen component on its root objects; what() is
// "Missing component derived from UIScreen on scene '<scene>'.".
class MissingComponentException : public std::runtime_error {
public:
    explicit MissingComponentException(const std::string& message) : std::runtime_error(message) {}
};

inline std::string MissingScreenComponentMessage(const std::string& sceneName) {
    return "Missing component derived from UIScreen on scene '" + sceneName + "'.";
}

inline std::string ScreenAlreadyClosedMessage(const std::string& fullTypeName) {
    return "Screen '" + fullTypeName + "' is already closed.";
}

}  // namespace wf::ui

#pragma once
// What one alert request asks for: its text (as is, or by localization key with the message as the
// fallback), the tag by which a caller can close it, how long it stays, and its look and closing rules.

#include <optional>
#include <string>

namespace wf::ui {

struct AlertOptions {
    static constexpr float DefaultDuration = 1.0f;

    // Shown as is when LocalizationKey is empty; otherwise the text used while localization is inactive.
    std::string Message;
    std::string LocalizationKey;
    // None (no tag) and the empty tag are different tags.
    std::optional<std::string> Tag;
    // Seconds the alert stays after it has faded in; 0 or less: until it is closed.
    float Duration = DefaultDuration;
    bool ShowShade = true;
    bool ShowLoadingIndicator = false;
    // A tap on the alert or the back button closes it.
    bool AllowCloseByClick = true;
};

}  // namespace wf::ui

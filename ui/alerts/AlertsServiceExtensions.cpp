/*
 * Turns the shortcut calls into AlertOptions and hands them to IAlertsService::ShowAlert. The
 * public overloads fill in the arguments their caller left out and go through one of three private
 * builders, so the look and closing rules of each kind are set in one place. The builders share a
 * helper for the texts and the tag. Nothing is kept between calls, and what the service returns,
 * null included, goes back to the caller unchanged.
 */
#include "ui/alerts/AlertsServiceExtensions.h"

namespace wf::ui::AlertsServiceExtensions {

namespace {

// Leaves the other fields at the AlertOptions defaults. Each builder then sets the duration, the
// shade and the tap rule itself, while the loading indicator stays off unless Loading turns it on.
AlertOptions Texts(const std::string& message, const std::string& localizationKey, const Tag& tag) {
    AlertOptions options;
    options.Message = message;
    options.LocalizationKey = localizationKey;
    options.Tag = tag;
    return options;
}

IAlert* Message(IAlertsService& service, const std::string& message, const std::string& localizationKey,
                const Tag& tag, float duration) {
    AlertOptions options = Texts(message, localizationKey, tag);
    // Set even when the caller gave no duration: the shortcut's -1 has to replace the struct's
    // default of 1 second, or the message would close by itself.
    options.Duration = duration;
    options.ShowShade = true;
    options.AllowCloseByClick = true;
    return service.ShowAlert(options);
}

IAlert* Loading(IAlertsService& service, const std::string& message, const std::string& localizationKey,
                const Tag& tag) {
    AlertOptions options = Texts(message, localizationKey, tag);
    // Not positive, so no automatic close is scheduled. With taps refused as well, the indicator
    // stays until code closes it or its object is destroyed.
    options.Duration = -1;
    options.ShowShade = true;
    options.ShowLoadingIndicator = true;
    // The back button follows the same option, so it cannot dismiss the indicator either.
    options.AllowCloseByClick = false;
    return service.ShowAlert(options);
}

IAlert* Hint(IAlertsService& service, const std::string& message, const std::string& localizationKey,
             const Tag& tag, float duration) {
    AlertOptions options = Texts(message, localizationKey, tag);
    options.Duration = duration;
    options.ShowShade = false;
    options.AllowCloseByClick = true;
    return service.ShowAlert(options);
}

}  // namespace

IAlert* ShowMessage(IAlertsService& service, const std::string& message, const std::string& localizationKey,
                    const Tag& tag, float duration) {
    return Message(service, message, localizationKey, tag, duration);
}
IAlert* ShowMessage(IAlertsService& service, const std::string& message, float duration) {
    // With no key the message is shown as is. For example, ShowMessage(service, "Saved", 2) asks
    // for the message "Saved", an empty key, no tag and a Duration of 2.
    return Message(service, message, {}, std::nullopt, duration);
}
IAlert* ShowMessage(IAlertsService& service, const std::string& message, const std::string& localizationKey,
                    float duration) {
    return Message(service, message, localizationKey, std::nullopt, duration);
}
IAlert* ShowMessageWithTag(IAlertsService& service, const std::string& message, const Tag& tag,
                           float duration) {
    return Message(service, message, {}, tag, duration);
}
IAlert* ShowMessageWithTag(IAlertsService& service, const std::string& message,
                           const std::string& localizationKey, const Tag& tag, float duration) {
    return Message(service, message, localizationKey, tag, duration);
}

IAlert* ShowLoadingIndicator(IAlertsService& service, const std::string& message,
                             const std::string& localizationKey, const Tag& tag) {
    return Loading(service, message, localizationKey, tag);
}
IAlert* ShowLoadingIndicator(IAlertsService& service, const std::string& message,
                             const std::string& localizationKey) {
    // The tag is the empty string rather than none: closing by the empty tag finds this indicator,
    // while closing by std::nullopt passes over it and looks for an untagged alert.
    return Loading(service, message, localizationKey, std::string());
}
IAlert* ShowLoadingIndicator(IAlertsService& service, const std::string& message) {
    return Loading(service, message, {}, std::string());
}
IAlert* ShowLoadingIndicator(IAlertsService& service) {
    return Loading(service, {}, {}, std::string());
}
IAlert* ShowLoadingIndicatorWithTag(IAlertsService& service, const std::string& message,
                                    const std::string& localizationKey, const Tag& tag) {
    return Loading(service, message, localizationKey, tag);
}
IAlert* ShowLoadingIndicatorWithTag(IAlertsService& service, const std::string& message, const Tag& tag) {
    return Loading(service, message, {}, tag);
}
IAlert* ShowLoadingIndicatorWithTag(IAlertsService& service, const Tag& tag) {
    return Loading(service, {}, {}, tag);
}

IAlert* ShowHint(IAlertsService& service, const std::string& message, const std::string& localizationKey,
                 const Tag& tag, float duration) {
    return Hint(service, message, localizationKey, tag, duration);
}
IAlert* ShowHint(IAlertsService& service, const std::string& message, const std::string& localizationKey,
                 float duration) {
    // A hint without a tag gets none, as a message does, and not the empty tag of the loading
    // indicators.
    return Hint(service, message, localizationKey, std::nullopt, duration);
}
IAlert* ShowHint(IAlertsService& service, const std::string& message, float duration) {
    return Hint(service, message, {}, std::nullopt, duration);
}
IAlert* ShowHintWithTag(IAlertsService& service, const std::string& message,
                        const std::string& localizationKey, const Tag& tag, float duration) {
    return Hint(service, message, localizationKey, tag, duration);
}
IAlert* ShowHintWithTag(IAlertsService& service, const std::string& message, const Tag& tag, float duration) {
    return Hint(service, message, {}, tag, duration);
}

}  // namespace wf::ui::AlertsServiceExtensions

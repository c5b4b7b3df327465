/*
 * Declares free functions that take the service first and return the IAlert* its ShowAlert gives
 * back. The WithTag suffix tells a tag from a localization key where both are plain strings:
 * ShowMessage(s, "m", "x") sets the key to "x", ShowMessageWithTag(s, "m", "x") sets the tag. The
 * default duration differs by kind, -1 for messages and 1 for hints.
 */
#pragma once
// Shortcuts over IAlertsService::ShowAlert. Messages are toasts with the shade that close on a tap (a
// message without a duration stays until tapped, dismissed or closed); loading indicators block the
// screen until the caller closes them; hints have no shade.

#include <optional>
#include <string>

#include "ui/alerts/IAlertsService.h"

namespace wf::ui::AlertsServiceExtensions {

using Tag = std::optional<std::string>;

IAlert* ShowMessage(IAlertsService& service, const std::string& message, const std::string& localizationKey,
                    const Tag& tag, float duration = -1);
IAlert* ShowMessage(IAlertsService& service, const std::string& message, float duration = -1);
// A number after the key picks this overload, since it does not convert to a Tag; a string there
// picks the overload that takes a tag.
IAlert* ShowMessage(IAlertsService& service, const std::string& message, const std::string& localizationKey,
                    float duration = -1);
IAlert* ShowMessageWithTag(IAlertsService& service, const std::string& message, const Tag& tag,
                           float duration = -1);
// Two strings after the message are the key and then the tag. With a single string followed by a
// number, the overload above takes that string as the tag.
IAlert* ShowMessageWithTag(IAlertsService& service, const std::string& message,
                           const std::string& localizationKey, const Tag& tag, float duration = -1);

IAlert* ShowLoadingIndicator(IAlertsService& service, const std::string& message,
                             const std::string& localizationKey, const Tag& tag);
IAlert* ShowLoadingIndicator(IAlertsService& service, const std::string& message,
                             const std::string& localizationKey);
// Without a tag argument the indicator carries the empty tag, unlike messages and hints, which
// carry none.
IAlert* ShowLoadingIndicator(IAlertsService& service, const std::string& message);
IAlert* ShowLoadingIndicator(IAlertsService& service);
IAlert* ShowLoadingIndicatorWithTag(IAlertsService& service, const std::string& message,
                                    const std::string& localizationKey, const Tag& tag);
IAlert* ShowLoadingIndicatorWithTag(IAlertsService& service, const std::string& message, const Tag& tag);
// The one string is the tag here, whereas ShowLoadingIndicator takes it as the message.
IAlert* ShowLoadingIndicatorWithTag(IAlertsService& service, const Tag& tag);

// The stay counts from the end of the fade in, so a CommonAlert with the default of 1 closes about
// 0.3 + 1 = 1.3 s after it is shown.
IAlert* ShowHint(IAlertsService& service, const std::string& message, const std::string& localizationKey,
                 const Tag& tag, float duration = 1);
IAlert* ShowHint(IAlertsService& service, const std::string& message, const std::string& localizationKey,
                 float duration = 1);
IAlert* ShowHint(IAlertsService& service, const std::string& message, float duration = 1);
IAlert* ShowHintWithTag(IAlertsService& service, const std::string& message,
                        const std::string& localizationKey, const Tag& tag, float duration = 1);
IAlert* ShowHintWithTag(IAlertsService& service, const std::string& message, const Tag& tag,
                        float duration = 1);

}  // namespace wf::ui::AlertsServiceExtensions

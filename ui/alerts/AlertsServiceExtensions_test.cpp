/*
 * Checks which AlertOptions each shortcut sends, with no scene and no alert on screen. A recording
 * service takes the place of a real one and keeps the last request and a count. A table pairs each
 * call with the options it must give, and the loop runs each row against a fresh service, so
 * nothing carries over from the row before. A new overload needs a row of its own to be covered.
 */
#include "ui/alerts/AlertsServiceExtensions.h"

#include <gtest/gtest.h>

#include <functional>

namespace wf::ui {
namespace {

using namespace AlertsServiceExtensions;

// Keeps the options of the last request.
class RecordingAlertsService : public IAlertsService {
public:
    using IAlertsService::CloseAlert;
    // Returns null, so a shortcut that used the returned alert instead of just passing it on would
    // crash here.
    IAlert* ShowAlert(const AlertOptions& options) override {
        last = options;
        ++requests;
        return nullptr;
    }
    void CloseAlert(IAlert*) override {}
    void CloseAlert(const std::optional<std::string>&) override {}

    AlertOptions last;
    // Tells a shortcut that sent nothing from one that sent default options, and shows a request
    // sent twice, neither of which the last options alone could reveal.
    int requests = 0;
};

// Takes every field of AlertOptions as an argument without defaults, so each row states the whole
// request and a changed default in the struct cannot quietly alter what a row expects.
AlertOptions Expect(std::string message, std::string key, std::optional<std::string> tag, float duration,
                    bool shade, bool indicator, bool closable) {
    AlertOptions o;
    o.Message = std::move(message);
    o.LocalizationKey = std::move(key);
    o.Tag = std::move(tag);
    o.Duration = duration;
    o.ShowShade = shade;
    o.ShowLoadingIndicator = indicator;
    o.AllowCloseByClick = closable;
    return o;
}

TEST(AlertsServiceExtensionsTest, EveryShortcutAsksForItsOptions) {
    using Call = std::function<void(IAlertsService&)>;
    // Rows with this value expect no tag at all, while the loading rows without a tag expect the
    // empty one. Comparing the optionals keeps the two apart: an optional without a value never
    // equals one holding an empty string.
    const std::nullopt_t none = std::nullopt;
    struct Case {
        const char* name;
        Call call;
        AlertOptions expected;
    };
    // The lambdas pass string literals, as ordinary callers do, so the rows also fix which
    // overload a literal picks: "m", "k" without the suffix must end up in the key, and "m", "t"
    // with the suffix in the tag. Rows that leave the duration out check the default arguments, -1
    // for messages and 1 for hints.
    const Case cases[] = {
        {"message key tag duration", [](auto& s) { ShowMessage(s, "m", "k", "t", 0.8f); },
         Expect("m", "k", "t", 0.8f, true, false, true)},
        {"message", [](auto& s) { ShowMessage(s, "m"); }, Expect("m", "", none, -1, true, false, true)},
        {"message duration", [](auto& s) { ShowMessage(s, "m", 2.0f); },
         Expect("m", "", none, 2, true, false, true)},
        {"message key duration", [](auto& s) { ShowMessage(s, "", "wait_please_key", 0.8f); },
         Expect("", "wait_please_key", none, 0.8f, true, false, true)},
        {"message key", [](auto& s) { ShowMessage(s, "m", "k"); },
         Expect("m", "k", none, -1, true, false, true)},
        {"with tag", [](auto& s) { ShowMessageWithTag(s, "m", "t"); },
         Expect("m", "", "t", -1, true, false, true)},
        {"with key and tag", [](auto& s) { ShowMessageWithTag(s, "m", "k", "t", 3.0f); },
         Expect("m", "k", "t", 3, true, false, true)},
        {"loading all", [](auto& s) { ShowLoadingIndicator(s, "m", "k", "t"); },
         Expect("m", "k", "t", -1, true, true, false)},
        {"loading message key", [](auto& s) { ShowLoadingIndicator(s, "m", "k"); },
         Expect("m", "k", "", -1, true, true, false)},
        {"loading message", [](auto& s) { ShowLoadingIndicator(s, "m"); },
         Expect("m", "", "", -1, true, true, false)},
        {"loading", [](auto& s) { ShowLoadingIndicator(s); }, Expect("", "", "", -1, true, true, false)},
        {"loading with tag", [](auto& s) { ShowLoadingIndicatorWithTag(s, "m", "k", "t"); },
         Expect("m", "k", "t", -1, true, true, false)},
        {"loading message tag", [](auto& s) { ShowLoadingIndicatorWithTag(s, "m", "t"); },
         Expect("m", "", "t", -1, true, true, false)},
        {"loading tag", [](auto& s) { ShowLoadingIndicatorWithTag(s, "t"); },
         Expect("", "", "t", -1, true, true, false)},
        {"hint all", [](auto& s) { ShowHint(s, "m", "k", "t", 2.0f); },
         Expect("m", "k", "t", 2, false, false, true)},
        {"hint key", [](auto& s) { ShowHint(s, "m", "k"); }, Expect("m", "k", none, 1, false, false, true)},
        {"hint", [](auto& s) { ShowHint(s, "social_id_copied"); },
         Expect("social_id_copied", "", none, 1, false, false, true)},
        {"hint with tag", [](auto& s) { ShowHintWithTag(s, "m", "k", "t"); },
         Expect("m", "k", "t", 1, false, false, true)},
        {"hint message tag", [](auto& s) { ShowHintWithTag(s, "m", "t", 0.5f); },
         Expect("m", "", "t", 0.5f, false, false, true)},
    };
    for (const Case& c : cases) {
        RecordingAlertsService service;
        c.call(service);
        // A wrong count ends the whole test here, later rows included, because the field checks
        // below mean something only for exactly one request. The row's name in the output tells
        // which call failed.
        ASSERT_EQ(service.requests, 1) << c.name;
        const AlertOptions& o = service.last;
        EXPECT_EQ(o.Message, c.expected.Message) << c.name;
        EXPECT_EQ(o.LocalizationKey, c.expected.LocalizationKey) << c.name;
        EXPECT_EQ(o.Tag, c.expected.Tag) << c.name;
        EXPECT_FLOAT_EQ(o.Duration, c.expected.Duration) << c.name;
        EXPECT_EQ(o.ShowShade, c.expected.ShowShade) << c.name;
        EXPECT_EQ(o.ShowLoadingIndicator, c.expected.ShowLoadingIndicator) << c.name;
        EXPECT_EQ(o.AllowCloseByClick, c.expected.AllowCloseByClick) << c.name;
    }
}

}  // namespace
}  // namespace wf::ui

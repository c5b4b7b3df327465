#include "screens/settings/SettingsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "app/host/ServiceFluentDescriptor.h"
#include "devconsole/shell/InternalResources.h"
#include "engine/core/Culture.h"
#include "engine/core/Time.h"
#include "engine/system/Browser.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/CorvKitPrivacy.h"
#include "screens/shell/testing/AlertsRecorder.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/alerts/AlertsService.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

// The language buttons step round the list both ways; from a culture not in the list the next button takes
// the first and the previous button the last.
TEST(SettingsLanguageTest, TheButtonsWrapRoundTheSupportedLanguages) {
    struct Case {
        int current;
        int direction;
        int expected;
    };
    for (const Case& c : std::vector<Case>{
             {0, 1, 1}, {1, 1, 2}, {2, 1, 0}, {0, -1, 2}, {2, -1, 1}, {-1, 1, 0}, {-1, -1, 2}}) {
        SCOPED_TRACE(std::to_string(c.current) + " by " + std::to_string(c.direction));
        EXPECT_EQ(SettingsScreen::NextLanguageIndex(c.current, c.direction, 3), c.expected);
    }
    EXPECT_EQ(SettingsScreen::NextLanguageIndex(-1, 1, 0), -1);
    EXPECT_EQ(SettingsScreen::ThreeLetterLanguageName(CultureInfo::GetCulture("en-US")), "eng");
    EXPECT_EQ(SettingsScreen::ThreeLetterLanguageName(CultureInfo::GetCulture("ru-RU")), "rus");
}

// Links from the settings (remote configuration can change them) open only as http or https addresses
// with a host; anything else is refused and logged.
TEST(SettingsLinkTest, OnlyWebAddressesAreOpened) {
    Browser::Reset();
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case& c : std::vector<Case>{{"https://www.facebook.com/wrenfallgame", true},
                                           {"HTTP://discord.gg/wrenfall", true},
                                           {"intent://scan/#Intent;scheme=zxing;end", false},
                                           {"file:///data/data/com.wrenfall.game/gamesave.json", false},
                                           {"javascript:alert(1)", false},
                                           {"https://", false},
                                           {"https://example.com/a b", false},
                                           {"", false}}) {
        SCOPED_TRACE(c.url);
        const std::string before = Browser::LastOpenedURL();
        EXPECT_EQ(SettingsScreen::OpenLink(c.url), c.opened);
        EXPECT_EQ(Browser::LastOpenedURL(), c.opened ? std::string(c.url) : before);
    }
    Browser::Reset();
}

// A sign-in switch that only knows the player's id.
class IdOnlySwitch final : public ICloudSavesSwitch {
public:
    explicit IdOnlySwitch(std::string id) : _id(std::move(id)) {}
    void EnableCloudSaves(std::function<void(bool)> done) override { done(false); }
    void DisableCloudSaves(std::function<void()> done) override { done(); }
    std::string UserId() const override { return _id; }

private:
    std::string _id;
};

using screens::testing::AlertsRecorder;

// The sample content's settings screen over three languages.
class SettingsScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _culture = &CultureInfo::CurrentCulture();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
        services::LocalizationService::ResetForTests();
        auto texts = std::make_shared<services::InMemoryLocalizationProvider>();
        for (const char* culture : {"en-US", "de-DE", "ru-RU"})
            texts->AddCulture(culture, culture == std::string("en-US"));
        texts->SetLocalizedStrings("en-US", {{"social_id_key", "ID: {0}"}});
        auto localization = std::make_shared<services::LocalizationServiceConfig>();
        localization->SetLocalizationProvider(texts);
        localization->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
        services::LocalizationService::Instance().SetConfig(localization, nullptr);
        services::LocalizationService::Instance().Run();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        services::LocalizationService::ResetForTests();
        // The language buttons switch the process's culture: a later test would format its numbers in it.
        CultureInfo::SetCurrentCulture(*_culture);
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    SettingsScreen* Open(session::SettingsScreenMode mode,
                         std::shared_ptr<ICloudSavesSwitch> cloudSaves = nullptr) {
        SettingsScreen::Show(SettingsScreenParameters{mode, std::move(cloudSaves)});
        SettingsScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<SettingsScreen>();
            return screen && screen->Interactable();
        });
        return screen;
    }
    static bool Gone() {
        return RunUntil([] { return !ui::UIScreenLayout::FindScreen<SettingsScreen>(); });
    }
    static std::string Culture() { return services::LocalizationService::Instance().CurrentCultureName(); }
    static void SetCloudSaves(bool enabled, bool activated) {
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_cloudSaveSettings": {"_isEnabled": )") + (enabled ? "true" : "false") + "}}");
        storage::SaveGroup<storage::SaveCoreMembers>()->SetIsCloudSaveActivated(activated);
    }

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
    const CultureInfo* _culture = nullptr;
};

// In pause the game's time stands still while the screen is open and the time scale it found comes back
// on close; in settings the time scale is not touched.
TEST_F(SettingsScreenTest, PauseHoldsTheGameAndRestoresTheTimeScaleItFound) {
    Time::SetTimeScale(0.5f);
    SettingsScreen* screen = Open(session::SettingsScreenMode::Pause);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TitleKey(), SettingsScreen::kPauseTitleKey);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    screen->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Time::TimeScale(), 0.5f);

    screen = Open(session::SettingsScreenMode::Settings);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TitleKey(), SettingsScreen::kSettingsTitleKey);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(screen->VersionText().rfind("v", 0), 0u) << screen->VersionText();
    screen->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Time::TimeScale(), 0.5f);
}

// The language buttons make the next or previous supported culture current, round the ends, and the flag
// follows.
TEST_F(SettingsScreenTest, TheLanguageButtonsChangeTheCultureAndItsFlag) {
    SettingsScreen* screen = Open(session::SettingsScreenMode::Settings);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->LanguageIcon(), nullptr);
    EXPECT_EQ(screen->LanguageIcon()->Name(), "eng");
    screen->ChangeLanguage(-1);
    EXPECT_EQ(Culture(), "ru-RU");
    EXPECT_EQ(screen->LanguageIcon()->Name(), "rus");
    screen->ChangeLanguage(1);
    EXPECT_EQ(Culture(), "en-US");
    screen->ChangeLanguage(1);
    EXPECT_EQ(Culture(), "de-DE");
    EXPECT_EQ(screen->LanguageIcon()->Name(), "deu");
    screen->Close();
    ASSERT_TRUE(Gone());
}

// Where the publisher kit says a privacy-consent rule applies, the settings offer the consent button, whose
// press revokes the consent and hides it; with no answer from the kit there is no button. The privacy
// policy button opens the page the kit names.
TEST_F(SettingsScreenTest, ThePrivacyButtonsFollowThePublisherKit) {
    struct Case {
        std::optional<bool> applicable;
        bool shown;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{std::nullopt, false}}) {
        platform::CorvKit::ResetForTests();
        platform::CorvKit::Simulation().privacyConsentApplicable = c.applicable;
        SettingsScreen* screen = Open(session::SettingsScreenMode::Settings);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(SettingsScreen::IsGdprApplicable(), c.shown);
        EXPECT_EQ(screen->IsGdprShown(), c.shown);
        if (c.shown) {
            screen->GdprButton()->onClick.Invoke();
            EXPECT_FALSE(screen->IsGdprShown());
            EXPECT_TRUE(platform::CorvKit::IsPrivacyConsentRevoked());
        }
        screen->Close();
        ASSERT_TRUE(Gone());
    }
    Browser::Reset();
    SettingsScreen* screen = Open(session::SettingsScreenMode::Pause);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsGdprShown()) << "the pause offers no consent button";
    ASSERT_NE(screen->PrivacyPolicyButton(), nullptr);
    screen->PrivacyPolicyButton()->onClick.Invoke();
    EXPECT_EQ(Browser::LastOpenedURL(), platform::CorvKitPrivacyPolicyUrl());
    EXPECT_EQ(Browser::LastOpenedURL().rfind("https://", 0), 0u) << Browser::LastOpenedURL();
    screen->Close();
    ASSERT_TRUE(Gone());
    platform::CorvKit::ResetForTests();
    Browser::Reset();
}

// Signed in, the screen shows the first ten letters of the player's id after its "T:_" prefix under
// "social_id_key"; the copy button puts the whole id (without the prefix) on the clipboard and says so for
// a second.
TEST_F(SettingsScreenTest, TheCopyButtonCopiesTheWholeIdWhileTheTextShowsItsFirstTenLetters) {
    auto alerts = std::make_shared<AlertsRecorder>();
    app::CreateService(host->ServiceContainer(), alerts)
        .ExclusivelyBindTo<ui::IAlertsService>()
        .AsSingleton();
    ui::AlertsService::ResetForTests();
    SetCloudSaves(true, true);
    devconsole::ConsoleUtils::SetClipboard("");
    SettingsScreen* screen =
        Open(session::SettingsScreenMode::Settings, std::make_shared<IdOnlySwitch>("T:_ABCDEFGHIJKLMNOP"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->IdText(), "ID: ABCDEFGHIJ");
    ASSERT_TRUE(screen->IsCopyIdShown());
    ASSERT_NE(screen->CopyIdButton(), nullptr);
    screen->CopyIdButton()->onClick.Invoke();
    EXPECT_EQ(devconsole::ConsoleUtils::Clipboard(), "ABCDEFGHIJKLMNOP");
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].Message, "Your ID was copied to the clipboard!");
    EXPECT_EQ(alerts->shown[0].LocalizationKey, "social_id_copied_key");
    EXPECT_FLOAT_EQ(alerts->shown[0].Duration, 1.0f);
    screen->Close();
    ASSERT_TRUE(Gone());
    devconsole::ConsoleUtils::SetClipboard("");
    ui::AlertsService::ResetForTests();
}

// With cloud saves switched off in the designer data the sign-in button, the copy button and their
// separator are hidden and no id is shown; switched on, the copy button shows only once signed in.
TEST_F(SettingsScreenTest, TheSignInPartsFollowTheCloudSaveSettingAndTheSignedInState) {
    struct Case {
        bool enabled;
        bool activated;
        bool signIn;
        bool copyId;
    };
    for (const Case& c :
         {Case{false, true, false, false}, Case{true, false, true, false}, Case{true, true, true, true}}) {
        SCOPED_TRACE(std::string(c.enabled ? "enabled" : "disabled") + (c.activated ? ", signed in" : ""));
        SetCloudSaves(c.enabled, c.activated);
        SettingsScreen* screen = Open(session::SettingsScreenMode::Settings,
                                      std::make_shared<IdOnlySwitch>("T:_ABCDEFGHIJKLMNOP"));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->IsSignInShown(), c.signIn);
        EXPECT_EQ(screen->IsSeparatorShown(), c.signIn);
        EXPECT_EQ(screen->IsCopyIdShown(), c.copyId);
        EXPECT_EQ(screen->IdText().find("ABCDEFGHIJ") != std::string::npos, c.copyId) << screen->IdText();
        screen->Close();
        ASSERT_TRUE(Gone());
    }
}

}  // namespace
}  // namespace wf::screens

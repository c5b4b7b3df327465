/*
 * Runs LocalizedTextModule on Text components against an in-memory provider and checks the text,
 * font, size and anchor that end up on the component. Most tests start the service with
 * RunService, build a label with MakeLabel, change the module and then step Frames, because an
 * unforced change only marks the module dirty. The service, Unicode table, resource root and
 * current culture are static state, so the fixture resets them around each test. Tests about a
 * disabled or late service build their label without a running service.
 */
#include "services/text/LocalizedTextModule.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationErrors.h"
#include "services/text/UnicodeTable.h"

namespace wf::services {
namespace {

const Font* F(std::string_view name) {
    return Font::Get(name);
}

class LocalizedTextModuleTest : public wf::testing::EngineTest {
protected:
    // The service is left unstarted so that a test can choose the culture or create labels first.
    // Only "play_key" exists in all three languages; the other keys are en-US only.
    void SetUp() override {
        EngineTest::SetUp();
        LocalizationService::ResetForTests();
        UnicodeTable::ResetForTests();
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
        // The right-to-left conversion needs the Unicode table, which is loaded from this root on
        // its first lookup.
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        provider->SetLocalizedStrings(
            "en-US", {{"play_key", "Play"}, {"quit_key", "Quit"}, {"hello_key", "hello big world"}});
        provider->SetLocalizedStrings("de-DE", {{"play_key", "Spielen"}});
        provider->SetLocalizedStrings("ar", {{"play_key", "\u0644\u0639\u0628 12"}});
        config->SetLocalizationProvider(provider);
        // The only language settings are for German: Main becomes MainGerman at 1.25 times the
        // size, so 30 gives 37.5 before rounding.
        config->LanguageSettings().Add(std::make_shared<LanguageSettings>(
            "de", std::vector<FontOverride>{FontOverride(F("Main"), F("MainGerman"), 1.25f)}));
    }
    // Repeats the resets of SetUp because this state outlives the fixture and would otherwise
    // reach tests of other fixtures in the same process.
    void TearDown() override {
        EngineTest::TearDown();
        LocalizationService::ResetForTests();
        UnicodeTable::ResetForTests();
        Resources::Reset();
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
    }

    // The culture goes into the configuration before Run, so the service starts in it and no
    // culture change follows. The service is returned for tests that switch culture later.
    LocalizationService& RunService(const char* culture = "en-US") {
        config->SetCurrentCulture(&CultureInfo::GetCulture(culture));
        LocalizationService& service = LocalizationService::Instance();
        service.SetConfig(config, nullptr);
        service.Run();
        return service;
    }

    struct Label {
        Text* text;
        LocalizedTextModule* module;
    };
    // A label as the designer left it: a text component with its own text, font, size and anchor, and the
    // module with a key; enabled after both are set up.
    static Label MakeLabel(const std::string& key, int fontSize = 30,
                           TextAnchor anchor = TextAnchor::UpperLeft,
                           const std::string& designerText = "Designer text") {
        GameObject* go = GameObject::Create("Label");
        // Kept inactive so that the module is not enabled before the font, size, anchor and key
        // are in place.
        go->SetActive(false);
        Text* text = go->AddComponent<Text>();
        text->SetText(designerText);
        text->SetFont(F("Main"));
        text->SetFontSize(fontSize);
        text->SetAlignment(anchor);
        auto* module = go->AddComponent<LocalizedTextModule>();
        module->SetKey(key);
        // With the service running, this call already fills the text, which is why tests read it
        // without stepping a frame.
        go->SetActive(true);
        return {text, module};
    }

    // gtest builds a new fixture object for each test, so strings or settings changed in one test
    // do not carry over to the next.
    std::shared_ptr<InMemoryLocalizationProvider> provider = std::make_shared<InMemoryLocalizationProvider>();
    std::shared_ptr<LocalizationServiceConfig> config = std::make_shared<LocalizationServiceConfig>();
};

TEST_F(LocalizedTextModuleTest, KeyChangesShowOnTheNextFrameOrAtOnceWhenForced) {
    RunService();
    Label label = MakeLabel("play_key");
    EXPECT_EQ(label.text->GetText(), "Play");

    // Setting the key it already has, without force, must leave the module clean.
    label.module->SetKey("play_key");
    EXPECT_FALSE(label.module->IsDirty());

    // The new key marks the module dirty at once, but the component shows "Play" until the frame
    // runs.
    label.module->SetKey("quit_key");
    EXPECT_TRUE(label.module->IsDirty());
    EXPECT_EQ(label.text->GetText(), "Play");
    Frames(1);
    EXPECT_EQ(label.text->GetText(), "Quit");
    EXPECT_FALSE(label.module->IsDirty());

    // Forcing rebuilds inside the call, so no frame is stepped before the check.
    label.module->SetKey("play_key", true);
    EXPECT_EQ(label.text->GetText(), "Play");
}

TEST_F(LocalizedTextModuleTest, RemovingACustomTextBringsTheKeysTextBack) {
    RunService();
    Label label = MakeLabel("play_key");
    label.module->SetCustomText("Custom", false);
    Frames(1);
    EXPECT_EQ(label.text->GetText(), "Custom");
    EXPECT_EQ(label.module->GetText(), "Custom");

    label.module->RemoveCustomText(false);
    // The removal has left a rebuild pending. Setting an unchanged key must not cancel it, or
    // "Custom" would stay on screen.
    label.module->SetKey("play_key");  // the key it already had
    Frames(1);
    EXPECT_EQ(label.text->GetText(), "Play");

    label.module->SetText("Typed");
    EXPECT_TRUE(label.module->HasCustomText());
    // An empty string clears the custom text instead of becoming an empty one. The flag changes at
    // once, so no frame is needed.
    label.module->SetText("");
    EXPECT_FALSE(label.module->HasCustomText());
}

TEST_F(LocalizedTextModuleTest, ACultureChangeRebuildsEveryLiveLabelOnItsNextFrame) {
    LocalizationService& service = RunService();
    Label first = MakeLabel("play_key");
    Label second = MakeLabel("play_key", 26);
    // The switch marks both labels dirty before it returns; their texts follow on the next frame.
    ASSERT_TRUE(service.SetCurrentCulture("de-DE"));
    EXPECT_TRUE(first.module->IsDirty());
    EXPECT_TRUE(second.module->IsDirty());
    Frames(1);
    EXPECT_EQ(first.text->GetText(), "Spielen");
    EXPECT_EQ(second.text->GetText(), "Spielen");
    // German swaps the main font and scales it.
    EXPECT_EQ(first.text->GetFont(), F("MainGerman"));
    EXPECT_EQ(first.text->FontSize(), 38);
}

// A half goes to the even neighbour: 30 * 1.25 = 37.5 gives 38, and 26 * 1.25 = 32.5 gives 32,
// where rounding halves up would give 33. 20 * 1.25 is exactly 25.
TEST_F(LocalizedTextModuleTest, FontOverridesScaleWithHalvesToEven) {
    RunService("de-DE");
    struct Case {
        int baseSize;
        bool allowFont;
        bool allowSize;
        const char* font;
        int size;
    };
    // The last two cases turn off one override each and show that they are independent: the size
    // still scales to 38 while the font stays Main, and the font is swapped while the size stays
    // 30.
    const Case cases[] = {
        {30, true, true, "MainGerman", 38},  // 37.5
        {26, true, true, "MainGerman", 32},  // 32.5
        {20, true, true, "MainGerman", 25},  {30, false, true, "Main", 38},
        {30, true, false, "MainGerman", 30},
    };
    for (const Case& c : cases) {
        // Built by hand instead of with MakeLabel because the two allow flags must be set before
        // the object is enabled; the checks follow without a frame.
        GameObject* go = GameObject::Create("Label");
        go->SetActive(false);
        Text* text = go->AddComponent<Text>();
        text->SetFont(F("Main"));
        text->SetFontSize(c.baseSize);
        auto* module = go->AddComponent<LocalizedTextModule>();
        module->SetKey("play_key");
        module->SetAllowFontOverriding(c.allowFont);
        module->SetAllowFontSizeOverriding(c.allowSize);
        go->SetActive(true);
        EXPECT_EQ(text->GetFont(), F(c.font)) << c.baseSize;
        EXPECT_EQ(text->FontSize(), c.size) << c.baseSize;
    }
}

TEST_F(LocalizedTextModuleTest, RightToLeftLanguagesAreConvertedAndMirrored) {
    RunService("ar");
    Label label = MakeLabel("play_key", 30, TextAnchor::UpperRight);
    // The provider's text is three Arabic letters followed by " 12". In the shown text " 12" comes
    // first with its digits still in order, and the letters follow reversed.
    EXPECT_EQ(label.text->GetText(), " 12\u0628\u0639\u0644");
    EXPECT_EQ(label.text->Alignment(), TextAnchor::UpperLeft);

    // The component holds the mirrored UpperLeft by now, so getting UpperRight back requires the
    // module to remember the designer's anchor and not rely on what the component shows.
    label.module->SetAllowTextAlignmentOverriding(false);
    Frames(1);
    EXPECT_EQ(label.text->Alignment(), TextAnchor::UpperRight);

    // Indexed by the anchor's number, three to a row: 0 (UpperLeft) gives UpperRight, 4
    // (MiddleCenter) gives itself.
    const TextAnchor mirrored[] = {TextAnchor::UpperRight,  TextAnchor::UpperCenter,  TextAnchor::UpperLeft,
                                   TextAnchor::MiddleRight, TextAnchor::MiddleCenter, TextAnchor::MiddleLeft,
                                   TextAnchor::LowerRight,  TextAnchor::LowerCenter,  TextAnchor::LowerLeft};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(LocalizedTextModule::OverrideRltTextAlignment(TextAnchor(i)), mirrored[i]) << i;
    // 9 is the first value past the nine anchors and comes back unchanged.
    EXPECT_EQ(LocalizedTextModule::OverrideRltTextAlignment(TextAnchor(9)), TextAnchor(9));
}

TEST_F(LocalizedTextModuleTest, FormatterCaseRuleAndNoBreakSpacesShapeTheText) {
    RunService();
    struct Case {
        StringCaseOverriding rule;
        bool formatter;
        const char* expected;
    };
    // The last case fixes the order of the steps: the formatter appends "en-US" and the result
    // ends in "en-us", so the case rule runs after the formatter.
    const Case cases[] = {
        {StringCaseOverriding::Disabled, false, "hello big world"},
        {StringCaseOverriding::ToUpper, false, "HELLO BIG WORLD"},
        {StringCaseOverriding::ToTitle, false, "Hello Big World"},
        {StringCaseOverriding::ToLower, true, "hello big world (en-us)"},
    };
    for (const Case& c : cases) {
        // A fresh label for each case keeps the rule and formatter of one case out of the next.
        Label label = MakeLabel("hello_key");
        label.module->SetStringCaseOverriding(c.rule);
        if (c.formatter)
            label.module->SetFormatter([](CultureRef culture, const std::string& text) {
                return text + " (" + culture->Name() + ")";
            });
        Frames(1);
        EXPECT_EQ(label.text->GetText(), c.expected);
    }

    GameObject* go = GameObject::Create("Spaced");
    go->SetActive(false);
    Text* text = go->AddComponent<Text>();
    auto* module = go->AddComponent<LocalizedTextModule>();
    // The no-break flag has no setter, so it is set through its serialized field name, while the
    // object is still inactive, so that the first build already uses it.
    ser::FromJsonText(R"({"_key": "hello_key", "_nonBreakingSpaces": true})", *module);
    go->SetActive(true);
    EXPECT_EQ(text->GetText(), "hello\u00A0big\u00A0world");
}

TEST_F(LocalizedTextModuleTest, UnchangedLabelsCostNoLayoutWork) {
    RunService();
    Label label = MakeLabel("play_key");
    // Counted after the first build. Forced rebuilds that arrive at the same values must not write
    // to the component, so the count stays put.
    int changes = label.text->LayoutChangeCount();
    label.module->UpdateView(true);
    label.module->UpdateView(true);
    Frames(3);
    EXPECT_EQ(label.text->LayoutChangeCount(), changes);
}

TEST_F(LocalizedTextModuleTest, DisabledServiceShowsTheInactiveText) {
    LocalizationService::Instance().Run();  // no configuration: disabled
    Label label = MakeLabel("play_key");
    EXPECT_EQ(label.text->GetText(), "Designer text");
    // No inactive text was set, so the designer's text serves as one, both on the component and
    // from GetText.
    EXPECT_EQ(label.module->GetText(), "Designer text");

    // Replaces the designer's text as the fallback; like other unforced changes it shows on the
    // next frame.
    label.module->SetInactiveServiceText("Offline");
    EXPECT_TRUE(label.module->IsDirty());
    Frames(1);
    EXPECT_EQ(label.text->GetText(), "Offline");
}

TEST_F(LocalizedTextModuleTest, ALabelEnabledBeforeTheServiceWarnsAndFillsWhenReady) {
    // Must exist before the label, since the warning is logged while the label is being enabled.
    LogCapture log;
    Label label = MakeLabel("play_key");
    EXPECT_TRUE(log.Contains("LocalizationService is not ready."));
    // No frame is stepped afterwards: the label is already filled when Run returns.
    RunService();
    EXPECT_EQ(label.text->GetText(), "Play");
}

TEST_F(LocalizedTextModuleTest, MisuseAndMissingTextsAreReported) {
    LogCapture log;
    GameObject* bare = GameObject::Create("NoText");
    // The missing Text is reported during this call; no frame or activation is needed.
    bare->AddComponent<LocalizedTextModule>();
    EXPECT_TRUE(log.Contains(
        "wf::services::LocalizedTextModule requires a component of type 'wf::Text' to bind to."));

    // With key return off, looking up a missing key throws, which the forced update below relies
    // on.
    config->SetAllowKeyReturn(false);
    RunService();
    Label label = MakeLabel("play_key");
    label.module->SetKey("missing_key");
    // A rebuild that throws leaves the old text in place and the module dirty, so a later update
    // tries again.
    EXPECT_THROW(label.module->UpdateView(true), KeyNotFoundException);
    EXPECT_TRUE(label.module->IsDirty());
    EXPECT_EQ(label.text->GetText(), "Play");
}

}  // namespace
}  // namespace wf::services

/*
 * Checks the localization service from start-up to formatted text, along with the cultures,
 * language settings and configurations it relies on. Most tests run the service directly over an
 * in-memory provider with English and German texts; one goes through a real host, to cover the
 * provider lookup in its container. The service is one per process and the culture one per thread,
 * so the fixtures reset both before and after each test. Tests that need a running service either
 * call RunWith or, where the steps before Run matter, spell out SetConfig and Run themselves.
 */
#include "services/localization/LocalizationService.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "app/core/Exceptions.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceContainer.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationErrors.h"

namespace wf::services {
namespace {

const CultureInfo& C(std::string_view name) {
    return CultureInfo::GetCulture(name);
}

// The texts differ on purpose: only_en_key exists only in English, hole_key only in German, and
// broken_key lacks its closing brace in both. GoogleTest makes a new fixture object for each test,
// so provider and configuration start fresh.
class LocalizationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationService::ResetForTests();
        // Run falls back to the thread's culture when none is configured, so a culture left by
        // another test would change the outcome.
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
        provider->SetLocalizedStrings("en-US", {{"play_key", "Play"},
                                                {"only_en_key", "English only"},
                                                {"level_key", "Level {0:N1}"},
                                                {"broken_key", "Level {0"}});
        provider->SetLocalizedStrings("de-DE", {{"play_key", "Spielen"},
                                                {"level_key", "Stufe {0:N1}"},
                                                {"broken_key", "Stufe {0"},
                                                {"hole_key", "{0} und {1}"}});
        // German is entered by language and English by full name, so de-DE is found on the second
        // lookup step and en-US on the first.
        config->LanguageSettings().Add(std::make_shared<LanguageSettings>("de"));
        config->LanguageSettings().Add(std::make_shared<LanguageSettings>("en-US"));
        config->SetLocalizationProvider(provider);
    }
    void TearDown() override {
        LocalizationService::ResetForTests();
        // Run and SetCurrentCulture move the thread to the chosen culture; this puts it back for
        // the next test.
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
    }

    // Configures the culture, then runs the service without a configure action. The reference
    // holds until the next ResetForTests.
    LocalizationService& RunWith(std::string_view culture) {
        config->SetCurrentCulture(&C(culture));
        LocalizationService& service = LocalizationService::Instance();
        service.SetConfig(config, nullptr);
        service.Run();
        return service;
    }

    std::shared_ptr<InMemoryLocalizationProvider> provider = std::make_shared<InMemoryLocalizationProvider>();
    std::shared_ptr<LocalizationServiceConfig> config = std::make_shared<LocalizationServiceConfig>();
};

TEST_F(LocalizationServiceTest, EveryQueryBeforeRunThrowsNotReady) {
    LocalizationService& service = LocalizationService::Instance();
    // Each query is wrapped in a function so that one loop can call them all and name the one that
    // fails.
    const std::vector<std::pair<const char*, std::function<void()>>> queries = {
        {"GetSupportedCultures", [&] { service.GetSupportedCultures(); }},
        {"SetCurrentCulture", [&] { service.SetCurrentCulture(&C("de-DE")); }},
        {"SetCurrentCulture(name)", [&] { service.SetCurrentCulture("de-DE"); }},
        {"GetLanguageSettings", [&] { service.GetLanguageSettings("de"); }},
        {"HasLocalizedString", [&] { service.HasLocalizedString("play_key"); }},
        {"GetLocalizedStringEntity", [&] { service.GetLocalizedStringEntity("play_key"); }},
        {"GetLocalizedString", [&] { service.GetLocalizedString("play_key"); }},
        {"GetLocalizedString(arg)", [&] { service.GetLocalizedString("level_key", 1); }},
    };
    for (const auto& [name, query] : queries) {
        try {
            query();
            // Records the failure without throwing, so the remaining queries are still tried.
            ADD_FAILURE() << name << " did not throw";
        } catch (const app::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "LocalizationService is not yet ready.") << name;
        }
    }
    // The culture can be read before: it adopts the thread's.
    EXPECT_EQ(service.CurrentCulture(), &CultureInfo::Invariant());
    // Reading the culture early does not make the service ready.
    EXPECT_FALSE(service.IsReady());
}

// The service runs in German for each row. A German text ignores both flags, an English one needs
// fallback, and a key without text is either returned as its own value or reported as an error.
TEST_F(LocalizationServiceTest, MissingTextsFollowTheFallbackAndKeyReturnFlags) {
    struct Case {
        const char* key;
        bool fallback;
        bool keyReturn;
        const char* value;    // null: the key-not-found error
        const char* culture;  // of the entity
        const char* languageSettings;
    };
    // With only_en_key, fallback alone gives the English text and key return alone gives the key
    // in German. With both off the lookup throws, as it does for missing_key once key return is
    // off.
    const Case cases[] = {
        {"play_key", true, true, "Spielen", "de-DE", "de"},
        {"play_key", false, false, "Spielen", "de-DE", "de"},
        {"only_en_key", true, true, "English only", "en-US", "en-US"},
        {"only_en_key", true, false, "English only", "en-US", "en-US"},
        {"only_en_key", false, true, "only_en_key", "de-DE", "de"},
        {"only_en_key", false, false, nullptr, nullptr, nullptr},
        {"missing_key", true, true, "missing_key", "de-DE", "de"},
        {"missing_key", true, false, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " fallback=" + std::to_string(c.fallback) +
                     " keyReturn=" + std::to_string(c.keyReturn));
        // Each row gets a new service, while provider and configuration carry over; only the two
        // flags change between rows.
        LocalizationService::ResetForTests();
        config->SetAllowCultureFallback(c.fallback);
        config->SetAllowKeyReturn(c.keyReturn);
        LocalizationService& service = RunWith("de-DE");
        if (!c.value) {
            try {
                service.GetLocalizedStringEntity(c.key);
                ADD_FAILURE() << "no error";
            } catch (const KeyNotFoundException& e) {
                EXPECT_EQ(e.what(), "Failed to resolve localization key '" + std::string(c.key) + "'.");
            }
            // An error row has no entity to check.
            continue;
        }
        LocalizedStringEntity entity = service.GetLocalizedStringEntity(c.key);
        EXPECT_EQ(entity.Value(), c.value);
        // ASSERT rather than EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(entity.Culture(), nullptr);
        EXPECT_EQ(entity.Culture()->Name(), c.culture);
        ASSERT_NE(entity.LanguageSettings(), nullptr);
        EXPECT_EQ(entity.LanguageSettings()->Language(), c.languageSettings);
        // A fallback never moves the service off its culture.
        EXPECT_EQ(service.CurrentCultureName(), "de-DE");
    }
}

TEST_F(LocalizationServiceTest, FallbackWithoutSettingsForEnglishGivesNone) {
    // Replaces the fixture's entries with none. The English text must still be found, only without
    // settings, so callers of an entity have to expect null there.
    config->SetLanguageSettings(LanguageSettingsCollection{});
    LocalizedStringEntity entity = RunWith("de-DE").GetLocalizedStringEntity("only_en_key");
    EXPECT_EQ(entity.Culture()->Name(), "en-US");
    EXPECT_EQ(entity.LanguageSettings(), nullptr);
}

TEST_F(LocalizationServiceTest, RunStartsInTheCultureTheProviderKeepsWhenTheThreadIsInvariant) {
    // The provider remembers German from an earlier launch; the main thread starts invariant, which the
    // provider refuses, so the player's choice stands and becomes the thread's culture.
    provider->TryChangeCurrentCulture(&C("de-DE"));
    // RunWith is not used, because it would configure a culture and bypass the provider's
    // remembered one.
    LocalizationService& service = LocalizationService::Instance();
    service.SetConfig(config, nullptr);
    int ready = 0;
    // Subscribed before Run, which raises Ready before it returns.
    service.Ready.Subscribe([&] { ++ready; });
    service.Run();

    EXPECT_TRUE(service.IsReady());
    EXPECT_TRUE(service.IsEnabled());
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(service.CurrentCultureName(), "de-DE");
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "de-DE");
    EXPECT_EQ(service.DefaultCultureName(), "en-US");
    ASSERT_NE(service.CurrentLanguageSettings(), nullptr);
    // No entry is named de-DE, so this one is found by its language; the default below matches by
    // full name.
    EXPECT_EQ(service.CurrentLanguageSettings()->Language(), "de");
    ASSERT_NE(service.DefaultLanguageSettings(), nullptr);
    EXPECT_EQ(service.DefaultLanguageSettings()->Language(), "en-US");
}

// The thread is invariant and the provider has not been moved to German by the test, so de-DE can
// reach it only through Run.
TEST_F(LocalizationServiceTest, RunHandsTheConfiguredCultureToTheProvider) {
    int configured = 0;
    config->SetCurrentCulture(&C("de-DE"));
    LocalizationService& service = LocalizationService::Instance();
    service.SetConfig(config, [&](ILocalizationServiceConfig& c) {
        ++configured;
        // The action must receive the very object passed to SetConfig, not a copy, or its changes
        // would be lost.
        EXPECT_EQ(&c, config.get());
    });
    service.Run();
    // One Run, one call of the action.
    EXPECT_EQ(configured, 1);
    EXPECT_EQ(provider->CurrentCulture()->Name(), "de-DE");
    EXPECT_EQ(service.GetLocalizedString("play_key"), "Spielen");
}

// SetConfig is never called, so Run takes the stub. The service is ready yet disabled: lists are
// empty, settings null, and a key comes back as its own text because both flags count as on.
TEST_F(LocalizationServiceTest, RunWithoutConfigurationIsDisabledOverTheStub) {
    LocalizationService& service = LocalizationService::Instance();
    service.Run();
    EXPECT_TRUE(service.IsReady());
    EXPECT_FALSE(service.IsEnabled());
    EXPECT_TRUE(service.GetSupportedCultures().empty());
    EXPECT_EQ(service.GetLanguageSettings("de"), nullptr);
    EXPECT_FALSE(service.HasLocalizedString("play_key"));
    EXPECT_EQ(service.GetLocalizedString("play_key"), "play_key");
    // The stub refuses each change of culture.
    EXPECT_FALSE(service.SetCurrentCulture("de-DE"));
}

// Covers the three outcomes in turn: the same culture (true, no event), a refused one (false, no
// event, culture kept) and an accepted one (true, one event).
TEST_F(LocalizationServiceTest, SetCurrentCultureRaisesTheEventOnlyForARealChange) {
    LocalizationService& service = RunWith("en-US");
    int changes = 0;
    service.ChangedCurrentCulture.Subscribe([&] { ++changes; });

    EXPECT_TRUE(service.SetCurrentCulture("en-US"));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(service.SetCurrentCulture("fr-FR"));  // the provider has no French
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(service.CurrentCultureName(), "en-US");

    EXPECT_TRUE(service.SetCurrentCulture("de-DE"));
    EXPECT_EQ(changes, 1);
    // An accepted change reaches the thread, the language settings and the texts alike.
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "de-DE");
    EXPECT_EQ(service.CurrentLanguageSettings()->Language(), "de");
    EXPECT_EQ(service.GetLocalizedString("play_key"), "Spielen");
}

TEST_F(LocalizationServiceTest, CurrentCultureKeepsTheThreadOnTheChosenLanguage) {
    LocalizationService& service = RunWith("de-DE");
    // Moves the thread behind the service's back.
    CultureInfo::SetCurrentCulture(C("ja-JP"));
    // This read is what puts the thread back on German, so it has to come before the check of the
    // thread below.
    EXPECT_EQ(service.CurrentCultureName(), "de-DE");
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "de-DE");
}

// The fixture already holds "de" and "en-US"; "zh" is added before the run.
TEST_F(LocalizationServiceTest, LanguageSettingsAreFoundByNameThenLanguageIgnoringCase) {
    config->LanguageSettings().Add(std::make_shared<LanguageSettings>("zh"));
    LocalizationService& service = RunWith("en-US");
    struct Case {
        const char* name;
        const char* found;  // null: none
    };
    // "ZH-cn" finds nothing under its full name, is cut to "ZH" and matches "zh". "en-GB" is cut
    // to "en", which has no entry, so the existing "en-US" does not help it.
    const Case cases[] = {{"zh-CN", "zh"},    {"ZH-cn", "zh"},    {"zh", "zh"},   {"EN-us", "en-US"},
                          {"en-GB", nullptr}, {"fr-FR", nullptr}, {"de-AT", "de"}};
    for (const Case& c : cases) {
        LanguageSettingsPtr found = service.GetLanguageSettings(c.name);
        if (c.found) {
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_EQ(found->Language(), c.found) << c.name;
        } else {
            EXPECT_EQ(found, nullptr) << c.name;
        }
    }
    // The overload taking a culture uses its two-letter language instead of cutting the name, and
    // must reach the same entry.
    ASSERT_NE(service.GetLanguageSettings(&C("zh-CN")), nullptr);
    EXPECT_EQ(service.GetLanguageSettings(&C("zh-CN"))->Language(), "zh");
}

TEST_F(LocalizationServiceTest, FormattingUsesTheTextsCultureAndShowsABrokenFormatUnformatted) {
    LocalizationService& service = RunWith("de-DE");
    // N1 asks for one decimal, and the German text brings the German decimal comma.
    EXPECT_EQ(service.GetLocalizedString("level_key", 2.5), "Stufe 2,5");
    // Two arguments fill both holes; the same text with one argument is an error further down.
    const FormatArg two[] = {FormatArg(1), FormatArg("zwei")};
    EXPECT_EQ(service.GetLocalizedString("hole_key", std::span<const FormatArg>(two)), "1 und zwei");

    // Created after the valid calls, right before the two that are meant to fail.
    LogCapture log;
    // The hole is never closed, so the raw text comes back and the 3 appears nowhere.
    EXPECT_EQ(service.GetLocalizedString("broken_key", 3), "Stufe {0");
    EXPECT_EQ(service.GetLocalizedString("hole_key", 3), "{0} und {1}");  // a hole past the arguments
    // One error for each of the two failed formats.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("broken_key"));
    // The plain form never formats.
    EXPECT_EQ(service.GetLocalizedString("broken_key"), "Stufe {0");
}

// Adds the host to what is reset, on top of the engine fixture that drives the frames.
class LocalizationServiceHostTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        // The engine comes up first here and goes down last in TearDown, so the resets in between
        // run while it is up.
        EngineTest::SetUp();
        app::AppHost::ResetForTests();
        LocalizationService::ResetForTests();
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
    }
    void TearDown() override {
        LocalizationService::ResetForTests();
        app::AppHost::ResetForTests();
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
        EngineTest::TearDown();
    }
};

// The configuration names no provider, so the service can be enabled only if Run finds the one
// bound in the container.
TEST_F(LocalizationServiceHostTest, RunFindsTheProviderBoundInTheHostsContainer) {
    auto provider = std::make_shared<InMemoryLocalizationProvider>();
    provider->SetLocalizedStrings("en-US", {{"play_key", "Play"}});
    auto builder = app::AppHost::CreateDefault();
    // Registered by its concrete type but bound to the interface, which is the type Run asks for.
    app::CreateService<InMemoryLocalizationProvider>(builder->ServiceContainer(), provider)
        .BindTo<ILocalizationProvider>()
        .AsSingleton();
    // A lambda as the only extra argument selects the overload that makes a plain configuration;
    // the action sees both flags at their default, on.
    LocalizationServiceExtensions::AddLocalizationService(*builder, [](ILocalizationServiceConfig& c) {
        EXPECT_TRUE(c.AllowCultureFallback());
        EXPECT_TRUE(c.AllowKeyReturn());
    });
    // AddLocalizationService only stores the configuration, so the test itself registers the
    // action that calls Run while the host starts.
    app::AddRunAction(
        *builder, app::AppHostLayer::CommonServices,
        [](app::IAppHost&) { LocalizationService::Instance().Run(); }, "LocalizationService.Run");
    auto host = builder->Build();
    Task<void> run = host->RunAsync({});
    // Lets the engine advance a few frames so that the asynchronous start can finish; the
    // assertion below stops the test if it has not.
    Frames(5);
    ASSERT_TRUE(run.IsCompleted());

    LocalizationService& service = LocalizationService::Instance();
    EXPECT_TRUE(service.IsEnabled());
    // No culture was configured and the thread is invariant, so this is the provider's own
    // culture.
    EXPECT_EQ(service.CurrentCultureName(), "en-US");
    EXPECT_EQ(service.GetLocalizedString("play_key"), "Play");
}

TEST(GameCulturesTest, EveryLanguageOfTheGameHasItsCulture) {
    struct Case {
        const char* name;
        const char* language;
        bool rightToLeft;
    };
    // Hindi and Arabic are listed without a region, so name and language are equal there. Arabic
    // is the only right-to-left entry.
    const Case cases[] = {{"en-US", "en", false}, {"ru-RU", "ru", false}, {"uk-UA", "uk", false},
                          {"de-DE", "de", false}, {"fr-FR", "fr", false}, {"es-ES", "es", false},
                          {"it-IT", "it", false}, {"pt-PT", "pt", false}, {"ja-JP", "ja", false},
                          {"zh-CN", "zh", false}, {"ko-KR", "ko", false}, {"hi", "hi", false},
                          {"ar", "ar", true}};
    for (const Case& c : cases) {
        const CultureInfo& culture = CultureInfo::GetCulture(c.name);
        EXPECT_EQ(culture.Name(), c.name);
        EXPECT_EQ(culture.TwoLetterISOLanguageName(), c.language);
        EXPECT_EQ(culture.IsRightToLeft(), c.rightToLeft) << c.name;
    }
    // The invariant culture reports "iv" as its language, not an empty string.
    EXPECT_EQ(CultureInfo::Invariant().TwoLetterISOLanguageName(), "iv");
    // A thread starts invariant, whatever the thread that made it uses.
    CultureInfo::SetCurrentCulture(CultureInfo::GetCulture("de-DE"));
    const CultureInfo* seen = nullptr;
    // join makes sure the pointer is written before the main thread reads it.
    std::thread([&] { seen = &CultureInfo::CurrentCulture(); }).join();
    // No fixture cleans up here, so the test restores the thread's culture itself.
    CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
    EXPECT_EQ(seen, &CultureInfo::Invariant());
}

TEST(LanguageSettingsCollectionTest, RefusesBlankAndRepeatedLanguages) {
    LanguageSettingsCollection collection;
    // Spaces and a tab count as blank, just like the empty string.
    for (const char* blank : {"", "  ", "\t"}) {
        try {
            collection.Add(std::make_shared<LanguageSettings>(blank));
            ADD_FAILURE() << "blank language accepted";
        } catch (const ArgumentException& e) {
            // Caught by hand instead of with EXPECT_THROW, because the message is checked too.
            EXPECT_STREQ(e.what(), "LanguageSettings has invalid value of property Language.");
        }
    }
    collection.Add(std::make_shared<LanguageSettings>("ar"));
    // Languages are compared without regard to case, so "AR" repeats "ar"; the refused entry
    // leaves the count at one.
    EXPECT_THROW(collection.Add(std::make_shared<LanguageSettings>("AR")), ArgumentException);
    EXPECT_EQ(collection.Count(), 1u);
    // Removal goes by language, again ignoring case: a separate object with "Ar" removes the
    // stored "ar".
    EXPECT_TRUE(collection.Remove(LanguageSettings("Ar")));
    EXPECT_EQ(collection.Find("ar"), nullptr);
}

TEST(LocalizationServiceConfigTest, CultureFollowsItsName) {
    LocalizationServiceConfig config;
    config.SetCurrentCulture(&CultureInfo::GetCulture("de-DE"));
    EXPECT_EQ(config.CurrentCultureName(), std::optional<std::string>("de-DE"));
    // The German culture set before must not survive the new name; the next read looks up French.
    config.SetCurrentCultureName("fr-FR");
    ASSERT_NE(config.CurrentCulture(), nullptr);
    EXPECT_EQ(config.CurrentCulture()->Name(), "fr-FR");
    // An empty name counts as no culture and must give null, not a lookup.
    config.SetCurrentCultureName("");
    EXPECT_EQ(config.CurrentCulture(), nullptr);
    // Clearing the culture clears the name as well: nullopt, not the empty string set above.
    config.SetCurrentCulture(nullptr);
    EXPECT_EQ(config.CurrentCultureName(), std::nullopt);
}

TEST(LocalizationServiceConfigTest, SampleAssetHoldsTheFlagsAndFontOverrides) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    auto asset = LocalizationServiceConfigAsset::Load(kLocalizationServiceConfigResource);
    // Restored before the first assertion, so a failed load cannot leave the test root in place
    // for later tests.
    Resources::Reset();
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->AllowCultureFallback());
    EXPECT_TRUE(asset->AllowKeyReturn());
    // This first read builds the collection from the loaded array; an entry that was skipped would
    // show up here as null.
    LanguageSettingsPtr arabic = asset->LanguageSettings().Find("ar");
    ASSERT_NE(arabic, nullptr);
    const IFontOverride* main = arabic->GetFontOverride(Font::Get("Main"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->OverridingFont(), Font::Get("MainArabic"));
    EXPECT_FLOAT_EQ(main->SizeMultiplier(), 0.9f);
    // A font without an override gives null, so callers must check before use.
    EXPECT_EQ(arabic->GetFontOverride(Font::Get("Other")), nullptr);
    EXPECT_EQ(asset->CurrentCulture(), nullptr);  // not designer data
}

}  // namespace
}  // namespace wf::services

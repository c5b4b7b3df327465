/*
 * Fills providers by code and checks how registration, the choice of default and the fallback work
 * together. Each test builds its own provider, so the order of registration inside a test decides
 * which culture starts as the default.
 */
#include "services/localization/InMemoryLocalizationProvider.h"

#include <gtest/gtest.h>

#include "services/localization/LocalizationErrors.h"

namespace wf::services {
namespace {

// With de-DE current and en-US the default, the lookup searches two registered but empty tables,
// so it must end in none rather than an empty text.
TEST(InMemoryLocalizationProviderTest, CulturesWithoutTextsHoldNothing) {
    InMemoryLocalizationProvider provider;
    provider.AddCulture("en-US");
    provider.AddCulture("de-DE");
    EXPECT_EQ(provider.DefaultCulture()->Name(), "en-US");
    EXPECT_EQ(provider.GetSupportedCultures().size(), 2u);
    ASSERT_TRUE(provider.TryChangeCurrentCulture(&CultureInfo::GetCulture("de-DE")));
    EXPECT_FALSE(provider.GetLocalizedString("play_key").has_value());
    EXPECT_FALSE(provider.HasLocalizedString("play_key"));
}

TEST(InMemoryLocalizationProviderTest, MissingTextsFallBackToTheDefaultCulture) {
    InMemoryLocalizationProvider provider;
    provider.SetLocalizedStrings("de-DE", {{"play_key", "Spielen"}});
    provider.SetLocalizedStrings("en-US", {{"play_key", "Play"}, {"quit_key", "Quit"}});
    // de-DE was registered first and is the default up to here. Adding en-US again with the flag
    // moves the default and must keep its two texts, as the "Quit" check below shows.
    provider.AddCulture("en-US", true);
    EXPECT_EQ(provider.CurrentCulture()->Name(), "en-US");  // follows the default until changed
    ASSERT_TRUE(provider.TryChangeCurrentCulture(&CultureInfo::GetCulture("de-DE")));
    // The refused switch must leave de-DE current, which the lookups that follow depend on.
    EXPECT_FALSE(provider.TryChangeCurrentCulture(&CultureInfo::GetCulture("fr-FR")));

    auto play = provider.GetLocalizedString("play_key");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->value, "Spielen");
    EXPECT_EQ(play->culture->Name(), "de-DE");
    auto quit = provider.GetLocalizedString("quit_key");
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->value, "Quit");
    EXPECT_EQ(quit->culture->Name(), "en-US");
    EXPECT_FALSE(provider.HasLocalizedString("quit_key"));  // the current culture only
    EXPECT_FALSE(provider.GetLocalizedString("none_key"));
}

TEST(InMemoryLocalizationProviderTest, DefaultCultureMustBeRegistered) {
    InMemoryLocalizationProvider provider;
    provider.AddCulture("en-US");
    try {
        provider.SetDefaultCulture(&CultureInfo::GetCulture("ja-JP"));
        FAIL() << "an unregistered default";
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Culture 'ja-JP' not found.");
    }
    // The failed call must not have changed the default.
    EXPECT_EQ(provider.DefaultCulture()->Name(), "en-US");
}

}  // namespace
}  // namespace wf::services

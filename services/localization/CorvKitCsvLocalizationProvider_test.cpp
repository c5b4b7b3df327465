/*
 * Feeds small CSV texts through a string stream to the provider and checks the cultures it offers,
 * the texts it returns and the errors it throws. Most tables start with the shared header and are
 * written out in full, as a row needs thirteen fields to load. The last test reads a real table
 * from the data directory instead, so it depends on that file's content as well as on the code.
 */
#include "services/localization/CorvKitCsvLocalizationProvider.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/testing/TestSupport.h"
#include "services/localization/LocalizationErrors.h"

namespace wf::services {
namespace {

// The provider skips the first row whatever it says, so a table without this line would lose its
// first key.
constexpr const char* kHeader = "Key,en,ru,de,fr,es,it,pt,ja,zh,ko,hi,ar\n";

CultureRef C(std::string_view name) {
    return &CultureInfo::GetCulture(name);
}

// The stream may be local because the constructor reads all of it before returning.
std::unique_ptr<CorvKitCsvLocalizationProvider> FromText(const std::string& text) {
    std::istringstream in(text);
    return std::make_unique<CorvKitCsvLocalizationProvider>(in);
}

// Turns culture pointers into names, so that a failed comparison prints readable values and checks
// the order too.
std::vector<std::string> Names(const std::vector<CultureRef>& cultures) {
    std::vector<std::string> out;
    for (CultureRef c : cultures) out.push_back(c->Name());
    return out;
}

// The play_key row has a German text and the quit_key row does not, so one switch to de-DE covers
// both the direct hit and the fallback, each with its own culture tag.
TEST(CorvKitCsvLocalizationProviderTest, ReadsTheEnabledLanguageColumnAndFallsBackToEnglish) {
    auto provider = FromText(std::string(kHeader) +
                             "_enable_lang,+,,+,,,,,,,,,\n"
                             "play_key,Play,Играть,Spielen,Jouer,,,,,,,,\n"
                             "quit_key,Quit,,,,,,,,,,,\n");
    EXPECT_EQ(Names(provider->GetSupportedCultures()), (std::vector<std::string>{"en-US", "de-DE"}));
    EXPECT_EQ(provider->CurrentCulture()->Name(), "en-US");
    EXPECT_FALSE(provider->TryChangeCurrentCulture(C("fr-FR")));  // a column, but not enabled
    ASSERT_TRUE(provider->TryChangeCurrentCulture(C("de-DE")));

    auto play = provider->GetLocalizedString("play_key");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->value, "Spielen");
    EXPECT_EQ(play->culture->Name(), "de-DE");
    auto quit = provider->GetLocalizedString("quit_key");
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->value, "Quit");
    EXPECT_EQ(quit->culture->Name(), "en-US");
    EXPECT_TRUE(provider->HasLocalizedString("quit_key"));
    EXPECT_FALSE(provider->GetLocalizedString("none_key"));
}

TEST(CorvKitCsvLocalizationProviderTest, WithoutTheEnableRowEveryColumnIsEnabled) {
    // The eleven commas after Play put the quoted word in the thirteenth field, the last language
    // column, so an index that is off by one would show.
    auto provider = FromText(std::string(kHeader) + "play_key,Play,,,,,,,,,,,\"لعب\"\n");
    EXPECT_EQ(Names(provider->GetSupportedCultures()),
              (std::vector<std::string>{"en-US", "ru-RU", "de-DE", "fr-FR", "es-ES", "it-IT", "pt-PT",
                                        "ja-JP", "zh-CN", "ko-KR", "hi", "ar"}));
    ASSERT_TRUE(provider->TryChangeCurrentCulture(C("ar")));
    EXPECT_EQ(provider->GetLocalizedString("play_key")->value, "لعب");
}

TEST(CorvKitCsvLocalizationProviderTest, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
    // The rows end in CRLF and a blank CRLF line follows. Were its CR kept as text, it would form
    // a one-field row and the load would throw.
    auto provider =
        FromText(std::string(kHeader) + "a_key,\"One, two\",,\"Er sagt \"\"ja\"\"\",,,,,,,,,\r\n" +
                 "b_key,\"Line 1\nLine 2\",,,,,,,,,,,\r\n\r\n");
    EXPECT_EQ(provider->GetLocalizedString("a_key")->value, "One, two");
    EXPECT_EQ(provider->GetLocalizedString("b_key")->value, "Line 1\nLine 2");
    // The result is not checked here, but a refused switch would show in the next line, which
    // would then read "One, two".
    provider->TryChangeCurrentCulture(C("de-DE"));
    EXPECT_EQ(provider->GetLocalizedString("a_key")->value, "Er sagt \"ja\"");
}

TEST(CorvKitCsvLocalizationProviderTest, MalformedTablesAreErrors) {
    EXPECT_THROW(FromText(std::string(kHeader) + "a_key,A,,,,,,,,,,,\na_key,B,,,,,,,,,,,\n"),
                 ArgumentException);
    try {
        // Three fields where thirteen are needed; the message must carry the key so that the row
        // can be found in the table.
        FromText(std::string(kHeader) + "a_key,A,B\n");
        FAIL() << "a short row";
    } catch (const CsvFormatException& e) {
        EXPECT_NE(std::string(e.what()).find("a_key"), std::string::npos) << e.what();
    }
    // The open quote swallows the commas and the line break, so the parser throws before the row's
    // fields are ever counted.
    EXPECT_THROW(FromText(std::string(kHeader) + "a_key,\"never closed,,,,,,,,,,,\n"), CsvFormatException);
    EXPECT_THROW(CorvKitCsvLocalizationProvider::CreateFromFile("/nonexistent/table.csv"),
                 std::runtime_error);
}

TEST(CorvKitCsvLocalizationProviderTest, SampleTableLoads) {
    auto provider = CorvKitCsvLocalizationProvider::CreateFromFile(wf::testing::DataRoot() / "builtin" /
                                                                   "LocalizationTable.csv");
    // Holds only while the table's "_enable_lang" row marks exactly these six columns.
    EXPECT_EQ(Names(provider->GetSupportedCultures()),
              (std::vector<std::string>{"en-US", "ru-RU", "de-DE", "fr-FR", "es-ES", "ar"}));
    ASSERT_TRUE(provider->TryChangeCurrentCulture(C("ru-RU")));
    EXPECT_EQ(provider->GetLocalizedString("play_key")->value, "Играть");
    // The expected text contains a comma, so this also shows that the table's quoted field arrives
    // whole.
    EXPECT_EQ(provider->GetLocalizedString("island_name_key")->value, "Ренфолл, первый остров");
}

}  // namespace
}  // namespace wf::services

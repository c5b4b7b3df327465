/*
 * Checks, by worked example, the stateless rules that lay out, caption and order store offers,
 * then the texts and the container behind offer countdowns. The rule tests pass literal inputs to
 * static functions, often from small tables whose failing row is named by the streamed value. The
 * container tests move time by hand through Update, so no real clock is involved, and watch the
 * Created and Expired events through connections. The last one sends a container through JSON text
 * and carries on counting from the copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "storage/save/OfferRecords.h"
#include "store/screen/StoreRules.h"
#include "ui/timers/OfferTimeFormatter.h"

namespace wf::store {
namespace {

constexpr const char* kHex = "#FFD700FF";

// Builds the expected text with the same kHex that the tests pass to the rules, so an expectation
// shows at a glance which words must fall inside the colour.
std::string Colored(const std::string& text) {
    return std::string("<color=") + kHex + ">" + text + "</color>";
}

TEST(StoreOfferRulesTest, BundleCardSpacerCaptionAndBagLine) {
    struct Spacer {
        std::size_t lines;
        bool shown;
    };
    // The rows straddle the threshold: four lines still give no spacer and five do.
    for (Spacer c : {Spacer{0, false}, Spacer{4, false}, Spacer{5, true}, Spacer{7, true}})
        EXPECT_EQ(StoreRules::BundleShowsSpacer(c.lines), c.shown) << c.lines;

    // Both words come out in upper case, joined by one space, with only the second coloured. When
    // either is empty the space goes too and the remaining word takes the colour, even if it was
    // the first.
    EXPECT_EQ(StoreRules::TwoColourCaption("Up", "down", kHex), "UP " + Colored("DOWN"));
    EXPECT_EQ(StoreRules::TwoColourCaption("", "down", kHex), Colored("DOWN")) << "the coloured word alone";
    EXPECT_EQ(StoreRules::TwoColourCaption("winter", "", kHex), Colored("WINTER"));
    EXPECT_FALSE(StoreRules::TwoColourCaption("", "", kHex)) << "no words leave the text as it was";

    EXPECT_EQ(StoreRules::BagCapacityInfo(10), "+<color=#ffffff>10</color>");
}

TEST(StoreOfferRulesTest, ResourceOfferCardLayout) {
    struct Scale {
        std::size_t rewards;
        float scale;
    };
    // Of the counts tried, three alone takes the 0.75 scale. Four returns to 0.9, so a rule of
    // "three or more" would fail the last row.
    for (Scale c : {Scale{1, 0.9f}, Scale{2, 0.9f}, Scale{3, 0.75f}, Scale{4, 0.9f}})
        EXPECT_FLOAT_EQ(StoreRules::OfferLinesScale(c.rewards, 0.9f, 0.75f), c.scale) << c.rewards;

    struct Layout {
        bool hasSingleLayout;
        std::size_t rewards;
        const char* source;
        bool single;
    };
    // The first row meets each condition and every later row breaks one: another source, a source
    // of spaces only, a second reward, or a card without the single layout.
    for (Layout c : {Layout{true, 1, "offer_traider", true}, Layout{true, 1, "StoreScreen", false},
                     Layout{true, 1, "  ", false}, Layout{true, 2, "offer_traider", false},
                     Layout{false, 1, "offer_traider", false}})
        EXPECT_EQ(StoreRules::UsesSingleRewardLayout(c.hasSingleLayout, c.rewards, c.source), c.single)
            << c.source << " " << c.rewards;
}

TEST(StoreOfferRulesTest, TheCaptionColoursItsFirstHighlightWordFoundAsAWholeWord) {
    const std::vector<std::string> words{"pack", "offer"};
    // The coloured part keeps the caption's own capital P although the list holds the word in
    // lower case.
    EXPECT_EQ(StoreRules::HighlightCaption("Big Pack of packs", words, kHex),
              "Big " + Colored("Pack") + " of packs")
        << "case ignored, whole words only";
    EXPECT_EQ(StoreRules::HighlightCaption("Pack offer", words, kHex), Colored("Pack") + " offer")
        << "only the first word found is coloured";
    // With no highlight word in it, the whole caption is coloured instead of being left plain.
    EXPECT_EQ(StoreRules::HighlightCaption("Sea deal", words, kHex), Colored("Sea deal"));
}

// The words are translations from the publisher's remote messages: a character with a meaning in a pattern
// stands for itself.
TEST(StoreOfferRulesTest, AHighlightWordIsTakenLiterally) {
    // Read as a pattern, c.o would already match cpo at the start, so colouring the later word
    // shows that the dot is literal.
    EXPECT_EQ(StoreRules::HighlightCaption("cpo c.o deal", {"c.o"}, kHex), "cpo " + Colored("c.o") + " deal");
    std::string caption;
    // An unclosed bracket is an invalid regular expression, so compiling the word unescaped would
    // throw. The check after it leaves open whether the bracketed word gets coloured.
    EXPECT_NO_THROW(caption = StoreRules::HighlightCaption("big [pack deal", {"[pack"}, kHex));
    EXPECT_EQ(caption.find("big"), 0u);
}

TEST(StoreOfferRulesTest, PacksListTheShownOffersLatestFirstThenTheDefault) {
    struct Case {
        std::vector<std::string> shown;
        std::vector<std::string> listed;
    };
    // A then B lists as B, A and the default D. A default that was itself shown keeps its place
    // and is not added twice, a blank id is dropped, and an empty list stays empty without the
    // default.
    const Case cases[] = {
        {{}, {}},
        {{"A", "B"}, {"B", "A", "D"}},
        {{"A", "D"}, {"D", "A"}},
        {{"A", " ", "B"}, {"B", "A", "D"}},
    };
    for (const Case& c : cases) EXPECT_EQ(StoreRules::PacksOffersOrder(c.shown, "D"), c.listed);
}

TEST(StoreOfferRulesTest, OfferIconKeys) {
    struct Case {
        const char* id;
        bool small;
        int index;
        const char* key;
    };
    // For offer17 the key's number is the index plus one, so index 2 gives offer3, while the small
    // icon ignores the index. Index 7 falls back to offer1. The last two ids keep their own name
    // and gain at most the small suffix.
    for (Case c : {Case{"offer17", true, 2, "offer1small"}, Case{"offer17", false, 2, "offer3"},
                   Case{"offer17", false, 1, "offer2"}, Case{"offer4", false, 7, "offer1"},
                   Case{"offer17", true, 1, "offer1small"}, Case{"gemspack", true, 0, "gemspacksmall"},
                   Case{"oceanoffer", false, 2, "oceanoffer"}})
        EXPECT_EQ(StoreRules::OfferIconKey(c.id, c.small, c.index), c.key) << c.id;
    EXPECT_TRUE(StoreRules::IsRemoteOfferID("offer1"));
    EXPECT_FALSE(StoreRules::IsRemoteOfferID("oceanoffer"));
}

TEST(StoreOfferRulesTest, ASpecialSectionWithOnlyOutfitCardsIsEmpty) {
    EXPECT_TRUE(StoreRules::IsSpecialSectionEmpty({}));
    // One flag alone is enough to make the section count as filled; default content is empty.
    StoreRules::SpecialSectionContent vip;
    vip.vipButton = true;
    EXPECT_FALSE(StoreRules::IsSpecialSectionEmpty(vip));
    StoreRules::SpecialSectionContent raids;
    raids.raidCards = true;
    EXPECT_FALSE(StoreRules::IsSpecialSectionEmpty(raids));
}

// ---- countdowns ----

// An offer's timer texts: the short form of five and a half hours reads the whole hours and next changes
// in a minute; the long form of 3 h 4 min 5 s reads every unit with two digits and changes every second.
TEST(OfferTimerTextTest, TheShortFormShowsWholeHoursAndTheLongFormEveryUnit) {
    // Starting from -1 shows that the call itself wrote the refresh period.
    float period = -1;
    EXPECT_EQ(ui::OfferTimeFormatter::ToTimerShortFormat(TimeSpan::FromSeconds(5 * 3600 + 30 * 60), period),
              ui::OfferTimeFormatter::GetHoursString(5));
    EXPECT_FLOAT_EQ(period, 60.0f);
    period = -1;
    EXPECT_EQ(ui::OfferTimeFormatter::ToTimerLongFormat(TimeSpan::FromSeconds(3 * 3600 + 4 * 60 + 5), period),
              "03:04:05");
    EXPECT_FLOAT_EQ(period, 1.0f);
}

TEST(OfferTimeContainerTest, AnEntryRunsOutOnTheTickAfterItReachesZero) {
    storage::OfferTimeContainer<std::string> container;
    std::vector<std::string> expired;
    EventConnection connection =
        container.Expired.Connect([&](const std::string& key) { expired.push_back(key); });
    container.Create("bag", 1.0f);
    // Two ticks of 0.6 take 1.0 to 0.4 and then to -0.2: the time is not clamped at zero.
    container.Update(0.6f);
    EXPECT_NEAR(container.GetTime("bag"), 0.4f, 1e-5);
    container.Update(0.6f);
    EXPECT_NEAR(container.GetTime("bag"), -0.2f, 1e-5);
    EXPECT_TRUE(container.HasActive("bag")) << "at or below zero it waits for the next tick";
    // The first of these ticks finds the entry already below zero and expires it; the second shows
    // that Expired is not raised again.
    container.Update(0.6f);
    container.Update(0.6f);
    EXPECT_EQ(expired, std::vector<std::string>{"bag"});
    EXPECT_FALSE(container.HasActive());
}

TEST(OfferTimeContainerTest, RestartsRemovalsAndHandlersRaiseNoExtraExpiry) {
    storage::OfferTimeContainer<std::string> container;
    int created = 0;
    std::vector<std::string> expired;
    EventConnection c1 = container.Created.Connect([&](const std::string&, float) { ++created; });
    EventConnection c2 = container.Expired.Connect([&](const std::string& key) {
        expired.push_back(key);
        // The handler changes the container while Update is still running, under the very key that
        // is expiring.
        if (key == "again") container.Create("again", 5.0f);
    });
    container.Create("a", 1.0f);
    // Creating a live key again raises Created a second time and replaces the 1.0 with 3.0 instead
    // of adding to it.
    container.Create("a", 3.0f);
    EXPECT_EQ(created, 2);
    EXPECT_FLOAT_EQ(container.GetTime("a"), 3.0f);
    container.Create("b", 1.0f);
    container.Remove("b");
    container.Remove("absent");
    container.Create("again", 0.0f);
    container.Update(0.5f);
    EXPECT_EQ(expired, std::vector<std::string>{"again"});
    // Had the same Update also ticked the new entry, it would read 4.5 here.
    EXPECT_FLOAT_EQ(container.GetTime("again"), 5.0f)
        << "a handler's new entry runs, first ticked next frame";
    EXPECT_EQ(container.GetFirst(), "a");
    container.Clear();
    container.Update(10.0f);
    EXPECT_EQ(expired.size(), 1u) << "a removal or a clear raises nothing";
    float seconds = 1;
    // GetTime gives 0 for a missing key, so the false from TryGetValue is what tells it from an
    // entry standing at zero.
    EXPECT_FALSE(container.TryGetValue("a", seconds));
    EXPECT_FLOAT_EQ(container.GetTime("a"), 0.0f);
}

TEST(OfferTimeContainerTest, OnlyTheMapIsSavedAndItContinuesFromIt) {
    storage::OfferTimeContainer<std::string> container;
    container.Create("pet/0", 12.5f);
    const std::string written = ser::ToJsonText(container);
    // The exact text pins the field name, so renaming it or saving another field fails here.
    EXPECT_EQ(written, R"({"_activeMap":{"pet/0":12.5}})");
    storage::OfferTimeContainer<std::string> restored;
    ser::FromJsonText(written, restored);
    restored.Update(2.5f);
    EXPECT_FLOAT_EQ(restored.GetTime("pet/0"), 10.0f);
}

}  // namespace
}  // namespace wf::store

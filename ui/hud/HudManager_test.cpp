/*
 * Builds HUDs, from a JSON scene description or by hand in code, and checks how the HUD manager is
 * found, how it pairs currencies with counters, and how it switches its canvas. BuildHud writes
 * the description, instantiates it and returns the manager already awake, so whatever waking does,
 * such as filling the counters or logging a mismatch, has happened by then. A test that reads the
 * log must therefore start its LogCapture before the build. The counters hold "-" until something
 * sets them, which tells an initialised counter from an untouched one.
 */
#include "ui/hud/HudManager.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/core/Exceptions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/hud/UIShadow.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::ui {
namespace {

// Clears the tweens on both sides of each test, so that a count still running at the end of one
// cannot go on in the next.
class HudManagerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
    }
    void TearDown() override {
        Tweening::Reset();
        EngineTest::TearDown();
    }

    // A HUD with `definitions` currency definitions and a control list of the given entries: an id of a
    // counter object ("c0", "c1") or null for an entry left empty. Every counter's text starts as "-".
    static HudManager* BuildHud(int definitions, const nlohmann::json& controlEntries) {
        nlohmann::json defs = nlohmann::json::array();
        for (int i = 0; i < definitions; ++i)
            defs.push_back(
                {{"_name", "Currency" + std::to_string(i)}, {"_icon", "Icons/Currency" + std::to_string(i)}});
        // An empty entry stays in the list as null, so positions hold: {"c0", null, "c2"} gives
        // three entries and c2 keeps index 2.
        nlohmann::json controls = nlohmann::json::array();
        for (const auto& entry : controlEntries)
            controls.push_back(entry.is_null() ? nlohmann::json(nullptr) : nlohmann::json{{"$ref", entry}});
        nlohmann::json children = nlohmann::json::array();
        // All three counters are built whatever the control list says, so a test can also look at
        // one the HUD does not know.
        for (const char* id : {"c0", "c1", "c2"}) {
            std::string name = id;
            children.push_back(
                {{"id", name},
                 {"name", "Counter_" + name},
                 {"components",
                  {{{"type", "RectTransform"}},
                   {{"type", "CurrencyControl"},
                    {"fields",
                     {{"_icon", {{"$ref", name + "_icon"}}},
                      {"_value", {{"$ref", name + "_value"}}},
                      {"_childCanvas", {{"$ref", name + "_canvas"}}}}}}}},
                 {"children",
                  {{{"id", name + "_icon"}, {"name", "Icon"}, {"components", {{{"type", "Image"}}}}},
                   {{"id", name + "_value"},
                    {"name", "Value"},
                    {"components",
                     {{{"type", "Text"}, {"fields", {{"m_Text", "-"}}}},
                      {{"type", "UIIntTextValue"}, {"fields", {{"_text", {{"$ref", name + "_value"}}}}}}}}},
                   {{"id", name + "_canvas"},
                    {"name", "Lift"},
                    {"components", {{{"type", "Canvas"}, {"fields", {{"m_SortingOrder", 50}}}}}}}}}});
        }
        nlohmann::json document = {
            {"name", "Hud"},
            {"root",
             {{"id", "hud"},
              {"name", "Hud"},
              {"components",
               {{{"type", "Canvas"}},
                {{"type", "HudManager"},
                 {"fields", {{"_currencyDefinitions", defs}, {"_currencyControls", controls}}}}}},
              {"children", children}}}};
        // Only the root part of the document goes into the template. The manager gets no shadow,
        // rectangles or canvas reference here, just the two currency lists.
        GameObject* hud = Instantiate(Template("Hud", document["root"]));
        return hud->GetComponent<HudManager>();
    }

    static std::string CounterText(HudManager& hud, const char* name) {
        // Takes the object's name, "Counter_c0", not the id "c0" that the control list uses.
        GameObject* counter = hud.GetGameObject().FindChild(name);
        return counter->GetComponent<CurrencyControl>()->Value()->Text()->GetText();
    }
};

TEST_F(HudManagerTest, InstanceIsTheHudOnTheLoadedScenesAndFailsWithoutOne) {
    try {
        HudManager::Instance();
        ADD_FAILURE() << "no HUD manager: Instance must fail";
    } catch (const app::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "Failed to create singleton instance of wf::ui::HudManager.");
    }
    // Two empty lists have equal length, so the HUD wakes without currencies. The failed lookup
    // above must not be remembered, or this HUD would not be found.
    HudManager* hud = BuildHud(0, nlohmann::json::array());
    EXPECT_EQ(&HudManager::Instance(), hud);
}

TEST_F(HudManagerTest, PairedCurrenciesShowTheirIconAndZeroAndEmptyEntriesAreSkipped) {
    LogCapture log;
    // The null entry counts towards the length: 3 definitions against 3 entries pass the pairing
    // check.
    HudManager* hud = BuildHud(3, {"c0", nullptr, "c2"});
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    EXPECT_EQ(CounterText(*hud, "Counter_c0"), "0");
    EXPECT_EQ(CounterText(*hud, "Counter_c1"), "-") << "not in the list: untouched";
    EXPECT_EQ(CounterText(*hud, "Counter_c2"), "0");
    CurrencyControl* third = hud->GetCurrencyControl(2);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third->Image()->GetSprite(), nullptr);
    EXPECT_EQ(third->Image()->GetSprite()->Name(), "Icons/Currency2");
    // An empty entry inside the list reads as null, while an index outside it throws. With three
    // entries, 3 is the first index past the end and -1 the last before the start.
    EXPECT_EQ(hud->GetCurrencyControl(1), nullptr);
    EXPECT_EQ(hud->GetCurrencyDefinition(1).Name(), "Currency1");
    EXPECT_THROW(hud->GetCurrencyDefinition(3), app::ArgumentOutOfRangeException);
    EXPECT_THROW(hud->GetCurrencyControl(-1), app::ArgumentOutOfRangeException);
}

TEST_F(HudManagerTest, ListsOfDifferentLengthsAreLoggedAndNoCounterIsInitialised) {
    LogCapture log;
    // 2 definitions against 3 controls: c0 and c1 would each have a definition, yet neither is
    // filled, since the lengths are compared before any counter is touched.
    HudManager* hud = BuildHud(2, {"c0", "c1", "c2"});
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{
                  "HUD Manager: Wrong currencies setup. Each definition should be paired with a control!"});
    EXPECT_EQ(CounterText(*hud, "Counter_c0"), "-");
    EXPECT_EQ(CounterText(*hud, "Counter_c2"), "-");
}

TEST_F(HudManagerTest, CountersShowAtOnceOrCountOverTheDurationAndLiftOnTop) {
    HudManager* hud = BuildHud(1, {"c0"});
    CurrencyControl* counter = hud->GetCurrencyControl(0);
    // A duration of 0 sets number and text within the call, with no frame needed.
    counter->SetValueTo(250, 0);
    EXPECT_EQ(counter->Value()->Value(), 250);
    EXPECT_EQ(counter->Value()->Text()->GetText(), "250");

    counter->SetValueTo(1250, 0.5f);
    EXPECT_EQ(counter->Value()->Value(), 250) << "the count starts on the next frame";
    // 5 frames of 0.05 s make 0.25 s of the 0.5 s count, so the value lies strictly between the
    // ends. The 6 frames further down bring it to 0.55 s, which leaves one frame to spare for the
    // late start.
    Frames(5, 0.05f);
    EXPECT_GT(counter->Value()->Value(), 250);
    EXPECT_LT(counter->Value()->Value(), 1250);
    Frames(6, 0.05f);
    EXPECT_EQ(counter->Value()->Value(), 1250);
    EXPECT_EQ(counter->Value()->Text()->GetText(), "1250");

    counter->SetOnTop(true);
    EXPECT_EQ(counter->ChildCanvas()->SortingOrder(), 100);
    // 50 is the sorting order BuildHud gives the counter's canvas, so lowering the counter
    // restores the scene's own value.
    counter->SetOnTop(false);
    EXPECT_EQ(counter->ChildCanvas()->SortingOrder(), 50);
}

TEST_F(HudManagerTest, TheCanvasAndItsScalerAreShownAndHiddenTogether) {
    GameObject* object = GameObject::Create("Hud");
    // Inactive until Setup has run, because the manager must have its references before it wakes.
    object->SetActive(false);
    auto* canvas = object->AddComponent<Canvas>();
    auto* scaler = object->AddComponent<CanvasScaler>();
    auto* hud = object->AddComponent<HudManager>();
    hud->Setup(canvas, scaler, nullptr, nullptr, nullptr, nullptr);
    object->SetActive(true);
    hud->SetCanvasVisible(false);
    EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_FALSE(scaler->IsEnabled());
    hud->SetCanvasVisible(true);
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_TRUE(scaler->IsEnabled());
    // No canvas rectangle was given to Setup, so the scale falls back to 1.
    EXPECT_FLOAT_EQ(hud->GlobalUIScale(), 1);
}

}  // namespace
}  // namespace wf::ui

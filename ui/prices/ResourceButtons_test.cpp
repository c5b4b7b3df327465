/*
 * Drives the price widgets the way a player does: clicks are injected on a button, and the results
 * are read from the widgets' events, the texts and the storage. The two fixtures build the views
 * and the module and subscribe counters to its events; a test then sets the holdings with Hold and
 * the price with Initialize. The single price, the price of several sets and the module that only
 * colours a text are covered, along with a save replaced under live widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/system/Log.h"
#include "engine/ui/text/Text.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "ui/prices/PriceFormat.h"
#include "ui/prices/PriceViews.h"
#include "ui/prices/PricesTestSupport.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/prices/ResourceSetButtonModule.h"

namespace wf::ui {
namespace {

using settings::ResourceSet;
using settings::ResourceType;
using Shortfall = std::pair<ResourceType, int>;

const Color kRed{1, 0, 0, 1};

wf::Text* MakeText(GameObject& parent, const std::string& name) {
    return GameObject::Create(name, &parent.GetTransform())->AddComponent<wf::Text>();
}

// 1999 gives 1.9K, which rounding would turn into 2K, and 1000 drops its zero digit.
TEST(PriceFormatTest, AmountsAreCutToOneFractionalDigit) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"}, {999, "999"}, {1000, "1K"}, {1500, "1.5K"}, {1999, "1.9K"}, {2500000, "2.5M"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(FormatPrice(amount), text) << amount;
}

// Puts the module on the same object as its button, which is where it looks for one. The storage
// subscription records changes with their placement, so a test can tell a payment from a click
// that touched nothing.
class ResourceButtonTest : public testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        button = MakeButton<NimboButton>("Buy");
        priceText = MakeText(*button->gameObject(), "Price");
        icon = GameObject::Create("Icon", &button->GetTransform())->AddComponent<Image>();
        module = button->gameObject()->AddComponent<ResourceButtonModule>();
        module->SetViews(priceText, icon, nullptr);
        module->SetPriceColors(true, Color::white, kRed);
        // Re-enabled so the flag's storage subscription is taken.
        module->SetEnabled(false);
        module->SetEnabled(true);
        module->SuccessPurchase.Subscribe([this] { ++successes; });
        module->NotEnough.Subscribe(
            [this](ResourceType type, int missing) { shortfalls.emplace_back(type, missing); });
        storage::SaveGroup<storage::SaveStorageMembers>()->SubscribeResourceUpdatedEvent(
            "PlayerStorage", [this](ResourceType type, int, int, const std::string& placement) {
                changes.emplace_back(type, placement);
            });
        Frames(1);
    }
    // A failed ASSERT leaves only this helper, so the test body still goes on after a missed
    // press.
    static void Click() { ASSERT_TRUE(PointerInjection::Press("Buy")); }

    NimboButton* button = nullptr;
    wf::Text* priceText = nullptr;
    Image* icon = nullptr;
    ResourceButtonModule* module = nullptr;
    int successes = 0;
    std::vector<Shortfall> shortfalls;
    std::vector<std::pair<ResourceType, std::string>> changes;
};

// Walks one price of 100 through three clicks: 60 held reports 100 - 60 = 40 missing, 100 held
// pays down to 0, and 0 held reports the whole 100.
TEST_F(ResourceButtonTest, AShortClickReportsTheShortfallAndAFullOnePaysUnderThePlacement) {
    Hold(ResourceType::Wood, 60);
    module->Initialize(ResourceType::Wood, 100, "woodshed");
    EXPECT_EQ(priceText->GetText(), "100");
    EXPECT_TRUE(priceText->GetGameObject().ActiveSelf());
    EXPECT_EQ(priceText->GetColor(), kRed);

    // Hold itself changes the storage, so its record is dropped before the click is judged.
    changes.clear();
    Click();
    EXPECT_EQ(shortfalls, (std::vector<Shortfall>{{ResourceType::Wood, 40}}));
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Held(ResourceType::Wood), 60);
    EXPECT_TRUE(changes.empty());

    // Reaching the price turns the text back through the storage event.
    Hold(ResourceType::Wood, 100);
    EXPECT_EQ(priceText->GetColor(), Color::white);
    changes.clear();
    Click();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Held(ResourceType::Wood), 0);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), std::make_pair(ResourceType::Wood, std::string("woodshed")));
    // OnClick does not repaint; the red comes from the removal's own storage event, with 0 now
    // below 100.
    EXPECT_EQ(priceText->GetColor(), kRed);

    // Every click checks again: the emptied storage no longer pays.
    Click();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(shortfalls.back(), Shortfall(ResourceType::Wood, 100));
}

// Two ways to have no price: a type of None with an amount, and a real type with 0. The 5 Wood
// must survive both.
TEST_F(ResourceButtonTest, WithoutAPriceTheClickIsFreeAndThePriceHidden) {
    Hold(ResourceType::Wood, 5);
    const std::vector<std::pair<ResourceType, int>> cases = {{ResourceType::None, 10},
                                                             {ResourceType::Wood, 0}};
    for (const auto& [type, amount] : cases) {
        successes = 0;
        module->Initialize(type, amount, "p");
        EXPECT_FALSE(priceText->GetGameObject().ActiveSelf());
        EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
        Click();
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(Held(ResourceType::Wood), 5);
    }
    // A free module stays free after a new amount.
    module->UpdateAmount(3);
    // Wood is still bound with no price in force, and 3 would be affordable: a charge would show
    // as 2 left instead of 5.
    Click();
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(Held(ResourceType::Wood), 5);
    EXPECT_TRUE(shortfalls.empty());
}

TEST_F(ResourceButtonTest, UpdateAmountClampsAtZeroAndSkipsAnUnchangedAmount) {
    Hold(ResourceType::Stone, 10);
    module->Initialize(ResourceType::Stone, 1500, "p");
    EXPECT_EQ(priceText->GetText(), "1.5K");
    int refreshes = 0;
    // Subscribed after Initialize, so the refresh made there is not counted.
    module->PriceUpdated.Subscribe([&](bool) { ++refreshes; });
    module->UpdateAmount(1500);
    EXPECT_EQ(refreshes, 0);
    // Clamps to 0, which differs from 1500, so exactly one refresh follows and the text is
    // rewritten.
    module->UpdateAmount(-5);
    EXPECT_EQ(module->Amount(), 0);
    EXPECT_EQ(priceText->GetText(), "0");
    EXPECT_EQ(refreshes, 1);
    // A price lowered to 0 is still in force and paid as 0.
    Click();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Held(ResourceType::Stone), 10);
}

TEST_F(ResourceButtonTest, AModuleWithoutAButtonLogsItsTypeAndStaysUnbound) {
    // Captured from here on, since the modules look for a button while they are being added.
    LogCapture log;
    GameObject* lonely = GameObject::Create("Lonely", &canvas->GetTransform());
    auto* unbound = lonely->AddComponent<ResourceButtonModule>();
    auto* set = lonely->AddComponent<ResourceSetButtonModule>();
    EXPECT_EQ(unbound->Button(), nullptr);
    EXPECT_EQ(set->Button(), nullptr);
    EXPECT_TRUE(log.Contains("wf::ui::ResourceButtonModule requires an any NimboButton to bind to."));
    EXPECT_TRUE(log.Contains("wf::ui::ResourceSetButtonModule requires an any NimboButton to bind to."));
}

// Two indicators with a text and no icon or decoration, so the module also runs with empty view
// slots. The colour flag is off, which lets a test show that the set module colours its counters
// without it.
class ResourceSetButtonTest : public testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        button = MakeButton<NimboButton>("BuySet");
        std::vector<ResourceSetButtonModule::Indicator> indicators(2);
        for (int i = 0; i < 2; ++i) {
            indicators[i]._priceText.Reset(MakeText(*button->gameObject(), "Count" + std::to_string(i)));
            texts.push_back(indicators[i]._priceText.Get());
        }
        module = button->gameObject()->AddComponent<ResourceSetButtonModule>();
        module->SetIndicators(std::move(indicators));
        module->SetPriceColors(false, Color::white, kRed);
        module->SuccessPurchase.Subscribe([this] { ++successes; });
        module->NotEnough.Subscribe(
            [this](ResourceType type, int count) { shortfalls.emplace_back(type, count); });
        Frames(1);
    }
    static void Click() { ASSERT_TRUE(PointerInjection::Press("BuySet")); }

    NimboButton* button = nullptr;
    std::vector<wf::Text*> texts;
    ResourceSetButtonModule* module = nullptr;
    int successes = 0;
    std::vector<Shortfall> shortfalls;
};

// Both sets are short, 60 of 100 and 10 of 50, yet one event comes, for the first. It carries 100,
// where the single price would report 40 missing.
TEST_F(ResourceSetButtonTest, TheFirstUncoveredSetIsReportedOnceWithItsWholeCount) {
    Hold(ResourceType::Wood, 60);
    Hold(ResourceType::Stone, 10);
    module->Initialize({ResourceSet(ResourceType::Wood, 100), ResourceSet(ResourceType::Stone, 50)}, "p");
    EXPECT_EQ(texts[0]->GetText(), "100");
    EXPECT_EQ(texts[1]->GetText(), "50");
    // The colour follows affordability whatever the flag says.
    EXPECT_EQ(texts[0]->GetColor(), kRed);
    EXPECT_EQ(texts[1]->GetColor(), kRed);
    Click();
    EXPECT_EQ(shortfalls, (std::vector<Shortfall>{{ResourceType::Wood, 100}}));
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Held(ResourceType::Wood), 60);
    EXPECT_EQ(Held(ResourceType::Stone), 10);
}

// Three sets meet two indicators: the third, 3 IronOre, has no slot but is still taken, 10 - 3 =
// 7.
TEST_F(ResourceSetButtonTest, SetsBeyondTheIndicatorsAreHiddenButCharged) {
    Hold(ResourceType::Wood, 10);
    Hold(ResourceType::Stone, 10);
    Hold(ResourceType::IronOre, 10);
    module->Initialize({ResourceSet(ResourceType::Wood, 1), ResourceSet(ResourceType::Stone, 2),
                        ResourceSet(ResourceType::IronOre, 3)},
                       "p");
    Click();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Held(ResourceType::Wood), 9);
    EXPECT_EQ(Held(ResourceType::Stone), 8);
    EXPECT_EQ(Held(ResourceType::IronOre), 7);

    // A shorter price hides the indicators it does not use.
    module->Initialize({ResourceSet(ResourceType::Wood, 1)}, "p");
    EXPECT_TRUE(texts[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(texts[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(texts[0]->GetColor(), Color::white);
}

// Each set of 60 alone fits into 100, but together they need 120. The second one fails and is
// reported with 60; at 120 held both are paid, down to 0.
TEST_F(ResourceSetButtonTest, ATypeNamedTwiceMustBeHeldForBothSets) {
    Hold(ResourceType::Wood, 100);
    module->Initialize({ResourceSet(ResourceType::Wood, 60), ResourceSet(ResourceType::Wood, 60)}, "p");
    EXPECT_FALSE(module->IsEnough());
    Click();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(shortfalls, (std::vector<Shortfall>{{ResourceType::Wood, 60}}));
    EXPECT_EQ(Held(ResourceType::Wood), 100);

    Hold(ResourceType::Wood, 120);
    Click();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Held(ResourceType::Wood), 0);
}

// With no sets there is nothing to fall short of, so the click succeeds without a payment.
TEST_F(ResourceSetButtonTest, AnEmptyPriceIsAlwaysEnough) {
    module->Initialize({}, "p");
    EXPECT_TRUE(module->IsEnough());
    Click();
    EXPECT_EQ(successes, 1);
}

TEST_F(ResourceButtonTest, APriceModuleColoursByTheStorageFromCreationWithoutWritingTheText) {
    GameObject* go = GameObject::Create("PriceOnly", &canvas->GetTransform());
    wf::Text* text = MakeText(*go, "Amount");
    text->SetText("designer");
    // Inactive while the module is added, so its text is set before it first becomes active.
    go->SetActive(false);
    auto* price = go->AddComponent<ResourcePriceModule>();
    price->SetPriceText(text);
    go->SetActive(true);
    go->SetActive(false);
    // Changed while the object is inactive: 1 held is below the price of 5.
    Hold(ResourceType::Fish, 1);
    price->Initialize(ResourceType::Fish, 5);
    EXPECT_EQ(text->GetColor(), ResourcePriceModule::kNotEnoughColor);
    // Followed while disabled too.
    Hold(ResourceType::Fish, 5);
    EXPECT_EQ(text->GetColor(), Color::white);
    EXPECT_EQ(text->GetText(), "designer");
}

// A save replaced while the price widgets follow it (a cloud save taken, a reset): each lets go of the save
// it subscribed to. The new save's subscription ids start again from 1, so letting go of the new save with
// the old id would drop someone else's subscription there and leave the widget on the old one.
TEST_F(ResourceButtonTest, PriceWidgetsLetGoOfTheSaveTheyFollowedAfterASaveSwap) {
    Hold(ResourceType::Wood, 60);
    module->Initialize(ResourceType::Wood, 100, "woodshed");
    GameObject* go = GameObject::Create("PriceOnly", &canvas->GetTransform());
    auto* price = go->AddComponent<ResourcePriceModule>();
    price->SetPriceText(MakeText(*go, "Amount"));

    // Holding the shared pointer keeps the old save alive after the swap, so it can still raise
    // events the widgets might hear.
    const std::shared_ptr<storage::SaveStorageMembers> old =
        storage::SaveGroup<storage::SaveStorageMembers>();
    storage::testing::RegisterGameSaveProvider();
    const std::shared_ptr<storage::SaveStorageMembers> current =
        storage::SaveGroup<storage::SaveStorageMembers>();
    ASSERT_NE(old, current);
    int heard = 0;
    // Four subscribers fill the first ids of the new save, the range where the widgets' old ids
    // would fall; a wrong drop would leave fewer than four calls.
    for (int i = 0; i < 4; ++i)
        current->SubscribeResourceUpdatedEvent(
            "PlayerStorage", [&heard](ResourceType, int, int, const std::string&) { ++heard; });
    int updates = 0;
    module->PriceUpdated.Subscribe([&updates](bool) { ++updates; });

    module->SetEnabled(false);
    old->AddResource("PlayerStorage", ResourceType::Wood, 1, "test", true);
    EXPECT_EQ(updates, 0) << "the disabled button no longer follows the old save";
    Object::DestroyImmediate(go);
    // One change, heard once by each of the four subscribers, gives 4; the earlier change on the
    // old save does not count here.
    current->AddResource("PlayerStorage", ResourceType::Wood, 1, "test", true);
    EXPECT_EQ(heard, 4) << "the new save's subscribers all stay";
}

}  // namespace
}  // namespace wf::ui

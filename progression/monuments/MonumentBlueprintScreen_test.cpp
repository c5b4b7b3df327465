// The monument screen's rules (which buttons it offers, how a fossil counter reads) and the screen on its
// scene of the sample content: the card selected from the museum and from a monument's zone, a craft
// with its payment, report and unlock, the crafted button's report, and the museum's tutorial popup.
#include "progression/monuments/MonumentBlueprintScreen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "missions/IslandMissionsSet.h"
#include "progression/research/ScreenTutorialPopup.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "services/analytics/SaveServices.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SettingsProgressBinding.h"
#include "travel/ShipGate.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

TEST(MonumentButtonsTest, TheButtonsFollowCraftedUsedMaximumAndFossils) {
    struct Case {
        bool crafted, used, max, fossils, museum;
        MonumentButtons shown;
    };
    const MonumentButtons craft{true, false, false}, crafted{false, true, false}, need{false, false, true},
        none{};
    for (const Case& c : {
             Case{false, false, false, true, true, craft},   // a blueprint to craft
             Case{false, false, false, false, true, need},   // fossils missing
             Case{true, false, false, true, true, crafted},  // crafted, not built yet: where it stands
             Case{true, false, false, true, false, none},    // the same from the monument's zone
             Case{true, true, false, true, false, craft},    // built: an upgrade
             Case{true, true, false, false, true, need},
             Case{true, true, true, true, true, crafted},  // at its maximum, the museum shows where
             Case{true, true, true, false, false, none},
         })
        EXPECT_EQ(MonumentButtonsFor(c.crafted, c.used, c.max, c.fossils, c.museum), c.shown)
            << c.crafted << c.used << c.max << c.fossils << c.museum;
}

TEST(MonumentButtonsTest, AFossilCounterShowsWhatIsMissingOnlyWhileShort) {
    struct Case {
        int held, required;
        const char* text;
        bool lacking;
    };
    for (const Case& c :
         {Case{3, 5, "3/5", true}, Case{0, 2, "0/2", true}, Case{5, 5, "5", false}, Case{9, 5, "5", false}}) {
        const FossilCounterLook look = FossilCounterFor(c.held, c.required);
        EXPECT_EQ(look.Text, c.text);
        EXPECT_EQ(look.Lacking, c.lacking);
    }
}

// A sword monument crafted for 100 Money and five daggers, a timber one for 10 Wood and three tools, and a
// third hidden from the museum.
constexpr const char* kSettings = R"({
  "_monumentSettings": {"_monumentDescriptors": [
    {"_type": "SwordInStone", "_id": "mon_sword", "_nameKey": "sword_name", "_descriptionKey": "sword_desc",
     "_upgrades": [{"_upgradePrice": {"_type": "Money", "_count": 100}, "_requiredFossils": {"_price": [{"_type": "FossilDagger1", "_count": 5}]}},
                   {"_upgradePrice": {"_type": "Money", "_count": 50}, "_requiredFossils": {"_price": [{"_type": "FossilDagger1", "_count": 2}]}}],
     "_boosts": [{"_boostType": "AttackPowerBonus", "_valueToAdd": 0, "_valueToMul": 1.05}]},
    {"_type": "Timber", "_id": "mon_timber", "_nameKey": "timber_name", "_descriptionKey": "timber_desc",
     "_upgrades": [{"_upgradePrice": {"_type": "Wood", "_count": 10}, "_requiredFossils": {"_price": [{"_type": "FossilTool1", "_count": 3}]}}],
     "_boosts": [{"_boostType": "WoodBonus", "_valueToAdd": 1, "_valueToMul": 1}]},
    {"_type": "Healing", "_id": "mon_hidden", "_hideInMuseum": true,
     "_upgrades": [{"_upgradePrice": {"_type": "Money", "_count": 1}, "_requiredFossils": {"_price": []}}]}]}
})";

class MonumentScreenTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(kSettings);
        storage::BindSettingsProgress(storage::RegisteredSave());
        // The game's reports of the save and the designer data go to analytics through these.
        storage::GameSaveDataSetup::SetSaveServices(&_services);
    }
    void TearDown() override {
        storage::GameSaveDataSetup::SetSaveServices(nullptr);
        ItemOpsTest::TearDown();
    }
    MonumentBlueprintScreen* OpenScreen(MonumentBlueprintScreenParameters parameters = {}) {
        MonumentBlueprintScreen* screen = Open<MonumentBlueprintScreen>(parameters);
        Frames(30);
        return screen;
    }
    static MonumentBlueprintScreenTutorialPopup* Popup() {
        auto found = FindObjectsOfType<MonumentBlueprintScreenTutorialPopup>();
        return found.empty() ? nullptr : found.front();
    }
    wf::testing::TempDir _resources;
    services::SaveServices _services;
};

TEST_F(MonumentScreenTest, FromTheMuseumWithoutFossilsTheFirstCardAsksForThem) {
    SetHeld(ResourceType::FossilDagger1, 3);
    MonumentBlueprintScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Items().size(), 2u) << "the hidden monument has no card";
    EXPECT_EQ(screen->ActiveIndex(), 0);
    EXPECT_EQ(screen->ShownButtons(), (MonumentButtons{false, false, true}));
    EXPECT_FALSE(screen->LeftArrowShown());
    EXPECT_TRUE(screen->RightArrowShown());
    EXPECT_EQ(screen->PriceText(), "100");
    const auto& counters = screen->Items()[0]->ResourceItems();
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0]->CounterText(), "3/5");
    EXPECT_EQ(counters[0]->CounterColor(), counters[0]->NotEnoughColor());
    EXPECT_TRUE(counters[0]->SearchShown());
    screen->MoveItemsToRight();
    Frames(40);
    EXPECT_EQ(screen->ActiveIndex(), 1);
    EXPECT_FALSE(screen->RightArrowShown());
    screen->MoveItemsToRight();
    EXPECT_EQ(screen->ActiveIndex(), 1) << "nothing beyond the last card";
    EXPECT_EQ(screen->PriceText(), "10");
}

TEST_F(MonumentScreenTest, FromTheMuseumTheFirstMonumentWithAllItsFossilsIsSelected) {
    SetHeld(ResourceType::FossilTool1, 3);
    MonumentBlueprintScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ActiveIndex(), 1);
    EXPECT_EQ(screen->ShownButtons(), (MonumentButtons{true, false, false}));
    EXPECT_EQ(screen->Items()[1]->ResourceItems()[0]->CounterText(), "3");
    EXPECT_EQ(screen->Items()[1]->ResourceItems()[0]->CounterColor(),
              screen->Items()[1]->ResourceItems()[0]->DefaultColor());
}

// From a built monument's zone: its card alone, no arrows, and never the crafted button.
TEST_F(MonumentScreenTest, FromAMonumentsZoneOnlyItsCardShowsWithoutArrowsOrCraftedButton) {
    storage::SaveGroup<storage::SaveProductMembers>()->PurchaseBlueprintProduct("mon_timber");
    MonumentBlueprintScreen* screen = OpenScreen({settings::MonumentType::Timber, false});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Items().size(), 1u);
    EXPECT_EQ(screen->Items()[0]->Id(), "mon_timber");
    EXPECT_FALSE(screen->LeftArrowShown());
    EXPECT_FALSE(screen->RightArrowShown());
    EXPECT_EQ(screen->ShownButtons(), MonumentButtons{});
    EXPECT_EQ(screen->GetSource(), "monument");
}

// A building site, paid or not.
class MonumentSite final : public economy::LimitedResourceReceiverBase {
public:
    bool full = false;
    bool IsFull() override { return full; }
    const std::vector<settings::ResourceSet>& ResourceSets() override { return EmptyResourceSetList(); }
    bool IsBlueprintRequired() override { return false; }
    void MarkPurchased() override {}
};

// A monument's zone opens nothing while its site is unpaid; once built, each walk in opens the monument's
// own card (in place of a monument screen open already: never two), and walking out closes it.
TEST_F(MonumentScreenTest, ABuiltMonumentsZoneOpensItsCardOnEachEnterAndClosesItOnExit) {
    storage::SaveGroup<storage::SaveProductMembers>()->PurchaseBlueprintProduct("mon_timber");
    GameObject* object = GameObject::Create("TimberZone");
    object->SetActive(false);
    auto* site = object->AddComponent<MonumentSite>();
    auto* zone = object->AddComponent<MonumentTrigger>();
    zone->SetMonumentType(settings::MonumentType::Timber);
    zone->SetSite(site);
    object->SetActive(true);
    auto* hero = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
    auto openCards = [] {
        std::vector<std::string> ids;
        if (MonumentBlueprintScreen* screen = ui::UIScreenLayout::FindScreen<MonumentBlueprintScreen>())
            for (const auto& item : screen->Items()) ids.push_back(item->Id());
        return ids;
    };

    zone->OnBeginInteraction(*hero);
    Frames(30);
    EXPECT_TRUE(openCards().empty()) << "an unpaid site opens nothing";
    zone->OnEndInteraction(*hero);

    site->full = true;
    zone->OnBeginInteraction(*hero);
    Frames(30);
    EXPECT_EQ(openCards(), std::vector<std::string>{"mon_timber"});
    zone->OnBeginInteraction(*hero);
    Frames(30);
    EXPECT_EQ(openCards(), std::vector<std::string>{"mon_timber"})
        << "a second enter shows the card anew in place of the open one";
    EXPECT_EQ(FindObjectsOfType<MonumentBlueprintScreen>().size(), 1u);
    zone->OnEndInteraction(*hero);
    Frames(60);
    EXPECT_TRUE(openCards().empty());
}

// A screen's scene loads over frames: an enter during that load opens no second copy, and a walk out
// during it closes the screen as soon as it has opened; for a built monument's zone and for the museum's.
TEST_F(MonumentScreenTest, AnEnterOrALeaveWhileTheScreenLoadsLeavesOneScreenOrNone) {
    storage::SaveGroup<storage::SaveProductMembers>()->PurchaseBlueprintProduct("mon_timber");
    GameObject* object = GameObject::Create("Zones");
    object->SetActive(false);
    auto* site = object->AddComponent<MonumentSite>();
    site->full = true;
    auto* monument = object->AddComponent<MonumentTrigger>();
    monument->SetMonumentType(settings::MonumentType::Timber);
    monument->SetSite(site);
    auto* museum = object->AddComponent<MonumentBlueprintScreenTrigger>();
    object->SetActive(true);
    auto* hero = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
    struct Zone {
        const char* name;
        std::function<void()> enter, leave;
    };
    const Zone zones[] = {
        {"monument", [&] { monument->OnBeginInteraction(*hero); },
         [&] { monument->OnEndInteraction(*hero); }},
        {"museum", [&] { museum->OnBeginInteraction(*hero); }, [&] { museum->OnEndInteraction(*hero); }},
    };
    for (const Zone& z : zones) {
        SCOPED_TRACE(z.name);
        z.enter();
        z.enter();
        Frames(30);
        EXPECT_EQ(FindObjectsOfType<MonumentBlueprintScreen>().size(), 1u) << "two enters, one screen";
        z.leave();
        Frames(60);
        ASSERT_TRUE(FindObjectsOfType<MonumentBlueprintScreen>().empty());

        z.enter();
        z.leave();
        Frames(60);
        EXPECT_TRUE(FindObjectsOfType<MonumentBlueprintScreen>().empty()) << "left while it loaded";

        z.enter();
        z.leave();
        z.enter();
        Frames(30);
        EXPECT_EQ(FindObjectsOfType<MonumentBlueprintScreen>().size(), 1u) << "back in before it opened";
        z.leave();
        Frames(60);
    }
}

// A monument's site filling up reports the monument built from its zone: level 1, no previous upgrade,
// and -1 for the spans not known (no available time recorded, no monument upgraded yet); the monument is
// then recorded as built. Right after that a second report still sends -1: a span of zero is not known.
TEST_F(MonumentScreenTest, ABuiltMonumentIsReportedWithMinusOneForTheSpansNotKnown) {
    auto* zone = GameObject::Create("SwordZone")->AddComponent<MonumentTrigger>();
    zone->SetMonumentType(settings::MonumentType::SwordInStone);
    auto patrol = storage::SaveGroup<storage::SavePatrolMembers>();
    ASSERT_TRUE(patrol->Monuments().MonumentsLastUpgradeTime().empty());
    zone->OnMonumentBuilded();
    const std::vector<std::string> built = Events("monument_build");
    ASSERT_EQ(built.size(), 1u);
    const nlohmann::json payload = nlohmann::json::parse(built[0]);
    EXPECT_EQ(payload.dump().find("mon_sword") != std::string::npos, true) << payload.dump();
    EXPECT_EQ(payload["eventParam1"], 0) << payload.dump();
    EXPECT_EQ(payload["eventParam2"], -1) << payload.dump();
    EXPECT_EQ(payload["eventParam3"], -1) << payload.dump();
    EXPECT_EQ(patrol->Monuments().MonumentsLastUpgradeTime().count("mon_sword"), 1u);
    zone->OnMonumentBuilded();
    ASSERT_EQ(Events("monument_build").size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(Events("monument_build")[1])["eventParam3"], -1);

    // A zone of a monument the designer data does not know reports nothing.
    auto* unknown = GameObject::Create("NoZone")->AddComponent<MonumentTrigger>();
    unknown->OnMonumentBuilded();
    EXPECT_EQ(Events("monument_build").size(), 2u);
}

// The craft pays the price and the fossils under "monument_blueprint_craft", reports "monument_buy",
// plays the card's 2.6 s unlock and then closes the screen (no monument, gate or ship to show here).
TEST_F(MonumentScreenTest, ACraftPaysReportsUnlocksTheCardAndCloses) {
    SetHeld(ResourceType::Money, 150);
    SetHeld(ResourceType::FossilDagger1, 6);
    MonumentBlueprintScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->ShownButtons(), (MonumentButtons{true, false, false}));
    EXPECT_EQ(screen->Items()[0]->ResourceItems()[0]->CounterText(), "5");
    Movements();
    screen->TryCraftBlueprint();
    EXPECT_TRUE(storage::SaveGroup<storage::SaveProductMembers>()->IsProductBlueprintPurchased("mon_sword"));
    EXPECT_EQ(Held(ResourceType::Money), 50);
    EXPECT_EQ(Held(ResourceType::FossilDagger1), 1);
    for (const Movement& movement : Movements()) EXPECT_EQ(movement.placement, "monument_blueprint_craft");
    EXPECT_EQ(Events("monument_buy").size(), 1u);
    Ref<MonumentBlueprintItem> card = screen->Items()[0];
    Frames(30);
    ASSERT_TRUE(card);
    EXPECT_NE(card->IconDynamicCanvas(), nullptr) << "the pictures unlock on a canvas of their own";
    Frames(120);
    EXPECT_NE(ui::UIScreenLayout::FindScreen<MonumentBlueprintScreen>(), nullptr) << "the unlock lasts 2.6 s";
    EXPECT_TRUE(RunUntil([&] { return !card || card->IconDynamicCanvas() == nullptr; }));
    EXPECT_TRUE(RunUntilClosed<MonumentBlueprintScreen>());
}

// The boost text shows the boost now in red and after the next upgrade in green; the card's underlay
// takes the boost type's colour; the selected monument's level is the saved one.
TEST_F(MonumentScreenTest, TheCardShowsItsBoostNowAndNextOnTheBoostTypesUnderlay) {
    UseLocalizedTexts({{"monument_bonus_description_key", "Boost {0} -> {1}"}});
    MonumentBlueprintScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->SelectedMonumentUpgradeLevel(), 0);
    const std::string bonus = screen->Items()[0]->BonusText();
    EXPECT_EQ(bonus.rfind("Boost <color=#f84a58>", 0), 0u) << bonus;
    EXPECT_NE(bonus.find("</color> -> <color=#07ba25>"), std::string::npos) << bonus;
}

// The monument button over the museum opens the screen with every monument, once.
TEST_F(MonumentScreenTest, TheMonumentButtonOpensTheScreenWithEveryMonument) {
    auto* factoryObject = GameObject::Create("MonumentButtons");
    factoryObject->AddComponent<RectTransform>();
    auto* templateObject = GameObject::Create("MonumentButton");
    templateObject->AddComponent<RectTransform>();
    templateObject->GetTransform().SetParent(&factoryObject->GetTransform(), false);
    auto* product = templateObject->AddComponent<MonumentButton>();
    templateObject->SetActive(false);
    auto* factory = factoryObject->AddComponent<MonumentButtonFactory>();
    factory->SetTemplate(product);
    auto* anchor = GameObject::Create("Museum");
    MonumentButton* button = MonumentButton::Create(&anchor->GetTransform(), nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Anchor(), &anchor->GetTransform());
    EXPECT_EQ(button->Trigger(), nullptr);
    button->ShowMonumetsScreen();
    button->ShowMonumetsScreen();
    Frames(30);
    ASSERT_EQ(FindObjectsOfType<MonumentBlueprintScreen>().size(), 1u);
    MonumentBlueprintScreen* screen = ui::UIScreenLayout::FindScreen<MonumentBlueprintScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Items().size(), 2u);
    EXPECT_EQ(screen->GetSource(), "museum");
}

TEST_F(MonumentScreenTest, TheCraftedButtonReportsTheSearchAndCloses) {
    storage::SaveGroup<storage::SaveProductMembers>()->PurchaseBlueprintProduct("mon_sword");
    MonumentBlueprintScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->ShownButtons(), (MonumentButtons{false, true, false}));
    screen->OnTryShowMonumentButtonClicked();
    const std::vector<std::string> hints = Events("monument_hint");
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_NE(hints[0].find("mon_sword"), std::string::npos) << hints[0];
    EXPECT_TRUE(RunUntilClosed<MonumentBlueprintScreen>());
}

// The popup shows on the first opening; its button records the dismissal, and the next opening keeps it
// hidden.
TEST_F(MonumentScreenTest, TheTutorialPopupShowsUntilItsButtonIsTappedOnce) {
    MonumentBlueprintScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    MonumentBlueprintScreenTutorialPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Panel()->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(popup->Panel()->Alpha(), 1.0f);
    EXPECT_NE(popup->ShownText().find("\n<b>"), std::string::npos) << popup->ShownText();
    popup->GetButton()->onClick.Invoke();
    EXPECT_TRUE(storage::SaveGroup<storage::SaveHomeMembers>()->MuseumTutorialWasShown());
    screen->Close();
    ASSERT_TRUE(RunUntilClosed<MonumentBlueprintScreen>());
    ASSERT_NE(OpenScreen(), nullptr);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Popup()->Panel()->GetGameObject().ActiveSelf());
}

// The search for a monument looks at its trigger on this island; for a monument of another location, at
// the island's gate there; otherwise at the nearest ship, and nowhere without one.
TEST_F(MonumentScreenTest, TheSearchLooksAtTheTriggerThenTheGateToItsLocationThenTheShip) {
    GameObject* islandObject = GameObject::Create("Island");
    islandObject->SetActive(false);
    auto* island = islandObject->AddComponent<missions::IslandMissionsSet>();
    auto* trigger = GameObject::Create("Sword site")->AddComponent<MonumentTrigger>();
    trigger->SetMonumentType(settings::MonumentType::SwordInStone);
    island->MutableMonuments().emplace_back(trigger);
    auto* gate = GameObject::Create("To the caves")->AddComponent<session::travel::ShipGate>();
    gate->SetTargetLevel("Level_Caves");
    island->MutableGates().emplace_back(gate);
    auto* ship = GameObject::Create("Harbour")->AddComponent<session::travel::ShipGate>();
    island->MutableShipGates().emplace_back(ship);
    islandObject->SetActive(true);

    struct Case {
        const char* monument;
        const char* location;
        Transform* target;
    };
    const Case cases[] = {
        {"SwordInStone", "Level_Caves", &trigger->GetTransform()},
        {"Timber", "Level_Caves", &gate->GetTransform()},
        {"Timber", "Level_Elsewhere", &ship->GetTransform()},
        {"Timber", "", &ship->GetTransform()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.monument) + " at '" + c.location + "'");
        settings::MonumentDescriptor descriptor;
        ser::FromJsonText(std::string(R"({"_type": ")") + c.monument + R"(", "_specialLocationName": ")" +
                              c.location + R"("})",
                          descriptor);
        EXPECT_EQ(MonumentBlueprintScreen::MonumentFocusTarget(descriptor), c.target);
    }
    island->MutableShipGates().clear();
    settings::MonumentDescriptor timber;
    ser::FromJsonText(R"({"_type": "Timber"})", timber);
    EXPECT_EQ(MonumentBlueprintScreen::MonumentFocusTarget(timber), nullptr);
}

}  // namespace
}  // namespace wf::progression

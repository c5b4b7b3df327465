// The worker type selection screen on its scene of the sample content, for a worker house built here
// whose types are two gem workers with their mines on the island and a wood worker the island does not
// offer: which types are listed and in which order, selecting one, renaming the worker, and the house's
// own worker power and bag rows with their prices, levels and last level.
#include "worldui/controls/WorkerTypeSelection.h"

#include <gtest/gtest.h>

#include "economy/harvest/ResourceCollector.h"
#include "economy/production/ResourceMines.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/RectTransform.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsTestSupport.h"
#include "progression/ProgressionRules.h"
#include "scene/ids/EntityId.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "settings/UpgradeSettings.h"
#include "storage/save/LevelContainers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {
namespace {

using settings::AIResourceCollectorType;
using settings::ResourceType;
using settings::UpgradeType;
using State = WorkerTypeItem::State;

class TestWorkerZone final : public WorkerControlHandler {
public:
    using WorkerControlHandler::OnTriggerEnter;
    using WorkerControlHandler::OnTriggerExit;
};

// House_A's worker power costs 50, then 120 Money and stops at level 3; its bag has its own levels.
constexpr const char* kSettings = R"({
  "_missionSettings": {"_missions": [{"_levelName": "Level", "_missions": ["Assign_Emerald"]},
                                     {"_levelName": "Bag", "_missions": ["Upgrade_Bag"]}]},
  "_upgradeSettings": {"_upgradeContentDescriptors": [
    {"_upgradeType": "DedicatedWorkerPower", "_icon": "", "_boostIcon": "", "_nameKey": "power", "_missionLock": ""},
    {"_upgradeType": "DedicatedWorkerBagCapacity", "_icon": "", "_boostIcon": "", "_nameKey": "bag", "_missionLock": ""}],
   "_upgradeEconomyDescriptors": [
    {"_upgradeType": "DedicatedWorkerPower", "_ids": ["House_A"], "_initialLevel": 1, "_maxLevel": 3,
     "_values": [1, 1.2, 1.5],
     "_prices": [{"_type": "Money", "_count": 0}, {"_type": "Money", "_count": 50}, {"_type": "Money", "_count": 120}]},
    {"_upgradeType": "DedicatedWorkerBagCapacity", "_ids": ["House_A"], "_initialLevel": 1, "_maxLevel": 3,
     "_values": [4, 6, 8],
     "_prices": [{"_type": "Money", "_count": 0}, {"_type": "Money", "_count": 30}, {"_type": "Money", "_count": 60}]}]}
})";

class WorkerTypeSelectionTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(kSettings);
        UseTexts("Level {0}");
        island = GameObject::Create("Island");
        island->SetActive(false);
        missionsSet = island->AddComponent<missions::IslandMissionsSet>();
        MakeGemMine("Ruby_1", AIResourceCollectorType::RubyCollector);
        MakeGemMine("Emerald_1", AIResourceCollectorType::EmeraldCollector);
        island->SetActive(true);
        GameObject* object = GameObject::Create("House", &island->GetTransform());
        object->SetActive(false);
        auto* entity = object->AddComponent<scene::EntityId>();
        entity->SetBaseId("House_A");
        house = object->AddComponent<creatures::SettlementWorkersHandler>();
        house->SetParts(entity, nullptr,
                        {AIResourceCollectorType::RubyCollector, AIResourceCollectorType::WoodCollector,
                         AIResourceCollectorType::EmeraldCollector});
    }

    // The texts the rows show, with the level text given.
    static void UseTexts(const std::string& levelText) {
        auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
        provider->SetLocalizedStrings("en-US", {{"upgrade_level_key", levelText},
                                                {"upgrade_description_key", "{0} > {1}"},
                                                {"max_key", "Max"},
                                                {"house_a_worker_name_key", "Woody"}});
        services::LocalizationService::ResetForTests();
        auto config = std::make_shared<services::LocalizationServiceConfig>();
        config->LanguageSettings().Add(std::make_shared<services::LanguageSettings>("en-US"));
        config->SetLocalizationProvider(provider);
        config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
        services::LocalizationService::Instance().SetConfig(config, nullptr);
        services::LocalizationService::Instance().Run();
    }

    void MakeGemMine(const std::string& id, AIResourceCollectorType type) {
        GameObject* object = GameObject::Create(id, &island->GetTransform());
        auto* entity = object->AddComponent<scene::EntityId>();
        entity->SetBaseId(id);
        auto* mine = object->AddComponent<economy::SpecialResourceMine>();
        mine->SetParts(entity, nullptr, nullptr);
        mine->SetCollectorType(type);
        missionsSet->MutableSpecialMines().emplace_back(mine);
    }

    WorkerTypeSelectionScreen* OpenFor() {
        WorkerTypeSelectionScreen* screen =
            Open<WorkerTypeSelectionScreen>(Ref<creatures::SettlementWorkersHandler>(house));
        Frames(5);
        return screen;
    }

    static std::vector<AIResourceCollectorType> Types(const WorkerTypeSelectionScreen& screen) {
        std::vector<AIResourceCollectorType> types;
        for (const Ref<WorkerTypeItem>& item : screen.Items()) types.push_back(item->ResourceCollectorType());
        return types;
    }

    static WorkerTypeItem* Item(const WorkerTypeSelectionScreen& screen, AIResourceCollectorType type) {
        for (const Ref<WorkerTypeItem>& item : screen.Items())
            if (item && item->ResourceCollectorType() == type) return item.Get();
        return nullptr;
    }

    GameObject* island = nullptr;
    missions::IslandMissionsSet* missionsSet = nullptr;
    creatures::SettlementWorkersHandler* house = nullptr;
};

// The wood worker has nothing to gather on this island: only the two gem types are offered, in the
// house's order; a click hires the ruby worker, which turns selected while the emerald stays offered.
// Another click on the ruby item (its mine now taken) changes nothing.
TEST_F(WorkerTypeSelectionTest, ListsTheUnlockedTypesInTheHousesOrderAndSelectsTheClickedOne) {
    WorkerTypeSelectionScreen* screen = OpenFor();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Types(*screen),
              (std::vector<AIResourceCollectorType>{AIResourceCollectorType::RubyCollector,
                                                    AIResourceCollectorType::EmeraldCollector}));
    WorkerTypeItem* ruby = Item(*screen, AIResourceCollectorType::RubyCollector);
    WorkerTypeItem* emerald = Item(*screen, AIResourceCollectorType::EmeraldCollector);
    ASSERT_TRUE(ruby && emerald);
    EXPECT_EQ(ruby->ActiveState(), State::Default);
    EXPECT_EQ(emerald->ActiveState(), State::Default);
    EXPECT_TRUE(ruby->ShowsNormalDescription());
    EXPECT_EQ(ruby->NormalDescription(), "0/1");

    ruby->OnClick();
    EXPECT_EQ(house->ActiveResourceCollectorType(), AIResourceCollectorType::RubyCollector);
    EXPECT_EQ(ruby->ActiveState(), State::Selected);
    EXPECT_EQ(emerald->ActiveState(), State::Default);

    emerald->OnClick();
    EXPECT_EQ(house->ActiveResourceCollectorType(), AIResourceCollectorType::EmeraldCollector);
    EXPECT_EQ(ruby->ActiveState(), State::Default) << "the old selection returns to the offer";
    EXPECT_EQ(emerald->ActiveState(), State::Selected);
    EXPECT_FALSE(emerald->ShowsNormalDescription()) << "its only mine is taken: no vacancy";

    emerald->OnClick();
    EXPECT_EQ(house->ActiveResourceCollectorType(), AIResourceCollectorType::EmeraldCollector);
}

// The rename button opens the name field for typing; the end of the edit stores the name under the house's
// id, and a frame later the field is closed again.
TEST_F(WorkerTypeSelectionTest, RenamingStoresTheNameUnderTheHouse) {
    WorkerTypeSelectionScreen* screen = OpenFor();
    ASSERT_NE(screen, nullptr);
    InputField* field = screen->NameField();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->Interactable());
    screen->OnChangeNameClicked();
    EXPECT_TRUE(field->IsFocused());
    field->ClearText();
    field->InsertText("Bob");
    field->DeactivateInputField();
    EXPECT_EQ(storage::SaveGroup<storage::SaveTradePortMembers>()->GetWorkerName("House_A"), "Bob");
    Frames(2);
    EXPECT_FALSE(field->Interactable());
    // A second end of edit is no longer heard: the name stays.
    field->SetInteractable(true);
    field->ActivateInputField();
    field->InsertText("by");
    field->DeactivateInputField();
    EXPECT_EQ(storage::SaveGroup<storage::SaveTradePortMembers>()->GetWorkerName("House_A"), "Bob");
}

// A fresh house: level 1, the price of level 2 and the values of levels 1 and 2. Buying twice reaches the
// last level: the "max" text and the greyed-out button, no price. The bag row keeps its own level.
TEST_F(WorkerTypeSelectionTest, TheWorkerPowerRowBuysTheHousesOwnLevelsUpToTheLast) {
    SetHeld(ResourceType::Money, 500);
    WorkerTypeSelectionScreen* screen = OpenFor();
    ASSERT_NE(screen, nullptr);
    progression::DedicatedUpgradeElement* power = screen->PowerUpgradeElement();
    progression::DedicatedUpgradeElement* bag = screen->CapacityUpgradeElement();
    ASSERT_TRUE(power && bag);
    settings::IUpgradeDescriptor* descriptor = power->Descriptor();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(power->LevelIndex(), 0);
    EXPECT_TRUE(power->ShowsPriceButton());
    EXPECT_FALSE(power->ShowsDisabledButton());
    EXPECT_EQ(power->PriceButton()->Amount(), descriptor->GetPrice(2).Count());
    EXPECT_EQ(power->PriceButton()->Amount(), 50);
    EXPECT_EQ(power->PriceButton()->Placement(), "upgrade_ai_worker");
    EXPECT_EQ(power->LevelText(), "Level 1");
    EXPECT_EQ(power->DescriptionText(),
              progression::UpgradeDescription(CultureInfo::Invariant(), "{0} > {1}", descriptor->GetValue(1),
                                              descriptor->GetValue(2)));
    EXPECT_EQ(power->DescriptionText(), "<color=#f84a58>1</color> > <color=#07ba25>1.2</color>");
    EXPECT_EQ(bag->PriceButton()->Amount(), 30);

    Movements();
    power->PriceButton()->OnClick();
    EXPECT_EQ(power->LevelIndex(), 1);
    EXPECT_EQ(power->PriceButton()->Amount(), 120);
    power->PriceButton()->OnClick();
    EXPECT_EQ(power->LevelIndex(), 2);
    EXPECT_EQ(power->LevelText(), "Level 3");
    EXPECT_FALSE(power->ShowsPriceButton());
    EXPECT_TRUE(power->ShowsDisabledButton());
    EXPECT_EQ(power->DescriptionText(), "<b><color=#F84F5C>Max</color></b>");
    EXPECT_EQ(Held(ResourceType::Money), 500 - 50 - 120);
    ASSERT_EQ(Movements().size(), 2u);
    EXPECT_EQ(Movements()[0], (Movement{ResourceType::Money, -50, "upgrade_ai_worker"}));
    EXPECT_EQ(storage::SaveGroup<storage::SaveTradePortMembers>()
                  ->GetDedicatedUpgradeLevelContainer("House_A", UpgradeType::DedicatedWorkerPower)
                  .LevelIndex(),
              2);
    EXPECT_EQ(bag->LevelIndex(), 0) << "the bag keeps its own level";
}

// Without the money the row takes nothing and its level stays.
TEST_F(WorkerTypeSelectionTest, ARowThePlayerCannotPayForKeepsItsLevel) {
    SetHeld(ResourceType::Money, 10);
    WorkerTypeSelectionScreen* screen = OpenFor();
    ASSERT_NE(screen, nullptr);
    progression::DedicatedUpgradeElement* power = screen->PowerUpgradeElement();
    ASSERT_NE(power, nullptr);
    power->PriceButton()->OnClick();
    EXPECT_EQ(power->LevelIndex(), 0);
    EXPECT_EQ(Held(ResourceType::Money), 10);
    EXPECT_TRUE(power->ShowsPriceButton());
}

// The zone's button, for a house linked to it, opens the house's screen; the button comes back when the
// screen closes with the hero still inside, and stays away when the hero left meanwhile.
TEST_F(WorkerTypeSelectionTest, TheZonesButtonOpensTheScreenAndComesBackWhenItClosesWhileInside) {
    GameObject* buttons = GameObject::Create("WorkerButtons");
    buttons->AddComponent<RectTransform>();
    GameObject* templateObject = GameObject::Create("WorkerButton", &buttons->GetTransform());
    templateObject->SetActive(false);
    templateObject->AddComponent<RectTransform>();
    auto* product = templateObject->AddComponent<WorkerControlButton>();
    product->SetGroup(templateObject->AddComponent<CanvasGroup>());
    buttons->AddComponent<WorkerControlButtonFactory>()->SetTemplate(product);
    GameObject* heroObject = GameObject::Create("Hero");
    heroObject->SetActive(false);
    heroObject->AddComponent<economy::ResourceCollector>();
    auto* body = heroObject->AddComponent<BoxCollider>();
    heroObject->SetActive(true);
    GameObject* zoneObject = GameObject::Create("Zone");
    auto* zone = zoneObject->AddComponent<TestWorkerZone>();
    Frames(1);

    zone->OnTriggerEnter(*body);
    EXPECT_EQ(zone->Button(), nullptr) << "no house has linked the zone";
    zone->OnTriggerExit(*body);
    zone->LinkHouse(house);
    zone->OnTriggerEnter(*body);
    ASSERT_NE(zone->Button(), nullptr);
    EXPECT_EQ(zone->Button()->Handler(), house);

    for (const bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "the hero stays" : "the hero leaves");
        ASSERT_NE(zone->Button(), nullptr);
        zone->Button()->Press();
        EXPECT_EQ(zone->Button(), nullptr) << "the button makes way for the screen";
        WorkerTypeSelectionScreen* screen = nullptr;
        ASSERT_TRUE(
            RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<WorkerTypeSelectionScreen>()); }));
        Frames(2);
        EXPECT_EQ(screen->House(), house);
        if (!stays) zone->OnTriggerExit(*body);
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<WorkerTypeSelectionScreen>());
        Frames(2);
        EXPECT_EQ(zone->Button() != nullptr, stays);
    }
}

// A mission asking for an emerald worker highlights the emerald item; the hand points at it the first time
// only, the save remembering it.
TEST_F(WorkerTypeSelectionTest, TheTypeTheMissionAsksForIsHighlightedAndTheHandShowsOnce) {
    wf::testing::WriteFile(
        Resources::Root() / "Missions" / "Level" / "Assign_Emerald.json",
        missions::testing::MissionTemplate("Assign_Emerald", "AssignWorkerMissionCondition",
                                           {{"_collectorType", "EmeraldCollector"}}));
    auto* manager = GameObject::Create("MissionsManager")->AddComponent<missions::MissionsManager>();
    manager->LoadMissionsFor("Level");
    Frames(2);
    ASSERT_NE(manager->CurrentMission(), nullptr);
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    ASSERT_FALSE(save->IsWorkerSetupTutorialShowed());
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first opening" : "second opening");
        WorkerTypeSelectionScreen* screen = OpenFor();
        ASSERT_NE(screen, nullptr);
        WorkerTypeItem* emerald = Item(*screen, AIResourceCollectorType::EmeraldCollector);
        ASSERT_NE(emerald, nullptr);
        EXPECT_EQ(emerald->ActiveState(), State::Highlighted);
        EXPECT_EQ(Item(*screen, AIResourceCollectorType::RubyCollector)->ActiveState(), State::Default);
        EXPECT_EQ(emerald->ShowsClickHint(), first);
        EXPECT_TRUE(save->IsWorkerSetupTutorialShowed());
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<WorkerTypeSelectionScreen>());
    }
}

// A mission asking for House_A's worker bag at level 3 marks the bag row only; the first time a hand points
// at its price and the purchase sets the save's flag, after which the row is marked without a hand.
TEST_F(WorkerTypeSelectionTest, TheRowTheMissionAsksForIsMarkedAndItsFirstPurchaseEndsTheHand) {
    wf::testing::WriteFile(
        Resources::Root() / "Missions" / "Bag" / "Upgrade_Bag.json",
        missions::testing::MissionTemplate(
            "Upgrade_Bag", "DedicatedWorkerUpgradeMissionCondition",
            {{"_id", "House_A"}, {"_upgradeType", "DedicatedWorkerBagCapacity"}, {"_targetValue", 3}}));
    auto* manager = GameObject::Create("MissionsManager")->AddComponent<missions::MissionsManager>();
    manager->LoadMissionsFor("Bag");
    Frames(2);
    ASSERT_NE(manager->CurrentMission(), nullptr);
    SetHeld(ResourceType::Money, 500);
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    WorkerTypeSelectionScreen* screen = OpenFor();
    ASSERT_NE(screen, nullptr);
    progression::DedicatedUpgradeElement* bag = screen->CapacityUpgradeElement();
    ASSERT_TRUE(bag && screen->PowerUpgradeElement());
    EXPECT_FALSE(screen->PowerUpgradeElement()->IsTutorialActive());
    EXPECT_TRUE(bag->IsTutorialActive());
    EXPECT_TRUE(bag->HasTutorialCompleteAction()) << "the hand is offered the first time";
    bag->PriceButton()->OnClick();
    EXPECT_EQ(bag->LevelIndex(), 1);
    EXPECT_TRUE(save->IsWorkerUpgradeTutorialShowed());
    EXPECT_FALSE(save->IsDedicatedUpgradeTutorialShowed()) << "the worker upgrade has its own flag";
    screen->Close();
    ASSERT_TRUE(RunUntilClosed<WorkerTypeSelectionScreen>());

    screen = OpenFor();
    ASSERT_NE(screen, nullptr);
    bag = screen->CapacityUpgradeElement();
    EXPECT_TRUE(bag->IsTutorialActive());
    EXPECT_FALSE(bag->HasTutorialCompleteAction()) << "the flag is set: no hand";
}

// A translation of the level text with a broken hole shows as written, with the error logged, and the
// row still offers its price.
TEST_F(WorkerTypeSelectionTest, ABrokenLevelTextShowsAsWritten) {
    UseTexts("Level {0");
    int errors = 0;
    const int sink = Debug::AddSink([&](const LogRecord& record) {
        if (record.type == LogType::Error && record.message.find("Level {0") != std::string::npos) ++errors;
    });
    WorkerTypeSelectionScreen* screen = OpenFor();
    Debug::RemoveSink(sink);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->PowerUpgradeElement(), nullptr);
    EXPECT_EQ(screen->PowerUpgradeElement()->LevelText(), "Level {0");
    EXPECT_GT(errors, 0);
    EXPECT_TRUE(screen->PowerUpgradeElement()->ShowsPriceButton());
}

}  // namespace
}  // namespace wf::worldui

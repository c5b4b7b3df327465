#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/lark/Enum.h"
#include "creatures/core/CharacterHealth.h"
#include "devconsole/debugtools/CheatPanels.h"
#include "devconsole/debugtools/DebugTools.h"
#include "devconsole/debugtools/UIEnumSelector.h"
#include "devconsole/windows/GameplayConsoleWindow.h"
#include "economy/drops/HoleDropControllers.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "missions/Mission.h"
#include "missions/MissionCondition.h"
#include "session/location/HeroLevelTestSupport.h"
#include "session/player/IEquipmentPickups.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "settings/HomeSettings.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::devconsole {
namespace {

using settings::AIEnemyType;
using settings::ResourceType;

class DebugPanelsTest : public wf::testing::EngineTest {
protected:
    // The order matters: the resource root is set and old settings are dropped before Instance()
    // is first asked for, and the save is registered once the settings exist. The log sink comes
    // last, so logs starts with what the test itself causes and not with messages from loading.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        settings::GameSettings::ResetForTests();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        storage::testing::RegisterGameSaveProvider();
        save = storage::RegisteredSave();
        ASSERT_NE(save, nullptr);
        _sink = Debug::AddSink([this](const LogRecord& record) { logs.push_back(record.message); });
    }
    void TearDown() override {
        // The sink's callback captures this fixture, so it is removed before anything else is torn
        // down; a later log record would otherwise be pushed into a fixture that is going away.
        Debug::RemoveSink(_sink);
        // Both flags are static and outlive the fixture, so a flag left on by a failed test would
        // change how the next one starts.
        session::CharacterHealth::PlayerGodMode = session::CharacterHealth::EnemyGodMode = false;
        save.reset();
        settings::GameSettings::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }

    // A component whose scene references are set before it wakes, as a scene document sets them.
    template <class T, class Setup>
    static T* Make(const std::string& name, Setup setup) {
        GameObject* object = GameObject::Create(name);
        // While the object is inactive its components do not wake. The setup can therefore hand
        // them their references first, and Awake then runs inside SetActive(true) with everything
        // in place.
        object->SetActive(false);
        auto* component = object->AddComponent<T>();
        setup(*object, *component);
        object->SetActive(true);
        return component;
    }

    // Puts the selector and its dropdown on one object. The dropdown is handed over before the
    // selector wakes, so its options are there when this returns.
    template <class TSelector>
    static TSelector* Selector() {
        return Make<TSelector>("Selector", [](GameObject& object, TSelector& selector) {
            selector.SetDropdown(object.AddComponent<Dropdown>());
        });
    }

    static std::vector<std::string> Options(const Dropdown& dropdown) {
        std::vector<std::string> names;
        // A dropdown with no option list gives an empty vector, so callers check the size before
        // they use front() or back().
        if (dropdown.Options())
            for (const auto& option : *dropdown.Options()) names.push_back(option->text);
        return names;
    }

    // Matches a whole log line exactly; a test that knows only part of a message has to search
    // logs itself.
    bool Logged(const std::string& line) const {
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }

    // Reads the amount from the storage named by storageId, the same one whose updates the
    // resource panel test listens to.
    int Held(ResourceType type) const {
        return storage::testing::Storage(*save).GetResource(storageId, type);
    }

    const std::string storageId{storage::ResourceStorageContainer::Placement};
    std::shared_ptr<storage::GameSaveData> save;
    std::vector<std::string> logs;
    int _sink = 0;
};

// The options are the names in unsigned order: None (-1) comes last, and a dropdown read before any
// choice gives its first option, the smallest non-negative value.
TEST_F(DebugPanelsTest, EnumSelectorsListNamesInUnsignedOrderAndReadOptionZeroFirst) {
    auto* resources = Selector<ResourceTypeSelector>();
    const std::vector<std::string> names = Options(*resources->GetDropdown());
    // Guards front() and back() below, and makes sure that the first and last names are different
    // entries.
    ASSERT_GT(names.size(), 2u);
    EXPECT_EQ(names.front(), ser::NameOrNumber(lark::Enum::GetValues<ResourceType>().front()));
    EXPECT_EQ(names.back(), "None");
    // Nothing has been chosen yet, so the dropdown stands at index 0 and the selector has to turn
    // that index into the first enum value, not into a numeric zero.
    EXPECT_EQ(resources->GetDropdown()->Value(), 0);
    EXPECT_EQ(ser::NameOrNumber(resources->Value()), names.front());

    resources->SetValue(ResourceType::Wood);
    EXPECT_EQ(resources->Value(), ResourceType::Wood);
    // The dropdown holds an index into the options and not the enum's number, so the check goes
    // back through the list of names.
    EXPECT_EQ(names[std::size_t(resources->GetDropdown()->Value())], "Wood");

    auto* pets = Selector<CharacterPetTypeSelector>();
    const std::vector<std::string> petNames = Options(*pets->GetDropdown());
    ASSERT_FALSE(petNames.empty());
    EXPECT_EQ(ser::NameOrNumber(pets->Value()), petNames.front());
    // One option for each enum value: none is left out and none is doubled.
    EXPECT_EQ(Options(*Selector<UpgradeTypeSelector>()->GetDropdown()).size(),
              lark::Enum::GetValues<settings::UpgradeType>().size());
}

TEST_F(DebugPanelsTest, LevelSelectorKeepsItsChoiceForANameNoOptionHas) {
    // This selector works on names and not on an enum, so the options are filled in by hand before
    // it is given the dropdown.
    auto* levels = Make<UILevelSelector>("Levels", [](GameObject& object, UILevelSelector& selector) {
        auto* dropdown = object.AddComponent<Dropdown>();
        auto options = std::make_shared<Dropdown::OptionList>();
        for (const char* name : {"Island_1", "Island_2", "Cave_1"})
            options->push_back(std::make_shared<Dropdown::OptionData>(Dropdown::OptionData{name, nullptr}));
        dropdown->SetOptions(options);
        selector.SetSelector(dropdown);
    });
    EXPECT_EQ(levels->Value(), "Island_1");
    levels->SetValue("Cave_1");
    EXPECT_EQ(levels->Value(), "Cave_1");
    // A name that matches no option must leave the selection alone. Falling back to index 0 would
    // give Island_1 here and fail the next check.
    levels->SetValue("Nowhere");
    EXPECT_EQ(levels->Value(), "Cave_1");
}

// Presses add up per type; the bag changes only a pause after the last press, entry by entry, under the
// placement "chet", and a zero amount changes nothing.
TEST_F(DebugPanelsTest, ResourcePanelAppliesThePendingChangesAfterAPause) {
    UIIntInputField* amount = nullptr;
    ResourceTypeSelector* type = nullptr;
    auto* panel = Make<UIResourceController>("Resources", [&](GameObject& object, UIResourceController& c) {
        GameObject* field = GameObject::Create("Amount");
        field->SetParent(&object);
        // The amount field sits on a child object of its own, which is kept inactive until its
        // InputField is set, for the same reason as in Make.
        field->SetActive(false);
        auto* input = field->AddComponent<InputField>();
        amount = field->AddComponent<UIIntInputField>();
        amount->SetField(input);
        field->SetActive(true);
        GameObject* selector = GameObject::Create("Type");
        selector->SetParent(&object);
        type = selector->AddComponent<ResourceTypeSelector>();
        type->SetDropdown(selector->AddComponent<Dropdown>());
        // The third control is left null: the test calls Set() directly.
        c.SetControls(type, amount, nullptr);
    });
    std::vector<std::string> placements;
    // Each change of the bag reports the placement it was made under; they are gathered here and
    // checked at the end.
    auto connection = storage::testing::Storage(*save).GetStorage(storageId).ResourceUpdated.Connect(
        [&](ResourceType, int, int, const std::string& placement) { placements.push_back(placement); });

    // A zero amount must neither leave an entry in Pending() nor start the timed work, so both are
    // checked before any frame has run.
    amount->SetValue(0);
    panel->Set();
    EXPECT_TRUE(panel->Pending().empty());
    EXPECT_FALSE(panel->IsApplying());

    type->SetValue(ResourceType::Wood);
    amount->SetValue(5);
    // Two presses of 5 for the same type end in one pending entry of 10, while the bag still holds
    // 0 because no frame has passed.
    panel->Set();
    panel->Set();
    type->SetValue(ResourceType::Stone);
    amount->SetValue(3);
    panel->Set();
    EXPECT_EQ(panel->Pending().at(ResourceType::Wood), 10);
    EXPECT_EQ(Held(ResourceType::Wood), 0);
    // Enough frames for the pause and for both entries; afterwards the pending map is empty and
    // the panel is idle again.
    Frames(60);
    EXPECT_EQ(Held(ResourceType::Wood), 10);
    EXPECT_EQ(Held(ResourceType::Stone), 3);
    EXPECT_TRUE(panel->Pending().empty());
    EXPECT_FALSE(panel->IsApplying());

    type->SetValue(ResourceType::Wood);
    // A negative amount takes resources away: 10 held less 4 leaves 6. It also shows that the
    // panel can be used again after a finished run.
    amount->SetValue(-4);
    panel->Set();
    Frames(60);
    EXPECT_EQ(Held(ResourceType::Wood), 6);
    // Without this check the loop below would pass even if no update had been reported.
    ASSERT_FALSE(placements.empty());
    for (const std::string& placement : placements) EXPECT_EQ(placement, "chet");
}

// A press while the changes are being applied restarts them with what is still pending: a change already
// made is not made again.
TEST_F(DebugPanelsTest, APressInTheMiddleNeverAppliesAChangeTwice) {
    UIIntInputField* amount = nullptr;
    ResourceTypeSelector* type = nullptr;
    // All the controls share the panel's own object here, so the single activation in Make wakes
    // them together.
    auto* panel = Make<UIResourceController>("Resources", [&](GameObject& object, UIResourceController& c) {
        auto* input = object.AddComponent<InputField>();
        amount = object.AddComponent<UIIntInputField>();
        amount->SetField(input);
        type = object.AddComponent<ResourceTypeSelector>();
        type->SetDropdown(object.AddComponent<Dropdown>());
        c.SetControls(type, amount, nullptr);
    });
    type->SetValue(ResourceType::Wood);
    amount->SetValue(5);
    panel->Set();
    type->SetValue(ResourceType::Stone);
    amount->SetValue(3);
    panel->Set();
    // Nine frames lie after the first entry and before the second. The number depends on the
    // panel's own delays, so a change to those delays needs a new number here.
    Frames(9);  // Wood is in, Stone still pending
    EXPECT_EQ(Held(ResourceType::Wood), 5);
    EXPECT_EQ(Held(ResourceType::Stone), 0);
    type->SetValue(ResourceType::Wood);
    amount->SetValue(2);
    // This press meets a run that is half done. Pending now stands for Stone 3 and Wood 2, so Wood
    // ends at 5 + 2 = 7; applying the first 5 again would give 12.
    panel->Set();
    Frames(60);
    EXPECT_EQ(Held(ResourceType::Wood), 7);
    EXPECT_EQ(Held(ResourceType::Stone), 3);
}

// A slot whose item has left the inventory is passed over with a warning; the others are worn again.
TEST_F(DebugPanelsTest, UpdatePlayerStatsPassesOverASlotWhoseItemIsGone) {
    for (const std::string& id : GameplayConsoleWindow::GetInventoryItemIds()) {
        // Two items may belong to the same slot, in which case the second does not add an entry.
        // The loop therefore counts filled slots, not items added, and goes on until there are
        // two.
        if (storage::testing::Inventory(*save).GetEquippedItems().size() >= 2) break;
        GameplayConsoleWindow::AddInventoryItem(id, settings::ItemRarity::Common, 1);
        storage::testing::Inventory(*save).EquipItem(
            storage::testing::Inventory(*save).GetItemFromInventory(id, settings::ItemRarity::Common));
    }
    ASSERT_EQ(storage::testing::Inventory(*save).GetEquippedItems().size(), 2u);
    // Both items are fetched before the removal, so the test still has them to compare with
    // afterwards. The first slot in map order loses its item and the second keeps it.
    const auto gone = storage::testing::Inventory(*save).GetEquippedItem(
        storage::testing::Inventory(*save).GetEquippedItems().begin()->first);
    const auto kept = storage::testing::Inventory(*save).GetEquippedItem(
        std::next(storage::testing::Inventory(*save).GetEquippedItems().begin())->first);
    storage::testing::Inventory(*save).RemoveItem(gone, "test");

    std::vector<std::string> equipped;
    // Connected only now, so the equips made while preparing the save are not recorded and the
    // list holds just what UpdateStats does.
    auto connection = storage::testing::Inventory(*save).InventoryItemEquipped.Connect(
        [&](settings::EquipmentItemType, storage::EquipmentItem* item) { equipped.push_back(item->ID()); });
    auto* button = Make<UpdatePlayerStatsButton>("Stats", [](GameObject&, UpdatePlayerStatsButton&) {});
    button->UpdateStats();
    // Exactly one event, for the kept item: the slot whose item is gone comes first, so this also
    // shows that the walk goes on after it.
    EXPECT_EQ(equipped, std::vector<std::string>{kept->ID()});
    // Only the telling part of the warning is searched for, so the rest of its wording may change.
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& line) {
        return line.find("no longer in the inventory") != std::string::npos;
    }));
}

TEST_F(DebugPanelsTest, UpgradePanelUnlocksTheChosenUpgrade) {
    auto* panel = Make<UIUpgradeController>("Upgrades", [](GameObject& object, UIUpgradeController& c) {
        // The selector is placed on the panel's object so that the test can fetch it again with
        // GetComponent and make its choice after waking.
        auto* selector = object.AddComponent<UpgradeTypeSelector>();
        selector->SetDropdown(object.AddComponent<Dropdown>());
        c.SetControls(selector, nullptr, nullptr);
    });
    panel->GetGameObject().GetComponent<UpgradeTypeSelector>()->SetValue(settings::UpgradeType::Axe);
    panel->Unlock();
    // An upgrade with no entry makes at() throw, so this checks both that the entry exists and
    // that its level is at least 1.
    EXPECT_GE(storage::testing::Products(*save).UpgradeLevels().at(settings::UpgradeType::Axe), 1);
}

// The button follows its flag: created while on it shows green; created while off its text keeps the
// scene's colour until a flip; each click flips the flag.
// A condition that only counts how often it was forced to complete.
class ForcedCondition : public missions::MissionCondition {
public:
    // A counter and not a flag, so that a mission completed twice shows up as 2.
    void ForceComplete() override { ++forced; }
    int forced = 0;

protected:
    void OnInitialize() override {}
    void OnDeInitialize() override {}
};

// Every mission of the loaded scenes is completed; the upgrades and the items follow only when their
// panels are set, and then the default weapon is worn.
TEST_F(DebugPanelsTest, ProgressPanelCompletesTheMissionsAndUnlocksWhatItsPanelsCover) {
    struct Case {
        // Whether the progress panel is given the upgrade panel, and below whether it is given the
        // inventory panel; both panels exist in the scene in every case.
        bool upgrades;
        bool inventory;
    };
    // One save for all: each case is judged by what its press added.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string("upgrades ") + (c.upgrades ? "set" : "absent") + ", inventory " +
                     (c.inventory ? "set" : "absent"));
        // The save is shared by the cases, so sizes are compared with those from before the press.
        // The order of the cases matters too: the inventory case is last because the weapon it
        // equips stays worn, and a later case without the inventory panel would then find a weapon
        // it does not expect.
        const std::size_t upgradesBefore = storage::testing::Products(*save).UpgradeLevels().size();
        const std::size_t itemsBefore = storage::testing::Inventory(*save).GetInventory().size();
        std::vector<ForcedCondition*> conditions;
        std::vector<GameObject*> made;
        for (const char* name : {"M1", "M2"}) {
            GameObject* object = GameObject::Create(name);
            made.push_back(object);
            object->AddComponent<missions::Mission>();
            // The condition sits on the same object as its mission, and forced shows whether
            // completing the mission reached it.
            conditions.push_back(object->AddComponent<ForcedCondition>());
        }
        auto* upgrades = Make<UIUpgradeController>("Upgrades", [](GameObject&, UIUpgradeController&) {});
        auto* inventory =
            Make<UIInventoryController>("Inventory", [](GameObject&, UIInventoryController&) {});
        auto* panel =
            Make<UIGameProgressController>("Progress", [&](GameObject&, UIGameProgressController& p) {
                // A panel that is absent is passed as null although it lives in the scene, so the
                // progress panel has to use its references and not search for panels.
                p.SetControls(nullptr, nullptr, c.upgrades ? upgrades : nullptr,
                              c.inventory ? inventory : nullptr);
            });
        panel->UnlockAll();
        for (const ForcedCondition* condition : conditions) EXPECT_EQ(condition->forced, 1);
        // The comparison must equal the case's flag, so it checks growth when the panel is set and
        // no growth when it is not.
        EXPECT_EQ(storage::testing::Products(*save).UpgradeLevels().size() > upgradesBefore, c.upgrades);
        EXPECT_EQ(storage::testing::Inventory(*save).GetInventory().size() > itemsBefore, c.inventory);
        EXPECT_EQ(storage::testing::Inventory(*save).GetEquippedItems().contains(
                      settings::EquipmentItemType::Weapon),
                  c.inventory);
        panel->ResetAll();  // the game has no way back: nothing changes
        for (const ForcedCondition* condition : conditions) EXPECT_EQ(condition->forced, 1);
        // Removed at once and not at the end of a frame, so the next case finds only its own two
        // missions and its own panels.
        made.insert(made.end(), {upgrades->gameObject(), inventory->gameObject(), panel->gameObject()});
        for (GameObject* object : made) Object::DestroyImmediate(object);
    }
}

// The hero's pet controller, as the pets' layer gives one: it records what it is told to ride.
class RecordingRider : public Component, public session::ICharacterPetRider {
public:
    // SetPetType, PetType and IsOnPet all work on the one field ridden, so the rider answers
    // consistently after being told to ride. The other methods return fixed values or do nothing.
    storage::CharacterPetSpawnPointId PetType() const override { return ridden; }
    void SetPetType(const storage::CharacterPetSpawnPointId& id) override { ridden = id; }
    bool IsOnPet() const override { return !ridden.IsNone(); }
    void Initialize() override {}
    float Speed() const override { return 0; }
    settings::CharacterAction MountAction() const override { return settings::CharacterAction::Walking; }
    bool IsRentalRunning(const storage::CharacterPetSpawnPointId&) const override { return false; }
    void TakePet(const storage::CharacterPetSpawnPointId&) override {}
    storage::CharacterPetSpawnPointId ridden;
};

// The hero rides the first pet of the chosen kind; with no hero the press is logged and does nothing.
TEST_F(DebugPanelsTest, PetPanelMakesTheHeroRideTheFirstPetOfTheChosenKind) {
    auto* panel = Make<UIPetController>("Pets", [](GameObject& object, UIPetController& c) {
        auto* selector = object.AddComponent<CharacterPetTypeSelector>();
        selector->SetDropdown(object.AddComponent<Dropdown>());
        c.SetControls(selector, nullptr);
    });
    auto* selector = panel->GetGameObject().GetComponent<CharacterPetTypeSelector>();
    const auto types = lark::Enum::GetValues<settings::CharacterPetType>();
    ASSERT_GE(types.size(), 2u);
    // The second kind is chosen on purpose: the first is what an untouched selector reads, so a
    // panel that ignored the choice would go unnoticed with it.
    const settings::CharacterPetType chosen = types[1];
    selector->SetValue(chosen);
    // Pressed before any hero exists, to take the path that only logs.
    panel->Select();
    EXPECT_TRUE(Logged("No hero with a pet controller to ride a pet"));

    // The hero needs a scene to be spawned into; one is made only when none is active.
    if (!SceneManager::GetActiveScene()) SceneManager::SetActiveScene(SceneManager::CreateScene("Level"));
    session::PlayerCharacter* hero = session::testing::SpawnHeroLevel();
    ASSERT_NE(hero, nullptr);
    // The recorder is added to the hero's own object after spawning, and the panel has to find it
    // there when pressed.
    auto* rider = hero->GetGameObject().AddComponent<RecordingRider>();
    panel->Select();
    // Index 0 of the chosen kind is its first pet.
    EXPECT_EQ(rider->ridden, storage::CharacterPetSpawnPointId::Create(chosen, 0));
}

TEST_F(DebugPanelsTest, GodModeButtonsFollowTheirFlags) {
    struct Case {
        bool player;
        bool onAtCreation;
    };
    // Differs from both the green and the white that the button paints, so an untouched text can
    // be told from a painted one.
    const Color sceneColour(0.2f, 0.3f, 0.4f, 1);
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        // Bound by reference, so the case sets, reads and clears the real static flag that the
        // button works on.
        bool& flag =
            c.player ? session::CharacterHealth::PlayerGodMode : session::CharacterHealth::EnemyGodMode;
        // Set before the button is made, because the button reads its flag when it wakes.
        flag = c.onAtCreation;
        Button* click = nullptr;
        // Takes the base type, so one setup serves both the player's and the enemy's button.
        auto setup = [&](GameObject& object, GodModeButton& button) {
            click = object.AddComponent<Button>();
            auto* text = object.AddComponent<Text>();
            text->SetColor(sceneColour);
            button.SetControls(click, text);
        };
        // The two button classes are unrelated pointer types to the conditional operator; casting
        // one to the base gives both arms a common type.
        GodModeButton* button = c.player
                                    ? static_cast<GodModeButton*>(Make<PlayerGodModeButton>("God", setup))
                                    : Make<EnemyGodModeButton>("God", setup);
        const std::string label =
            std::string(c.player ? "player" : "enemy") + (c.onAtCreation ? " on" : " off");
        // Created while off, the button has nothing to change and the scene's colour stays.
        // Created while on, it is green before any click.
        EXPECT_EQ(button->TextImage()->GetColor(), c.onAtCreation ? Color(0, 1, 0, 1) : sceneColour) << label;
        click->onClick.Invoke();
        EXPECT_EQ(flag, !c.onAtCreation) << label;
        // After one click the colours are swapped: a button that began on is white, one that began
        // off is green.
        EXPECT_EQ(button->TextImage()->GetColor(), c.onAtCreation ? Color(1, 1, 1, 1) : Color(0, 1, 0, 1))
            << label;
        flag = false;
    }
}

// The default parade fights 63 enemies, one at a time: the next is asked for once the last has fallen.
TEST_F(DebugPanelsTest, EnemyParadeFightsEveryTypeButTheFortressAndTheSeaMonster) {
    std::vector<int> asked;
    std::vector<Ref<Component>> alive;
    auto* spawner = Make<EnemyTestSpawner>("Parade", [&](GameObject&, EnemyTestSpawner& parade) {
        // The source is replaced before Start runs, so no real enemies are created. The request
        // answers at once with a bare object, and an enemy counts as alive for as long as it is
        // listed in alive.
        parade.SetEnemySource(
            [&](AIEnemyType type, Vector3, std::function<void(Component&)> ready) {
                asked.push_back(static_cast<int>(type));
                GameObject* enemy = GameObject::Create("Enemy");
                alive.emplace_back(&enemy->GetTransform());
                ready(enemy->GetTransform());
            },
            [&](Component& enemy) {
                return std::any_of(alive.begin(), alive.end(),
                                   [&](const Ref<Component>& a) { return a.Get() == &enemy; });
            });
    });
    // Several frames pass but the first enemy still lives, so only type 0 may have been asked for.
    Frames(3);
    EXPECT_EQ(asked, std::vector<int>{0});
    // Clearing the list kills the current enemy, and two frames let the parade notice and ask for
    // the next. The loop ends when no new enemy arrives; 80 rounds are more than the 63 needed and
    // stop a parade that would never end.
    for (int i = 0; i < 80 && !alive.empty(); ++i) {
        alive.clear();
        Frames(2);
    }
    std::vector<int> expected;
    // Types 0 to 66 without 30 to 33, which is 67 - 4 = 63 fights in rising order.
    for (int type = 0; type < 67; ++type)
        if (type < 30 || type > 33) expected.push_back(type);
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(asked.size(), 63u);
    // The skipped types stay in the list; they are passed over while the parade runs.
    EXPECT_EQ(spawner->Types().size(), 67u);
}

TEST_F(DebugPanelsTest, FrameRateLabelShowsTheWholeFramesPerSecondOfEachPeriod) {
    Text* text = nullptr;
    auto* fps = Make<FPSDisplay>("FPS", [&](GameObject& object, FPSDisplay& display) {
        text = object.AddComponent<Text>();
        text->SetText("");
        display.SetText(text);
    });
    // The text starts enabled, so this shows that waking the display hides it.
    EXPECT_FALSE(fps->Enabled());
    fps->SetEnabled(true);
    struct Case {
        float frame;
        int frames;
        const char* shown;
    };
    // With 0.03 s frames the total first passes 1 s at frame 34, at 1.02 s, and 34 / 1.02 = 33.3
    // is shown as 33. Three frames of 0.5 s give 3 / 1.5 = 2, and five of 0.25 s give 5 / 1.25 =
    // 4. Four frames of 0.25 s make exactly 1 s and show nothing; that case is last because it
    // leaves its time and frames uncleared.
    for (const Case& c :
         {Case{0.03f, 34, "33 FPS"}, Case{0.5f, 3, "2 FPS"}, Case{0.25f, 5, "4 FPS"}, Case{0.25f, 4, ""}}) {
        // Each case starts from zeroed accumulators: the last frame of the one before closed its period (a
        // period of exactly 1 s is not yet over).
        text->SetText("");
        // Count is called directly with chosen times and no engine frame runs, so real time cannot
        // get into the sums.
        for (int i = 0; i < c.frames; ++i) fps->Count(c.frame);
        EXPECT_EQ(text->GetText(), c.shown) << c.frame;
    }
}

TEST_F(DebugPanelsTest, DisablingDetectorLogsItsObjectsName) {
    auto* detector = Make<DisablingDetector>("Gate_3", [](GameObject&, DisablingDetector&) {});
    // Deactivating the object disables its components, which is what makes the detector log.
    detector->GetGameObject().SetActive(false);
    EXPECT_TRUE(Logged("Disabled Gate_3"));
}

// Without pick-up factories every drop fails: each one is logged and the rest go on; a name that is no
// value drops and logs nothing.
TEST_F(DebugPanelsTest, DropSourceLogsEachFailingDropAndIgnoresUnknownNames) {
    auto* source = Make<DropSource>("Drops", [](GameObject&, DropSource&) {});
    source->DropAllItems();
    const auto& descriptors = settings::GameSettings::Instance()->EquipmentDescriptors();
    ASSERT_FALSE(descriptors.empty());
    // Checking the first and the last descriptor shows that a failed drop does not end the loop.
    EXPECT_TRUE(Logged("Cant drop " + descriptors.front().Id()));
    EXPECT_TRUE(Logged("Cant drop " + descriptors.back().Id()));
    source->DropAllResources();
    EXPECT_TRUE(Logged("Cant drop Wood resource"));
    // None is tried like any other enum value, so it gets its line as well.
    EXPECT_TRUE(Logged("Cant drop None resource"));
    // Emptied so that the check below proves complete silence, and so that the later count of home
    // products starts from zero.
    logs.clear();
    source->DropResource("NoSuchResource");
    source->DropToolOffer("NoSuchTool");
    EXPECT_TRUE(logs.empty());

    // Outside a home no home product can be dropped: each is logged, and no list of drops ever comes.
    const auto& homeParts = settings::GameSettings::Instance()->HomePartEconomyDescriptors();
    ASSERT_FALSE(homeParts.empty());
    source->DropHomeProducts();
    // One line for each product and nothing more: with no drop made, the closing list stays empty
    // and is not logged.
    ASSERT_EQ(logs.size(), homeParts.size());
    EXPECT_EQ(logs.front(), "Cant drop home product " + homeParts.front().Id());
    EXPECT_EQ(logs.back(), "Cant drop home product " + homeParts.back().Id());
    logs.clear();
    source->DropFromHole();
    EXPECT_TRUE(Logged("No fossil hole drop controller to drop a hole's contents"));
}

// The equipment pick-ups of the hero's layer, as the hole's first item asks for them: recorded only.
class RecordingEquipmentPickups : public Component, public session::IEquipmentPickups {
public:
    scene::IBaseResource* CreatePickup(const std::string& id, Vector3 position, const std::string& placement,
                                       scene::ResourceBehaviourType) override {
        // Only the whole part of x is written, which is enough to tell where the pick-up was asked
        // for: x = 7 gives "at 7".
        made.push_back(id + " at " + std::to_string(int(position.x)) + " under " + placement);
        pickup.SetPlacement(placement);
        // The same member is handed out on each call, so it lives as long as this component and
        // the caller gets no new object.
        return &pickup;
    }
    scene::IBaseResource* CreateItemPickup(const std::shared_ptr<storage::EquipmentItem>&, Vector3,
                                           const std::string&, scene::ResourceBehaviourType) override {
        return nullptr;
    }
    std::vector<std::string> made;
    economy::testing::FakePickup pickup;
};

// With pick-up factories the drops lie at the source under "editor_drop_button": a resource of amount 1,
// and the contents of a hole, whose first one is the save's first item.
TEST_F(DebugPanelsTest, DropSourceDropsAtItsPlaceUnderItsPlacement) {
    auto* factory = GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>();
    // Wood is the only template, so the test drops wood and nothing else through this factory.
    factory->SetTemplates({Ref<economy::Resource>(economy::testing::MakePickupTemplate(ResourceType::Wood))});
    auto* source = Make<DropSource>("Drops", [](GameObject& object, DropSource&) {
        // A place away from the origin, so a drop left at the default position would fail the
        // check.
        object.GetTransform().SetPosition(Vector3(7, 0, 3));
    });
    source->DropResource("Wood");
    const auto drops = FindObjectsOfType<economy::Resource>();
    // Exactly one drop may exist before drops[0] is read.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->Type(), ResourceType::Wood);
    EXPECT_EQ(drops[0]->Amount(), 1);
    EXPECT_EQ(drops[0]->Placement(), DropSource::Placement);
    EXPECT_EQ(drops[0]->GetTransform().Position(), Vector3(7, 0, 3));

    auto* equipment = GameObject::Create("EquipmentPickups")->AddComponent<RecordingEquipmentPickups>();
    // Once this component exists, DropFromHole finds a controller and no longer takes the path
    // that only logs.
    auto* holes = GameObject::Create("Holes")->AddComponent<economy::FossilResourceHoleDropController>();
    holes->SetEquipmentPickups(equipment);
    source->DropFromHole();
    // The recorded line joins all three facts: the item, the source's x of 7 and the source's
    // placement.
    EXPECT_EQ(equipment->made, std::vector<std::string>{"lumberjack_axe at 7 under editor_drop_button"});
}

}  // namespace
}  // namespace wf::devconsole

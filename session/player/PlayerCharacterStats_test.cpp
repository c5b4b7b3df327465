#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "creatures/core/Enemy.h"
#include "creatures/core/HealthBar.h"
#include "engine/Engine.h"
#include "engine/core/Format.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Image.h"
#include "scene/effects/Vfx.h"
#include "scene/resources/ResourceCollector.h"
#include "session/gameplay/GameplayData.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "session/location/Location.h"
#include "session/player/CharacterBackpack.h"
#include "session/player/IEquipmentPickups.h"
#include "session/player/PlayerAttackTestSupport.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/StoreServicesTestSupport.h"

namespace wf::session {
namespace {

using settings::UpgradeType;

// Stands in for the economy's fishing target, which the hero switches on and off.
class StandInFisher final : public Component {};

// Records the equipment pick-ups the hero lays.
class RecordingEquipmentPickups final : public Component, public IEquipmentPickups {
public:
    // Notes the request and returns null, so the hero is tested for what it asks and not for what
    // it does with the pick-up.
    scene::IBaseResource* CreatePickup(const std::string& id, Vector3 position, const std::string& placement,
                                       scene::ResourceBehaviourType flags) override {
        made.push_back({id, position, placement, flags});
        return nullptr;
    }
    // Not recorded, so a weapon laid this way would leave the list empty and fail the count.
    scene::IBaseResource* CreateItemPickup(const std::shared_ptr<storage::EquipmentItem>&, Vector3,
                                           const std::string&, scene::ResourceBehaviourType) override {
        return nullptr;
    }
    struct Made {
        std::string id;
        Vector3 position;
        std::string placement;
        scene::ResourceBehaviourType flags;
    };
    // In the order laid; tests clear it before acting, so that anything laid during the set-up
    // does not count.
    std::vector<Made> made;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

// Records what the hero pushes into its collector.
class RecordingCollector : public scene::ResourceCollector {
public:
    // Refuses every target, so the collector only serves to receive settings and never gathers.
    bool IsValidTarget(scene::IBaseResource&) override { return false; }
    void OnBeginInteraction(scene::IBaseResource&) override {}
    void OnEndInteraction(scene::IBaseResource&) override {}
    void SetInterval(float value) override { interval = value; }
    void SetResourceLimit(int value) override { limits.push_back(value); }
    void SelectTool(settings::CharacterAction action) override { tools.push_back(action); }
    // Negative until an interval is set, so an untouched collector can be told from one given
    // zero.
    float interval = -1;
    // Every limit pushed is kept; the last entry is the one in force.
    std::vector<int> limits;
    std::vector<settings::CharacterAction> tools;
};

using storage::testing::SubscriptionStore;

// Builds the gameplay values first and the hero second, since the hero reads them when it is
// enabled. No level is present unless a test calls MakeLocation.
class PlayerCharacterStatsTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        // The callback captures the fixture but is held class-wide, so TearDown has to take it out
        // before the fixture goes.
        PlayerCharacter::SetToolPickupDrop([this](UpgradeType type, Vector3 position) {
            dropped.push_back({type, position});
        });
        GameObject* object = GameObject::Create("GameplayData");
        // Kept off until its sources are set, so that it does not become active without them.
        object->SetActive(false);
        gameplay = object->AddComponent<GameplayData>();
        gameplay->SetSources(std::make_shared<PlainGameplaySources>());
        object->SetActive(true);

        heroObject = GameObject::Create("Hero");
        // The hero stays off while its parts are added and joined; switching it on at the end lets
        // it find them all at once.
        heroObject->SetActive(false);
        collector = heroObject->AddComponent<RecordingCollector>();
        health = heroObject->AddComponent<CharacterHealth>();
        restore = heroObject->AddComponent<CharacterHealthRestore>();
        attack = heroObject->AddComponent<testing::RecordingAttack>();
        attack->criticalValue = 7;  // not the descriptor's
        hero = heroObject->AddComponent<PlayerCharacter>();
        pickups = heroObject->AddComponent<RecordingEquipmentPickups>();
        hero->SetEquipmentPickups(pickups);
        hero->SetResourceCollector(collector);
        hero->SetCharacterHealth(health);
        hero->SetCharacterHealthRestore(restore);
        heroObject->SetActive(true);
    }

    void TearDown() override {
        // The pick-up callback and the store services are class-wide and would otherwise reach
        // into the next test.
        PlayerCharacter::SetToolPickupDrop(nullptr);
        storage::SaveStoreMembers::SetStoreServices(nullptr);
        settings::GameSettings::DestroyInstance();
        RegisteredSaveTest::TearDown();
    }

    // A level controller of the kind (not started: no frames run), and the hero enabled again under it.
    Location* MakeLocation(bool battleZone, bool introScene) {
        // Doubled braces are literal ones for Format; {0} and {1} take the two flags. The spawn
        // point is a child that the location refers to by id.
        const std::string document = Format(CultureInfo::Invariant(), R"({{"objects": [{{"name": "Location",
  "components": [{{"type": "Location", "fields": {{"_battleZone": {0}, "_introScene": {1},
                                                  "_playerCharacterSpawnPoint": {{"$ref": "spawn"}}}}}}],
  "children": [{{"name": "Spawn", "components": [{{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}}]}}]}}]}})",
                                            battleZone ? "true" : "false", introScene ? "true" : "false");
        SceneDocument::BuildScene(SceneDocument::Parse(document, "location"), *SceneManager::GetActiveScene(),
                                  "location");
        Location* location = Location::Instance();
        // The hero was enabled before there was a location. Switching it off and on makes it read
        // its values again, now with the location's flags in place.
        heroObject->SetActive(false);
        heroObject->SetActive(true);
        return location;
    }

    // The hero's health bar, from a scene factory with one bar of the hero's type.
    void GiveHealthBar() {
        // Must run before a test expects a bar: the health takes its bar from this factory, and
        // only a template of the Player type fits the hero.
        GameObject* host = GameObject::Create("HealthBars");
        auto* factory = host->AddComponent<HealthBarFactory>();
        GameObject* object = GameObject::Create("Bar", &host->GetTransform());
        object->SetActive(false);
        auto* bar = object->AddComponent<HealthBar>();
        bar->SetType(HealthBarType::Player);
        bar->SetFills(GameObject::Create("Fill", &object->GetTransform())->AddComponent<Image>(),
                      GameObject::Create("Trail", &object->GetTransform())->AddComponent<Image>());
        factory->SetTemplates({Ref<BaseHealthBar>(bar)});
        // Tells the health where its bar is to be attached, here on the hero itself.
        health->Controller().SetHealthBarRoot(&heroObject->GetTransform());
    }

    // Filled by the callback installed in SetUp, in the order of the drops.
    std::vector<std::pair<UpgradeType, Vector3>> dropped;
    GameplayData* gameplay = nullptr;
    GameObject* heroObject = nullptr;
    RecordingCollector* collector = nullptr;
    CharacterHealth* health = nullptr;
    CharacterHealthRestore* restore = nullptr;
    testing::RecordingAttack* attack = nullptr;
    PlayerCharacter* hero = nullptr;
    RecordingEquipmentPickups* pickups = nullptr;
};

// Powers are whole numbers, cut off and not rounded: 2.7 gives 2. The seed tool alone has a floor
// of 1, so 0 and 1.9 both give 1 while 3.9 gives 3.
TEST_F(PlayerCharacterStatsTest, ToolValuesBecomeWholeCollectorPowers) {
    struct Case {
        // A plain function pointer picks the container, so each row can name its own; a lambda
        // without captures converts to it.
        GameplayData::BaseValueContainer& (*container)(GameplayData&);
        UpgradeType type;
        float value;
        int power;
    };
    const Case cases[] = {
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.Axe(); }, UpgradeType::Axe, 2.7f,
         2},
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.Pickaxe(); },
         UpgradeType::Pickaxe, 1.0f, 1},
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.Shovel(); }, UpgradeType::Shovel,
         0.0f, 0},
        // The seed tool always works: any value below 2 gives 1.
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.SeedTool(); },
         UpgradeType::SeedTool, 0.0f, 1},
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.SeedTool(); },
         UpgradeType::SeedTool, 1.9f, 1},
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.SeedTool(); },
         UpgradeType::SeedTool, 3.9f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Setting the value reaches the collector at once; no frame runs before the check.
        c.container(*gameplay).SetValue(c.value);
        EXPECT_EQ(collector->GetPower(c.type), c.power);
    }

    // Disabled, the hero no longer follows the values.
    heroObject->SetActive(false);
    gameplay->Axe().SetValue(5);
    // Still the 2 that the first row left, although the value is now 5.
    EXPECT_EQ(collector->GetPower(UpgradeType::Axe), 2);
    heroObject->SetActive(true);  // and catches up at once when enabled again
    EXPECT_EQ(collector->GetPower(UpgradeType::Axe), 5);
}

// A saved bonus of 4 and a bag value of 12.9 make 16: the fraction is dropped. With the bonus
// raised to 6 the same bag value gives 18.
TEST_F(PlayerCharacterStatsTest, BagCapacityIsTheSavedBonusPlusTheBagValueTruncated) {
    SaveOf<storage::SaveBackpackMembers>().SetPlayerBackpackEarnSpace(4);
    ASSERT_EQ(SaveOf<storage::SaveBackpackMembers>().CalculateFullBackpackBonus(), 4);
    gameplay->PlayerBag().SetValue(12.9f);
    EXPECT_EQ(collector->limits.back(), 16);

    SaveOf<storage::SaveBackpackMembers>().SetPlayerBackpackEarnSpace(6);
    // Raised by hand, so the hero recomputes the limit although the bag value itself has not
    // changed.
    SaveOf<storage::SaveStoreMembers>().ExtendedBagCapacityChanged.Invoke();
    EXPECT_EQ(collector->limits.back(), 18);

    // Asking again gives the same 18, which shows that the limit is worked out anew and not added
    // to the old one.
    hero->UpdatePlayerBagValue();
    EXPECT_EQ(collector->limits.back(), 18);
}

// The maximum and the current health move separately: after a hit to 60, raising the maximum from
// 100 to 140 leaves 60. Only switching the hero off and on fills it to 140.
TEST_F(PlayerCharacterStatsTest, AHealthUpgradeDuringPlayKeepsTheCurrentHealthAndReEnablingRefills) {
    gameplay->Health().SetValue(100);
    EXPECT_FLOAT_EQ(health->InitialValue(), 100);
    health->SetValue(60);  // hurt
    gameplay->Health().SetValue(140);
    EXPECT_FLOAT_EQ(health->InitialValue(), 140);
    EXPECT_FLOAT_EQ(health->Value(), 60);

    gameplay->DodgeChance().SetValue(0.25f);
    EXPECT_FLOAT_EQ(health->DodgeChance, 0.25f);

    heroObject->SetActive(false);
    heroObject->SetActive(true);
    EXPECT_FLOAT_EQ(health->Value(), 140);  // a new life at full health
}

// Five unlocks are announced and three drop something: the first axe and the bag capacity lay no
// pick-up here. The order of the drops follows the order of the unlocks.
TEST_F(PlayerCharacterStatsTest, ANewlyUnlockedToolDropsItsPickupAtTheHero) {
    hero->GetTransform().SetPosition({3, 0, -2});
    for (UpgradeType type : {UpgradeType::Pickaxe, UpgradeType::SeedTool, UpgradeType::NewAxe,
                             UpgradeType::Axe,  // the level lays the first axe itself
                             UpgradeType::PlayerBagCapacity})
        SaveOf<storage::SaveProductMembers>().UpgradeUnlocked.Invoke(type);
    // An assertion and not an expectation, because the lines below index into the list.
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_EQ(dropped[0].first, UpgradeType::Pickaxe);
    EXPECT_EQ(dropped[1].first, UpgradeType::SeedTool);
    EXPECT_EQ(dropped[2].first, UpgradeType::NewAxe);
    EXPECT_EQ(dropped[0].second, Vector3(3, 0, -2));

    heroObject->SetActive(false);  // no longer listening
    SaveOf<storage::SaveProductMembers>().UpgradeUnlocked.Invoke(UpgradeType::Shovel);
    EXPECT_EQ(dropped.size(), 3u);
}

// Learning to strike lays the settings' first weapon at the hero's feet, once: nothing while the inventory
// holds it.
TEST_F(PlayerCharacterStatsTest, LearningToStrikeLaysTheFirstWeaponAtTheHerosFeetUnlessItIsOwned) {
    // Read from the settings, so the test holds whichever weapon they name as the first.
    const std::string initial = settings::GameSettings::Instance()->InitialWeaponId();
    pickups->made.clear();
    hero->GetTransform().SetPosition({1, 0, 4});
    auto& inventory = SaveOf<storage::SaveInventoryMembers>().GetInventory();
    // Emptied through the reference, which changes the save's own inventory; a weapon already
    // there would stop the drop.
    inventory.clear();
    SaveOf<storage::SaveProductMembers>().UpgradeUnlocked.Invoke(UpgradeType::PlayerAttackPower);
    ASSERT_EQ(pickups->made.size(), 1u);
    EXPECT_EQ(pickups->made[0].id, initial);
    EXPECT_EQ(pickups->made[0].position, Vector3(1, 0, 4));
    EXPECT_EQ(pickups->made[0].placement, "unlock_inventory");
    EXPECT_EQ(pickups->made[0].flags, scene::ResourceBehaviourType::DontWaste);
    // With the weapon now owned, the same unlock must lay nothing, so the count below stays at
    // one.
    inventory.push_back(std::make_shared<storage::EquipmentItem>(initial, settings::ItemRarity::Common, 1));
    SaveOf<storage::SaveProductMembers>().UpgradeUnlocked.Invoke(UpgradeType::PlayerAttackPower);
    EXPECT_EQ(pickups->made.size(), 1u);
}

// Enabled with a strike learnt but no weapon of any kind in the inventory, the hero gets the first weapon
// laid at its feet once placed; a hat is no weapon, and any weapon held (worn or not) is enough.
TEST_F(PlayerCharacterStatsTest, EnabledWithAStrikeButNoWeaponTheHeroGetsTheFirstWeaponDropped) {
    const std::string initial = settings::GameSettings::Instance()->InitialWeaponId();
    // The strike level is written into the save and the held ids go into the inventory; drops is
    // the number of pick-ups expected after one frame.
    struct Case {
        const char* name;
        int attackLevel;
        std::vector<std::string> held;
        std::size_t drops;
    };
    const std::vector<Case> cases{
        {"no strike learnt", 0, {}, 0},
        {"a strike and an empty inventory", 1, {}, 1},
        {"a higher strike and an empty inventory", 3, {}, 1},
        {"another weapon held", 1, {"bronze_sword"}, 0},
        {"a hat only", 2, {"ranger_hood"}, 1},
        {"the first weapon held but not worn", 1, {initial}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Off while the save is prepared, so the hero judges the finished state when it is enabled
        // and not a half-written one.
        heroObject->SetActive(false);
        pickups->made.clear();
        // Writes the level straight into the registered save, for example {"_upgradeLevels":
        // {"PlayerAttackPower": 1}}. No unlock event is raised, so a drop can come only from the
        // hero's being enabled.
        ser::FromJsonText(Format(CultureInfo::Invariant(),
                                 R"({{"_upgradeLevels": {{"PlayerAttackPower": {0}}}}})", c.attackLevel),
                          *storage::RegisteredSave());
        // Looked up after the save has been loaded into, so the ids are added to the inventory the
        // hero will read.
        auto& inventory = SaveOf<storage::SaveInventoryMembers>().GetInventory();
        inventory.clear();
        for (const std::string& id : c.held)
            inventory.push_back(
                std::make_shared<storage::EquipmentItem>(id, settings::ItemRarity::Common, 1));
        // Enabled where its factory makes it, then put where the level starts it, as a level does: the
        // weapon lies where the hero stands on the next frame.
        hero->GetTransform().SetPosition({9, 0, 9});
        heroObject->SetActive(true);
        hero->GetTransform().SetPosition({2, 0, -5});
        // Nothing may be laid yet: the hero has been enabled but no frame has run, and a weapon
        // laid now could land at the wrong place.
        EXPECT_TRUE(pickups->made.empty());
        Engine::Tick();
        ASSERT_EQ(pickups->made.size(), c.drops);
        if (c.drops == 0) continue;
        EXPECT_EQ(pickups->made[0].id, initial);
        // The place after the move, not (9, 0, 9), where the hero was enabled.
        EXPECT_EQ(pickups->made[0].position, Vector3(2, 0, -5));
        EXPECT_EQ(pickups->made[0].placement, "unlock_inventory");
        EXPECT_EQ(pickups->made[0].flags, scene::ResourceBehaviourType::DontWaste);
    }
}

TEST_F(PlayerCharacterStatsTest, EnteringWaterTakesUpTheSwimmingToolAndLeavingItTakesUpNone) {
    // The fishing target and the fishing trigger are on exactly while the hero swims.
    GameObject* trigger = GameObject::Create("FishingTrigger");
    // Both start off, so finding them on afterwards proves that the hero switched them.
    trigger->SetActive(false);
    auto* fisher = GameObject::Create("Fisher")->AddComponent<StandInFisher>();
    fisher->SetEnabled(false);
    hero->SetFishing(fisher, trigger);
    hero->SetFisherState(true);
    EXPECT_TRUE(fisher->IsEnabled());
    EXPECT_TRUE(trigger->ActiveSelf());
    hero->SetFisherState(true);  // no change: nothing again
    hero->SetFisherState(false);
    EXPECT_FALSE(fisher->IsEnabled());
    EXPECT_FALSE(trigger->ActiveSelf());
    // A single entry covers three calls: entering selects the swimming tool, repeating it selects
    // nothing, and neither does leaving.
    EXPECT_EQ(collector->tools, std::vector<settings::CharacterAction>{settings::CharacterAction::Swimming});
}

// Damage and critical chance follow the gameplay values, while the critical value comes from the
// hero's descriptor.
TEST_F(PlayerCharacterStatsTest, TheAttackTakesTheLiveAttackValuesAndTheDescriptorsCriticalValue) {
    // The attack was given 7 before the hero was enabled, so a match with the descriptor shows
    // that enabling overwrote it.
    EXPECT_FLOAT_EQ(attack->criticalValue,
                    settings::GameSettings::Instance()->GetPlayerCharacterDescriptor(false).CriticalValue());
    gameplay->AttackPower().SetValue(42);
    gameplay->AttackCriticalChance().SetValue(0.3f);
    EXPECT_FLOAT_EQ(attack->damage, 42);
    EXPECT_FLOAT_EQ(attack->criticalChance, 0.3f);
    gameplay->HealthRestore().SetValue(2.5f);
    EXPECT_FLOAT_EQ(restore->Value(), 2.5f);

    heroObject->SetActive(false);
    gameplay->AttackPower().SetValue(99);
    // The disabled hero no longer passes values on, so the attack keeps 42 and not 99.
    EXPECT_FLOAT_EQ(attack->damage, 42);
}

// The ordinary values are set first and differ from the intro's, so 1000, 1 and 50 can come only
// from the location's intro flag.
TEST_F(PlayerCharacterStatsTest, TheIntroHeroHasAThousandHealthRegeneratesOneAndStrikesForFifty) {
    gameplay->Health().SetValue(100);
    gameplay->AttackPower().SetValue(12);
    gameplay->HealthRestore().SetValue(0.2f);
    // Also switches the hero off and on, which is when it takes up the intro's values.
    MakeLocation(false, true);
    EXPECT_FLOAT_EQ(hero->HealthValue(), 1000);
    EXPECT_FLOAT_EQ(health->InitialValue(), 1000);
    EXPECT_FLOAT_EQ(health->Value(), 1000);
    EXPECT_FLOAT_EQ(restore->Value(), 1);
    EXPECT_FLOAT_EQ(attack->damage, 50);
    // A later change of a value overwrites the intro's.
    gameplay->AttackPower().SetValue(13);
    EXPECT_FLOAT_EQ(attack->damage, 13);
}

// The refill needs three things together: no active enemy left, no battle zone and no intro. The
// rows break one of the last two at a time; the first enemy's leaving checks the other.
TEST_F(PlayerCharacterStatsTest, OutsideBattleTheLastEnemyGoneRefillsHealthAndHidesTheBar) {
    struct Case {
        bool battleZone;
        bool introScene;
        bool heals;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(c.battleZone ? "battle zone" : c.introScene ? "intro" : "island");
        // Every row needs its own location and its own enemies, so the fixture is rebuilt before
        // each.
        TearDown();
        SetUp();
        GiveHealthBar();
        gameplay->Health().SetValue(100);
        MakeLocation(c.battleZone, c.introScene);
        GameObject* first = GameObject::Create("Goblin");
        first->AddComponent<Enemy>();
        GameObject* second = GameObject::Create("Goblin");
        second->AddComponent<Enemy>();
        ASSERT_EQ(Enemy::ActiveEnemies().size(), 2u);

        // Read from the health and not written as 100, because the intro row has a different
        // maximum. The hero is then set to half of it, so a refill shows.
        const float full = health->InitialValue();
        ASSERT_GT(full, 0);
        health->SetValue(full / 2);
        health->ShowHealthBar();
        // The bar has to be up first; otherwise finding none at the end would prove nothing.
        ASSERT_NE(health->Controller().Bar(), nullptr);
        // Switching the object off takes the enemy from the active list without killing it.
        first->SetActive(false);
        EXPECT_FLOAT_EQ(health->Value(), full / 2) << "one enemy is still about";
        second->SetActive(false);
        EXPECT_TRUE(Enemy::ActiveEnemies().empty());
        EXPECT_FLOAT_EQ(health->Value(), c.heals ? full : full / 2);
        // The bar goes exactly when the health is refilled; in a battle zone and in the intro both
        // stay as they were.
        EXPECT_EQ(health->Controller().Bar() == nullptr, c.heals);
    }
}

// A battle zone alone shows the bar. The island row lacks the zone and the last row adds the intro
// to it, and neither shows one.
TEST_F(PlayerCharacterStatsTest, PlacedInABattleZoneOutsideTheIntroTheHeroShowsItsHealthBar) {
    struct Case {
        bool battleZone;
        bool introScene;
        bool shown;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(c.battleZone ? (c.introScene ? "intro battle" : "battle zone") : "island");
        TearDown();
        SetUp();
        GiveHealthBar();
        MakeLocation(c.battleZone, c.introScene);
        // Called by hand because the location here runs no frames and so never places the hero
        // itself.
        hero->Initialize();
        EXPECT_EQ(health->Controller().Bar() != nullptr, c.shown);
    }
}

TEST_F(PlayerCharacterStatsTest, ALevelChangeMakesTheHeroHappyAndPlaysTheLevelUpEffect) {
    GameObject* effect = GameObject::Create("LevelUp", &heroObject->GetTransform());
    auto* vfx = effect->AddComponent<scene::Vfx>();
    vfx->SetUpParticleSystem();
    // Stopped and checked first, so that an effect playing later must have been started by the
    // level change.
    vfx->MainSystem()->Stop();
    ASSERT_FALSE(vfx->MainSystem()->IsPlaying());
    hero->SetLevelUpVfx(vfx);
    auto& experience = SaveOf<storage::SaveExperienceMembers>();
    // The two middle numbers are the level before and after. Here both are 2, so nothing plays;
    // below they are 2 and 3, and the effect starts.
    experience.XPUpdated.Invoke(10, 2, 2, std::nullopt);
    EXPECT_FALSE(vfx->MainSystem()->IsPlaying()) << "the same level";
    experience.PlayerXPUpdated.Invoke(30, 2, 3, std::nullopt);
    EXPECT_TRUE(vfx->MainSystem()->IsPlaying());
}

// The offer's key carries the pet kind before a slash and a number after it. The kind counts only
// for a subscriber and only if the key has that form; a subscriber without such a key gets the
// settings' kind.
TEST_F(PlayerCharacterStatsTest, AVipRidesTheFirstPetOfferKindElseTheSettingsKindAndNoneWithoutSubscription) {
    auto store = std::make_shared<SubscriptionStore>();
    storage::SaveStoreMembers::SetStoreServices(store);
    auto& offers = SaveOf<storage::SaveOfferMembers>().CharacterActivePetOfferTimeContainer().ActiveMap();
    const settings::CharacterPetType vipKind = settings::GameSettings::Instance()->CharacterPetVipAutoEquip();
    // A null offer leaves the map empty, and an empty kind means that no pet is ridden.
    struct Case {
        bool subscribed;
        const char* offer;
        std::optional<settings::CharacterPetType> kind;
    };
    const Case cases[] = {
        {false, "Wolf/0", std::nullopt},
        {true, nullptr, vipKind},
        {true, "Wolf/2", settings::CharacterPetType::Wolf},
        {true, "Wolf", vipKind},  // malformed: the settings' kind
        {true, "Dragon/x", vipKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer ? c.offer : "no offer");
        store->subscribed = c.subscribed;
        // The map belongs to the save and is kept between rows, so the previous row's offer has to
        // go.
        offers.clear();
        if (c.offer) offers[c.offer] = 100;
        hero->TryAutoEquipPet();
        EXPECT_EQ(hero->VipPetKind(), c.kind);
    }
}

TEST_F(PlayerCharacterStatsTest, TheBackpackControllerShowsTheActiveBackpackAndFollowsItsChanges) {
    auto& backpacks = SaveOf<storage::SaveBackpackMembers>();
    const std::string first = backpacks.GetActivePlayerBackpack();
    // An empty id here would leave the model without a proper entry for the active backpack.
    ASSERT_FALSE(first.empty());
    GameObject* holder = GameObject::Create("Backpack", &heroObject->GetTransform());
    auto* model = holder->AddComponent<CharacterBackpack>();
    GameObject* worn = GameObject::Create("Worn", &holder->GetTransform());
    GameObject* other = GameObject::Create("Other", &holder->GetTransform());
    model->AddBackpack(first, worn);
    model->AddBackpack("other_backpack", other);
    // The controller is added and given its model while the hero is off, so that being enabled is
    // what makes it show the saved backpack.
    heroObject->SetActive(false);
    auto* controller = heroObject->AddComponent<PlayerCharacterBackpackController>();
    controller->SetBackpack(model);
    heroObject->SetActive(true);
    EXPECT_TRUE(worn->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());

    // Only the event is raised and the saved choice stays the same, so the controller must be
    // using the id that the event carries.
    backpacks.PlayerCharacterBackpackChanged.Invoke("other_backpack");
    EXPECT_FALSE(worn->ActiveSelf());
    EXPECT_TRUE(other->ActiveSelf());

    // In the intro the hero carries none.
    MakeLocation(false, true);
    // The whole holder is hidden and not just one backpack, so none shows whichever is active.
    EXPECT_FALSE(holder->ActiveSelf());
}

}  // namespace
}  // namespace wf::session

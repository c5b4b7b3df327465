// The arena chest: the reward for the glyphs at the portal drops a tenth of a second apart, the first
// chest of a save adds the default arena weapon, and the glyphs leave the arena storage only after the
// last drop, when the chest tells what came out.
#include "economy/drops/ArenaDropController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "economy/resources/PickupTestSupport.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "session/player/IEquipmentPickups.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"
#include "settings/RuneTypes.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using settings::ResourceType;

// Every reward: 2 spheres and 3 runes, and 1 more sphere per common glyph.
constexpr const char* kSettings = R"({"_arenaSettings": {
    "_defaultArenaReward": {"_sphereCount": {"Min": 2, "Max": 2}, "_runeCount": {"Min": 3, "Max": 3}},
    "_baseGlyphArenaReward": {"_sphereCount": {"Min": 1, "Max": 1}},
    "_specialGlyphArenaReward": {"_sphereCount": {"Min": 3, "Max": 3}},
    "_sphereDropData": [{"weight": 1, "resourceType": "OrbUncommon"}],
    "_defaultWeapon": "arena_sword"}})";

class RecordingPickups : public Component, public session::IEquipmentPickups {
public:
    std::vector<std::string> made;
    scene::IBaseResource* CreatePickup(const std::string& id, Vector3, const std::string& placement,
                                       scene::ResourceBehaviourType) override {
        made.push_back(id + " " + placement);
        return nullptr;
    }
    scene::IBaseResource* CreateItemPickup(const std::shared_ptr<storage::EquipmentItem>&, Vector3,
                                           const std::string&, scene::ResourceBehaviourType) override {
        return nullptr;
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

// Counts the save's sphere draws, which the reward check must leave alone.
class CountingProgress : public settings::IArenaRewardProgress {
public:
    int draws = 0;
    ResourceType GetNextSphereDrop() override {
        ++draws;
        return ResourceType::OrbUncommon;
    }
    bool IsBonusLootCollected() const override { return false; }
    void SetBonusLootCollected() override {}
};

class ArenaDropTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
        Resources::SetRoot(_resources.Path());
        Random::InitState(3);
        std::vector<Ref<Resource>> templates{
            Ref<Resource>(testing::MakePickupTemplate(ResourceType::OrbUncommon))};
        for (ResourceType rune : settings::RuneTypes::RunesList)
            templates.emplace_back(testing::MakePickupTemplate(rune));
        factory = GameObject::Create("Pickups")->AddComponent<ResourceFactory>();
        factory->SetTemplates(templates);
        GameObject* loot = GameObject::Create("Loot");
        drops = loot->AddComponent<ArenaDropController>();
        pickups = loot->AddComponent<RecordingPickups>();
        drops->SetEquipmentPickups(pickups);
        drops->OnChestContentDropped.Subscribe([this](const std::vector<std::string>& equipment,
                                                      const ArenaDropController::ResourceLog& resources) {
            ++told;
            toldEquipment = equipment;
            toldResources = resources;
        });
    }
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        RegisteredSaveTest::TearDown();
    }

    int Glyphs(ResourceType type) {
        return SaveOf<storage::SaveStorageMembers>().GetResource(ArenaDropController::ArenaStorage, type);
    }
    int Lying(ResourceType type) const {
        int count = 0;
        for (const auto& pickup : factory->ActiveProducts())
            if (pickup && pickup->Type() == type) count += pickup->Amount();
        return count;
    }

    wf::testing::TempDir _resources;
    ResourceFactory* factory = nullptr;
    ArenaDropController* drops = nullptr;
    RecordingPickups* pickups = nullptr;
    int told = 0;
    std::vector<std::string> toldEquipment;
    ArenaDropController::ResourceLog toldResources;
};

// Two common glyphs: 4 spheres and 3 runes, one drop every 0.1 s; the glyphs stay until the last drop is
// out, then go, and the chest tells its spheres, runes and the first chest's weapon.
TEST_F(ArenaDropTest, TheGlyphsGoOnlyAfterEveryDropAndTheChestTellsWhatCameOut) {
    auto& storages = SaveOf<storage::SaveStorageMembers>();
    storages.AddResource(ArenaDropController::ArenaStorage, ResourceType::GlyphCommon, 2, "test", true);
    drops->DropChestContents({1, 0, 1});
    EXPECT_EQ(Lying(ResourceType::OrbUncommon), 1) << "the first sphere at once";
    Frames(20);
    EXPECT_EQ(Lying(ResourceType::OrbUncommon), 4);
    EXPECT_EQ(Glyphs(ResourceType::GlyphCommon), 2) << "still there while drops are due";
    EXPECT_EQ(told, 0);
    Frames(60);
    EXPECT_EQ(Glyphs(ResourceType::GlyphCommon), 0);
    ASSERT_EQ(told, 1);
    EXPECT_EQ(toldResources[ResourceType::OrbUncommon], 4);
    int runes = 0;
    for (ResourceType rune : settings::RuneTypes::RunesList) {
        runes += toldResources[rune];
        EXPECT_EQ(Lying(rune), toldResources[rune]);
    }
    EXPECT_EQ(runes, 3);
    EXPECT_EQ(toldEquipment, (std::vector<std::string>{"arena_sword"}));
    EXPECT_EQ(pickups->made, (std::vector<std::string>{"arena_sword arena"}));
    EXPECT_TRUE(SaveOf<storage::SaveInventoryMembers>().IsAscensionTutorialPrepared());
}

// Without glyphs the default reward still drops; a save past the tutorial gets no weapon.
TEST_F(ArenaDropTest, NoGlyphsStillGiveTheDefaultRewardAndTheWeaponComesOncePerSave) {
    SaveOf<storage::SaveInventoryMembers>().SetIsAscensionTutorialPrepared(true);
    drops->DropChestContents({});
    Frames(90);
    ASSERT_EQ(told, 1);
    EXPECT_EQ(toldResources[ResourceType::OrbUncommon], 2);
    EXPECT_TRUE(toldEquipment.empty());
    EXPECT_TRUE(pickups->made.empty());
}

// A chest cut short (its level unloaded) keeps the glyphs for the next one.
TEST_F(ArenaDropTest, AChestCutShortKeepsTheGlyphs) {
    SaveOf<storage::SaveStorageMembers>().AddResource(ArenaDropController::ArenaStorage,
                                                      ResourceType::GlyphCommon, 1, "test", true);
    drops->DropChestContents({});
    Frames(3);
    drops->gameObject()->SetActive(false);
    Frames(90);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Glyphs(ResourceType::GlyphCommon), 1);
}

// The reward check adds up 10,000 rewards for one special glyph (2 + 3 spheres each) and logs the total per
// sphere type, without drawing from the save's sphere sequence and without dropping anything.
TEST_F(ArenaDropTest, TheRewardCheckAddsUpTheSpheresOfOneSpecialGlyphWithoutTouchingTheSave) {
    auto progress = std::make_shared<CountingProgress>();
    settings::GameSettings::Instance()->SetArenaRewardProgress(progress);
    LogCapture log;
    const ArenaDropController::ResourceLog spheres = ArenaDropController::DropArenaSet();
    EXPECT_EQ(spheres, (ArenaDropController::ResourceLog{
                           {ResourceType::OrbUncommon, 5 * ArenaDropController::DropSimulationCount}}));
    EXPECT_TRUE(log.Contains("OrbUncommon 50000"));
    EXPECT_EQ(progress->draws, 0);
    EXPECT_EQ(Lying(ResourceType::OrbUncommon), 0);
    settings::GameSettings::Instance()->SetArenaRewardProgress(nullptr);
}

}  // namespace
}  // namespace wf::economy

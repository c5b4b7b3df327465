#include "worldui/triggers/RaidShopTriggers.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/harvest/ResourceCollector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/TestSupport.h"
#include "progression/raidhub/HeroRaidInfoScreen.h"
#include "progression/raidhub/RaidShopScreens.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"
#include "worldui/triggers/ZoneTestSupport.h"

namespace wf::worldui {
namespace {

using progression::HeroRaidInfoScreen;
using progression::HeroRaidInfoScreenTrigger;
using progression::RaidHealShopScreen;
using progression::RaidOrbsShardsShopScreen;

// The raid hub's zones as the sample world lays them out, on a test save with the sample content's
// screens: the heal shop's keeper with its talk, the two shop zones (closing their shop on exit) and the
// information zone with a marker it hides once its talk is done.
constexpr const char* kHub = R"({"name": "Hub", "root": {"name": "Hub", "children": [
    {"name": "Keeper", "components": [{"type": "NPCTalkTrigger", "id": "talk",
        "fields": {"_talkId": "raid_healer_first_meeting"}}]},
    {"name": "HealZone", "components": [{"type": "RaidHealShopScreenTrigger",
        "fields": {"_type": "HealthPotionsShop", "_hideScreenOnEndInteraction": true, "_talkTrigger": {"$ref": "talk"}}}]},
    {"name": "ShardsZone", "components": [{"type": "RaidOrbsShardsShopScreenTrigger",
        "fields": {"_type": "OrbsShardsShop", "_hideScreenOnEndInteraction": true}}]},
    {"id": "info", "name": "InfoZone", "components": [{"type": "HeroRaidInfoScreenTrigger",
        "fields": {"_talkId": "hero_raid_info_talk", "_root": {"$ref": "info"}, "_hideIfPerformed": [{"$ref": "marker"}]}}],
     "children": [{"id": "marker", "name": "Marker"}]}]}})";

class RaidZonesTest : public testing::ZoneScreenFixture {
protected:
    void SetUp() override {
        ZoneScreenFixture::SetUp();
        hero = GameObject::Create("HeroCharacter")->AddComponent<session::PlayerCharacter>();
    }
    // The hub laid out and started.
    GameObject* MakeHub() { return MakeZones(kHub, "Templates/Hub"); }
    static storage::SaveMissionMembers& Missions() {
        return session::testing::TestSave::SaveOf<storage::SaveMissionMembers>();
    }
    template <class TScreen>
    static bool Open() {
        return RunUntil([] { return ui::UIScreenLayout::FindScreen<TScreen>() != nullptr; });
    }
    template <class TScreen>
    static bool Gone() {
        return RunUntil([] { return ui::UIScreenLayout::FindScreen<TScreen>() == nullptr; });
    }

    session::PlayerCharacter* hero = nullptr;
};

// The heal shop's zone is there only once its keeper has been talked to.
TEST_F(RaidZonesTest, TheHealShopZoneStaysOnlyOnceItsKeeperWasTalkedTo) {
    for (bool talked : {false, true}) {
        SCOPED_TRACE(talked ? "talked" : "not talked");
        if (talked) Missions().CompleteMissionAction("raid_healer_first_meeting");
        GameObject* hub = MakeHub();
        EXPECT_EQ(hub->FindChild("HealZone")->ActiveSelf(), talked);
        EXPECT_TRUE(hub->FindChild("ShardsZone")->ActiveSelf());
        Object::Destroy(hub);
        Frames(1);
    }
}

// Each zone opens its shop on entry and closes it on exit; the heal shop does not open over another screen.
TEST_F(RaidZonesTest, TheShopZonesOpenTheirShopAndCloseItOnExit) {
    Missions().CompleteMissionAction("raid_healer_first_meeting");
    GameObject* hub = MakeHub();
    auto* shards = hub->FindChild("ShardsZone")->GetComponent<RaidOrbsShardsShopScreenTrigger>();
    auto* heal = hub->FindChild("HealZone")->GetComponent<RaidHealShopScreenTrigger>();
    ASSERT_NE(shards, nullptr);
    ASSERT_NE(heal, nullptr);

    shards->OnBeginInteraction(*collector);
    ASSERT_TRUE(Open<RaidOrbsShardsShopScreen>());
    EXPECT_TRUE(shards->IsScreenOpened());
    heal->OnBeginInteraction(*collector);
    Frames(30);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<RaidHealShopScreen>(), nullptr) << "another screen is open";
    heal->OnEndInteraction(*collector);
    shards->OnEndInteraction(*collector);
    ASSERT_TRUE(Gone<RaidOrbsShardsShopScreen>());

    heal->OnBeginInteraction(*collector);
    ASSERT_TRUE(Open<RaidHealShopScreen>());
    heal->OnEndInteraction(*collector);
    ASSERT_TRUE(Gone<RaidHealShopScreen>());
}

// Before hero raids unlock the information zone is off; after, the first walk in opens the information,
// whose close marks the talk done and hides the marker; a second walk in opens nothing.
TEST_F(RaidZonesTest, TheInformationZoneOpensOnceAndMarksItsTalkDone) {
    const int unlock = settings::GameSettings::Instance()->HeroRaidsArenaLevelIndexToUnlock();
    ASSERT_GT(unlock, 0);
    auto& world = session::testing::TestSave::SaveOf<storage::SaveWorldMembers>();
    world.SetArenaLevelIndex(unlock - 1);
    GameObject* locked = MakeHub();
    EXPECT_FALSE(locked->FindChild("InfoZone")->ActiveSelf());
    Object::Destroy(locked);
    Frames(1);

    world.SetArenaLevelIndex(unlock);
    GameObject* hub = MakeHub();
    GameObject* zoneObject = hub->FindChild("InfoZone");
    ASSERT_TRUE(zoneObject->ActiveSelf());
    GameObject* marker = zoneObject->FindChild("Marker");
    EXPECT_TRUE(marker->ActiveSelf());
    auto* zone = zoneObject->GetComponent<HeroRaidInfoScreenTrigger>();
    int entered = 0;
    zone->Triggered.Subscribe([&](bool in) { entered += in ? 1 : 0; });
    zone->OnBeginInteraction(*hero);
    EXPECT_EQ(entered, 1) << "the zone's own enter is raised too";
    ASSERT_TRUE(Open<HeroRaidInfoScreen>());
    EXPECT_FALSE(Missions().IsMissionActionCompleted("hero_raid_info_talk"));
    ui::UIScreenLayout::FindScreen<HeroRaidInfoScreen>()->Close();
    ASSERT_TRUE(Gone<HeroRaidInfoScreen>());
    EXPECT_TRUE(Missions().IsMissionActionCompleted("hero_raid_info_talk"));
    EXPECT_FALSE(marker->ActiveSelf());

    zone->OnBeginInteraction(*hero);
    Frames(30);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<HeroRaidInfoScreen>(), nullptr)
        << "only the first walk in opens it";
    Object::Destroy(hub);
    Frames(1);
    // On the next level load the marker is hidden from the start.
    GameObject* again = MakeHub();
    EXPECT_FALSE(again->FindChild("InfoZone/Marker")->ActiveSelf());
}

}  // namespace
}  // namespace wf::worldui

#include "worldui/triggers/WorldZones.h"

#include <gtest/gtest.h>

#include <string>

#include "caves/afk/AfkRaidScreen.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/TestSupport.h"
#include "progression/exchange/ExchangeScreens.h"
#include "progression/shop/ShopScreen.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/AfkPatrolSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/VezoderuScreen.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"
#include "worldui/triggers/ScreenTriggers.h"
#include "worldui/triggers/ZoneTestSupport.h"

namespace wf::worldui {
namespace {

// ---- where a view zone's sign stands ----

TEST(CanvasViewDirectionTest, TheSignTakesOneOfEightSidesTowardTheHero) {
    const struct {
        Vector3 offset;
        Vector2 side;
    } cases[] = {
        {{5, 0, 1}, {1, 0}},      // nearly straight from the east: due east
        {{5, 0, 2.5f}, {1, 0}},   // |dz| exactly half of |dx|: still due east
        {{5, 0, 2.6f}, {1, 1}},   // a little more: north-east
        {{4, 0, 4}, {1, 1}},      // |dx| = |dz|: diagonal
        {{-3, 7, -3}, {-1, -1}},  // the height plays no part
        {{0.5f, 0, -6}, {0, -1}}, {{-2, 0, 3}, {-1, 1}},
        {{0, 0, 0}, {1, 0}},  // standing on the centre: east, with no division by zero
    };
    for (const auto& c : cases) {
        const Vector2 side = CanvasViewDirection(c.offset);
        EXPECT_EQ(side.x, c.side.x) << c.offset.x << ", " << c.offset.z;
        EXPECT_EQ(side.y, c.side.y) << c.offset.x << ", " << c.offset.z;
    }
}

// ---- the zones on a test save ----

constexpr const char* kZones = R"({"name": "Zones", "root": {"name": "Zones", "children": [
    {"name": "ViewZone", "components": [
        {"type": "BoxCollider", "id": "view-box", "fields": {"m_IsTrigger": true, "m_Size": {"x": 2, "y": 1, "z": 2},
            "m_Center": {"x": 0, "y": 3.2, "z": 0}}},
        {"type": "CanvasViewTrigger", "fields": {"_canvas": {"$ref": "sign"}, "_offsetX": 2, "_offsetZ": 1,
            "_canvasOffset": {"x": 0, "y": 2, "z": 0.25}, "_ignoreLockedState": true}},
        {"type": "ViewTriggerResizer", "fields": {"_triggerType": "Building", "_collider": {"$ref": "view-box"}}}],
     "children": [{"name": "Sign", "scale": [2, 2, 2], "components": [{"type": "Canvas", "id": "sign", "fields": {"m_RenderMode": 2}}],
        "children": [{"name": "Title"}, {"name": "Text"}]}]},
    {"name": "LockedSite", "components": [{"type": "LimitedResourceReceiver", "id": "locked-site"}]},
    {"name": "LockedViewZone", "components": [
        {"type": "CanvasViewTrigger", "fields": {"_reciever": {"$ref": "locked-site"}, "_canvas": {"$ref": "locked-sign"}}}],
     "children": [{"name": "Sign", "components": [{"type": "Canvas", "id": "locked-sign", "fields": {"m_RenderMode": 2}}]}]},
    {"name": "Raider", "components": [
        {"type": "BoxCollider", "id": "raider-box", "fields": {"m_IsTrigger": true}},
        {"type": "AfkRaiderTrigger", "fields": {"_viewBase": {"$ref": "raider-view"}, "_collider": {"$ref": "raider-box"},
            "_navMeshObstacle": {"$ref": "raider-obstacle"}, "_hintArrow": {"$ref": "raider-arrow"}}}],
     "children": [{"id": "raider-view", "name": "View"}, {"id": "raider-obstacle", "name": "Obstacle"},
        {"id": "raider-arrow", "name": "Arrow", "active": false}]},
    {"name": "FlagZone", "components": [{"type": "VezoderuScreenTrigger"}]}]}})";

class WorldZonesTest : public testing::ZoneScreenFixture {
protected:
    GameObject* MakeZones() { return ZoneScreenFixture::MakeZones(kZones, "Templates/Zones"); }
    static float Seconds(float seconds) {
        Frames(static_cast<int>(seconds * 60 + 0.5f));
        return seconds;
    }
    template <class TScreen>
    static std::size_t Open() {
        Frames(60);
        std::size_t count = 0;
        for (ui::IUIScreen* screen : ui::UIScreenLayout::Screens())
            if (dynamic_cast<TScreen*>(screen)) ++count;
        return count;
    }
};

// The sign is hidden until the hero comes; it stands on the hero's side at the zone's level step, pops
// to 1.3 times its size and settles, and shrinks away when the hero leaves.
TEST_F(WorldZonesTest, TheViewZonesSignPopsInOnTheHerosSideAndShrinksAwayWhenHeLeaves) {
    GameObject* zones = MakeZones();
    auto* zone = zones->FindChild("ViewZone")->GetComponent<CanvasViewTrigger>();
    Canvas* sign = zone->ViewCanvas();
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->IsEnabled());
    const Vector3 initial(2, 2, 2);

    collector->GetTransform().SetPosition(Vector3(5, 0, 1));
    zone->OnBeginInteraction(*collector);
    EXPECT_TRUE(sign->IsEnabled());
    EXPECT_EQ(sign->GetTransform().LocalScale(), Vector3::zero);
    // East: the x offset less half a step for the second row; the box's centre 3.2 high is two level
    // steps of 1.5 above the offset's height.
    const Vector3 placed = sign->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(placed.x, 1.5f);
    EXPECT_FLOAT_EQ(placed.y, 5.0f);
    EXPECT_FLOAT_EQ(placed.z, 0.25f);

    Seconds(0.3f);
    EXPECT_NEAR(sign->GetTransform().LocalScale().x, 2 * 1.3f, 0.05f);
    Seconds(0.35f);
    EXPECT_NEAR(sign->GetTransform().LocalScale().x, 2.0f, 0.001f);

    zone->OnEndInteraction(*collector);
    Seconds(0.15f);
    EXPECT_TRUE(sign->IsEnabled()) << "it shrinks over 0.3 s";
    Seconds(0.2f);
    EXPECT_FALSE(sign->IsEnabled());
    EXPECT_EQ(sign->GetTransform().LocalScale(), Vector3::zero);

    // From the south-west corner it goes diagonal; a zone switched off mid-pop gets its size back.
    collector->GetTransform().SetPosition(Vector3(-3, 0, -3));
    zone->OnBeginInteraction(*collector);
    EXPECT_FLOAT_EQ(sign->GetTransform().LocalPosition().x, -1.5f);
    EXPECT_FLOAT_EQ(sign->GetTransform().LocalPosition().z, -0.75f);
    Seconds(0.1f);
    zone->SetEnabled(false);
    EXPECT_EQ(sign->GetTransform().LocalScale(), initial);
}

// A sign over a site still locked by its parent stays hidden; once the site is open it pops in.
TEST_F(WorldZonesTest, TheSignOfALockedSiteStaysHidden) {
    GameObject* zones = MakeZones();
    auto* site = zones->FindChild("LockedSite")->GetComponent<economy::LimitedResourceReceiverBase>();
    auto* zone = zones->FindChild("LockedViewZone")->GetComponent<CanvasViewTrigger>();
    ASSERT_NE(site, nullptr);
    site->IsLockedByParent = true;
    zone->OnBeginInteraction(*collector);
    EXPECT_FALSE(zone->ViewCanvas()->IsEnabled());
    zone->OnEndInteraction(*collector);
    site->IsLockedByParent = false;
    zone->OnBeginInteraction(*collector);
    EXPECT_TRUE(zone->ViewCanvas()->IsEnabled());
}

// The resizer makes the zone's box twice the search distance of its kind of place, one unit high.
TEST_F(WorldZonesTest, TheResizerSizesTheZoneFromTheSearchDistance) {
    const float distance =
        settings::GameSettings::Instance()->ResourceHintSettingsData().GetSearchButtonShowDistance(
            settings::ResourceHintSettings::SearchResourceButtonType::Building);
    ASSERT_GT(distance, 0);
    GameObject* zones = MakeZones();
    auto* box = zones->FindChild("ViewZone")->GetComponent<BoxCollider>();
    EXPECT_EQ(box->Size(), Vector3(2 * distance, 1, 2 * distance));
}

// Until its mission is done the raider is away: its stand shrinks to nothing over 0.2 s, it blocks no way
// and walking in opens nothing. The mission done, it comes back; walking in opens one patrol screen (two
// enters together open one), walking out closes it.
TEST_F(WorldZonesTest, TheRaiderFollowsThePatrolsAvailabilityAndOpensItsScreen) {
    const std::string mission =
        settings::GameSettings::Instance()->AFKPatrolSettings().PatrolMissionRequired();
    ASSERT_FALSE(mission.empty());
    GameObject* zones = MakeZones();
    GameObject* raiderObject = zones->FindChild("Raider");
    auto* raider = raiderObject->GetComponent<AfkRaiderTrigger>();
    Transform* view = &raiderObject->FindChild("View")->GetTransform();
    ASSERT_FALSE(AfkRaiderTrigger::IsAvailable());
    EXPECT_FALSE(raider->IsRaiderActive());
    Seconds(0.1f);
    EXPECT_GT(view->LocalScale().x, 0.0f);
    Seconds(0.15f);
    EXPECT_EQ(view->LocalScale(), Vector3::zero);
    EXPECT_FALSE(raiderObject->GetComponent<BoxCollider>()->IsEnabled());
    EXPECT_FALSE(raiderObject->FindChild("Obstacle")->ActiveSelf());
    EXPECT_FALSE(raiderObject->FindChild("Arrow")->ActiveSelf());
    raider->OnBeginInteraction(*collector);
    EXPECT_EQ(Open<caves::AfkRaidScreen>(), 0u);

    session::testing::TestSave::SaveOf<storage::SaveMissionMembers>().SetMissionCompleted(mission);
    ASSERT_TRUE(AfkRaiderTrigger::IsAvailable());
    EXPECT_TRUE(raider->IsRaiderActive());
    Seconds(0.25f);
    EXPECT_EQ(view->LocalScale(), Vector3::one);
    EXPECT_TRUE(raiderObject->GetComponent<BoxCollider>()->IsEnabled());
    EXPECT_TRUE(raiderObject->FindChild("Obstacle")->ActiveSelf());

    // Enabled again while available, the arrow points at it until its screen was seen once.
    raiderObject->SetActive(false);
    raiderObject->SetActive(true);
    EXPECT_TRUE(raiderObject->FindChild("Arrow")->ActiveSelf());

    raider->OnBeginInteraction(*collector);
    EXPECT_FALSE(raiderObject->FindChild("Arrow")->ActiveSelf());
    raider->OnBeginInteraction(*collector);
    EXPECT_EQ(Open<caves::AfkRaidScreen>(), 1u);
    raider->OnEndInteraction(*collector);
    EXPECT_EQ(Open<caves::AfkRaidScreen>(), 0u);

    raiderObject->SetActive(false);
    raiderObject->SetActive(true);
    EXPECT_FALSE(raiderObject->FindChild("Arrow")->ActiveSelf()) << "the screen was seen";
}

// The flag button opens one editor for the island the hero is on, however often it is pressed; closing it
// keeps the edited flag and then tells every flag and name on screen to redraw, once each; the button
// opens the editor again afterwards.
TEST_F(WorldZonesTest, TheFlagButtonOpensTheEditorForTheCurrentIslandAndItsCloseRedrawsFlagsAndNames) {
    using session::travel::VezoderuScreen;
    auto& location = session::testing::TestSave::SaveOf<storage::SaveLocationMembers>();
    location.SetCurrentLocation("DistantIsland_46_Fishing");
    int flagRedraws = 0, nameRedraws = 0;
    EventConnection flags = location.FlagUpdated.Connect([&] { ++flagRedraws; });
    EventConnection names = location.IslandNameUpdated.Connect([&] { ++nameRedraws; });
    auto* zone = MakeZones()->FindChild("FlagZone")->GetComponent<VezoderuScreenTrigger>();

    zone->ShowFlagNameScreen();
    zone->ShowFlagNameScreen();  // a second press while it loads
    ASSERT_EQ(Open<VezoderuScreen>(), 1u);
    zone->ShowFlagNameScreen();  // and one while it is open
    ASSERT_EQ(Open<VezoderuScreen>(), 1u);
    auto* editor = ui::UIScreenLayout::FindScreen<VezoderuScreen>();
    EXPECT_EQ(editor->IslandId(), "DistantIsland_46_Fishing");
    EXPECT_EQ(flagRedraws + nameRedraws, 0) << "nothing redraws while the editor is open";

    editor->TabButton(session::travel::VezoderuFlagPartType::Color);
    editor->FlagPartWasSelected(
        {session::travel::VezoderuFlagPartType::Color, storage::VezoderuColorType::Blue});
    editor->OnCloseButtonClicked();
    EXPECT_EQ(Open<VezoderuScreen>(), 0u);
    EXPECT_EQ(location.GetIslandFlagData("DistantIsland_46_Fishing").FlagColorType(),
              storage::VezoderuColorType::Blue);
    EXPECT_EQ(flagRedraws, 1);
    EXPECT_EQ(nameRedraws, 1);

    zone->ShowFlagNameScreen();
    EXPECT_EQ(Open<VezoderuScreen>(), 1u) << "the button opens the editor again after it closed";
}

// The market opens only with the save's multi-converter on or the zone forcing it.
class OpenedShopZone : public ShopScreenTrigger {
public:
    using ShopScreenTrigger::OnBeginInteraction;
    using ShopScreenTrigger::OnEndInteraction;
    void Force(bool force) { _forceMultyConverter = force; }
};

TEST_F(WorldZonesTest, TheMarketOpensOnlyWithTheMultiConverterOrWhenForced) {
    session::PlayerCharacter* hero =
        GameObject::Create("HeroCharacter")->AddComponent<session::PlayerCharacter>();
    auto& storages = session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    const struct {
        bool enabled;
        bool forced;
        std::size_t opened;
    } cases[] = {{false, false, 0}, {false, true, 1}, {true, false, 1}, {true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.enabled ? "enabled" : "disabled") + (c.forced ? ", forced" : ""));
        storages.SetIsMultiConverterEnabled(c.enabled);
        auto* zone = GameObject::Create("Market")->AddComponent<OpenedShopZone>();
        zone->Force(c.forced);
        zone->OnBeginInteraction(*hero);
        EXPECT_EQ(Open<progression::ShopScreen>(), c.opened);
        zone->OnEndInteraction(*hero);
        EXPECT_EQ(Open<progression::ShopScreen>(), 0u);
        Object::Destroy(&zone->GetGameObject());
    }
}

class OpenedExchangeZone final : public ExchangeScreenTrigger {
public:
    using ExchangeScreenTrigger::OnBeginInteraction;
    using ExchangeScreenTrigger::OnEndInteraction;
};

// The gem exchange opens its screen as the hero walks in and closes it as he walks out, each time.
TEST_F(WorldZonesTest, LeavingTheExchangeZoneClosesTheExchangeScreen) {
    session::PlayerCharacter* hero =
        GameObject::Create("HeroCharacter")->AddComponent<session::PlayerCharacter>();
    auto* zone = GameObject::Create("GemExchange")->AddComponent<OpenedExchangeZone>();
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        zone->OnBeginInteraction(*hero);
        EXPECT_EQ(Open<progression::ExchangeScreen>(), 1u);
        zone->OnEndInteraction(*hero);
        EXPECT_EQ(Open<progression::ExchangeScreen>(), 0u);
    }
    EXPECT_TRUE(ui::UIScreenLayout::Screens().empty());
}

}  // namespace
}  // namespace wf::worldui

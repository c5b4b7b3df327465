// The HUD's level bars on a small level table: island levels end at 100 and 250 XP, player levels begin
// every 100 XP, home levels end at 50 and 130 XP. The bars are built in code and driven through the save;
// time is stepped so that the fill sequence's steps can be seen at their moments.
#include <gtest/gtest.h>

#include <cmath>

#include "economy/production/ResourceMines.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "progression/hud/HomeProgressBar.h"
#include "progression/hud/LevelFill.h"
#include "progression/hud/LevelProgressBar.h"
#include "progression/hud/PlayerLevelProgressBar.h"
#include "progression/upgrade/UpgradeHomeScreen.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "session/location/HeroLevelTestSupport.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "settings/UpgradeDescriptor.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

// The level tables hold the XP that each level adds, not running totals: 100 then 150 puts the
// island's level ends at 100 and 250, and 50 then 80 puts the home's at 50 and 130. The expected
// texts and fractions below are worked out from these numbers, so a changed step here changes them
// too.
constexpr const char* kSettings = R"({
  "_xpSettings": {"_levelProgressDescriptor": [0, 100, 150], "_homeProgressDescriptor": [0, 50, 80]},
  "_playerCharacterSettings": {"_levelBoostSet": {"_levelSequence": [
    {"_damageBonus": 1, "_healthBonus": 1, "_xp": 100}]}},
  "_productsSettings": {"_productPriceDescriptorsPages": [{"_name": "Shared", "_priceDescriptors": [
    {"_id": "XPLock1", "_price": [{"_type": "Wood", "_count": 50}], "_xp": 0}]}]},
  "_homeSettings": {"_upgradeHomeTutorialCount": 1}
})";

// A save's upgrade levels as the live descriptors read them, with the attack power's level in the test's
// hands.
class AttackLevels final : public settings::IUpgradeSaveData {
public:
    // Starts at 0 so that the HUD player bar is built hidden; its test raises the level later.
    int attackPower = 0;
    int GetLevel(settings::UpgradeType type) override {
        return type == settings::UpgradeType::PlayerAttackPower ? attackPower : 1;
    }
    // Nothing here raises this event. The player bar's test invokes the settings descriptor's own
    // event instead.
    Event<settings::UpgradeType>& UpgradeApplied() override { return applied; }
    Event<settings::UpgradeType> applied;
};

// Fixture for the bars: a test writes XP to the save, lets time pass with Seconds() and reads what
// the bar shows. The fixture destroys the objects it made in TearDown, so pointers from Make(),
// Part() and Build() are good only within one test.
class LevelBarsTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(kSettings);
        // The deferral state is static and outlives a test, so it is reset both before and after;
        // otherwise a deferral ended by one test would still count as ended in the next one's
        // Build().
        scene::DeferredComponent::ResetForTests();
    }
    void TearDown() override {
        // The list holds roots only, because children go with their parent. The bars are destroyed
        // before the base fixture is taken down.
        for (GameObject* object : _objects) Object::DestroyImmediate(object);
        scene::DeferredComponent::ResetForTests();
        ItemOpsTest::TearDown();
    }
    static storage::SaveExperienceMembers& Experience() {
        return *storage::SaveGroup<storage::SaveExperienceMembers>();
    }
    static storage::SaveHomeMembers& Home() { return *storage::SaveGroup<storage::SaveHomeMembers>(); }
    // Seconds of game time in small steps.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / 0.02f)), 0.02f); }

    // Makes a 400 x 50 UI object. With a parent it belongs to that parent; without one it is put
    // in the list that TearDown destroys.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        GetRectTransform(*object).SetSizeDelta({400, 50});
        if (parent)
            object->GetTransform().SetParent(&parent->GetTransform(), false);
        else
            _objects.push_back(object);
        return object;
    }
    template <class T>
    T* Part(GameObject* parent, const std::string& name) {
        return Make(name, parent)->AddComponent<T>();
    }
    // Builds the component inactive, gives it its parts, then wakes it and ends the start-up deferral.
    template <class T, class Setup>
    T* Build(const std::string& name, Setup setup) {
        GameObject* object = Make(name);
        // An inactive object does not wake its components, so setup can hand over the parts before
        // Awake and OnEnable look at them. Adding the component to an active object would wake it
        // with empty fields.
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        setup(*object, *component);
        object->SetActive(true);
        scene::DeferredComponent::InvokeDeferredEvents();
        // A frame of zero length lets pending frame work run without moving any tween forward, so
        // a test's timings start from 0.
        Frames(1, 0.0f);
        return component;
    }

    // An island bar with all the parts its animation uses. It also keeps the particles and the
    // flash overlay in the fixture, since the tests check them directly.
    LevelProgressBar* IslandBar() {
        return Build<LevelProgressBar>("IslandBar", [this](GameObject& object, LevelProgressBar& bar) {
            LevelProgressBar::Parts parts;
            GameObject* level = Make("Level", &object);
            level->AddComponent<Text>();
            parts.levelCounter = level->AddComponent<services::LocalizedTextModule>();
            parts.xpProgressTransform = &object.GetTransform();
            parts.xpProgress = Part<ui::RoundedRectFillImage>(&object, "Fill");
            parts.xpProgressTemp = Part<ui::RoundedRectFillImage>(&object, "Preview");
            // The preview and the flash overlay start switched off, as the fill sequence turns
            // each on at its own step and off again afterwards.
            parts.xpProgressTemp->GetGameObject().SetActive(false);
            parts.overlay = Part<CanvasGroup>(&object, "Flash");
            parts.overlay->GetGameObject().SetActive(false);
            parts.xpVfx = _vfx = Part<LevelProgressVFX>(&object, "Vfx");
            parts.xpCounter = Part<Text>(&object, "Counter");
            _overlay = parts.overlay;
            bar.SetParts(parts);
        });
    }

    // Filled in by IslandBar() and null in tests that do not call it.
    LevelProgressVFX* _vfx = nullptr;
    CanvasGroup* _overlay = nullptr;
    std::vector<GameObject*> _objects;
};

TEST(LevelFillTest, FractionsAndCountersNeverDivideByAnEmptyLevel) {
    struct Case {
        int xp, begin, end;
        float fraction;
    };
    // Traced: 130 in 100..250 is 30 of 150, or 0.2. The last three cases have no XP to earn, so
    // the result depends only on whether the begin is reached: 5 from 5 is full, 4 from 5 is
    // empty, and 7 from 9 is empty although the end, 3, lies below it.
    for (const Case& c : {Case{0, 0, 100, 0.0f}, Case{50, 0, 100, 0.5f}, Case{130, 100, 250, 0.2f},
                          Case{5, 5, 5, 1.0f}, Case{4, 5, 5, 0.0f}, Case{7, 9, 3, 0.0f}})
        EXPECT_FLOAT_EQ(LevelFraction(c.xp, c.begin, c.end), c.fraction)
            << c.xp << " in " << c.begin << ".." << c.end;
    EXPECT_EQ(LevelCounterText(60, 100), "60 / 100");
    EXPECT_EQ(LevelCounterText(130, 100), "100 / 100") << "the counter stops at the level's end";
}

TEST_F(LevelBarsTest, ZeroLevelStepsInTheDesignerTableGiveFiniteFills) {
    // Replaces the settings from SetUp. The island's steps are all zero and the home's table is
    // empty, the two ways a level can end up with nothing to divide by.
    UseSettingsAndScreens(
        R"({"_xpSettings": {"_levelProgressDescriptor": [0, 0, 0], "_homeProgressDescriptor": []}})");
    // Only finiteness is checked, not a particular fill: at no XP, just above it and far past any
    // level.
    for (int xp : {0, 1, 500}) {
        EXPECT_TRUE(std::isfinite(LevelProgressBar::FillAmountByXP(xp))) << xp;
        EXPECT_TRUE(std::isfinite(HomeProgressBar::FillAmountByXP(xp))) << xp;
        EXPECT_TRUE(std::isfinite(PlayerLevelProgressBar::FillAmountByXP(xp))) << xp;
    }
}

TEST_F(LevelBarsTest, TheIslandBarDrawsAtOnceThenPreviewsCountsAndFillsAGain) {
    // Set before the bar exists, so its first drawing finds 20 XP in place and has no gain to
    // animate.
    Experience().SetXP(20);
    LevelProgressBar* bar = IslandBar();
    EXPECT_EQ(bar->LevelText(), "1");
    EXPECT_EQ(bar->CounterText(), "20 / 100");
    EXPECT_FLOAT_EQ(bar->Progress(), 0.2f);
    EXPECT_EQ(_vfx->ActiveCount(), 0) << "a redraw without animation spawns no particles";

    // The random state is compared before and after the burst, so a particle that drew from the
    // shared generator would fail here.
    const Random::State draws = Random::GetState();
    Experience().SetXP(60);
    EXPECT_EQ(_vfx->ActiveCount(), 10) << "the burst starts with the gain and flies on its own";
    EXPECT_EQ(Random::GetState(), draws) << "the particles leave the game's random draws alone";
    // Just past the 0.7 s preview: the preview has reached 60 of 100 while the main fill still
    // shows 20 of 100.
    Seconds(0.72f);
    EXPECT_NEAR(bar->PreviewProgress(), 0.6f, 0.01f) << "the preview runs ahead in 0.7 s";
    EXPECT_FLOAT_EQ(bar->Progress(), 0.2f) << "the main fill waits for the preview and the burst";
    EXPECT_EQ(_vfx->ActiveCount(), 10) << "the first arrives 0.9 s after the gain";
    EXPECT_EQ(bar->CounterText(), "20 / 100");
    // 1.52 s after the gain. The preview takes 0.7 s and the main fill 0.6 s, which leaves the
    // burst about 0.2 s of the sequence at most.
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.6f);
    EXPECT_EQ(bar->CounterText(), "60 / 100");
    EXPECT_EQ(_vfx->ActiveCount(), 0);
    EXPECT_EQ(_vfx->PooledCount(), 10) << "arrived particles go back to the pool";
    Experience().SetXP(70);
    EXPECT_EQ(_vfx->PooledCount(), 0) << "the next burst reuses them";
    // Lets the second gain play out, so that a tween found after the lock change could not be left
    // over from it.
    Seconds(2.0f);

    // The lock product changing raises the event with the XP the bar shows: nothing moves.
    Experience().SetLockXPProduct(std::string("XPLock1"));
    // The fill sequence carries the bar as its id, so this finds any sequence still running for
    // it. The ten pooled particles show that no new burst was taken from the pool either.
    EXPECT_FALSE(Tweening::IsTweening(bar));
    EXPECT_EQ(_vfx->PooledCount(), 10);
}

TEST_F(LevelBarsTest, ALevelGainFillsToTheEndFlashesAndSwitchesToTheFinalLevel) {
    Experience().SetXP(60);
    LevelProgressBar* bar = IslandBar();
    Experience().SetXP(300);  // past level 2 (ends at 250) into level 3
    // The fill has reached the end and the flash is on, but the 0.4 s wait before the level switch
    // is not over. The counter is held at 100 although the XP is already 300.
    Seconds(1.45f);
    EXPECT_EQ(bar->LevelText(), "1") << "the old level shows while the bar fills";
    EXPECT_EQ(bar->CounterText(), "100 / 100");
    EXPECT_FLOAT_EQ(bar->Progress(), 1.0f);
    EXPECT_TRUE(_overlay->GetGameObject().ActiveSelf()) << "the flash";
    Seconds(0.4f);
    EXPECT_EQ(bar->LevelText(), "3") << "the middle level is never shown";
    // Level 3 begins at 250 and the table has no further step, so the last one, 150, applies
    // again: 250 + 150 = 400.
    EXPECT_EQ(bar->NextXP(), 400);
    EXPECT_EQ(bar->CounterText(), "300 / 400");
    // Time for the flash to fade and for the sequence's last step, which switches the overlay off.
    Seconds(1.0f);
    EXPECT_FALSE(_overlay->GetGameObject().ActiveSelf());
}

TEST_F(LevelBarsTest, TheXPLockCountsDownTheDeliveriesAndHidesWhenUnlocked) {
    LevelProgressLock* lock =
        Build<LevelProgressLock>("Lock", [this](GameObject& object, LevelProgressLock& l) {
            l.SetParts(Part<Image>(&object, "Icon"), Part<Text>(&object, "Price"), nullptr);
        });
    EXPECT_FALSE(lock->GetGameObject().ActiveSelf()) << "nothing is held back";
    Experience().SetLockXPProduct(std::string("XPLock1"));
    ASSERT_TRUE(lock->GetGameObject().ActiveSelf());
    // The deliveries are stored under the product's id with "Purchase" added, and the test adds
    // its resources to that same id.
    EXPECT_EQ(lock->ReceiverStorageId(), "XPLock1Purchase");
    EXPECT_EQ(lock->PriceText(), "50");
    auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
    // The price is 50 wood, so 30 delivered leaves 20 to show.
    storage->AddResource("XPLock1Purchase", ResourceType::Wood, 30, "test");
    EXPECT_EQ(lock->PriceText(), "20");
    storage->AddResource("XPLock1Purchase", ResourceType::Stone, 30, "test");
    EXPECT_EQ(lock->PriceText(), "20") << "another resource does not count";
    // 30 + 40 is 70 wood against a price of 50; the remainder stops at 0 and does not show -20.
    storage->AddResource("XPLock1Purchase", ResourceType::Wood, 40, "test");
    EXPECT_EQ(lock->PriceText(), "0") << "more than the price shows 0";
    EXPECT_EQ(lock->TargetMine(), nullptr) << "no special mine on this island: the button does nothing";
    // With no target mine the click must simply return; the test passes by getting past this call.
    lock->OnButtonClick();
    Experience().SetLockXPProduct(std::nullopt);
    EXPECT_FALSE(lock->GetGameObject().ActiveSelf());
}

TEST_F(LevelBarsTest, TheHudPlayerBarWaitsForTheAttackUpgradeAndOthersShowTheLevelInColour) {
    AttackLevels levels;
    settings::IUpgradeSaveData* previous = settings::IUpgradeSaveData::Current();
    settings::IUpgradeSaveData::SetCurrent(&levels);
    // The two bars have the same parts and differ only in isLevelHUD, so any difference in
    // behaviour below comes from that flag.
    auto build = [&](bool hud) {
        return Build<PlayerLevelProgressBar>(
            hud ? "HudPlayerBar" : "PlayerBar", [&](GameObject& object, PlayerLevelProgressBar& bar) {
                PlayerLevelProgressBar::Parts parts;
                parts.plainLevelCounter = Part<Text>(&object, "Level");
                parts.xpProgress = Part<ui::RoundedRectFillImage>(&object, "Fill");
                parts.xpCounter = Part<Text>(&object, "Counter");
                parts.isLevelHUD = hud;
                bar.SetParts(parts);
            });
    };
    Experience().SetPlayerXP(250);
    PlayerLevelProgressBar* hud = build(true);
    EXPECT_FALSE(hud->GetGameObject().ActiveSelf()) << "attack power at level 0";
    Experience().SetPlayerXP(260);
    EXPECT_FALSE(hud->GetGameObject().ActiveSelf()) << "XP changes do not show it";
    levels.attackPower = 1;
    // The bar learns of the new attack level from this descriptor's event, so the test raises it
    // by hand after changing the number.
    settings::GameSettings::Instance()
        ->GetUpgradeDescriptor(settings::UpgradeType::PlayerAttackPower, "")
        .UpgradeApplied()
        .Invoke();
    ASSERT_TRUE(hud->GetGameObject().ActiveSelf());
    // Player levels are 100 XP wide, so 260 lies in the third, which runs from 200 up to the 300
    // shown in the counter.
    EXPECT_EQ(hud->PlainLevelText(), "3");
    EXPECT_EQ(hud->CounterText(), "260 / 300") << "against the XP at which the next level begins";

    PlayerLevelProgressBar* other = build(false);
    EXPECT_TRUE(other->GetGameObject().ActiveSelf());
    EXPECT_EQ(hud->LevelArgument(3), "3");
    EXPECT_EQ(other->LevelArgument(3), "<color=#16e1ff>3</color>");
    Experience().SetPlayerXP(310);
    EXPECT_EQ(other->CounterText(), "260 / 300") << "instances off the HUD redraw only when enabled";
    // Switching the object off and on runs its enable step again, where this bar redraws: 310 XP
    // is now in the fourth level, which ends at 400.
    other->GetGameObject().SetActive(false);
    other->GetGameObject().SetActive(true);
    EXPECT_EQ(other->CounterText(), "310 / 400");
    settings::IUpgradeSaveData::SetCurrent(previous);
}

TEST_F(LevelBarsTest, TheHomeBarAppearsWithTheFirstXPAndPopsTheChestInAfterTheFill) {
    HomeProgressBar* bar = nullptr;
    GameObject* object = Make("HomeBar");
    object->SetActive(false);
    bar = object->AddComponent<HomeProgressBar>();
    HomeProgressBar::Parts parts;
    parts.levelCounter = Part<Text>(object, "Level");
    parts.xpProgress = Part<Image>(object, "Fill");
    parts.xpProgressTemp = Part<Image>(object, "Preview");
    parts.canvasGroup = object->AddComponent<CanvasGroup>();
    parts.xpCounter = Part<Text>(object, "Counter");
    parts.chest = Part<Image>(object, "Chest");
    // The overlay and the particles are left out, so this also shows that the home bar plays its
    // gain without them.
    bar->SetParts(parts);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(bar->Alpha(), 0.0f) << "no home XP";
    EXPECT_FLOAT_EQ(bar->ChestScale(), 0.0f);

    Home().SetHomeXp(20);
    EXPECT_FLOAT_EQ(bar->Alpha(), 1.0f) << "visible at once";
    // Long enough for the 0.7 s preview and the 0.6 s main fill; 20 of the first level's 50 XP is
    // a fill of 0.4.
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.4f);
    EXPECT_FLOAT_EQ(bar->ChestScale(), 0.0f) << "the chest waits for the fill";
    Seconds(0.35f);
    // The pop overshoots to about 1.2 before it settles at 1, so the scale is sampled once near
    // the peak and once at rest.
    EXPECT_NEAR(bar->ChestScale(), 1.2f, 0.05f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(bar->ChestScale(), 1.0f);
    EXPECT_EQ(bar->PreviousXP(), 20);

    // A level reached with every home product owned (none is listed) drops no chest.
    Home().SetHomeXp(60);
    // Covers the whole level change, flash and fade included. 60 XP is past the first end at 50,
    // so the bar shows level 2 against 50 + 80 = 130.
    Seconds(3.0f);
    EXPECT_EQ(bar->LevelText(), "2");
    EXPECT_EQ(bar->CounterText(), "60 / 130");
    EXPECT_TRUE(bar->DroppedChests().empty());
    // The same XP again changes nothing, not even the remembered XP.
    Home().SetHomeXp(60);
    // The earlier sequence ended within the 3 s above, so a running tween here could only come
    // from the repeated value.
    EXPECT_FALSE(Tweening::IsTweening(bar));
}

TEST_F(LevelBarsTest, AChestLandsBehindTheHeroInsideTheRoom) {
    struct Case {
        float x, z;
        std::optional<Bounds> room;
        Vector3 expected;
    };
    // The size is 4 along z, so the room reaches from -2 to 2 and the chest's -4.2 is pulled back
    // to -2.
    const Bounds room(Vector3(0, 0, 0), Vector3(10, 4, 4));
    for (const Case& c : {Case{0, -1, std::nullopt, Vector3(0, 0, -4.2f)},
                          Case{0, -1, room, Vector3(0, 0, -2)}, Case{0, 0, std::nullopt, Vector3(1, 0, 1)}}) {
        // For the zero direction the hero stands away from the origin, so that staying put can be
        // told from landing at zero.
        const Vector3 hero = c.x == 0 && c.z == 0 ? Vector3(1, 0, 1) : Vector3::zero;
        const Vector3 at = HomeProgressBar::ChestPosition(hero, c.x, c.z, c.room);
        EXPECT_NEAR(Vector3::Distance(at, c.expected), 0.0f, 1e-4f) << c.x << ", " << c.z;
    }
}

TEST_F(LevelBarsTest, TheUpgradeHomeTutorialOpensOncePerMissionAndWithinTheCount) {
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    int shown = 0;
    auto show = [&] { ++shown; };
    missions->SetCurrentMission("Level_2_collect");
    EXPECT_FALSE(HomeProgressBar::TryShowUpgradeHomeTutorial(show)) << "not a home-upgrade mission";
    // The ids that pass contain "UpgradeHome"; the one above does not and is refused before the
    // count matters.
    missions->SetCurrentMission("Home_UpgradeHome_1");
    EXPECT_TRUE(HomeProgressBar::TryShowUpgradeHomeTutorial(show));
    EXPECT_FALSE(HomeProgressBar::TryShowUpgradeHomeTutorial(show)) << "the bar made again in the mission";
    missions->SetCurrentMission("Home_UpgradeHome_2");
    // The stored count is 1 at this point and the setting is 1, which still passes. After this
    // opening it is 2, so the third mission is refused although its id is new.
    EXPECT_TRUE(HomeProgressBar::TryShowUpgradeHomeTutorial(show)) << "a count of 1 allows two missions";
    missions->SetCurrentMission("Home_UpgradeHome_3");
    EXPECT_FALSE(HomeProgressBar::TryShowUpgradeHomeTutorial(show));
    EXPECT_EQ(shown, 2);
    // Refused calls leave the count alone: five attempts, two openings, a count of 2.
    EXPECT_EQ(missions->UpgradeHomeTutorialCount(), 2);
}

TEST_F(LevelBarsTest, TheHomeUpgradeScreenOpensFromItsSceneAndClosesByItsButton) {
    UpgradeHomeScreen* screen = Open<UpgradeHomeScreen>();
    ASSERT_NE(screen, nullptr);
    // Gives the screen time to finish opening, since it is expected to take input only after that.
    Frames(30);
    EXPECT_TRUE(screen->Interactable());
    screen->Close();
    // Input stops as soon as Close() is called, while the screen itself needs further frames to go
    // away.
    EXPECT_FALSE(screen->Interactable());
    EXPECT_TRUE(RunUntilClosed<UpgradeHomeScreen>());
}

TEST_F(LevelBarsTest, TheLockPointsAtTheNearestMineOfThePricesResource) {
    session::PlayerCharacter* hero = session::testing::SpawnHeroLevel();
    ASSERT_NE(hero, nullptr);
    auto mine = [&](const std::string& name, ResourceType type, Vector3 at) {
        GameObject* inner = Make(name + " production");
        // The production object stays inactive; the lock needs only the resource type set on it.
        inner->SetActive(false);
        inner->AddComponent<economy::ResourceMine>()->SetResourceType(type);
        GameObject* object = Make(name);
        object->GetTransform().SetPosition(at);
        auto* special = object->AddComponent<economy::SpecialResourceMine>();
        special->SetParts(nullptr, inner->GetComponent<economy::ResourceMine>(), nullptr);
        return special;
    };
    // Wood lies at 30 and 12 units from the origin and stone at 2. Ignoring the resource would
    // pick the stone, and taking the first match would pick the far wood, so only a search by both
    // type and distance gives the right mine.
    mine("FarWood", ResourceType::Wood, Vector3(30, 0, 0));
    economy::SpecialResourceMine* nearWood = mine("NearWood", ResourceType::Wood, Vector3(0, 0, 12));
    mine("Stone", ResourceType::Stone, Vector3(2, 0, 0));
    LevelProgressLock* lock =
        Build<LevelProgressLock>("Lock", [this](GameObject& object, LevelProgressLock& l) {
            l.SetParts(nullptr, Part<Text>(&object, "Price"), nullptr);
        });
    Experience().SetLockXPProduct(std::string("XPLock1"));
    EXPECT_EQ(lock->TargetMine(), nearWood);
}

TEST_F(LevelBarsTest, ThePlainDisplayFillsToFullOnALevelChangeThenFillsTheNewLevelFromTheSave) {
    GameObject* object = Make("LevelProgress");
    auto* display = object->AddComponent<LevelProgress>();
    Image* flash = Part<Image>(object, "Flash");
    flash->GetGameObject().SetActive(false);
    display->SetParts(Part<Text>(object, "Level"), Part<Text>(object, "Counter"), Part<Image>(object, "Fill"),
                      flash);
    display->UpdateXP(60, false);
    Seconds(0.4f);
    EXPECT_EQ(display->LevelText(), "1");
    EXPECT_EQ(display->CounterText(), "60 / 100");
    EXPECT_FLOAT_EQ(display->Fill(), 0.6f);

    // The save is written first because the display reads the new level from it after the first
    // fill.
    Experience().SetXP(130);
    display->UpdateXP(130);
    Seconds(0.32f);
    EXPECT_FLOAT_EQ(display->Fill(), 1.0f) << "past the level's end shows as full";
    EXPECT_TRUE(flash->GetGameObject().ActiveSelf());
    Seconds(1.2f);
    EXPECT_FALSE(flash->GetGameObject().ActiveSelf());
    EXPECT_EQ(display->LevelText(), "2");
    EXPECT_EQ(display->CounterText(), "130 / 250");
    // Level 2 runs from 100 to 250, so 130 XP is 30 of 150.
    EXPECT_NEAR(display->Fill(), 0.2f, 1e-4f) << "the new level filled from 0";
}

}  // namespace
}  // namespace wf::progression

// The small HUD widgets: the announcer, the store and pass buttons, glyph info and the rarity palette.
#include <gtest/gtest.h>

#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "app/lark/ColorScheme.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "ui/animation/Shadow.h"
#include "ui/badges/ButtonWithBadge.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"
#include "ui/effects/UIFlareFx.h"
#include "ui/hud/Announcer.h"
#include "ui/hud/GlyphInfoControl.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/IResourceIconPopups.h"
#include "ui/palette/Palette.h"
#include "ui/widgets/SmallWidgets.h"

namespace wf::ui {
namespace {

// Base of the widget fixtures, and used directly by the tests that need no shared objects.
class HudWidgetsTest : public testing::EngineTest {
protected:
    // A new object, inactive, so that components can be given their data before they wake.
    static GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        // The object stays off until the test calls SetActive(true). This holds for children too:
        // one that should be active under its parent has to be switched on itself.
        GameObject& object = *GameObject::Create(name, parent);
        object.SetActive(false);
        return object;
    }
};

// ---- Announcer ----

class AnnouncerTest : public HudWidgetsTest {
protected:
    // Text, outline and announcer share one object, which starts inactive, so a Show has to switch
    // it on. Each phrase list holds a single entry, which makes the text known whichever phrase is
    // picked.
    void SetUp() override {
        HudWidgetsTest::SetUp();
        GameObject& object = Make("Announcer");
        text = object.AddComponent<wf::Text>();
        outline = object.AddComponent<Shadow>();
        outline->SetEffectDistance(Vector2{3, -3});
        announcer = object.AddComponent<Announcer>();
        announcer->Setup(text, outline, {"GREAT!"}, {"OOPS"});
        self = &object;
    }
    bool Shown() const { return self->ActiveSelf(); }
    float Alpha() const { return text->GetColor().a; }
    // Converts seconds to frames at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest frame: 0.5 s gives 30 and 1.1 s gives 66, even if the float product falls just under
    // the whole number.
    static int FramesOf(float seconds) { return int(seconds * 60 + 0.5f); }

    GameObject* self = nullptr;
    wf::Text* text = nullptr;
    Shadow* outline = nullptr;
    Announcer* announcer = nullptr;
};

TEST_F(AnnouncerTest, ASecondShowGoodRestartsAndHidesOnePointTwoSecondsAfterIt) {
    announcer->ShowGood();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(text->GetText(), "GREAT!");
    Frames(FramesOf(0.5f));
    announcer->ShowGood();
    // The first call's hide (at 1.2 s) is gone.
    Frames(FramesOf(1.1f));
    // This is 0.5 + 1.1 = 1.6 s after the first call, well past its hide at 1.2 s. Had the second
    // call not cancelled that hide, the text would be fading or gone here.
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1) << "no hide yet 1.1 s after the second call";
    // Reaches 1.3 s after the second call, 0.1 s into the hide: long enough for the alpha to drop.
    // The 0.3 s after that let the hide finish and switch the object off.
    Frames(FramesOf(0.2f));
    EXPECT_LT(Alpha(), 1) << "hiding 1.2 s after the second call";
    Frames(FramesOf(0.3f));
    EXPECT_FALSE(Shown()) << "switched off once shrunk out";
}

TEST_F(AnnouncerTest, TheOutlineGrowsToItsDesignedWidthInTheGivenColour) {
    // With 0 as the second argument no hide is scheduled, so the text must still be there 5 s
    // later and goes only when Hide is called.
    announcer->Show("BOSS DOWN", 0, Color{0, 1, 0, 1});
    Frames(FramesOf(0.5f));
    // The designed distance was (3, -3) and the grown one is (3, 3): the width is kept, the sign
    // of y is not.
    EXPECT_EQ(outline->EffectDistance(), (Vector2{3, 3}));
    EXPECT_EQ(outline->EffectColor(), (Color{0, 1, 0, 1}));
    // Shown until hidden.
    Frames(FramesOf(5));
    EXPECT_TRUE(Shown());
    announcer->Hide();
    // Once hidden, the outline is left transparent and at distance zero as well, not merely
    // switched off with its object.
    Frames(FramesOf(0.4f));
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(outline->EffectColor().a, 0);
    EXPECT_EQ(outline->EffectDistance(), (Vector2{0, 0}));
}

TEST_F(AnnouncerTest, ShowBadUsesTheBadPhrasesAndTheTextAloneAnimatesWithoutAnOutline) {
    announcer->ShowBad();
    EXPECT_EQ(text->GetText(), "OOPS");
    GameObject& plain = Make("Plain");
    wf::Text* plainText = plain.AddComponent<wf::Text>();
    Announcer* bare = plain.AddComponent<Announcer>();
    // A null outline is allowed. The bad list may stay empty here because only ShowGood is called
    // on this announcer.
    bare->Setup(plainText, nullptr, {"YES"}, {});
    bare->ShowGood();
    Frames(FramesOf(0.5f));
    EXPECT_FLOAT_EQ(plainText->GetColor().a, 1);
    // Together with the 0.5 s above this makes 1.5 s, so the hide at 1.2 s has 0.3 s to finish.
    Frames(FramesOf(1.0f));
    EXPECT_FALSE(plain.ActiveSelf());
}

// ---- StoreButton ----

class StoreButtonTest : public HudWidgetsTest {
protected:
    // The save provider must be registered before the store group is asked for, and the assertion
    // stops the set-up if there is none. The button is left inactive, so each test chooses what
    // happens before its first enable.
    void SetUp() override {
        HudWidgetsTest::SetUp();
        storage::testing::RegisterGameSaveProvider();
        store = storage::SaveGroup<storage::SaveStoreMembers>();
        ASSERT_NE(store, nullptr);
        GameObject& object = Make("Store");
        GameObject& badgeObject = Make("Badge", &object.GetTransform());
        // Active in itself but still asleep under the inactive button, so the badge wakes together
        // with it.
        badgeObject.SetActive(true);
        badge = badgeObject.AddComponent<NotificationBadge>();
        auto* holder = object.AddComponent<ButtonWithBadgeExtended>();
        holder->SetBadge(badge);
        // Both looks start switched off, so one found active in a test was switched on by the
        // button.
        defaultLook = &Make("Default", &object.GetTransform());
        eventLook = &Make("Halloween", &object.GetTransform());
        button = object.AddComponent<StoreButton>();
        button->Setup(holder, {"", Ref<GameObject>(defaultLook)},
                      {{"halloween", Ref<GameObject>(eventLook)}});
        self = &object;
    }

    std::shared_ptr<storage::SaveStoreMembers> store;
    GameObject* self = nullptr;
    GameObject* defaultLook = nullptr;
    GameObject* eventLook = nullptr;
    NotificationBadge* badge = nullptr;
    StoreButton* button = nullptr;
};

TEST_F(StoreButtonTest, WithoutNewsTheFirstEnableHidesTheBadgeAndNewsShowsIt) {
    // Before its first enable the button reports an active badge although the save holds no news;
    // enabling it reads the save and corrects that.
    EXPECT_TRUE(button->IsBadgeActive());
    self->SetActive(true);
    EXPECT_FALSE(button->IsBadgeActive());
    EXPECT_FALSE(badge->IsVisible());
    store->AddStoreNewProduct(storage::StoreSectionType::Packs, "pack_1");
    EXPECT_TRUE(button->IsBadgeActive());
    // The button's state flips as soon as the product is added, but the badge itself is looked at
    // only after 30 frames, which gives it time to appear.
    Frames(30);
    EXPECT_TRUE(badge->IsVisible());
}

// The flare sweeps the button while its badge shows and stops with it.
TEST_F(StoreButtonTest, TheFlareRunsWhileTheBadgeShows) {
    auto* flare = Make("Flare", &self->GetTransform()).AddComponent<UIFlareFx>();
    // Set before the enable, so the button already has its flare when it first works out the badge
    // state.
    button->SetFlareFx(flare);
    self->SetActive(true);
    EXPECT_FALSE(flare->Running()) << "no news";
    store->AddStoreNewProduct(storage::StoreSectionType::Packs, "pack_1");
    EXPECT_TRUE(flare->Running());
    // This was the only new product, so removing it leaves the store without news and must end the
    // flare with the badge.
    store->RemoveNewProduct(storage::StoreSectionType::Packs, "pack_1");
    EXPECT_FALSE(flare->Running());
}

TEST_F(StoreButtonTest, AnEventLooksItsOwnAndAnUnknownEventShowsTheDefaultLook) {
    self->SetActive(true);
    EXPECT_TRUE(defaultLook->ActiveSelf());
    EXPECT_FALSE(eventLook->ActiveSelf());
    button->SetEventStyle("halloween");
    EXPECT_FALSE(defaultLook->ActiveSelf());
    EXPECT_TRUE(eventLook->ActiveSelf());
    // An id without a look of its own must also take down the look worn before, so that just one
    // of the two shows.
    button->SetEventStyle("unknown_event");
    EXPECT_TRUE(defaultLook->ActiveSelf());
    EXPECT_FALSE(eventLook->ActiveSelf());
}

// Game events as the HUD sees them, raised by hand.
class HandRaisedGameEvents : public IGameEventsState {
public:
    // Changing enabled or active raises nothing by itself. A test sets the state first and then
    // invokes started or completed by hand, so a listener that reads the state back in its handler
    // finds it up to date.
    bool IsEventsEnabled() const override { return enabled; }
    // Derived from the id, so "an event is active" and "which one" cannot disagree.
    bool IsEventActive() const override { return !active.empty(); }
    const std::string& ActiveEventId() const override { return active; }
    std::string ActiveEventMusic() const override { return {}; }
    EventConnection OnEventStarted(std::function<void(const std::string&)> handler) override {
        return started.Connect(std::move(handler));
    }
    EventConnection OnEventCompleted(std::function<void(const std::string&)> handler) override {
        return completed.Connect(std::move(handler));
    }
    bool enabled = true;
    std::string active;
    Event<const std::string&> started, completed;
};

// The look follows the running event: a start wears its look, a completion falls back to the event
// still running or the default; an enable, or events handed over later, pick up the one running; with
// events off, or once the events are gone, only the default look shows.
TEST_F(StoreButtonTest, TheLookFollowsTheGameEventsItIsGiven) {
    HandRaisedGameEvents events;
    // The button gets a function that reads this variable by reference, not the events themselves.
    // Setting the variable to null later makes the events disappear without destroying the object.
    HandRaisedGameEvents* source = &events;
    events.active = "halloween";
    self->SetActive(true);
    EXPECT_TRUE(defaultLook->ActiveSelf()) << "no events given yet";
    button->SetGameEvents([&source] { return static_cast<IGameEventsState*>(source); });
    EXPECT_TRUE(eventLook->ActiveSelf()) << "the running event's look at once";

    // Cleared before the completion is raised: the button falls back to whatever event is still
    // running, and with the id left in place that would be this one.
    events.active.clear();
    events.completed.Invoke("halloween");
    EXPECT_TRUE(defaultLook->ActiveSelf());
    EXPECT_FALSE(eventLook->ActiveSelf());
    events.active = "halloween";
    events.started.Invoke("halloween");
    EXPECT_TRUE(eventLook->ActiveSelf());

    // A completion raised while the button is off changes nothing, so the old look stays on until
    // the next enable reads the state afresh.
    self->SetActive(false);
    events.active.clear();
    events.completed.Invoke("halloween");
    EXPECT_TRUE(eventLook->ActiveSelf()) << "a disabled button hears nothing";
    // The id is set again so that an event is active while events are disabled; the default look
    // then shows that the switch outranks the id.
    events.active = "halloween";
    events.enabled = false;
    self->SetActive(true);
    EXPECT_TRUE(defaultLook->ActiveSelf()) << "events switched off";

    // With events back on and the id still "halloween", the missing source is the one reason left
    // for the default look.
    events.enabled = true;
    source = nullptr;
    // The button is already active, so it has to go off first for SetActive(true) to count as a
    // new enable.
    self->SetActive(false);
    self->SetActive(true);
    EXPECT_TRUE(defaultLook->ActiveSelf()) << "the events are gone";
    EXPECT_FALSE(eventLook->ActiveSelf());
}

// Hears the popups the button asks for.
class HeardIconPopups : public Component, public IResourceIconPopups {
public:
    void ShowResourceIconPopup(settings::ResourceType type, Vector3 position) override {
        // Only records the request, in order, so that tests can check type, position and how often
        // the button asked.
        heard.emplace_back(type, position);
    }
    std::vector<std::pair<settings::ResourceType, Vector3>> heard;
};

// The popup goes through the component the button is given, else through the popups the loaded scenes
// hold, at the button; a component that shows no popups is refused with an error rather than cast blindly.
TEST_F(StoreButtonTest, TheIconPopupShowsAtTheButtonThroughTheComponentItIsGiven) {
    // A position away from the origin, so that a popup asked for at the button differs from one at
    // a default position.
    self->GetTransform().SetPosition(Vector3(30, 40, 0));
    self->SetActive(true);
    {
        // The inner block ends this capture before the later one starts. With no popups anywhere
        // the request costs one warning and nothing else.
        LogCapture none;
        button->ShowResourceIconPopup();
        EXPECT_EQ(none.Messages(LogType::Warning).size(), 1u) << "no popups loaded";
    }
    GameObject& loaded = Make("LoadedPopups");
    // Switched on because the button has to find this one by itself on the loaded scenes.
    loaded.SetActive(true);
    auto* scenePopups = loaded.AddComponent<HeardIconPopups>();
    button->ShowResourceIconPopup();
    ASSERT_EQ(scenePopups->heard.size(), 1u);
    // Called without a type, the button asks for Wood.
    EXPECT_EQ(scenePopups->heard[0].first, settings::ResourceType::Wood);
    EXPECT_EQ(scenePopups->heard[0].second, Vector3(30, 40, 0));

    // Left inactive on purpose: the button is handed this component directly, so it is used
    // without being found on the scenes.
    auto* popups = Make("Popups").AddComponent<HeardIconPopups>();
    button->SetIconPopups(popups);
    button->ShowResourceIconPopup();
    EXPECT_EQ(popups->heard.size(), 1u);
    EXPECT_EQ(scenePopups->heard.size(), 1u) << "the given popups come first";

    LogCapture log;
    // A RectTransform is a component but does not implement IResourceIconPopups. The capture
    // covers both the hand-over and the request, and the two together must log exactly one error.
    button->SetIconPopups(defaultLook->AddComponent<RectTransform>());
    button->ShowResourceIconPopup();
    const std::vector<std::string> errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("shows no resource icons"), std::string::npos) << errors[0];
}

// A new daily product pops its icon up only while the settings ask for it, and never for None; the badge
// follows the news either way.
TEST_F(StoreButtonTest, ANewDailyProductPopsItsIconUpOnlyWhenTheSettingsAskForIt) {
    // Starts from fresh settings, because the loop below changes the shared instance. The reset at
    // the end of the test keeps those changes from reaching other tests.
    platform::CorvKit::ResetForTests();
    app::NimboGameSettings<>::ResetForTests();
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    auto* popups = Make("Popups").AddComponent<HeardIconPopups>();
    button->SetIconPopups(popups);
    self->SetActive(true);
    struct Case {
        bool setting;
        settings::ResourceType type;
        std::size_t popups;
    };
    // Each of the first two cases fails one condition alone: Stone with the setting off, then None
    // with the setting on. Only the third meets both and pops up once.
    for (const Case& c :
         {Case{false, settings::ResourceType::Stone, 0}, Case{true, settings::ResourceType::None, 0},
          Case{true, settings::ResourceType::Stone, 1}}) {
        // One recorder serves all the cases, so what an earlier case recorded must go before the
        // next is counted.
        popups->heard.clear();
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_levelDailyMissionSet": {"_enabled": true, "_showResourcePopup": )") +
                (c.setting ? "true" : "false") + "}}");
        // Makes sure the config took hold. Without this, a case that expects no popup could pass
        // simply because the setting was never applied.
        ASSERT_EQ(settings::GameSettings::Instance()->ShowDailyResourcePopup(), c.setting);
        store->AddStoreNewProduct(storage::StoreSectionType::Packs, "pack_1");
        button->OnDailyProductsUpdated(c.type);
        EXPECT_TRUE(button->IsBadgeActive());
        ASSERT_EQ(popups->heard.size(), c.popups) << c.setting << " " << int(c.type);
        if (c.popups) {
            EXPECT_EQ(popups->heard[0].first, c.type);
        }
        // Takes the news away again so that the next case starts without any and adding the same
        // product id is news once more.
        store->RemoveNewProduct(storage::StoreSectionType::Packs, "pack_1");
    }
    app::NimboGameSettings<>::ResetForTests();
}

// ---- SeasonPassButton ----

TEST_F(HudWidgetsTest, SeasonPassButtonShowsTheHighestTierBought) {
    GameObject& object = Make("Pass");
    Image* icon = object.AddComponent<Image>();
    auto* button = object.AddComponent<SeasonPassButton>();
    auto free = Sprite::Named("PassFree"), premium = Sprite::Named("PassPremium"),
         super = Sprite::Named("PassSuper");
    button->Setup(icon, free, premium, super);
    struct Case {
        bool premium, superPremium;
        std::shared_ptr<Sprite> sprite;
    };
    // The last case has the super tier without the premium one and still shows the super sprite,
    // so the higher tier does not depend on the lower.
    const Case cases[] = {
        {false, false, free}, {true, false, premium}, {true, true, super}, {false, true, super}};
    for (const Case& c : cases) {
        // A new season for each case, so no purchase flag carries over from the one before.
        storage::BattlePassSeason season;
        season.SetIsPremiumPurchased(c.premium);
        season.SetIsSuperPremiumPurchased(c.superPremium);
        button->UpdateView(&season);
        EXPECT_EQ(icon->GetSprite(), c.sprite) << c.premium << c.superPremium;
    }
    // The icon still wears the super sprite of the last case. A null season must leave it alone
    // rather than fall back to the free one, so this check relies on the order of the cases.
    button->UpdateView(nullptr);
    EXPECT_EQ(icon->GetSprite(), super) << "no season changes nothing";
}

// ---- HeroButton and the upgrade mark ----

TEST_F(HudWidgetsTest, HeroButtonShowsItsBadgeForNewItemsOrNewBackpacks) {
    GameObject& object = Make("Hero");
    auto* hero = object.AddComponent<HeroButton>();
    object.SetActive(true);
    struct Case {
        int items;
        bool backpacks, badge;
    };
    // Either reason is enough: 2 items without backpacks, or backpacks with 0 items. The badge is
    // already up when the second case runs, so that case also shows that it is taken down again.
    for (const Case& c :
         {Case{2, false, true}, Case{0, false, false}, Case{0, true, true}, Case{1, true, true}}) {
        hero->UpdateState(c.items, c.backpacks);
        EXPECT_EQ(hero->ShowBadge(), c.badge) << c.items << c.backpacks;
    }
}

// The hero button follows the backpacks' badge state it is given while it is enabled, and forgets it when
// the source goes.
TEST_F(HudWidgetsTest, HeroButtonFollowsTheBackpacksItIsGiven) {
    struct Backpacks : IBackpacksNotifications {
        Event<bool> changed;
        // Stays true for the whole test. Only the first refresh depends on it; the later changes
        // come through the event's own argument.
        bool interest = true;
        Event<bool>& BackpacksNotificationEvent() override { return changed; }
        bool HaveBackpacksInterest() const override { return interest; }
    } backpacks;
    storage::testing::RegisterGameSaveProvider();
    GameObject& object = Make("Hero");
    auto* hero = object.AddComponent<HeroButton>();
    hero->SetBackpacks(&backpacks);
    object.SetActive(true);
    EXPECT_FALSE(hero->ShowBadge()) << "the first refresh waits a second";
    // 70 frames at 60 per second are about 1.17 s, just past the one-second wait.
    Frames(70);
    EXPECT_TRUE(hero->ShowBadge()) << "new backpacks at the first refresh";
    // The badge goes although HaveBackpacksInterest still answers true, so the button takes the
    // state the event carries.
    backpacks.changed.Invoke(false);
    EXPECT_FALSE(hero->ShowBadge());
    backpacks.changed.Invoke(true);
    EXPECT_TRUE(hero->ShowBadge());
    // Letting go of the source leaves the last badge state standing. Were the button still
    // connected, the next Invoke(false) would clear the badge.
    hero->SetBackpacks(nullptr);
    backpacks.changed.Invoke(false);
    EXPECT_TRUE(hero->ShowBadge()) << "no longer followed";
}

TEST_F(HudWidgetsTest, TheUpgradeMarkIsCheckedOnlyAfterAChange) {
    storage::testing::RegisterGameSaveProvider();
    GameObject& object = Make("Upgrade");
    GameObject& mark = Make("Mark", &object.GetTransform());
    // Switched on beforehand, so that finding it off after the wake proves the indicator hid it.
    mark.SetActive(true);
    auto* indicator = object.AddComponent<InventoryUpgradeIndicator>();
    indicator->Setup(&mark);
    object.SetActive(true);
    EXPECT_FALSE(mark.ActiveSelf()) << "hidden when it wakes";
    // Two frames are enough for the indicator to start and make its first check, which clears the
    // dirty flag.
    Frames(2);
    EXPECT_FALSE(indicator->IsDirty()) << "checked once it started";
    EXPECT_FALSE(mark.ActiveSelf()) << "nothing worn, nothing to level up";
    // A change in the player's storage marks the indicator dirty at once, with no frame in
    // between; the check itself waits for the next poll.
    storage::SaveGroup<storage::SaveStorageMembers>()->AddResource("PlayerStorage",
                                                                   settings::ResourceType::Wood, 3, "test");
    EXPECT_TRUE(indicator->IsDirty());
    // 62 frames are slightly more than one second, enough for the next poll to come round.
    Frames(62);
    EXPECT_FALSE(indicator->IsDirty()) << "the next poll checks again";
}

// ---- GlyphInfoControl ----

TEST_F(HudWidgetsTest, GlyphCountsReadOneNumberOrARange) {
    struct Case {
        int min, max;
        const char* text;
    };
    // Equal bounds shrink to one number, 3 and 3 giving "x3". A lower bound of 0 is still written
    // out: 0 and 1 give "x0-1", not "x1".
    for (const Case& c : {Case{3, 3, "x3"}, Case{2, 4, "x2-4"}, Case{0, 1, "x0-1"}})
        EXPECT_EQ(GlyphInfoControl::CountText({c.min, c.max}), c.text);
    EXPECT_TRUE(GlyphInfoControl::IsGlyph(settings::ResourceType::GlyphCommon));
    EXPECT_TRUE(GlyphInfoControl::IsGlyph(settings::ResourceType::GlyphSpecial));
    EXPECT_FALSE(GlyphInfoControl::IsGlyph(settings::ResourceType::Wood));
}

TEST_F(HudWidgetsTest, GlyphInfoOfAResourceThatIsNoGlyphChangesNothing) {
    GameObject& object = Make("Glyph");
    GameObject& find = Make("Find", &object.GetTransform());
    // Starts visible, so that the first Init has something to hide.
    find.SetActive(true);
    find.AddComponent<Image>();
    auto* hint = find.AddComponent<NimboButton>();
    auto* control = object.AddComponent<GlyphInfoControl>();
    // Both counter views may be null; the control then only looks after the hint button.
    control->Setup(nullptr, nullptr, hint);
    object.SetActive(true);
    control->Init(settings::ResourceType::GlyphCommon, false);
    EXPECT_FALSE(find.ActiveSelf()) << "no hints: no hint button";
    // Asks for hints this time, yet the button stays hidden because Wood is no glyph. The next
    // call passes the same flag with a glyph and shows it, so the type makes the difference.
    control->Init(settings::ResourceType::Wood, true);
    EXPECT_FALSE(find.ActiveSelf());
    control->Init(settings::ResourceType::GlyphSpecial, true);
    EXPECT_TRUE(find.ActiveSelf());
}

// Each count is a counter view: one number for equal bounds, both for a range, and a count of 0 hides its
// view; each glyph reads its own reward set.
TEST_F(HudWidgetsTest, GlyphCountsShowInTheirCounterViewsAndACountOfNoneHidesItsView) {
    platform::CorvKit::ResetForTests();
    app::NimboGameSettings<>::ResetForTests();
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    // The two reward sets differ in both counts, so reading the wrong one would show. Spheres are
    // 0 to 0 for the common glyph and 3 to 3 for the special one; runes are 1 to 2 and 0 to 3.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({"_arenaSettings": {
        "_baseGlyphArenaReward": {"_sphereCount": {"Min": 0, "Max": 0}, "_runeCount": {"Min": 1, "Max": 2}},
        "_specialGlyphArenaReward": {"_sphereCount": {"Min": 3, "Max": 3}, "_runeCount": {"Min": 0, "Max": 3}}}})");
    GameObject& object = Make("Glyph");
    const auto view = [&](const char* name) {
        GameObject& holder = Make(name, &object.GetTransform());
        // The holder is active but its parent is not yet, so the counter gets its canvas group and
        // text before it wakes.
        holder.SetActive(true);
        auto* counter = holder.AddComponent<VisibleCounterView>();
        counter->SetViews(holder.AddComponent<CanvasGroup>(), holder.AddComponent<Text>());
        return counter;
    };
    VisibleCounterView* spheres = view("Spheres");
    VisibleCounterView* runes = view("Runes");
    auto* control = object.AddComponent<GlyphInfoControl>();
    control->Setup(spheres, runes, nullptr);
    object.SetActive(true);
    // A hidden view is reported as "hidden" and its text is not read, since that could be left
    // from an earlier count.
    const auto shown = [](VisibleCounterView* counter) {
        return counter->GetGameObject().ActiveSelf() ? counter->GetComponent<Text>()->GetText() : "hidden";
    };
    control->Init(settings::ResourceType::GlyphCommon, false);
    EXPECT_EQ(shown(spheres), "hidden");
    EXPECT_EQ(shown(runes), "x1-2");
    control->Init(settings::ResourceType::GlyphSpecial, false);
    // The view hidden by the common glyph's 0 must come back for the special glyph's 3, so hiding
    // is undone by a later Init.
    EXPECT_EQ(shown(spheres), "x3");
    // A range from 0 to 3 is not a count of none: the view stays visible and shows both bounds.
    EXPECT_EQ(shown(runes), "x0-3");
    app::NimboGameSettings<>::ResetForTests();
}

// ---- RarityPalette ----

TEST_F(HudWidgetsTest, RarityPaletteReadsEachRoleAndWhiteForOneTheSchemeLacks) {
    const Color base{1, 0, 0, 1}, accent{0, 1, 0, 1}, light{0, 0, 1, 1};
    // The scheme takes its colours by position: base, accent, light. It has no fourth, so Dark
    // reads as opaque white instead of failing.
    const lark::ColorScheme three({base, accent, light});
    EXPECT_EQ(RarityPalette::Base(three), base);
    EXPECT_EQ(RarityPalette::Accent(three), accent);
    EXPECT_EQ(RarityPalette::Light(three), light);
    EXPECT_EQ(RarityPalette::Dark(three), (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace wf::ui

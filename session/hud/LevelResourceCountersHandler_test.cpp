/*
 * Checks the HUD's list of resource counters at three levels. Tables test the static functions,
 * which pick the resources that get a counter, order them and work out the scroll geometry. A
 * first fixture runs a handler without views on a test save, where storage and currency changes
 * have to reach its counters. A second adds a scroll view and a counter template, and follows the
 * same changes into the copied objects, the mask and the outline hiders. Setup comes before
 * Initialize, with any views set in between.
 */
#include "session/hud/LevelResourceCountersHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scene/resources/ResourceIndicator.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/effects/OutlineScrollHider.h"

namespace wf::session {

namespace {

using RT = ResourceType;
using Handler = LevelResourceCountersHandler;

// The expected numbers use rows = min(created, preferred), 60 per row and 4 for each gap between
// rows. The height is the rows less the gaps plus 5: for 3 rows, 180 - 8 + 5 = 177. The zone
// bottom is the gaps less the rows less 35, and 100 lower still when the list does not scroll: 8 -
// 180 - 35 - 100 = -307.
TEST(LevelResourceCountersLayout, TheListScrollsPastThePreferredSizeAndMovesForPredefinedCounters) {
    struct Case {
        int predefined, created, preferred;
        bool scrolls;
        int rows;
        float height, zoneBottom, positionY;
    };
    // The place of the list with one predefined counter. One more or one fewer shifts y by 57, to
    // 100 - 57 = 43 or 100 + 57 = 157, while x stays 10.
    const Vector3 laidOut(10, 100, 0);
    const Case cases[] = {
        // 7 visible with room for 5: scrolls, 60*5 - 16 + 5 high, zone bottom 16 - 300 - 35.
        {1, 7, 5, true, 5, 289, -319, 100},
        // 4 visible: no scroll, back to the top, 60*4 - 12 + 5 high, zone 100 lower.
        {1, 4, 5, false, 4, 233, -363, 100},
        // Exactly the preferred size still fits.
        {1, 5, 5, false, 5, 289, -419, 100},
        // Two predefined counters move the list down a row step; none moves it up one.
        {2, 3, 5, false, 3, 177, -307, 43},
        {0, 3, 5, false, 3, 177, -307, 157},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.predefined) + "/" + std::to_string(c.created));
        Handler::ScrollLayout layout =
            Handler::ComputeScrollLayout(c.predefined, c.created, c.preferred, laidOut);
        EXPECT_EQ(layout.scrolls, c.scrolls);
        EXPECT_EQ(layout.maskEnabled, c.scrolls);
        EXPECT_EQ(layout.resetToTop, !c.scrolls);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_FLOAT_EQ(layout.areaHeight, c.height);
        EXPECT_FLOAT_EQ(layout.hiderZone.x, -25);
        EXPECT_FLOAT_EQ(layout.hiderZone.y, c.zoneBottom);
        EXPECT_FLOAT_EQ(layout.scrollPosition.y, c.positionY);
        EXPECT_FLOAT_EQ(layout.scrollPosition.x, 10);
    }
}

// LevelResources collects the types a level can use, and CreatedCounterTypes puts them in display
// order without the excluded ones. Wood comes from the forced list: it appears in the two cases
// with island content, which does not name it, and is missing from the two without.
TEST(LevelResourceCountersContent, WhichResourcesGetCountersAndInWhatOrder) {
    const std::vector<RT> forced = {RT::Wood};
    const Handler::IslandContent none;
    const Handler::IslandContent island{true, {RT::Stone, RT::Energy, RT::Money, RT::Fish}};
    struct Case {
        const char* name;
        const Handler::IslandContent& island;
        bool hasLocation, battleZone;
        std::vector<RT> excluded;
        std::vector<RT> expected;
    };
    // KtulhuCoin and TradeCoin show what a battle zone changes: the island without content lists
    // both, the battle zone neither, while Energy stays because the island's content names it.
    const Case cases[] = {
        {"no missions set, no location", none, false, false, {}, {RT::HalloweenHat, RT::Map, RT::Token}},
        {"no missions set, island",
         none,
         true,
         false,
         {},
         {RT::HalloweenHat, RT::KtulhuCoin, RT::Map, RT::TradeCoin, RT::Energy, RT::Clockspring, RT::Coil,
          RT::Block, RT::Rope, RT::Token}},
        // A battle zone keeps only what its own content uses of the island specials; Money is not in the
        // display order, so it never gets a created counter.
        {"battle zone with content",
         island,
         true,
         true,
         {},
         {RT::HalloweenHat, RT::Map, RT::Energy, RT::Wood, RT::Stone, RT::Fish, RT::Token}},
        {"excluded types",
         island,
         true,
         true,
         {RT::Map, RT::Stone},
         {RT::HalloweenHat, RT::Energy, RT::Wood, RT::Fish, RT::Token}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto present = Handler::LevelResources(c.island, forced, c.hasLocation, c.battleZone);
        EXPECT_EQ(Handler::CreatedCounterTypes(present, c.excluded), c.expected);
    }
}

TEST(LevelResourceCountersContent, TheDisplayOrderNamesEachTypeOnce) {
    // Sorting a copy puts equal types side by side for adjacent_find, while the list itself keeps
    // the display order that the last two checks read.
    std::vector<RT> sorted(Handler::ResourcesOrderList.begin(), Handler::ResourcesOrderList.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(Handler::ResourcesOrderList.front(), RT::MagicBean);
    EXPECT_EQ(Handler::ResourcesOrderList.back(), RT::Token);
}

// Runs a handler with no views on a registered test save. The play session is a battle zone with a
// location, so of the island specials just those named in the content passed to Initialize get
// counters. With Money predefined and a preferred size of 2, the third visible created counter
// makes the list scroll.
class LevelResourceCountersHandlerTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        _previousRoot = Resources::Root();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        settings::GameSettings::DestroyInstance();
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            R"({"_resourceViewSettings": {"_preferredResourceScrollSize": 2}})");
        session = std::make_shared<storage::testing::RecordingPlaySession>();
        session->hasLocation = true;
        session->battleZone = true;
        storage::ResourceStoragePlaySession::Install(session);
        handler = GameObject::Create("Counters")->AddComponent<Handler>();
        // Money is the predefined counter; the island's content uses wood, stone and fish.
        handler->Setup({RT::Money}, {}, {}, Vector3(0, 0, 0));
    }
    // Undoes SetUp in reverse: the settings holding the overridden scroll size go first, then the
    // resource root is put back, and the base fixture comes last.
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        Resources::SetRoot(_previousRoot);
        RegisteredSaveTest::TearDown();
    }

    // Returns a reference into the handler's own list, so ask again after a change rather than
    // keep the result across an Initialize.
    const Handler::Counter& CounterOf(RT type) const {
        for (const Handler::Counter& counter : handler->Counters())
            if (counter.type == type) return counter;
        ADD_FAILURE() << "no counter of type " << static_cast<int>(type);
        // ADD_FAILURE records the failure without leaving the function, so the caller still needs
        // a counter to read. It is static because the reference outlives this call.
        static Handler::Counter none;
        return none;
    }

    std::shared_ptr<storage::testing::RecordingPlaySession> session;
    Handler* handler = nullptr;

private:
    std::filesystem::path _previousRoot;
};

// The amounts are stored before Initialize, so the handler has to read the storage at that point
// and not wait for a change. Setup alone leaves the list empty; afterwards the predefined Money
// comes first and the created types follow in display order.
TEST_F(LevelResourceCountersHandlerTest, InitializeShowsTheHerosAmountsAndHidesEmptyCounters) {
    EXPECT_TRUE(handler->CurrentIslandResources().empty());
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Wood, 3, "test");
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Map, 1, "test");
    handler->Initialize({true, {RT::Wood, RT::Stone, RT::Fish}});

    EXPECT_EQ(handler->CurrentIslandResources(), (std::vector<RT>{RT::Money, RT::HalloweenHat, RT::Map,
                                                                  RT::Wood, RT::Stone, RT::Fish, RT::Token}));
    // Money stays visible at 0; every other counter only with an amount.
    EXPECT_TRUE(CounterOf(RT::Money).active);
    EXPECT_EQ(CounterOf(RT::Wood).count, 3);
    EXPECT_TRUE(CounterOf(RT::Wood).active);
    EXPECT_TRUE(CounterOf(RT::Map).active);
    EXPECT_FALSE(CounterOf(RT::Stone).active);
    EXPECT_FALSE(CounterOf(RT::Token).active);
    EXPECT_FALSE(handler->Layout().scrolls) << "2 visible created counters fit the preferred 2";
}

// The storage holds none of these resources at Initialize, so the counts arrive through the
// handler's subscriptions. Wood and Stone fill the two preferred rows, Money not being counted,
// and Fish is the third that turns scrolling on.
TEST_F(LevelResourceCountersHandlerTest, CountersFollowTheHerosStorageAndTheCurrencies) {
    handler->Initialize({true, {RT::Wood, RT::Stone, RT::Fish}});
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Wood, 4, "test");
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Stone, 2, "test");
    EXPECT_EQ(CounterOf(RT::Wood).count, 4);
    EXPECT_FALSE(handler->Layout().scrolls);
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Fish, 1, "test");
    EXPECT_TRUE(handler->Layout().scrolls) << "3 visible created counters, room for 2";
    EXPECT_TRUE(handler->Layout().maskEnabled);

    // Reaching 0 hides the counter but keeps the last shown count; rising shows the new amount.
    SaveOf<storage::SaveStorageMembers>().RemoveResource("PlayerStorage", RT::Wood, 4, "test");
    EXPECT_FALSE(CounterOf(RT::Wood).active);
    EXPECT_EQ(CounterOf(RT::Wood).count, 4);
    EXPECT_FALSE(handler->Layout().scrolls);
    // The storage now holds 0 + 6 = 6. The 4 still kept by the hidden counter must not be added to
    // it, which would give 10.
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Wood, 6, "test");
    EXPECT_TRUE(CounterOf(RT::Wood).active);
    EXPECT_EQ(CounterOf(RT::Wood).count, 6);

    // The Money counter shows the currency total.
    SaveOf<app::NimboGameSaveData>().SetCurrency(static_cast<int>(storage::Currency::Money), 120, "test");
    EXPECT_EQ(CounterOf(RT::Money).count, 120);
    SaveOf<app::NimboGameSaveData>().SetCurrency(static_cast<int>(storage::Currency::Money), 0, "test");
    EXPECT_TRUE(CounterOf(RT::Money).active);
    EXPECT_EQ(CounterOf(RT::Money).count, 0);
}

// A second Initialize has to replace what the first one built: Wood is listed once and shows 2
// after 2 are added. Deactivating the object then ends the subscriptions, so the storage goes on
// to 7 Wood and 50 Money while the counters keep 2 and 0.
TEST_F(LevelResourceCountersHandlerTest, ReinitialisingDoesNotDoubleHandlersAndDisablingStopsUpdates) {
    handler->Initialize({true, {RT::Wood}});
    handler->Initialize({true, {RT::Wood}});
    EXPECT_EQ(std::count(handler->CurrentIslandResources().begin(), handler->CurrentIslandResources().end(),
                         RT::Wood),
              1);
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Wood, 2, "test");
    EXPECT_EQ(CounterOf(RT::Wood).count, 2);

    handler->GetGameObject().SetActive(false);
    EXPECT_FALSE(handler->IsSubscribed());
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Wood, 5, "test");
    SaveOf<app::NimboGameSaveData>().SetCurrency(static_cast<int>(storage::Currency::Money), 50, "test");
    EXPECT_EQ(CounterOf(RT::Wood).count, 2);
    EXPECT_EQ(CounterOf(RT::Money).count, 0);
}

// The list as the level's HUD lays it out: a scroll view whose viewport holds the content root, and an
// inactive counter template with an outline hider on its label.
class LevelResourceCountersViewsTest : public LevelResourceCountersHandlerTest {
protected:
    void SetUp() override {
        LevelResourceCountersHandlerTest::SetUp();
        Transform& root = handler->GetTransform();
        GameObject* scrollObject = GameObject::Create("Scroll", &root);
        scrollRoot = scrollObject->AddComponent<RectTransform>();
        // Both anchors lie on the parent's top edge, so the height does not stretch with the
        // parent and a test can read the layout's own height from Size().
        scrollRoot->SetAnchorMin({0, 1});
        scrollRoot->SetAnchorMax({1, 1});
        scroll = scrollObject->AddComponent<ScrollRect>();
        GameObject* viewportObject = GameObject::Create("Viewport", &scrollObject->GetTransform());
        viewport = viewportObject->AddComponent<RectTransform>();
        mask = viewportObject->AddComponent<Image>();
        GameObject* contentObject = GameObject::Create("Content", &viewportObject->GetTransform());
        content = contentObject->AddComponent<RectTransform>();
        scroll->SetContent(content);
        scroll->SetViewport(viewport);

        templateObject = GameObject::Create("CounterTemplate", &root);
        templateObject->SetActive(false);
        templateObject->AddComponent<RectTransform>();
        templateView = templateObject->AddComponent<scene::ResourceIndicator>();
        GameObject* label = GameObject::Create("Label", &templateObject->GetTransform());
        label->AddComponent<RectTransform>();
        auto* outline = label->AddComponent<ui::Outline>();
        label->AddComponent<ui::OutlineScrollHider>()->SetOutline(outline);
        handler->SetViews(templateView, scroll, scrollRoot, viewport, content, mask);
    }

    // Lists the counter copies in child order, which has to match the display order. After a
    // second Initialize the old copies can still be children while they wait to be destroyed, so
    // those with a destroy request are left out.
    std::vector<GameObject*> Copies() const {
        std::vector<GameObject*> copies;
        for (const std::unique_ptr<GameObject>& child : content->GetGameObject().Children())
            if (!child->IsDestroyRequested()) copies.push_back(child.get());
        return copies;
    }

    ScrollRect* scroll = nullptr;
    RectTransform* scrollRoot = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    Image* mask = nullptr;
    GameObject* templateObject = nullptr;
    scene::ResourceIndicator* templateView = nullptr;
};

TEST_F(LevelResourceCountersViewsTest, EachCreatedCounterIsACopyOfTheTemplateUnderTheContentRoot) {
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Wood, 3, "test");
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Stone, 2, "test");
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Fish, 1, "test");
    handler->Initialize({true, {RT::Wood, RT::Stone, RT::Fish}});

    // In display order, the predefined Money counter having no copy; only counters with an amount show.
    const std::vector<GameObject*> copies = Copies();
    const std::vector<RT> order = {RT::HalloweenHat, RT::Map, RT::Wood, RT::Stone, RT::Fish, RT::Token};
    ASSERT_EQ(copies.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(order[i]));
        const auto* view = copies[i]->GetComponent<scene::ResourceIndicator>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ResourceType(), order[i]);
        EXPECT_EQ(copies[i]->ActiveSelf(), CounterOf(order[i]).active);
        // Counters() holds the predefined Money at index 0, so copy i belongs to counter i + 1.
        EXPECT_EQ(handler->Counters()[i + 1].view.Get(), view);
    }
    EXPECT_EQ(copies[2]->GetComponent<scene::ResourceIndicator>()->Count(), 3);
    EXPECT_FALSE(copies[0]->ActiveSelf()) << "no HalloweenHat";
    EXPECT_FALSE(templateObject->ActiveSelf()) << "the template itself stays out of the list";

    // Every copy's outline hider compares against the viewport, in the zone the layout gives.
    ASSERT_EQ(handler->OutlineMasks().size(), order.size());
    for (const Ref<ui::OutlineScrollHider>& hider : handler->OutlineMasks()) {
        EXPECT_EQ(hider->Target(), viewport);
        // Two rows take 120 with one gap of 4 between them, which puts the zone bottom at -151.
        // The scroll root's height below comes from the same rows: 120 - 4 + 5 = 121.
        EXPECT_EQ(hider->VerticalZone(), Vector2(-25, 4 - 120 - 35)) << "3 visible, 2 rows: scrolls";
    }
    EXPECT_TRUE(scroll->Vertical());
    EXPECT_TRUE(mask->IsEnabled());
    EXPECT_FLOAT_EQ(scrollRoot->Size().y, 60 * 2 - 4 + 5);
}

// Goes from 3 visible counters to 2 and back to 3, then initialises again. A counter that is
// hidden keeps its copy, which is switched off and later on again, while Initialize has the old
// copies destroyed and makes new ones.
TEST_F(LevelResourceCountersViewsTest, HidingACounterStopsTheScrollAndReinitialisingReplacesTheCopies) {
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Wood, 3, "test");
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Stone, 2, "test");
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Fish, 1, "test");
    handler->Initialize({true, {RT::Wood, RT::Stone, RT::Fish}});
    // Scrolls away from the top first; otherwise the check for 0 below would pass even if nothing
    // had reset the position.
    content->SetAnchoredPosition({0, 40});

    SaveOf<storage::SaveStorageMembers>().RemoveResource("PlayerStorage", RT::Stone, 2, "test");
    ASSERT_NE(CounterOf(RT::Stone).view.Get(), nullptr);
    GameObject* stone = &CounterOf(RT::Stone).view->GetGameObject();
    EXPECT_FALSE(stone->ActiveSelf());
    EXPECT_FALSE(scroll->Vertical());
    EXPECT_FALSE(mask->IsEnabled());
    EXPECT_EQ(content->AnchoredPosition().y, 0) << "back to the top";
    // The bottom moves from -151 to -251: there are still 2 rows, but a list that does not scroll
    // has its zone 100 lower.
    EXPECT_EQ(handler->OutlineMasks().front()->VerticalZone(), Vector2(-25, 4 - 120 - 35 - 100));
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Stone, 5, "test");
    EXPECT_TRUE(stone->ActiveSelf());
    EXPECT_EQ(stone->GetComponent<scene::ResourceIndicator>()->Count(), 5);

    // The missions layer initialises the list again once the island's content is known.
    handler->Initialize({true, {RT::Wood}});
    EXPECT_TRUE(stone->IsDestroyRequested());
    EXPECT_EQ(Copies().size(), 4u) << "HalloweenHat, Map, Wood and Token, each once";
    EXPECT_EQ(handler->OutlineMasks().size(), 4u);
}

// Four created counters would each need a copy, yet a single error is logged. The amount and the
// visibility are kept in the counter itself, so they stay right without a view.
TEST_F(LevelResourceCountersViewsTest, AListWithoutATemplateIsReportedOnceAndStillCounts) {
    handler->SetViews(nullptr, scroll, scrollRoot, viewport, content, mask);
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", RT::Wood, 3, "test");
    LogCapture log;
    handler->Initialize({true, {RT::Wood}});
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u) << "reported once";
    EXPECT_TRUE(log.Contains("the list has a content root but no counter template"));
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(CounterOf(RT::Wood).count, 3);
    EXPECT_TRUE(CounterOf(RT::Wood).active);
}

}  // namespace
}  // namespace wf::session

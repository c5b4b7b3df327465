/*
 * Runs resource flights frame by frame against a real save and checks when shares are recorded,
 * landed and settled. The fixture builds a small mine view with an icon factory and a counter
 * factory, and logs the PlayerStorage changes. Tests start a flight with Fly, advance time with
 * Seconds, then compare the log, the floating counters and the container's flights. The waits
 * matter: with this setup nothing has landed 0.5 s after the start and everything has by 1.5 s.
 * Later tests interrupt a flight by closing the view, dropping the container or reloading the
 * save, and check what is still added.
 */
#include "minegame/field/MineMiniGameResourceVfx.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "minegame/core/MineMiniGameDataSource.h"
#include "minegame/field/MineMiniGameCollectResourceCounter.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/rewards/FlyingCurrencyFx.h"

namespace wf::minegame {
namespace {

using settings::ResourceSet;
using settings::ResourceType;

class MineMiniGameResourceVfxTest : public storage::testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override {
        return R"({"_mineMiniGameSettings": {"_maxResourceIconCountInRewardVfx": 5}})";
    }
    // The base set-up comes first because the subscription at the end needs its save. Both
    // factories hang under the view's transform, so destroying the view takes them and their
    // templates along.
    void SetUp() override {
        DesignerSaveTest::SetUp();
        GameObject* view = GameObject::Create("MineView");
        space = &view->GetTransform();
        factory = GameObject::Create("Icons", space)->AddComponent<MineMiniGameResourceVfxFactory>();
        GameObject* icon = GameObject::Create("Icon", &factory->GetTransform());
        icon->SetActive(false);
        icon->AddComponent<RectTransform>();
        auto* product = icon->AddComponent<MineMiniGameResourceVfx>();
        // The image sits on the same object as the product, which is where the pool's Return
        // starts its search.
        product->SetIcon(icon->AddComponent<Image>());
        factory->SetTemplate(product);
        counters =
            GameObject::Create("Counters", space)->AddComponent<MineMiniGameCollectResourceCounterFactory>();
        GameObject* counter = GameObject::Create("Counter", &counters->GetTransform());
        // Inactive, so that Floating doesn't count the template as a counter on screen.
        counter->SetActive(false);
        GameObject* label = GameObject::Create("Text", &counter->GetTransform());
        auto* text = label->AddComponent<Text>();
        auto* amount = label->AddComponent<ui::UIIntTextValue>();
        amount->SetText(text);
        auto* floating = counter->AddComponent<MineMiniGameCollectResourceCounter>();
        floating->SetParts(text, amount, {label->AddComponent<ui::Outline>()});
        counters->SetTemplate(floating);
        _updates = Storage()
                       .GetStorage("PlayerStorage")
                       .ResourceUpdated.Connect(
                           [this](ResourceType type, int now, int before, const std::string& placement) {
                               // Stores the difference, not the total: a change from 3 to 6 is
                               // logged as 3, which can be compared directly with an icon's share.
                               added.push_back({type, now - before, placement});
                           });
    }
    // The connection is dropped first, because its callback writes into this fixture. The effect's
    // state is reset so that no flight carries over into the next test.
    void TearDown() override {
        _updates = {};
        ui::FlyingCurrencyFx::ResetForTests();
        DesignerSaveTest::TearDown();
    }
    storage::MineMiniGame::Container& Shaft() { return Patrols().GetMineMiniGameContainer(); }
    void Fly(const std::vector<ResourceSet>& sets, bool addResources = true) {
        MineMiniGameResourceVfx::CreateSet(*factory, *space, Vector3(0, 0, 0), Vector3(400, 300, 0),
                                           "MineMiniGame", addResources, sets, Shaft(), counters);
    }
    // Advances in whole frames, so the time that passes can exceed the request by a fraction of a
    // frame. Checks keep some distance from the exact moments for that reason.
    static void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += Engine::kDefaultFrameTime)
            Engine::Tick(Engine::kDefaultFrameTime);
    }
    int Held(ResourceType type) { return Storage().GetResource("PlayerStorage", type); }

    struct Added {
        ResourceType type;
        int count;
        std::string placement;
        bool operator==(const Added&) const = default;
    };
    Transform* space = nullptr;
    MineMiniGameResourceVfxFactory* factory = nullptr;
    MineMiniGameCollectResourceCounterFactory* counters = nullptr;
    std::vector<Added> added;

    // The values of the counters floating now.
    std::multiset<int> Floating() const {
        // A multiset, since shares repeat (3, 3, 2, 2, 2) and the order of the children doesn't
        // matter.
        std::multiset<int> values;
        for (std::size_t i = 0; i < counters->GetTransform().ChildCount(); ++i) {
            GameObject* object = counters->GetTransform().GetChild(i)->gameObject();
            if (object->ActiveSelf())
                if (auto* counter = object->GetComponent<MineMiniGameCollectResourceCounter>())
                    values.insert(counter->Value());
        }
        return values;
    }

private:
    EventConnection _updates;
};

TEST_F(MineMiniGameResourceVfxTest, EachIconAddsItsShareWhenItLands) {
    struct Case {
        const char* name;
        ResourceSet set;
        std::vector<int> shares;
    };
    // Twelve is 5 × 2 with 2 left over, so the first two icons carry 3. Three is fewer than the
    // limit, so three icons fly with 1 apiece and none carries zero.
    const std::vector<Case> cases = {
        {"twelve over five icons", {ResourceType::Wood, 12}, {3, 3, 2, 2, 2}},
        {"three over five icons", {ResourceType::MineMiniGameToolPickaxe, 3}, {1, 1, 1}},
    };
    // The cases share one fixture, so each has to run until its icons and counters are gone before
    // the next starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        added.clear();
        Fly({c.set});
        Seconds(0.4f);
        EXPECT_EQ(Floating(), std::multiset<int>(c.shares.begin(), c.shares.end()))
            << "each share floats at its burst";
        Seconds(0.1f);
        EXPECT_TRUE(added.empty()) << "nothing before the icons land";
        // At 0.5 s the shares are recorded in the container but not yet in storage.
        EXPECT_EQ(Shaft().ResourcesInFlight().size(), c.shares.size());
        Seconds(1.0f);
        std::vector<Added> expected;
        for (int share : c.shares) expected.push_back({c.set.Type(), share, "MineMiniGame"});
        // Compares the order too: shares must land in the order the icons took off, each as a
        // separate addition.
        EXPECT_EQ(added, expected);
        EXPECT_TRUE(Shaft().ResourcesInFlight().empty());
        Seconds(0.1f);
        EXPECT_TRUE(Floating().empty()) << "the counters float for a second";
    }
}

TEST_F(MineMiniGameResourceVfxTest, ACounterRisesAndFadesForASecondAndCountsOnWhileItFloats) {
    MineMiniGameCollectResourceCounter* counter =
        MineMiniGameCollectResourceCounter::Create(*counters, nullptr, Vector3(10, 20, 0), 4);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Value(), 4);
    auto* text = counter->gameObject()->GetComponentInChildren<Text>();
    auto* amount = counter->gameObject()->GetComponentInChildren<ui::UIIntTextValue>();
    EXPECT_EQ(amount->Value(), 4);
    EXPECT_EQ(text->GetColor().a, 1.0f);
    // Adding to a floating counter raises the same number, 4 + 2 = 6, instead of starting another
    // one.
    counter->AddCount(2);
    EXPECT_EQ(amount->Value(), 6);
    Seconds(0.5f);
    // Reads the label's local position, so the spawn point (10, 20) doesn't enter into it. The
    // tolerance absorbs frame rounding.
    EXPECT_NEAR(text->GetTransform().LocalPosition().y, 37.5f, 2.0f);
    EXPECT_LT(text->GetColor().a, 1.0f);
    EXPECT_GT(text->GetColor().a, 0.9f) << "the fade eases in";
    bool returned = false;
    counter->ReturnedToFactory.Subscribe([&](auto&) { returned = true; });
    // Together with the first half second this makes 1.05 s, just past the counter's lifetime.
    Seconds(0.55f);
    EXPECT_TRUE(returned);
}

TEST_F(MineMiniGameResourceVfxTest, NothingFliesForNoSetsAndOnlyShowsWithAddingOff) {
    // An empty list returns before the factory is asked for an icon.
    Fly({});
    Seconds(0.1f);
    EXPECT_EQ(factory->GetTransform().ChildCount(), 1u) << "only the template";
    Fly({{ResourceType::MineMiniGameToolDrill, 2}}, false);
    Seconds(0.1f);
    EXPECT_GT(space->ChildCount(), 1u) << "the icons fly";
    EXPECT_TRUE(Shaft().ResourcesInFlight().empty());
    // Long enough for the icons to land; their landing callbacks run with no ids and so add
    // nothing.
    Seconds(1.5f);
    EXPECT_TRUE(added.empty());
}

// The cell was emptied before its icons took off; closing the mine view under them must not lose them.
TEST_F(MineMiniGameResourceVfxTest, IconsKilledWithTheirViewStillAddWhatTheyCarryOnce) {
    Fly({{ResourceType::Wood, 12}});
    Seconds(0.3f);
    // The closing screen takes its objects and stops what animates them.
    Object::Destroy(space->gameObject());
    // With the tweens stopped, neither the landing callback nor the final one runs, so the shares
    // stay recorded in the container.
    Tweening::KillAll();
    Seconds(2.0f);
    EXPECT_EQ(Held(ResourceType::Wood), 0) << "no icon landed";
    MineMiniGameDataSource source({}, {}, {}, &Settings().GetMineMiniGameSettings());
    // Setting the data source stands for opening the mine, which settles the recorded flights. The
    // second call below finds none left, so the total stays at 12.
    Shaft().SetDataSource(&source);
    EXPECT_EQ(Held(ResourceType::Wood), 12);
    Shaft().SetDataSource(&source);
    EXPECT_EQ(Held(ResourceType::Wood), 12) << "added once";
}

// A cloud save applied while icons fly replaces the container they carry into.
TEST_F(MineMiniGameResourceVfxTest, IconsWhoseContainerWentLandInNothing) {
    // A separate container on the same save, so the test can destroy it in mid-flight while the
    // storage it would add to lives on.
    auto shaft = std::make_unique<storage::MineMiniGame::Container>();
    shaft->BindSave(_save.get());
    MineMiniGameResourceVfx::CreateSet(*factory, *space, Vector3(0, 0, 0), Vector3(400, 300, 0),
                                       "MineMiniGame", true, {{ResourceType::Wood, 12}}, *shaft);
    Seconds(0.3f);
    // Ends the container's liveness before any icon lands. The callbacks still run during the
    // following wait, but skip the container.
    shaft.reset();
    Seconds(1.5f);
    EXPECT_EQ(Held(ResourceType::Wood), 0);
    EXPECT_TRUE(added.empty());
}

// A save written while the icons fly (the game went to the background, then was killed) still holds them.
TEST_F(MineMiniGameResourceVfxTest, IconsInTheAirWhenTheGameEndedAreAddedAtTheNextOpening) {
    Fly({{ResourceType::Wood, 12}});
    // Falls between the first and the last landing. Five icons starting 0.03 s apart land over
    // about 0.12 s, so the window is narrow and depends on the effect's timing.
    Seconds(0.95f);
    EXPECT_GT(Held(ResourceType::Wood), 0) << "some icons landed";
    EXPECT_LT(Held(ResourceType::Wood), 12) << "some are in the air";
    storage::testing::FreshSave loaded;
    storage::testing::ReadSaveJsonText(storage::testing::SaveJsonText(*_save), loaded);
    MineMiniGameDataSource source({}, {}, {}, &Settings().GetMineMiniGameSettings());
    storage::testing::Patrols(loaded).GetMineMiniGameContainer().SetDataSource(&source);
    // Landed and settled shares must add up to the whole set. If two icons had landed, the save
    // would hold 6 in storage and 2 + 2 + 2 in flight, giving 12 after opening.
    EXPECT_EQ(storage::testing::Storage(loaded).GetResource("PlayerStorage", ResourceType::Wood), 12);
}

}  // namespace
}  // namespace wf::minegame

/*
 * Steps the engine by hand and checks where effects, the drill and the camera's shake anchor stand
 * and how long they take. SetUp builds a factory whose templates are its own inactive children;
 * the effect tests create products from it. Until runs the frames and doubles as the stopwatch, so
 * measured times come in whole frames and are compared with a tolerance.
 */
#include "minegame/field/MineMiniGameVfx.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "minegame/field/MineMiniGameCamera.h"

namespace wf::minegame {
namespace {

using storage::MineMiniGame::CellSelection;

constexpr float kFrame = Engine::kDefaultFrameTime;

class MineMiniGameVfxTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* host = GameObject::Create("MineView");
        factory = host->AddComponent<MineMiniGameVfxFactory>();
        // The drill gets life time 0 so that its own Travel ends it; the two hits last 3 seconds.
        // CollectChest has no template here, which the first test uses for the null case.
        factory->SetTemplates({Template<MineMiniGameVfx>(MineMiniGameVfxType::GroundHit, 3),
                               Template<MineMiniGameVfx>(MineMiniGameVfxType::NoDestroyHit, 3),
                               Template<MineMiniGameDrillVfx>(MineMiniGameVfxType::UseDrill, 0)});
    }
    template <class T>
    Ref<MineMiniGameVfx> Template(MineMiniGameVfxType type, float lifeTime) {
        GameObject* object =
            GameObject::Create(std::string(ser::NameOrNumber(type)), &factory->GetTransform());
        // Templates sit under the factory like the products, and being inactive keeps them out of
        // Live's count.
        object->SetActive(false);
        T* effect = object->AddComponent<T>();
        effect->SetType(type);
        effect->SetLifeTime(lifeTime);
        // Travel skips a missing root or clip, but the drill test reads both, so the template must
        // have them.
        if constexpr (std::is_same_v<T, MineMiniGameDrillVfx>) {
            effect->SetRoot(&GameObject::Create("Root", &object->GetTransform())->GetTransform());
            auto* animation = object->AddComponent<Animation>();
            animation->SetClip("DrillHit");
            effect->SetAnimation(animation);
        }
        return Ref<MineMiniGameVfx>(effect);
    }
    // The active products of the type under the factory.
    int Live(MineMiniGameVfxType type) {
        int count = 0;
        for (std::size_t i = 0; i < factory->GetTransform().ChildCount(); ++i)
            if (Transform* child = factory->GetTransform().GetChild(i);
                auto* effect = child->gameObject()->GetComponent<MineMiniGameVfx>())
                if (effect->Type() == type && child->gameObject()->ActiveSelf()) ++count;
        return count;
    }
    // Steps frames until the predicate holds (at most `seconds`); the time it took.
    static std::optional<float> Until(const std::function<bool()>& done, float seconds) {
        // The predicate is checked before each step, so a condition that already holds gives 0 and
        // runs no frame. Running out of time gives nullopt.
        float t = 0;
        while (t < seconds) {
            if (done()) return t;
            Engine::Tick(kFrame);
            t += kFrame;
        }
        return std::nullopt;
    }

    MineMiniGameVfxFactory* factory = nullptr;
};

TEST_F(MineMiniGameVfxTest, AnEffectSitsAtItsCellAndRunsItsCallbackWhenItEnds) {
    int called = 0;
    MineMiniGameVfx* effect =
        MineMiniGameVfx::Create(*factory, MineMiniGameVfxType::GroundHit, 2, 3, [&] { ++called; });
    ASSERT_NE(effect, nullptr);
    // Column 2, row 3 becomes x 2 and depth -3; the 1 is HeightOffset.
    EXPECT_EQ(effect->GetTransform().LocalPosition(), Vector3(2, 1, -3));
    bool returned = false;
    effect->ReturnedToFactory.Subscribe([&](auto&) { returned = true; });
    const auto ended = Until([&] { return returned; }, 4);
    ASSERT_TRUE(ended.has_value());
    EXPECT_NEAR(*ended, 3.0f, 0.05f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(MineMiniGameVfx::Create(*factory, MineMiniGameVfxType::CollectChest, 0, 0), nullptr)
        << "a type without a template shows nothing";
}

TEST_F(MineMiniGameVfxTest, TheDrillTravelsItsRowsAndAtARockShowsTheFailedHitBeforeGoingBack) {
    struct Case {
        const char* name;
        CellSelection finalCell;
        float travel;
        float returns;
    };
    // Travel is row * 0.075: 4 * 0.075 = 0.3 and 7 * 0.075 = 0.525. The rock adds the half second
    // wait, 0.3 + 0.5 = 0.8, while a drill that gets through goes back on arrival.
    const std::vector<Case> cases = {
        {"stopped by a rock in row 4", {0, 4, false}, 0.3f, 0.8f},
        {"through the whole column", {3, 7, true}, 0.525f, 0.525f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MineMiniGameDrillVfx* drill = MineMiniGameDrillVfx::Create(*factory, c.finalCell.x, c.finalCell);
        ASSERT_NE(drill, nullptr);
        EXPECT_EQ(drill->Root()->LocalPosition(), Vector3(0, 0.35f, 0));
        EXPECT_FALSE(drill->GetAnimation()->IsPlaying()) << "stopped as it starts";
        bool returned = false;
        // The handler captures this iteration's flag, and a pooled drill can be handed out again
        // in the next case, so the connection is held in a local that ends with the iteration.
        auto connection = drill->ReturnedToFactory.Connect([&](auto&) { returned = true; });
        const Vector3 end(static_cast<float>(c.finalCell.x), 1, -static_cast<float>(c.finalCell.y));
        // Exact equality works because Travel sets the end position itself once its loop is over.
        const auto arrived = Until([&] { return drill->GetTransform().LocalPosition() == end; }, 2);
        ASSERT_TRUE(arrived.has_value());
        EXPECT_NEAR(*arrived, c.travel, 0.02f);
        const auto hit = Until([&] { return returned || Live(MineMiniGameVfxType::NoDestroyHit) > 0; }, 2);
        EXPECT_EQ(Live(MineMiniGameVfxType::NoDestroyHit), c.finalCell.result ? 0 : 1);
        EXPECT_EQ(drill->GetAnimation()->IsPlaying(), !c.finalCell.result) << "its clip plays at a rock";
        const auto back = Until([&] { return returned; }, 2);
        ASSERT_TRUE(back.has_value());
        // Each Until counts from 0, so the time since the start is the sum of the three.
        EXPECT_NEAR(*arrived + *hit + *back, c.returns, 0.04f);
        // Waits out the hit's 3 seconds; a hit still active would be counted in the next case.
        Until([&] { return Live(MineMiniGameVfxType::NoDestroyHit) == 0; }, 4);
    }
}

TEST_F(MineMiniGameVfxTest, StartingAShakePutsTheAnchorBackFirstAndAShakeEndsAtZero) {
    GameObject* cameraObject = GameObject::Create("MineCamera");
    auto* camera = cameraObject->AddComponent<MineMiniGameCamera>();
    Transform& anchor = GameObject::Create("Anchor", &cameraObject->GetTransform())->GetTransform();
    camera->SetShakeAnchor(&anchor);
    camera->StartShake(0.5f, 0.1f);
    // A predicate that never holds simply plays 0.1 seconds of frames.
    Until([] { return false; }, 0.1f);
    EXPECT_GT(anchor.LocalPosition().Magnitude(), 0.0f) << "the anchor moves while shaking";
    EXPECT_LE(anchor.LocalPosition().Magnitude(), 0.1001f);
    EXPECT_EQ(anchor.LocalPosition().y, 0.0f) << "shakes are horizontal";
    camera->StartShake(0.5f, 0.1f);
    EXPECT_EQ(anchor.LocalPosition(), Vector3(0, 0, 0)) << "a new shake starts from zero";
    const auto ended = Until([&] { return !camera->IsShaking(); }, 2);
    ASSERT_TRUE(ended.has_value());
    // Measured from the second StartShake: the full 0.5 seconds, with nothing taken off for the
    // first shake.
    EXPECT_NEAR(*ended, 0.5f, 0.05f);
    EXPECT_EQ(anchor.LocalPosition(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace wf::minegame

/*
 * Drives small UI effect components through simulated frames and checks the state they leave on
 * images, transforms and particle systems. The flare tests share a fixture that builds a button
 * with a flare inside and reads the flare's position and alpha; the remaining tests build their
 * own objects. Timing is checked by counting frames, so the expected numbers follow from the
 * durations, delays and limits of the components. Tweens and store services are reached through
 * static calls, so the flare fixture and the VIP test clear them when they finish.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITestSupport.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/StoreServicesTestSupport.h"
#include "ui/effects/Confetti.h"
#include "ui/effects/StatusEffects.h"
#include "ui/effects/UIFlareFx.h"
#include "ui/effects/UIPoofFx.h"

namespace wf::ui {
namespace {

// Leaves Setup to the tests, because one of them needs a flare with no target. The component is
// added to the button itself, so the object that bounces is also the one that carries the flare.
class UIFlareFxTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        // A 200-wide button (pivot in the middle: its rectangle runs from -100 to 100) with a 40-wide
        // flare inside it.
        target = &MakeRect("Button", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80});
        flareImage = MakeImage("Flare", &target->GetGameObject(), {40, 80});
        flare = target->GetGameObject().AddComponent<UIFlareFx>();
    }
    void TearDown() override {
        Tweening::Reset();
        UiTest::TearDown();
    }
    float FlareX() const { return flareImage->GetRectTransform().AnchoredPosition().x; }
    float FlareAlpha() const { return flareImage->GetColor().a; }
    // Frames of 0.05 s until the flare shows; the seconds that took.
    float SecondsUntilShown(float limit = 5) {
        float waited = 0;
        // Alpha is tested before a frame passes, so a flare already showing gives 0. The limit
        // ends the loop when the flare never shows.
        while (FlareAlpha() == 0 && waited < limit) {
            Frames(1, 0.05f);
            waited += 0.05f;
        }
        return waited;
    }

    RectTransform* target = nullptr;
    Image* flareImage = nullptr;
    UIFlareFx* flare = nullptr;
};

TEST_F(UIFlareFxTest, PlayWaitsItsPreDelayThenSweepsInCyclesOfTwoAndAHalfSeconds) {
    flare->Setup(target, &flareImage->GetRectTransform(), flareImage);
    EXPECT_FLOAT_EQ(flare->Duration() + flare->Delay(), 2.5f) << "the default cycle";
    struct Case {
        float preDelay, expected;
    };
    // Without a pre-delay the first sweep starts inside the call.
    for (const Case& c : {Case{-1, 1.0f}, Case{0, 0}, Case{2.5f, 2.5f}}) {
        // Each call replaces the sweep left by the case before, so the wait is measured from this
        // call. The -1 selects the autoplay pre-delay of 1 s.
        flare->PlayFx(c.preDelay);
        EXPECT_TRUE(flare->Running());
        // This is -100 - 20 = -120. It holds for a pre-delay of 0 as well, because the tween has
        // not moved the flare before the first frame.
        EXPECT_FLOAT_EQ(FlareX(), -100 - 0.5f * 40) << "waiting just left of the target";
        EXPECT_NEAR(SecondsUntilShown(), c.expected, 0.051f) << "pre-delay " << c.preDelay;
        EXPECT_FLOAT_EQ(FlareAlpha(), 0.75f);
    }
    // The sweep ends just right of the target, hides, and comes back one cycle after it began.
    Frames(10, 0.05f);
    EXPECT_NEAR(FlareX(), 100 + 0.5f * 40, 1e-3f);
    EXPECT_EQ(FlareAlpha(), 0);
    // Ten frames used up the 0.5 s sweep, so 2.0 s of the 2.5 s cycle remain. The 0.051 allows one
    // frame of error plus float rounding.
    EXPECT_NEAR(SecondsUntilShown(), 2.0f, 0.051f);
}

TEST_F(UIFlareFxTest, StopPutsTheFlareBackAndADisabledRunningFlareSweepsAgainAtOnce) {
    flare->Setup(target, &flareImage->GetRectTransform(), flareImage);
    flare->PlayFx(0);
    // 0.2 s lies inside the 0.5 s sweep, so StopFx has to undo a half-finished move.
    Frames(4, 0.05f);
    EXPECT_GT(FlareX(), -120);
    flare->StopFx();
    EXPECT_FALSE(flare->Running());
    EXPECT_FALSE(flare->LoopRunning());
    EXPECT_FLOAT_EQ(FlareX(), -120);
    EXPECT_EQ(FlareAlpha(), 0);
    Frames(60, 0.05f);
    EXPECT_EQ(FlareAlpha(), 0) << "stopped for good";

    // The long pre-delay tells a restarted loop from a continued one: disabling cancels the wait,
    // and enabling starts a sweep with no wait, so one frame is enough to see the flare.
    flare->PlayFx(5);
    flare->SetEnabled(false);
    EXPECT_TRUE(flare->Running()) << "disabling pauses, it does not stop";
    EXPECT_FALSE(flare->LoopRunning());
    flare->SetEnabled(true);
    Frames(1, 0.05f);
    EXPECT_FLOAT_EQ(FlareAlpha(), 0.75f) << "no pre-delay on the way back";
}

// Setup is not called here. PlayFx still marks the flare as running, so the test asks LoopRunning,
// which depends on a routine having been started.
TEST_F(UIFlareFxTest, WithoutATargetNothingRuns) {
    flare->PlayFx(0);
    Frames(10, 0.05f);
    EXPECT_FALSE(flare->LoopRunning());
    EXPECT_EQ(FlareAlpha(), 1) << "the flare is not touched";
}

class UIPoofFxTest : public testing::UiTest {};

TEST_F(UIPoofFxTest, ACountBelowOneEmitsTheDefaultFifteen) {
    struct Case {
        int count, emitted;
    };
    for (const Case& c : {Case{-1, 15}, Case{0, 15}, Case{3, 3}}) {
        GameObject* go = GameObject::Create("Poof");
        auto* system = go->AddComponent<ParticleSystem>();
        auto* poof = go->AddComponent<UIPoofFx>();
        poof->SetParticleSystem(system);
        poof->Play(c.count);
        EXPECT_EQ(system->EmittedCount(), c.emitted) << c.count;
    }
}

TEST_F(UIPoofFxTest, ResourceIconsAreCappedPerTypeAndAllPooledAgainWithinTheirLifetime) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* host = GameObject::Create("Poof", &canvas->GetTransform());
    Image* icon = MakeImage("Icon", host, {30, 30});
    icon->GetGameObject().SetActive(false);
    auto* poof = host->AddComponent<UIResourcePoofFx>();
    poof->SetParticleTemplate(&icon->GetGameObject());

    poof->Play({{settings::ResourceType::Wood, 25}, {settings::ResourceType::Stone, 3}});
    EXPECT_EQ(poof->Live().size(), 13u) << "10 wood and 3 stone";
    EXPECT_TRUE(poof->IsExpiring());
    // No frame has passed since Play, so the lifetimes still hold the values drawn at random from
    // 0.5 to 0.8 s.
    for (const auto& particle : poof->Live()) {
        EXPECT_TRUE(particle->Image->GetGameObject().ActiveSelf());
        EXPECT_GE(particle->Lifetime, 0.5f);
        EXPECT_LE(particle->Lifetime, 0.8f);
        EXPECT_NE(particle->Rigidbody.Get(), nullptr) << "a body is added when the template has none";
    }
    // At 60 frames a second 0.8 s takes 48 frames; the extra one covers rounding in the summed
    // frame times.
    Frames(49);  // 0.8 s and a frame
    EXPECT_TRUE(poof->Live().empty());
    EXPECT_EQ(poof->Pool().size(), 13u);
    EXPECT_FALSE(poof->IsExpiring());
    for (const auto& particle : poof->Pool()) EXPECT_FALSE(particle->Image->GetGameObject().ActiveSelf());

    // The pool is reused: a smaller poof makes no new icon.
    const std::size_t children = host->GetTransform().ChildCount();
    // Two icons leave the pool of 13, so 11 stay, and an unchanged child count shows that nothing
    // was instantiated.
    poof->Play({{settings::ResourceType::Stone, 2}});
    EXPECT_EQ(poof->Pool().size(), 11u);
    EXPECT_EQ(host->GetTransform().ChildCount(), children);
}

TEST_F(UIPoofFxTest, ConfettiSweepsItsEmittersOverTheRootsDurationAndASecondShowGoesOnFromThere) {
    // The $ref values match the ids of the particle systems below, which is how the component gets
    // its three emitters. The end angles mirror each other, so a mix-up of left and right shows.
    constexpr const char* kConfetti = R"({
      "name": "Confetti",
      "root": { "name": "Confetti", "components": [
          { "type": "Confetti", "fields": { "_rootParticle": {"$ref": "root"}, "_leftParticle": {"$ref": "left"},
              "_rightParticle": {"$ref": "right"}, "_leftEndAngle": 30, "_rightEndAngle": -30,
              "_endVelocity": 12 } } ],
        "children": [
          { "name": "Root", "components": [ { "type": "ParticleSystem", "id": "root",
              "fields": { "playOnAwake": false, "loop": false, "duration": 1 } } ] },
          { "name": "Left", "components": [ { "type": "ParticleSystem", "id": "left",
              "fields": { "playOnAwake": false, "startSpeed": 2 } } ] },
          { "name": "Right", "components": [ { "type": "ParticleSystem", "id": "right",
              "fields": { "playOnAwake": false, "startSpeed": 2 } } ] } ] }
    })";
    GameObject* go = Instantiate(Template::Parse(kConfetti, "Templates/Confetti"));
    auto* confetti = go->GetComponent<Confetti>();
    ASSERT_NE(confetti, nullptr);
    auto* left = go->GetTransform().Find("Left")->GetGameObject().GetComponent<ParticleSystem>();
    auto* right = go->GetTransform().Find("Right")->GetGameObject().GetComponent<ParticleSystem>();
    auto* root = go->GetTransform().Find("Root")->GetGameObject().GetComponent<ParticleSystem>();
    confetti->Show();
    EXPECT_EQ(root->PlayCount(), 1);
    EXPECT_EQ(left->EmittedCount(), 1);
    EXPECT_EQ(right->EmittedCount(), 1);
    // 30 frames are about 0.5 s, halfway through the root's duration of 1; the 40 that follow
    // bring the total to 70, past its end.
    Frames(30);
    EXPECT_GT(left->ShapeRotation().z, 0);
    EXPECT_LT(left->ShapeRotation().z, 30) << "still turning over the root's one-second duration";
    Frames(40);
    EXPECT_FLOAT_EQ(left->ShapeRotation().z, 30);
    EXPECT_FLOAT_EQ(right->ShapeRotation().z, -30);
    EXPECT_FLOAT_EQ(left->StartSpeed(), 12);
    EXPECT_FLOAT_EQ(right->StartSpeed(), 12);
    confetti->Show();
    EXPECT_EQ(root->PlayCount(), 2);
    Frames(5);
    EXPECT_FLOAT_EQ(left->ShapeRotation().z, 30) << "nothing resets the emitters";
    confetti->Show();
    // The id is taken while the component lives: after the destruction only its address is left.
    const TweenId id(confetti);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(Tweening::IsTweening(id)) << "its tweens die with it";
}

TEST_F(UIPoofFxTest, TheAscensionBrushTakesLightDarkAndBaseFromTheScheme) {
    GameObject* go = GameObject::Create("Brush");
    auto* border = GameObject::Create("Border", &go->GetTransform())->AddComponent<Image>();
    auto* corners = GameObject::Create("Corners", &go->GetTransform())->AddComponent<Image>();
    auto* triangle = GameObject::Create("Triangle", &go->GetTransform())->AddComponent<Image>();
    auto* brush = go->AddComponent<ItemAscensionVfxBrush>();
    brush->Setup(border, corners, triangle);
    // Four different colours, so a part that took the wrong entry would fail. The scheme lists
    // them as base, other, light, dark, and no part is expected to show the second.
    const Color base{1, 0, 0, 1}, other{0, 0, 0, 1}, light{0, 1, 0, 1}, dark{0, 0, 1, 1};
    brush->SetColors(lark::ColorScheme({base, other, light, dark}));
    EXPECT_EQ(border->GetColor(), light);
    EXPECT_EQ(corners->GetColor(), dark);
    EXPECT_EQ(triangle->GetColor(), base);
}

TEST_F(UIPoofFxTest, TheVipBadgeFollowsTheSubscriptionOnlyWhenItStarts) {
    auto store = std::make_shared<storage::testing::SubscriptionStore>();
    storage::SaveStoreMembers::SetStoreServices(store);
    // Both starting states are tried, since a badge that ignored the subscription would still pass
    // one of them.
    for (bool subscribed : {false, true}) {
        store->subscribed = subscribed;
        GameObject* badge = GameObject::Create("Vip");
        badge->AddComponent<VipStatusItem>();
        Frames(1);
        EXPECT_EQ(badge->ActiveSelf(), subscribed);
        store->subscribed = !subscribed;
        Frames(1);
        EXPECT_EQ(badge->ActiveSelf(), subscribed) << "a later change is not followed";
    }
    storage::SaveStoreMembers::SetStoreServices(nullptr);
}

}  // namespace
}  // namespace wf::ui

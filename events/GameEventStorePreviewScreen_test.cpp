/*
 * Drives the reveal screens from opening to closing: a test shows a screen with chosen parameters,
 * waits with RunUntil for a state, taps through SkipPreview and waits for the closing callback.
 * Open and Chest give the store screen's tests a common start, while the fixture's closed and
 * opened carry the result and the start time. The tests cover the preview and rewards flags, the
 * flash's timing, which preview wins, a skin that ends by itself, a chest built from content, and
 * the free-or-paid prize. Times are compared with a tolerance because states are polled.
 */
#include "events/GameEventStorePreviewScreen.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/TestSupport.h"
#include "events/GameEventChestComponents.h"
#include "home/skins/BuildingSkinCarousel.h"
#include "scene/layers/ObjectLayer.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::events {
namespace {

using settings::RewardType;

// The sample content's reveal screen, opened as the event store opens it.
class GameEventStorePreviewScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
    }
    // Can be called several times in one test, since closed is reset first. The result is null
    // when no screen appears before RunUntil gives up, so callers assert on it before use.
    GameEventStorePreviewScreen* Open(GameEventStorePreviewParameters parameters) {
        closed = false;
        GameEventStorePreviewScreen::Show(std::move(parameters), [this](ui::NoValue) { closed = true; });
        GameEventStorePreviewScreen* screen = nullptr;
        RunUntil([&] {
            return (screen = ui::UIScreenLayout::FindScreen<GameEventStorePreviewScreen>()) != nullptr;
        });
        // Taken once the screen has been found, so Since() leaves out the time spent loading it.
        opened = Time::RealtimeSinceStartup();
        return screen;
    }
    double Since() const { return Time::RealtimeSinceStartup() - opened; }
    // The two flags choose the stages, while the chest name and the prizes are filled in whatever
    // the flags say. That lets a test see that a switched-off rewards stage makes no cards even
    // though there are prizes.
    static GameEventStorePreviewParameters Chest(bool preview, bool rewards) {
        GameEventStorePreviewParameters parameters;
        parameters.IsPreviewEnabled = preview;
        parameters.IsRewardsEnabled = rewards;
        parameters.LootChestTemplate = "winter_gift_preview";
        // Gold is listed with 0 on purpose: with the backpack, Money 500 and Gold 0, the expected
        // cards are two, not three.
        parameters.Resources = {{settings::ResourceType::Money, 500}, {settings::ResourceType::Gold, 0}};
        parameters.Backpacks = {"bag_a"};
        return parameters;
    }

    // A skin's preview model as the skins' content gives it: a hidden dark underlay, a coloured part with
    // a dithered material and a plain one, and an animator whose "Snow" layer starts at no weight.
    static std::shared_ptr<const Template> SkinPreview() {
        // The Roof material has no _DitheringValue and the Wind layer is not the one in
        // _layerName. Both are there as controls, so that the skin test can tell a targeted change
        // from one applied to everything.
        return std::make_shared<const Template>(Template::Parse(R"({"name": "winter_house_preview", "root": {
          "name": "winter_house_preview", "components": [
            {"type": "Animator", "id": "anim", "fields": {"m_Controller": {"layers": [
              {"name": "Base"}, {"name": "Snow"}, {"name": "Wind"}]}}},
            {"type": "BuildingViewSkinPreview", "fields": {"_darkObject": {"$ref": "dark"},
              "_coloredObject": {"$ref": "colored-r"}, "_animators": [{"$ref": "anim"}], "_layerName": "Snow"}}],
          "children": [
            {"id": "dark", "name": "Dark", "active": false},
            {"name": "Colored", "components": [{"type": "MeshRenderer", "id": "colored-r", "fields": {
              "m_Materials": [{"m_Shader": "Skins/Dithered", "m_Name": "Walls", "m_Floats": {"_DitheringValue": 1}},
                              {"m_Shader": "Skins/Plain", "m_Name": "Roof"}]}}]}]}})",
                                                                "winter_house_preview"));
    }

    // Written by the closing callbacks, which capture the fixture. A test that shows a screen
    // without Open relies on this initial false.
    bool closed = false;
    double opened = 0;
};

TEST_F(GameEventStorePreviewScreenTest, TheFourFlowsOfPreviewAndRewards) {
    struct Case {
        bool preview, rewards;
        bool gridAtOnce;
        bool firstTapCloses;
    };
    // The grid shows at once exactly when there is no preview, and the first tap closes unless
    // both stages are on. In the first row the first tap starts the flash and the second closes;
    // in the last row the grid is shown with no cards in it and one tap closes.
    const Case cases[] = {
        {true, true, false, false},
        {true, false, false, true},
        {false, true, true, true},
        {false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "preview " << c.preview << " rewards " << c.rewards);
        GameEventStorePreviewScreen* screen = Open(Chest(c.preview, c.rewards));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->IsPreviewShown(), c.preview);
        EXPECT_EQ(screen->Preview()->Shown(), "winter_gift_preview");  // built even when hidden
        EXPECT_EQ(screen->IsGridShown(), c.gridAtOnce);
        // A backpack card, then the resources of 1 or more.
        ASSERT_EQ(screen->Cards().size(), c.rewards ? 2u : 0u);
        if (c.rewards) {
            EXPECT_EQ(screen->Cards()[0].kind, "Backpack");
            EXPECT_EQ(screen->Cards()[1].id, "Money");
            EXPECT_EQ(screen->Cards()[1].count, 500);
        }
        // The touch blocker is not interactable right after opening, so the tap waits for the
        // moment a player's tap would count.
        ASSERT_TRUE(RunUntil([&] { return screen->IsInteractionEnabled(); }));
        screen->SkipPreview();
        if (c.firstTapCloses) {
            // The round ends once the screen has closed, so the next row does not open a second
            // reveal over this one.
            EXPECT_TRUE(RunUntil([&] { return closed; }));
            continue;
        }
        EXPECT_TRUE(screen->IsFlashStarted());
        // Both conditions are needed: the grid is already visible while the cards are still
        // bouncing in, and taps count again once the last one has started.
        ASSERT_TRUE(RunUntil([&] { return screen->IsGridShown() && screen->IsInteractionEnabled(); }));
        EXPECT_FALSE(screen->IsPreviewShown());
        EXPECT_FALSE(closed);
        screen->SkipPreview();
        EXPECT_TRUE(RunUntil([&] { return closed; }));
    }
}

TEST_F(GameEventStorePreviewScreenTest, ATapDuringThePreviewStartsTheFlash) {
    GameEventStorePreviewScreen* screen = Open(Chest(true, true));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return screen->IsInteractionEnabled(); }));
    // Read just before the tap, so the three times below share one zero. The flash is opaque at
    // 0.2 s, reaches its full scale at 0.5 s and is gone at 0.5 + 0.3 = 0.8 s; fading in and
    // growing therefore run side by side, and the fade-out follows.
    const double tapped = Time::RealtimeSinceStartup();
    screen->SkipPreview();
    Image* flash = screen->Flash();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->GetGameObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return flash->GetAlpha() >= 1.0f; }));
    EXPECT_NEAR(Time::RealtimeSinceStartup() - tapped, 0.2, 0.05);
    ASSERT_TRUE(RunUntil([&] { return flash->GetTransform().LocalScale().x >= 140.0f; }));
    EXPECT_NEAR(Time::RealtimeSinceStartup() - tapped, 0.5, 0.05);
    // Checked while the flash is at full scale and still active: the preview and its description
    // have to be gone before the fade-out uncovers the screen.
    EXPECT_FALSE(screen->IsPreviewShown());
    EXPECT_FALSE(screen->IsDescriptionShown());
    ASSERT_TRUE(RunUntil([&] { return !flash->GetGameObject().ActiveSelf(); }));
    EXPECT_NEAR(Time::RealtimeSinceStartup() - tapped, 0.8, 0.05);
    EXPECT_TRUE(screen->IsGridShown());
    screen->SkipPreview();  // taps are blocked until the last card has started
    EXPECT_FALSE(closed);
}

// Fills in all three preview sources at once. The description is picked along with the preview, so
// its kind and key are checked too: a chest shown over a skin's text would fail here.
TEST_F(GameEventStorePreviewScreenTest, AChestWinsOverACharacterAndASkin) {
    GameEventStorePreviewParameters parameters = Chest(true, true);
    parameters.CharacterType = settings::WardrobeCharacterType::Hero;
    parameters.BuildingSkinTemplate = SkinPreview();
    GameEventStorePreviewScreen* screen = Open(parameters);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Preview()->Shown(), "winter_gift_preview");
    EXPECT_EQ(screen->DescriptionKind(), RewardType::Chest);
    EXPECT_EQ(screen->DescriptionKey(), "event_reveal_chest");
    EXPECT_TRUE(screen->IsDescriptionShown());
}

TEST_F(GameEventStorePreviewScreenTest, ASkinPreviewCompletesByItselfAfterTwoSeconds) {
    GameEventStorePreviewParameters parameters;
    parameters.IsPreviewEnabled = true;
    parameters.IsRewardsEnabled = true;
    parameters.BuildingSkinTemplate = SkinPreview();
    parameters.BuildingSkins = {"winter_house"};
    GameEventStorePreviewScreen* screen = Open(parameters);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->DescriptionKey(), "event_reveal_skin");
    // The model is readied for the stage: its dark underlay shows, its coloured part is opaque on copies of
    // its materials, the named layer counts fully, and it runs on real time on the reveal camera's layer.
    auto* preview = FindObjectOfType<home::BuildingViewSkinPreview>(true);
    ASSERT_NE(preview, nullptr);
    GameObject* model = &preview->GetGameObject();
    EXPECT_EQ(model->Layer(), scene::ObjectLayer::Render3Dto2D());
    EXPECT_TRUE(model->GetTransform().Find("Dark")->GetGameObject().ActiveSelf());
    auto* colored = model->GetTransform().Find("Colored")->GetGameObject().GetComponent<MeshRenderer>();
    ASSERT_EQ(colored->SharedMaterials().size(), 2u);
    // The template gives this material a value of 1, so 0 shows that it was changed, and the name
    // checked next shows that the change was made on a copy and not on the shared material.
    EXPECT_EQ(colored->SharedMaterials()[0]->GetInt("_DitheringValue"), 0);
    EXPECT_EQ(colored->SharedMaterials()[0]->Name(), "Walls (Instance)");
    EXPECT_FALSE(colored->SharedMaterials()[1]->HasProperty("_DitheringValue"))
        << "a material without the property is not given one";
    auto* animator = model->GetComponent<Animator>();
    EXPECT_EQ(animator->GetLayerWeight(animator->GetLayerIndex("Snow")), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(animator->GetLayerIndex("Wind")), 0.0f) << "only the named layer";
    EXPECT_EQ(animator->UpdateMode(), AnimatorUpdateMode::UnscaledTime);
    ASSERT_TRUE(RunUntil([&] { return screen->IsFlashStarted(); }, 1200));
    // The canvas fades in over 0.4 s, then the preview runs its 2 s.
    EXPECT_NEAR(Since(), 2.4, 0.1);
    EXPECT_FALSE(closed);

    // A chest has no end of its own: only a tap leaves its preview.
    screen->Close();
    // The first reveal has to be closed before the second opens, or FindScreen could return the
    // skin's screen again.
    ASSERT_TRUE(RunUntil([&] { return closed; }));
    screen = Open(Chest(true, true));
    ASSERT_NE(screen, nullptr);
    // The condition is never true, so RunUntil runs to its limit of 300 without a tap, and the
    // reveal must still be in its preview stage afterwards.
    RunUntil([] { return false; }, 300);
    EXPECT_TRUE(screen->IsPreviewStage());
}

TEST_F(GameEventStorePreviewScreenTest, AContentChestFliesInAndHandsItsSparklesToTheEffectRoot) {
    GameEventStorePreviewScreen* screen = Open(Chest(true, true));
    ASSERT_NE(screen, nullptr);
    const nlohmann::json bundle = nlohmann::json::parse(
        wf::testing::ReadFile(wf::testing::DataRoot() / "content" / "bundles" / "game-events.json"));
    // Stays empty when the bundle has no entry of that name, which the assertion after the loop
    // reports before the template is used.
    std::optional<Template> chestTemplate;
    for (const auto& entry : bundle["templates"])
        if (entry["name"] == "winter_gift_preview")
            chestTemplate = Template::Parse(entry.dump(), "winter_gift_preview");
    ASSERT_TRUE(chestTemplate);
    // Calls the template overload directly, on a preview that already made its chest by name when
    // the screen opened. The controller read below comes from this second chest, as each chest
    // made replaces the stored one.
    GameObject* chest = screen->Preview()->CreateChestPreview(*chestTemplate);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Layer(), scene::ObjectLayer::Render3Dto2D());
    GameEventChestAnimationsController* animations = screen->Preview()->ChestAnimationsController();
    ASSERT_NE(animations, nullptr);
    ASSERT_NE(animations->MovementAnimator(), nullptr);
    EXPECT_TRUE(animations->MovementAnimator()->IsEnabled());
    // Nothing has run a frame since the chest was made, so the trigger is still set and has not
    // yet been consumed by a transition.
    EXPECT_TRUE(animations->MovementAnimator()->IsTriggerSet(Animator::StringToHash("FlyIn")));
    EXPECT_EQ(chest->FindChild("Sparkles"), nullptr) << "the sparkles left the chest";
    GameObject* vfxRoot = screen->Preview()->GetGameObject().FindChild("VfxRoot");
    ASSERT_NE(vfxRoot, nullptr);
    GameObject* sparkles = vfxRoot->FindChild("Sparkles");
    ASSERT_NE(sparkles, nullptr);
    // The whole chest was put on the 3D layer while the sparkles were still its children, so this
    // checks that moving them also changed their layer.
    EXPECT_EQ(sparkles->Layer(), scene::ObjectLayer::UI());
}

// The free-or-paid card's prize: its own scene, no preview, the granted rewards as cards at once.
TEST_F(GameEventStorePreviewScreenTest, TheFreePaidPrizeShowsTheRewardsAtOnceAndATapCloses) {
    GameEventStorePreviewParameters parameters;
    parameters.IsRewardsEnabled = true;
    // Wood at 0 and the empty outfit id must make no card, so four entries give two cards, the
    // outfit before the resource.
    parameters.Resources = {{settings::ResourceType::Money, 300}, {settings::ResourceType::Wood, 0}};
    parameters.WardrobeItems = {"", "hero_scarf"};
    // Shown directly, since Open is tied to the store's screen class.
    FreePaidOfferPrizeScreen::Show(std::move(parameters), [this](ui::NoValue) { closed = true; });
    FreePaidOfferPrizeScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (screen = ui::UIScreenLayout::FindScreen<FreePaidOfferPrizeScreen>()) != nullptr; }));
    // Both screens share one template and one parameter type, so this checks that they are still
    // told apart by class.
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<GameEventStorePreviewScreen>(), nullptr);
    EXPECT_EQ(screen->GetGameObject().Name(), "FreePaidOfferPrizeScreen");
    EXPECT_FALSE(screen->IsPreviewShown());
    EXPECT_TRUE(screen->IsGridShown());
    ASSERT_EQ(screen->Cards().size(), 2u);
    EXPECT_EQ(screen->Cards()[0].kind, "Outfit");
    EXPECT_EQ(screen->Cards()[1].id, "Money");
    ASSERT_TRUE(RunUntil([&] { return screen->IsInteractionEnabled(); }));
    // The cards do not close the screen by themselves; the tap below does.
    EXPECT_FALSE(closed);
    screen->SkipPreview();
    EXPECT_TRUE(RunUntil([&] { return closed; }));
}

}  // namespace
}  // namespace wf::events

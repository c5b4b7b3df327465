/*
 * Drives the effects through whole frames and reads back the scale, alpha, position or material
 * they leave. The fade and bounce tests parse templates, because the private curves and references
 * are filled from serialized fields. The frame counts matter: one frame lets a new component start
 * and update, and the longer runs add up to fractions of a fade or a pass.
 */
#include "ui/effects/UIEffects.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/UITestSupport.h"
#include "ui/effects/UIOverlaidImage.h"

namespace wf::ui {
namespace {

class UIEffectsTest : public testing::UiTest {};

TEST_F(UIEffectsTest, ScaleFitterMatchesTheTargetsWidth) {
    struct Case {
        float own, parent, scale;
    };
    // Parent width over own width: 100 / 200 = 0.5 and 100 / 50 = 2. An own width of 0 has no
    // ratio and gives scale 1.
    const Case cases[] = {{200, 100, 0.5f}, {50, 100, 2}, {0, 100, 1}};
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform& parent =
            MakeRect("Parent", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {c.parent, 50});
        RectTransform& own =
            MakeRect("Own", &parent.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {c.own, 50});
        own.GetGameObject().AddComponent<UIScaleFitter>();
        Frames(1);
        EXPECT_FLOAT_EQ(own.GetTransform().LocalScale().x, c.scale) << c.own << " in " << c.parent;
        EXPECT_FLOAT_EQ(own.GetTransform().LocalScale().y, c.scale);
    }
}

TEST_F(UIEffectsTest, ScaleFitterFollowsAWidthChange) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& parent =
        MakeRect("Parent", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
    RectTransform& own = MakeRect("Own", &parent.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50});
    own.GetGameObject().AddComponent<UIScaleFitter>();
    Frames(1);
    // Only the parent changes: with its anchors at the centre the child keeps its width of 200, so
    // Update has to notice the new target width. 300 / 200 = 1.5.
    parent.SetSizeDelta({300, 50});
    Frames(1);
    EXPECT_FLOAT_EQ(own.GetTransform().LocalScale().x, 1.5f);
}

TEST_F(UIEffectsTest, BaidFadesAlongItsCurveAndEndsHidden) {
    // The curve ends at 1, so a final alpha of 0 can only come from the fade's own last write.
    constexpr const char* kBaid = R"({
      "name": "Baid",
      "root": { "name": "Baid", "components": [
          { "type": "CanvasGroup", "id": "group" },
          { "type": "UIBaid", "fields": { "_canvasGroup": {"$ref": "group"}, "_fadeCurve": { "m_Curve": [
              {"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 1}] } } } ] }
    })";
    GameObject* go = Instantiate(Template::Parse(kBaid, "Templates/Baid"));
    auto* group = go->GetComponent<CanvasGroup>();
    auto* baid = go->GetComponent<UIBaid>();
    ASSERT_NE(baid, nullptr);
    Frames(1);
    EXPECT_EQ(group->Alpha(), 0) << "hidden from the start";
    baid->DoPlay(1);
    // About 0.75 of the fade, between the two keys of value 1.
    Frames(45);
    EXPECT_GT(group->Alpha(), 0.9f);
    // 75 frames in all, past the 1 s duration.
    Frames(30);
    EXPECT_FALSE(baid->IsPlaying());
    EXPECT_EQ(group->Alpha(), 0) << "alpha 0 at the end whatever the curve ends with";
    baid->DoPlay(0);
    EXPECT_EQ(group->Alpha(), 0);
}

TEST_F(UIEffectsTest, VerticalBounceRestsOneFrameAtTheEndOfEachPass) {
    constexpr const char* kBob = R"({
      "name": "Bob",
      "root": { "name": "Bob", "position": [3, 0, 7], "components": [
          { "type": "VerticalBounceAnimator", "fields": { "_height": 10, "_time": 0.5, "_curve": { "m_Curve": [
              {"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}] } } } ] }
    })";
    GameObject* go = Instantiate(Template::Parse(kBob, "Templates/Bob"));
    // x and z are non-zero to show that the bounce changes y alone.
    go->GetTransform().SetLocalPosition({3, 0, 7});
    auto* bob = go->GetComponent<VerticalBounceAnimator>();
    ASSERT_NE(bob, nullptr);
    // 15 frames are 0.25 s, half of _time, where the curve's 1 times _height gives 10.
    Frames(15);
    EXPECT_NEAR(go->GetTransform().LocalPosition().y, 10, 0.5f) << "half way through the pass";
    EXPECT_EQ(go->GetTransform().LocalPosition().x, 3);
    EXPECT_EQ(go->GetTransform().LocalPosition().z, 7);
    Frames(15);
    EXPECT_GE(bob->Progress(), 1);
    // The pass ended on the frame before; this one only resets the progress and leaves the
    // position.
    Frames(1);
    EXPECT_EQ(bob->Progress(), 0) << "reset, and the motion repeats";
}

TEST_F(UIEffectsTest, OverlaidImageWritesItsOverlayIntoItsOwnCopy) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* image = MakeRect("Overlaid", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10})
                      .GetGameObject()
                      .AddComponent<UIOverlaidImage>();
    image->SetOverlayIntensity(0.5f);
    image->SetOverlayDarkestColor(Color(0, 0, 1, 1));
    Frames(1);
    const int rebuilds = image->MaterialRebuildCount();
    // The next float above 0.5 is about 6e-8 away, so this sum rounds back to 0.5.
    image->SetOverlayIntensity(0.5f + 1e-8f);
    image->SetOverlayBrightestColor(Color(0, 0, 0, 0));
    Frames(1);
    EXPECT_EQ(image->MaterialRebuildCount(), rebuilds) << "changes too small to see";
    Material* material = image->MaterialForRendering();
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material, Material::DefaultUIMaterial().get());
    EXPECT_EQ(material->GetFloat("_OverlayIntensity"), 0.5f);
    EXPECT_EQ(material->GetColor("_OverlayDarkestColor"), Color(0, 0, 1, 1));
    // The overlay went into a separate material; written to the shared default, it would reach
    // other images that use it.
    EXPECT_FALSE(Material::DefaultUIMaterial()->HasProperty("_OverlayIntensity"));
}

}  // namespace
}  // namespace wf::ui

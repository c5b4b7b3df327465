#include "engine/ui/AspectRatioFitter.h"

#include <gtest/gtest.h>

#include "engine/ui/UITestSupport.h"

namespace wf {
namespace {

using AspectRatioFitterTest = testing::UiTest;

// Each mode on a 400 x 300 rectangle in a 1000 x 500 parent at the ratio 2: one side sets the other, or
// the rectangle fits in or envelops the parent, centred; a mode of None or a ratio of 0 changes nothing.
TEST_F(AspectRatioFitterTest, EachModeSizesTheRectangleAtItsRatio) {
    using Mode = AspectRatioFitter::AspectMode;
    struct Case {
        Mode mode;
        float ratio;
        Vector2 size;
    };
    for (const Case& c :
         {Case{Mode::None, 2, {400, 300}}, Case{Mode::WidthControlsHeight, 2, {400, 200}},
          Case{Mode::HeightControlsWidth, 2, {600, 300}}, Case{Mode::FitInParent, 2, {1000, 500}},
          Case{Mode::FitInParent, 4, {1000, 250}}, Case{Mode::EnvelopeParent, 4, {2000, 500}},
          Case{Mode::EnvelopeParent, 1, {1000, 1000}}, Case{Mode::WidthControlsHeight, 0, {400, 300}}}) {
        SCOPED_TRACE(int(c.mode) * 100 + int(c.ratio));
        GameObject* parent = GameObject::Create("Parent");
        RectTransform& parentRect = *parent->AddComponent<RectTransform>();
        parentRect.SetSizeDelta({1000, 500});
        RectTransform& rect = MakeRect("Picture", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
        auto* fitter = rect.GetGameObject().AddComponent<AspectRatioFitter>();
        fitter->SetAspectRatio(c.ratio);
        fitter->SetAspectMode(c.mode);
        EXPECT_EQ(rect.GetRect().size(), c.size);
        if (c.mode == Mode::FitInParent || c.mode == Mode::EnvelopeParent) {
            EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, 0)) << "centred on the parent";
            parentRect.SetSizeDelta({500, 500});
            EXPECT_FLOAT_EQ(rect.GetRect().width / rect.GetRect().height, c.ratio) << "follows the parent";
        }
    }
}

}  // namespace
}  // namespace wf

/*
 * Follows one label through setting, exceeding and removing its caps, reading the layout element
 * and the fitter after each step.
 */
#include "app/lark/MaxTextSize.h"

#include <gtest/gtest.h>

#include "engine/ui/UITestSupport.h"

namespace wf::lark {
namespace {

using MaxTextSizeTest = testing::UiTest;

TEST_F(MaxTextSizeTest, CapsThePreferredSizeAndFitsToItWhileACapIsSet) {
    GameObject* go = GameObject::Create("Label");
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(20);  // 10 units a glyph, 24 a line
    auto* element = go->AddComponent<LayoutElement>();
    auto* fitter = go->AddComponent<ContentSizeFitter>();
    auto* cap = go->AddComponent<MaxTextSize>();
    cap->SetParts(text, element, fitter);
    text->SetText("Hello");
    // Handing over the parts calculates nothing; this frame does, because the text differs from
    // the stored one.
    Frames(1);
    EXPECT_EQ(element->PreferredWidth(), -1) << "no caps: free";
    EXPECT_EQ(fitter->HorizontalFit(), ContentSizeFitter::FitMode::Unconstrained);

    cap->SetMaxWidth(80);
    EXPECT_EQ(element->PreferredWidth(), 50) << "the label is narrower than the cap";
    EXPECT_EQ(fitter->HorizontalFit(), ContentSizeFitter::FitMode::PreferredSize);
    // Fourteen glyphs make 140 units, over the cap of 80, and a changed text takes effect only
    // with the next frame.
    text->SetText("Hello, harbour");
    Frames(1);
    EXPECT_EQ(element->PreferredWidth(), 80) << "a new text is measured again, capped";
    EXPECT_EQ(element->PreferredHeight(), -1);
    EXPECT_EQ(fitter->VerticalFit(), ContentSizeFitter::FitMode::Unconstrained);

    // One line is 24 high, so the cap of 10 wins; setting a cap needs no frame.
    cap->SetMaxHeight(10);
    EXPECT_EQ(element->PreferredHeight(), 10);
    cap->SetMaxWidth(-1);
    EXPECT_EQ(element->PreferredWidth(), -1);
    EXPECT_EQ(fitter->HorizontalFit(), ContentSizeFitter::FitMode::Unconstrained);
}

}  // namespace
}  // namespace wf::lark

#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestSupport.h"

namespace wf {
namespace {

using SelectableTest = testing::UiTest;

TEST_F(SelectableTest, ColourTintFollowsPressedSelectedAndDisabledStates) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Play", &canvas->GetGameObject(), {200, 100});
    auto* button = image->GetGameObject().AddComponent<Button>();
    ColorBlock colors;
    colors.pressedColor = Color::red;
    colors.selectedColor = Color::green;
    colors.disabledColor = Color::gray;
    button->SetColors(colors);
    ASSERT_EQ(button->TargetGraphic(), image);  // the graphic beside it, found when it woke
    EXPECT_EQ(image->TintColor(), Color::white);

    ASSERT_TRUE(PointerInjection::PressDown("Play"));
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->TintColor(), Color::red);
    ASSERT_TRUE(PointerInjection::Release("Play"));
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(image->TintColor(), Color::green);

    // A canvas group above turning non-interactable shows the disabled colour at once.
    auto* group = canvas->GetGameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(image->TintColor(), Color::gray);
    group->SetInteractable(true);

    // With no transition the graphic is left alone; switched off, the tint is cleared.
    button->SetTransition(Selectable::Transition::None);
    PointerInjection::PressDown("Play");
    EXPECT_EQ(image->TintColor(), Color::green);
    PointerInjection::Release("Play");
    button->SetTransition(Selectable::Transition::ColorTint);
    button->SetEnabled(false);
    EXPECT_EQ(image->TintColor(), Color::white);
}

TEST_F(SelectableTest, SpriteSwapShowsTheStateSpriteOnTheTargetImage) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Tab", &canvas->GetGameObject(), {200, 100});
    auto normal = Sprite::Named("Tab/Normal");
    image->SetSprite(normal);
    auto* button = image->GetGameObject().AddComponent<Button>();
    SpriteState state;
    state.pressedSprite = Sprite::Named("Tab/Pressed");
    button->SetSpriteState(state);
    button->SetTransition(Selectable::Transition::SpriteSwap);

    PointerInjection::PressDown("Tab");
    EXPECT_EQ(image->OverrideSprite(), state.pressedSprite);
    EXPECT_EQ(image->GetSprite(), normal);
    PointerInjection::Release("Tab");
    // Selected has no sprite of its own: the image's sprite shows again.
    EXPECT_EQ(image->OverrideSprite(), normal);
}

}  // namespace
}  // namespace wf

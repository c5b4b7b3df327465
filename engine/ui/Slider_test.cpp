/*
 * Checks the slider without drawing it: values go in through the setters, and a subscriber
 * collects each reported change in _changes. Comparing the whole list at the end of a test shows
 * both the changes that were reported and those that had to stay silent.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UITestSupport.h"

namespace wf {
namespace {

class SliderTest : public testing::UiTest {
protected:
    Slider* MakeSlider(float low, float high) {
        GameObject* go = GameObject::Create("Slider", &MakeCanvas("Canvas")->GetGameObject().GetTransform());
        auto* slider = go->AddComponent<Slider>();
        slider->SetMinValue(low);
        slider->SetMaxValue(high);
        // Subscribed after the bounds are set, so set-up leaves no entry: for bounds 1 and 20,
        // SetMinValue(1) already moves the value from 0 to 1.
        slider->onValueChanged.Subscribe([this](float v) { _changes.push_back(v); });
        return slider;
    }
    std::vector<float> _changes;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedAndOnlyRealChangesAreReported) {
    Slider* slider = MakeSlider(1, 20);
    slider->SetValue(30);
    EXPECT_EQ(slider->Value(), 20);
    slider->SetValue(20);  // unchanged
    slider->SetValueWithoutNotify(4);
    EXPECT_EQ(slider->Value(), 4);
    // The stored 4 is whole already, so switching the mode reports nothing.
    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    EXPECT_EQ(slider->Value(), 3);
    slider->SetMaxValue(2);  // clamps the value and says so
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_EQ(_changes, (std::vector<float>{20, 3, 2}));
}

TEST_F(SliderTest, ADragSetsTheValueFromItsShareOfTheTrackWhileTheSliderCanBeUsed) {
    Slider* slider = MakeSlider(0, 10);
    slider->SetNormalizedValue(0.75f);
    EXPECT_EQ(slider->Value(), 7.5f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.75f);
    // The share is cut to 1, which gives 0 + 1 * 10.
    slider->SetNormalizedValue(2);
    EXPECT_EQ(slider->Value(), 10);
    slider->SetInteractable(false);
    slider->SetNormalizedValue(0);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(_changes, (std::vector<float>{7.5f, 10}));
}

}  // namespace
}  // namespace wf

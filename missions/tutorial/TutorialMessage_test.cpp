/*
 * Checks the life of a pooled message against its 0.2 s fades: alpha 0 on creation, full once the
 * fade-in is over, and after a permitted click on the close button a fade-out that ends with the
 * object inactive. SetUp gives the factory an inactive template for the messages that Create hands
 * out.
 */
#include "missions/tutorial/TutorialMessage.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITestSupport.h"

namespace wf::missions {
namespace {

// A factory whose template message has a text and a close button; real-time frames of 0.02 s with the
// game paused.
class TutorialMessageTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Tweening::Reset();
        Canvas* canvas = MakeCanvas("Layer");
        factory = canvas->GetGameObject().AddComponent<TutorialMessageFactory>();
        RectTransform& rt =
            MakeRect("Message", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 80});
        // Off before its components are added, so the template does not wake before Setup has
        // given it the button that Awake subscribes to.
        rt.GetGameObject().SetActive(false);
        auto* text = rt.GetGameObject().AddComponent<Text>();
        RectTransform& close = MakeRect("Close", &rt.GetGameObject(), {1, 1}, {1, 1}, {40, 40});
        auto* button = close.GetGameObject().AddComponent<Button>();
        auto* message = rt.GetGameObject().AddComponent<TutorialMessage>();
        message->Setup(text, button);
        factory->SetTemplate(message);
        Time::SetTimeScale(0);
    }
    void TearDown() override {
        Tweening::Reset();
        Time::SetTimeScale(1);
        UiTest::TearDown();
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
    // Close is the one child SetUp gives the message, hence index 0.
    static Button* CloseOf(TutorialMessage& m) {
        return m.GetGameObject().GetTransform().GetChild(0)->GetGameObject().GetComponent<Button>();
    }

    TutorialMessageFactory* factory = nullptr;
};

TEST_F(TutorialMessageTest, FadesInAndOutAndTheCloseButtonObeysHideByClick) {
    TutorialMessage* kept = TutorialMessage::Create("use_glyph_tutorial_message_key", false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetTextComponent()->GetText(), "use_glyph_tutorial_message_key");
    EXPECT_FLOAT_EQ(kept->GetTextComponent()->GetColor().a, 0);
    // Twelve frames, two more than the 0.2 s fade needs.
    Seconds(0.24f);
    EXPECT_FLOAT_EQ(kept->GetTextComponent()->GetColor().a, 1);

    CloseOf(*kept)->onClick.Invoke();
    Seconds(0.3f);
    EXPECT_TRUE(kept->GetGameObject().ActiveSelf()) << "without hideByClick the close button does nothing";

    TutorialMessage* closable = TutorialMessage::Create("tap", true);
    // The first message is still in use, so the pool must hand out another object.
    ASSERT_NE(closable, kept);
    Seconds(0.24f);
    CloseOf(*closable)->onClick.Invoke();
    Seconds(0.1f);
    EXPECT_TRUE(closable->GetGameObject().ActiveSelf()) << "fading out";
    // Now 0.24 s since the click, past the end of the fade-out and the return to the pool.
    Seconds(0.14f);
    EXPECT_FALSE(closable->GetGameObject().ActiveSelf()) << "back in the pool";
    EXPECT_FLOAT_EQ(closable->GetTextComponent()->GetColor().a, 0);
}

}  // namespace
}  // namespace wf::missions

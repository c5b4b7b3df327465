/*
 * Drives the glyph screen from three entrances: an inventory tile, a direct Show and the arena
 * portal's hint button. The tests press buttons by invoking their click events and step frames by
 * hand, so they can look at the panel in the middle of its animation. Each test gets its own
 * temporary save and freshly created game settings.
 */
#include "screens/inventory/GlyphScreen.h"

#include <gtest/gtest.h>

#include "caves/raids/GlyphSelectionScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/text/Text.h"
#include "screens/inventory/InventoryElement.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

// The sample content's glyph screen, opened from a glyph tile and directly.
class GlyphScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        // Dropping the settings singleton makes the next Instance call build a new one, so nothing
        // carries over from an earlier test. The save is already installed by then.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
    }
    // Undoes SetUp in reverse order; the base fixture goes last because the others were set up on
    // top of it.
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    // Gives null when the wait ends without the screen appearing, so callers assert on the result
    // before using it.
    GlyphScreen* WaitScreen() {
        GlyphScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<GlyphScreen>()) != nullptr; });
        return screen;
    }
    // Checks the whole parent chain, so a button under a hidden parent counts as not shown. A
    // missing control or button also gives false.
    static bool FindButtonShown(ui::GlyphInfoControl* control) {
        return control && control->FindGlyphButton() &&
               control->FindGlyphButton()->gameObject()->ActiveInHierarchy();
    }

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

TEST_F(GlyphScreenTest, TappingAGlyphTileOpensTheScreenWithItsHints) {
    auto* element = GameObject::Create("glyph")->AddComponent<InventoryElement>();
    element->UpdateElement(false, InventoryElement::ClickAction::ShowHint,
                           settings::ResourceType::GlyphSpecial, 2, nullptr);
    element->OnClick();
    GlyphScreen* screen = WaitScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsHintsAvailable());
    EXPECT_TRUE(FindButtonShown(screen->CommonGlyphControl()));
    EXPECT_TRUE(FindButtonShown(screen->SpecialGlyphControl()));

    int requested = 0;
    // Subscribed on the screen itself, as the tile gives no callback of its own to observe.
    screen->HintRequested.Subscribe([&] { ++requested; });
    screen->SpecialGlyphControl()->FindGlyphButton()->onClick.Invoke();
    // No frame runs between the press and this check, so the request has to be raised within the
    // click, not after the closing animation.
    EXPECT_EQ(requested, 1);
    RunUntil([] { return ui::UIScreenLayout::FindScreen<GlyphScreen>() == nullptr; });
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<GlyphScreen>(), nullptr) << "the request closes the screen";
}

// The panel pops in from nothing over 0.3 s with the shade fading in behind it, and takes taps only once it
// is full size; a close fades and shrinks it for 0.3 s before the screen goes, and a second tap meanwhile
// changes nothing.
TEST_F(GlyphScreenTest, ThePanelPopsInAndShrinksAwayBeforeTheScreenCloses) {
    GlyphScreen::Show(GlyphScreen::Parameters{});
    GlyphScreen* screen = WaitScreen();
    ASSERT_NE(screen, nullptr);
    CanvasGroup* panel = screen->Panel();
    ASSERT_NE(panel, nullptr);
    // One frame is about 0.017 s of the 0.3 s pop-in, early enough for the scale to be under half.
    Frames(1, 1.0f / 60);
    EXPECT_FALSE(panel->Interactable());
    EXPECT_LT(panel->GetTransform().LocalScale().x, 0.5f);
    // Together with the first frame this makes 21/60 = 0.35 s, just past the 0.3 s animation, so
    // the end callback has run and taps are on.
    Frames(20, 1.0f / 60);
    EXPECT_TRUE(panel->Interactable());
    EXPECT_NEAR(panel->Alpha(), 1.0f, 1e-3f);
    EXPECT_NEAR(panel->GetTransform().LocalScale().x, 1.0f, 1e-3f);

    int closed = 0;
    screen->ScreenClosing.Subscribe([&](GlyphScreen&) { ++closed; });
    for (ui::NimboButton* button : screen->GetGameObject().GetComponentsInChildren<ui::NimboButton>(true))
        if (button->gameObject()->Name() == "CloseButton") {
            button->onClick.Invoke();
            // The second click finds the closing flag set and returns, which is why the closing
            // event is counted once below.
            button->onClick.Invoke();
        }
    // Six frames are 0.1 s, a third of the shrink: the screen must still be found, with its panel
    // smaller and already refusing taps.
    Frames(6, 1.0f / 60);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<GlyphScreen>(), screen) << "still shrinking";
    EXPECT_FALSE(panel->Interactable());
    EXPECT_LT(panel->GetTransform().LocalScale().x, 1.0f);
    RunUntil([] { return ui::UIScreenLayout::FindScreen<GlyphScreen>() == nullptr; });
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<GlyphScreen>(), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(GlyphScreenTest, WithoutHintsNoFindButtonShows) {
    // The false reaches both glyph controls through their Init call, so both buttons are checked.
    GlyphScreen::Show(GlyphScreen::Parameters{false});
    GlyphScreen* screen = WaitScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsHintsAvailable());
    EXPECT_FALSE(FindButtonShown(screen->CommonGlyphControl()));
    EXPECT_FALSE(FindButtonShown(screen->SpecialGlyphControl()));
}

// The arena portal's hint button opens this screen with its hints through the opener its scene names; a
// find-glyph press reaches the portal, which asks for the glyphs hint.
TEST_F(GlyphScreenTest, TheArenaPortalsHintButtonOpensItAndItsRequestReachesThePortal) {
    // Counts the requests and never calls the callback it is given, so the test ends at the
    // portal's request and no hint result comes back.
    struct Hint : caves::IGlyphsHint {
        int asked = 0;
        void Show(std::function<void(caves::ResourceHintResult)>) override { ++asked; }
    } hint;
    caves::GlyphSelectionScreen::Show();
    caves::GlyphSelectionScreen* portal = nullptr;
    RunUntil(
        [&] { return (portal = ui::UIScreenLayout::FindScreen<caves::GlyphSelectionScreen>()) != nullptr; });
    ASSERT_NE(portal, nullptr);
    portal->SetGlyphsHint(&hint);

    portal->HintButton()->onClick.Invoke();
    GlyphScreen* screen = WaitScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsHintsAvailable());
    screen->CommonGlyphControl()->FindGlyphButton()->onClick.Invoke();
    // Checked without running a frame: the press passes from the control through the screen's
    // event to the portal in one chain of calls.
    EXPECT_EQ(hint.asked, 1);
}

}  // namespace
}  // namespace wf::screens

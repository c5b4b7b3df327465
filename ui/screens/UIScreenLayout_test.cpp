/*
 * Tests the layout's stacking arithmetic, settings, lookup, naming and back-button registration
 * without loading any scene. Fake screens stand in for real ones and are handed straight to
 * AddScreen and RemoveScreen. The layout, the host and the input service are all static, so the
 * fixture resets them around each test.
 */
#include "ui/screens/UIScreenLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceContainer.h"
#include "ui/input/BackButtonController.h"
#include "ui/input/CommonUserInputService.h"
#include "ui/input/UserInputService.h"

namespace wf::ui::layoutnames {
// Declares its full type name itself, with a namespace that differs from the C++ one, so the
// naming test can tell which of the two is used.
class IslandInfoScreen {
public:
    static constexpr std::string_view kTypeName = "IslandsMap.IslandInfoScreen";
};
// Has no kTypeName, so its name has to be derived from the C++ type.
class PlainScreen {};
}  // namespace wf::ui::layoutnames

namespace wf::ui {
namespace {

// A screen as the layout sees it; a locked one keeps its designer order.
class FakeScreen : public IUIScreen {
public:
    explicit FakeScreen(int designerOrder = 0, bool locked = false)
        : _order(designerOrder), _locked(locked) {}
    int Order() const override { return _order; }
    // A locked screen silently ignores the order the layout assigns, so the layout must read the
    // order back through Order() instead of assuming its own value was taken.
    void SetOrder(int order) override {
        if (!_locked) _order = order;
    }
    float PlaneDistance() const override { return _plane; }
    void SetPlaneDistance(float plane) override { _plane = plane; }
    void OnBackButtonPressed(IBackButtonPressedEventArgs&) override {}

private:
    int _order;
    bool _locked;
    float _plane = 0;
};

// Adds nothing but a distinct type, which lets the lookup test tell a derived class from its base.
class OtherFakeScreen : public FakeScreen {};

class UIScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreenLayout::ResetForTests();
        app::AppHost::ResetForTests();
        UserInputService::ResetForTests();
    }
    void TearDown() override {
        // The screens are locals of the test body and are already destroyed here, while the layout
        // may still list them. Clearing the list drops the pointers without following them.
        UIScreenLayout::ResetForTests();
        UserInputService::ResetForTests();
        app::AppHost::ResetForTests();
    }
};

TEST_F(UIScreenLayoutTest, OrdersAndPlaneDistancesFollowTheHighestOrderPresent) {
    // Each step adds ('+'), removes ('-') or adds a screen locked at order 50 ('L'); the last screen added
    // gets the expected order and plane distance (start order 0, distance 900, step -10).
    struct Step {
        char action;
        int id;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int order;
        float plane;
    };
    // After the middle one goes, orders 1 and 3 remain, so the next is 4 at 900 - 10 * 3 = 870:
    // gaps are not filled. After the top one goes, 2 is the highest and order 3 is used again. The
    // locked screen stays at 50, so the next gets 51 at 900 - 10 * 50 = 400.
    const Case cases[] = {
        {"first", {{'+', 1}}, 1, 900},
        {"second", {{'+', 1}, {'+', 2}}, 2, 890},
        {"third", {{'+', 1}, {'+', 2}, {'+', 3}}, 3, 880},
        {"after removing the middle one", {{'+', 1}, {'+', 2}, {'+', 3}, {'-', 2}, {'+', 4}}, 4, 870},
        {"after removing the top one", {{'+', 1}, {'+', 2}, {'+', 3}, {'-', 3}, {'+', 4}}, 3, 880},
        {"above a locked high order", {{'+', 1}, {'L', 2}, {'+', 3}}, 51, 400},
        {"after everything was removed", {{'+', 1}, {'+', 2}, {'-', 1}, {'-', 2}, {'+', 3}}, 1, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the next case's screens are added: the previous case's screens were
        // destroyed with their map but are still listed in the layout.
        UIScreenLayout::ResetForTests();
        // Owns the screens for the whole case. The layout keeps their addresses, which stay the
        // same as the map grows because each screen is a separate heap object.
        std::map<int, std::unique_ptr<FakeScreen>> screens;
        FakeScreen* last = nullptr;
        for (const Step& step : c.steps) {
            if (step.action == '-') {
                // Only takes the screen off the stack; the object stays in the map.
                UIScreenLayout::RemoveScreen(*screens.at(step.id));
                continue;
            }
            auto& screen = screens[step.id];
            screen =
                step.action == 'L' ? std::make_unique<FakeScreen>(50, true) : std::make_unique<FakeScreen>();
            UIScreenLayout::AddScreen(*screen);
            last = screen.get();
        }
        // Guards the reads below against a case that adds no screen.
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->Order(), c.order);
        EXPECT_FLOAT_EQ(last->PlaneDistance(), c.plane);
    }
}

TEST_F(UIScreenLayoutTest, TheConfiguredStartAndStepAreUsed) {
    UIScreenConfig config;
    config.SetOrder(10);
    config.SetPlaneDistance(500);
    config.SetPlaneDistanceStep(-5);
    config.SetUnloadUnusedAssetsAfterClose(false);
    UIScreenLayout::Configure(config);
    EXPECT_EQ(UIScreenLayout::OrderStart(), 10);
    EXPECT_FLOAT_EQ(UIScreenLayout::UiPlaneStart(), 500);
    EXPECT_FLOAT_EQ(UIScreenLayout::UiPlaneDistance(), -5);
    EXPECT_FALSE(UIScreenLayout::UnloadUnusedAssetsAfterClose());
    FakeScreen a, b;
    UIScreenLayout::AddScreen(a);
    UIScreenLayout::AddScreen(b);
    // The first screen sees the start order 10 as the maximum: order 11, distance 500 - 5 * 0. The
    // second sees 11: order 12, distance 500 - 5 * 1 = 495.
    EXPECT_EQ(a.Order(), 11);
    EXPECT_FLOAT_EQ(a.PlaneDistance(), 500);
    EXPECT_EQ(b.Order(), 12);
    EXPECT_FLOAT_EQ(b.PlaneDistance(), 495);
}

TEST_F(UIScreenLayoutTest, FindScreenGivesTheFirstAddedOfTheClassAndRemoveTakesOneOccurrence) {
    OtherFakeScreen other;
    FakeScreen first, second;
    EXPECT_EQ(UIScreenLayout::FindScreen<OtherFakeScreen>(), nullptr);
    // The derived screen goes between the two plain ones, so that searching for the base class
    // gives a different answer once the first is removed.
    UIScreenLayout::AddScreen(first);
    UIScreenLayout::AddScreen(other);
    UIScreenLayout::AddScreen(second);
    EXPECT_EQ(UIScreenLayout::FindScreen<FakeScreen>(), &first) << "a derived class counts as the base";
    EXPECT_EQ(UIScreenLayout::FindScreen<OtherFakeScreen>(), &other);
    UIScreenLayout::RemoveScreen(first);
    // The search is by dynamic_cast in order of adding, so the derived screen now comes before the
    // second plain one.
    EXPECT_EQ(UIScreenLayout::FindScreen<FakeScreen>(), &other);
    UIScreenLayout::RemoveScreen(first);  // not registered any more: nothing happens
    EXPECT_EQ(UIScreenLayout::Screens(), (std::vector<IUIScreen*>{&other, &second}));
}

TEST_F(UIScreenLayoutTest, TheSceneNameIsTheClassNameWithoutItsNamespace) {
    // The declared name is cut after its last dot, which gives the scene name; the full name below
    // keeps the declared namespace.
    EXPECT_EQ(UIScreenLayout::GetSceneName<layoutnames::IslandInfoScreen>(), "IslandInfoScreen");
    EXPECT_EQ(ScreenFullTypeName<layoutnames::IslandInfoScreen>(), "IslandsMap.IslandInfoScreen");
    // Without a declared name, the C++ namespace is used, with dots in place of the double colons.
    EXPECT_EQ(ScreenFullTypeName<layoutnames::PlainScreen>(), "wf.ui.layoutnames.PlainScreen");
    EXPECT_EQ(UIScreenLayout::GetSceneName<layoutnames::PlainScreen>(), "PlainScreen");
}

TEST_F(UIScreenLayoutTest, ScreensJoinTheBackButtonStackOnlyWhenTheInputServiceIsThere) {
    FakeScreen early;
    UIScreenLayout::AddScreen(early);  // no host at all: stacked, nothing else
    EXPECT_EQ(early.Order(), 1);

    auto host = app::AppHost::CreateDefault()->Build();
    app::AppHost::AttachAppHost(host);
    FakeScreen noService;
    UIScreenLayout::AddScreen(noService);  // a host without an input service: the same
    EXPECT_EQ(noService.Order(), 2);

    auto input = std::make_shared<CommonUserInputService>();
    auto backButton = std::make_shared<BackButtonController>();
    input->SetBackButtonController(backButton);
    // Bound to the interface because the layout asks for an IUserInputService, not for the
    // concrete class.
    app::CreateService<CommonUserInputService>(host->ServiceContainer(), input)
        .BindTo<IUserInputService>()
        .AsSingleton();
    FakeScreen a, b;
    UIScreenLayout::AddScreen(a);
    UIScreenLayout::AddScreen(b);
    // Two, not four: the screens added before the service existed stay on the layout's stack but
    // are not registered for the back button afterwards.
    EXPECT_EQ(backButton->Count(), 2);
    EXPECT_EQ(backButton->IndexOf(&b), 1) << "the newer screen is asked first";
    UIScreenLayout::RemoveScreen(a);
    EXPECT_EQ(backButton->Count(), 1);
    // The removed screen is no longer found, which IndexOf reports as -1.
    EXPECT_EQ(backButton->IndexOf(&a), -1);
}

}  // namespace
}  // namespace wf::ui

/*
 * Runs the alerts service with the built-in template, real tweens, the back button and
 * localization, and checks what a player or a caller would see. The fixture builds an app host
 * with the input and alerts services for each test, and the tests move time on in fixed frames.
 * Their checks sit shortly before and after the moments when an alert should close or disappear.
 * An alert's pointer is valid just until its closing fade ends, so tests that go past that point
 * watch it through a Ref.
 */
#include "ui/alerts/CommonAlertsService.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceContainer.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/events/EventSystem.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "ui/alerts/AlertsController.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "ui/alerts/CommonAlert.h"
#include "ui/alerts/MissingAlertsControllerException.h"
#include "ui/input/BackButtonController.h"
#include "ui/input/CommonUserInputService.h"
#include "ui/input/UserInputService.h"

namespace wf::ui {
namespace {

using namespace AlertsServiceExtensions;

// Seconds per frame. The time checks lie whole frames away from the events they surround, so
// rounding in the summed frame times does not decide a result.
constexpr float kStep = 0.05f;

// An older handler (a screen under the alerts) that counts the presses reaching it.
class CountingHandler : public IBackButtonHandler {
public:
    void OnBackButtonPressed(IBackButtonPressedEventArgs&) override { ++presses; }
    int presses = 0;
};

// The service singletons are shared by the whole process, so they are reset before and after each
// test. Both services have to be in place before the first request, because an alert registers for
// the back button as soon as it is shown.
class AlertsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(testing::DataRoot() / "builtin");
        app::AppHost::ResetForTests();
        UserInputService::ResetForTests();
        AlertsService::ResetForTests();
        services::LocalizationService::ResetForTests();

        host = app::AppHost::CreateDefault()->Build();
        app::AppHost::AttachAppHost(host);
        auto input = std::make_shared<CommonUserInputService>();
        // The fixture keeps this controller so that the tests can press the back button on it
        // directly and count its handlers.
        input->SetBackButtonController(backButton);
        app::CreateService<CommonUserInputService>(host->ServiceContainer(), input)
            .ExclusivelyBindTo<IUserInputService>()
            .AsSingleton();
        // Has to succeed: the host is newly built and holds no alerts service yet, so false here
        // would mean state left over from another test.
        ASSERT_TRUE(AlertsService::TryConfigureDefaultService(*host));
        // Kept as the concrete type because the tests read its ActiveAlerts.
        service = std::dynamic_pointer_cast<CommonAlertsService>(AlertsService::Instance());
        ASSERT_TRUE(service);

        auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
        // The one key with a text. The toast test resolves it with an empty message, so the text
        // it sees can come from nowhere else.
        provider->SetLocalizedStrings("en-US", {{"wait_please_key", "Wait, please"}});
        auto config = std::make_shared<services::LocalizationServiceConfig>();
        config->SetLocalizationProvider(provider);
        config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
        services::LocalizationService::Instance().SetConfig(config, nullptr);
        services::LocalizationService::Instance().Run();
    }
    void TearDown() override {
        service.reset();
        // The engine goes down before the singletons are reset, so an alert destroyed with it can
        // still reach the input service to leave the handler stack.
        EngineTest::TearDown();
        AlertsService::ResetForTests();
        UserInputService::ResetForTests();
        app::AppHost::ResetForTests();
        services::LocalizationService::ResetForTests();
        Resources::Reset();
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
    }

    // Advances real time by about `seconds` in frames of kStep.
    static void Step(float seconds) { Frames(int(std::lround(seconds / kStep)), kStep); }

    // Gives null for a null alert as well as for one of another class, so one assertion on the
    // result covers both.
    static CommonAlert* Common(IAlert* alert) { return dynamic_cast<CommonAlert*>(alert); }
    // Dereferences the alert, so it may be called just while the object exists, which after a
    // close means for another 0.35 s.
    static bool IsClosed(IAlert* alert) { return Common(alert)->IsClosed(); }
    static int ActiveCount(const CommonAlertsService& s) { return int(s.ActiveAlerts().size()); }
    static Vector2 ScreenCentre() { return {Screen::Width() / 2.0f, Screen::Height() / 2.0f}; }

    std::shared_ptr<app::IAppHost> host;
    std::shared_ptr<BackButtonController> backButton = std::make_shared<BackButtonController>();
    std::shared_ptr<CommonAlertsService> service;
};

TEST_F(AlertsTest, TheDefaultServiceIsBoundOnce) {
    // SetUp has already bound the service, so this second attempt must change nothing and say so.
    EXPECT_FALSE(AlertsService::TryConfigureDefaultService(*host));
    EXPECT_EQ(AlertsService::Instance(), app::GetRequiredService<IAlertsService>(host->ServiceContainer()));
}

TEST_F(AlertsTest, TwoMessagesStackTheNewerAboveAndTheBackButtonClosesTheNewerFirst) {
    IAlert* first = ShowMessage(*service, "First");
    IAlert* second = ShowMessage(*service, "Second");
    ASSERT_TRUE(Common(first) && Common(second));
    // Made from the built-in controller, each alert a later child of it.
    Transform* controller = Common(first)->GetTransform().Parent();
    ASSERT_TRUE(controller);
    EXPECT_EQ(Common(second)->GetTransform().Parent(), controller);
    // A later sibling is drawn over an earlier one, so the greater index puts the second message
    // on top.
    EXPECT_GT(Common(second)->GetTransform().GetSiblingIndex(),
              Common(first)->GetTransform().GetSiblingIndex());
    EXPECT_EQ(ActiveCount(*service), 2);
    EXPECT_EQ(Common(first)->TextView()->GetText(), "First");

    backButton->PropagateBackButtonPressed();
    // The newest handler is asked first, and since a message may be closed by the back button, it
    // takes the press and the older alert stays open.
    EXPECT_TRUE(IsClosed(second));
    EXPECT_FALSE(IsClosed(first));
    Frames(1);
    backButton->PropagateBackButtonPressed();
    EXPECT_TRUE(IsClosed(first));
    // A closed alert leaves the list and the handler stack at once, without waiting for its
    // closing fade.
    EXPECT_EQ(ActiveCount(*service), 0);
    EXPECT_EQ(backButton->Count(), 0);
}

// The timeline for a duration of 0.8: faded in at 0.3 s, closed at 0.3 + 0.8 = 1.1 s, destroyed at
// 1.1 + 0.35 = 1.45 s. The checks stand 0.05 s before and after the last two.
TEST_F(AlertsTest, AToastShowsItsKeysTextFadesInClosesAt1_1sAndIsDestroyedAt1_45s) {
    IAlert* alert = ShowMessage(*service, "", "wait_please_key", 0.8f);
    CommonAlert* common = Common(alert);
    ASSERT_TRUE(common);
    // Turns false once the alert is destroyed, which the raw pointer cannot show.
    Ref<CommonAlert> ref(common);
    EXPECT_EQ(common->TextView()->GetText(), "Wait, please");
    EXPECT_TRUE(common->TextView()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(common->LoadingIndicator()->ActiveSelf());

    const float shadeAlpha = 0.6f;  // the built-in template's shade
    // No frame has run yet: the starting look is set inside Show, so the alert never appears for a
    // moment at its full look.
    EXPECT_FLOAT_EQ(common->Shade()->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(common->ContentCanvasGroup()->Alpha(), 0.0f);
    const Vector3 visible = common->VisiblePosition();
    EXPECT_FLOAT_EQ(common->InvisiblePosition().y, visible.y - 200);
    EXPECT_FLOAT_EQ(common->Content()->GetTransform().LocalPosition().y, visible.y - 200);

    // Half of the shade's 0.2 s fade, so its alpha has to lie strictly between 0 and 0.6.
    Step(0.1f);
    EXPECT_GT(common->Shade()->GetColor().a, 0.0f);
    EXPECT_LT(common->Shade()->GetColor().a, shadeAlpha);
    Step(0.25f);  // 0.35 s: shade, fade and slide are done
    EXPECT_NEAR(common->Shade()->GetColor().a, shadeAlpha, 1e-4);
    EXPECT_FLOAT_EQ(common->ContentCanvasGroup()->Alpha(), 1.0f);
    EXPECT_NEAR(common->Content()->GetTransform().LocalPosition().y, visible.y, 1e-3);

    Step(0.7f);  // 1.05 s
    EXPECT_FALSE(alert->Tag());
    EXPECT_FALSE(IsClosed(alert));
    EXPECT_EQ(ActiveCount(*service), 1);
    Step(0.1f);  // 1.15 s
    EXPECT_TRUE(IsClosed(alert));
    EXPECT_EQ(ActiveCount(*service), 0);
    EXPECT_EQ(backButton->Count(), 0);
    Step(0.25f);  // 1.40 s
    ASSERT_TRUE(ref);
    // Closed but still fading, so the object has to be there with some alpha left.
    EXPECT_GT(ref->ContentCanvasGroup()->Alpha(), 0.0f);
    Step(0.1f);  // 1.50 s
    EXPECT_FALSE(ref);
}

TEST_F(AlertsTest, AMessageWithoutADurationStaysUntilTappedOrDismissed) {
    IAlert* tapped = ShowMessage(*service, "Tap me");
    // Far longer than any default stay. The shortcut passes -1, so no automatic close may have
    // been scheduled.
    Step(5);
    EXPECT_FALSE(IsClosed(tapped));
    EXPECT_TRUE(EventSystem::InjectClick(ScreenCentre()));
    EXPECT_TRUE(IsClosed(tapped));

    IAlert* dismissed = ShowMessage(*service, "Back");
    Step(5);
    EXPECT_FALSE(IsClosed(dismissed));
    // The tapped alert is long gone from the handler stack, so this press goes to the new one.
    backButton->PropagateBackButtonPressed();
    EXPECT_TRUE(IsClosed(dismissed));
}

TEST_F(AlertsTest, ALoadingIndicatorIgnoresTapsSuppressesTheBackButtonAndClosesOnlyByTheCaller) {
    CountingHandler screen;
    // Added before the alert is shown and therefore under it on the stack; its count shows whether
    // a press gets through.
    backButton->Add(&screen);
    IAlert* loading = ShowLoadingIndicator(*service, "Buying");
    ASSERT_TRUE(Common(loading));
    EXPECT_TRUE(Common(loading)->LoadingIndicator()->ActiveSelf());
    EXPECT_EQ(loading->Tag(), std::optional<std::string>(""));
    Step(0.5f);

    // The tap is expected to be taken even though it closes nothing.
    EXPECT_TRUE(EventSystem::InjectClick(ScreenCentre()));
    backButton->PropagateBackButtonPressed();
    // Pressed twice, because suppressing just the first press would let the second one reach the
    // screen.
    backButton->PropagateBackButtonPressed();
    Step(3);
    EXPECT_FALSE(IsClosed(loading));
    EXPECT_EQ(screen.presses, 0);
    // Suppressed, not held: the indicator is asked again at every press.
    ASSERT_EQ(backButton->Entities().back().Handler(), Common(loading));
    EXPECT_NE(backButton->Entities().back().Status(), BackButtonPressedEventResult::Hold);

    // The option limits taps and the back button but not the caller, whose close always goes
    // through while the alert is active.
    service->CloseAlert(loading);
    EXPECT_TRUE(IsClosed(loading));
    backButton->PropagateBackButtonPressed();
    // With the indicator closed, the same press now reaches the handler under it.
    EXPECT_EQ(screen.presses, 1);
    // The handler is a local variable, so it has to leave the stack before the test returns and
    // the stack's pointer to it dangles.
    backButton->Remove(&screen);
}

TEST_F(AlertsTest, ClosingByTagClosesTheOldestMatchOneAtATime) {
    IAlert* taggedOld = ShowMessageWithTag(*service, "a", "purchase");
    IAlert* untagged = ShowMessage(*service, "b");
    IAlert* taggedNew = ShowMessageWithTag(*service, "c", "purchase");
    IAlert* emptyTag = ShowLoadingIndicator(*service);

    struct Case {
        std::optional<std::string> tag;
        std::vector<IAlert*> closedAfter;
    };
    // The cases build on each other, and each lists every alert closed so far. The fourth finds no
    // "purchase" alert left and must change nothing. The sixth finds no untagged alert left and
    // must not take the loading indicator, whose tag is empty rather than missing; the last case
    // closes that one.
    const Case cases[] = {
        {"missing", {}},
        {"purchase", {taggedOld}},
        {"purchase", {taggedOld, taggedNew}},
        {"purchase", {taggedOld, taggedNew}},
        {std::nullopt, {taggedOld, taggedNew, untagged}},
        {std::nullopt, {taggedOld, taggedNew, untagged}},
        {"", {taggedOld, taggedNew, untagged, emptyTag}},
    };
    // No time passes inside the loop, so the closed alerts still exist when their state is read.
    for (const Case& c : cases) {
        service->CloseAlert(c.tag);
        for (IAlert* alert : {taggedOld, untagged, taggedNew, emptyTag}) {
            const bool expected =
                std::find(c.closedAfter.begin(), c.closedAfter.end(), alert) != c.closedAfter.end();
            EXPECT_EQ(IsClosed(alert), expected) << (c.tag ? *c.tag : "(none)");
        }
    }
    // A closed alert handed back, even after it is gone, is not touched.
    Step(1);
    // The second that has passed is longer than the 0.35 s fade, so the pointer dangles. The
    // service may compare it with its list but must not dereference it.
    EXPECT_NO_THROW(service->CloseAlert(taggedOld));
    service->CloseAlert(static_cast<IAlert*>(nullptr));
}

TEST_F(AlertsTest, AnEmptyTextHidesTheTextView) {
    IAlert* indicator = ShowLoadingIndicator(*service, "", "");
    // The text view is switched off as a whole, and the indicator next to it must stay on.
    EXPECT_FALSE(Common(indicator)->TextView()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Common(indicator)->LoadingIndicator()->ActiveSelf());

    // A key whose text is empty while the message is empty too.
    IAlert* message = ShowMessage(*service, "", "", 0.5f);
    EXPECT_FALSE(Common(message)->TextView()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Common(message)->LoadingIndicator()->ActiveSelf());
}

TEST_F(AlertsTest, AHintHasATransparentShadeThatDoesNotFadeOnClose) {
    IAlert* hint = ShowHint(*service, "Copied");
    CommonAlert* common = Common(hint);
    // Read again after the close, which works because the last checks come about 0.05 s after it,
    // well within the closing fade.
    Image* shade = common->Shade();
    const Color transparent(0, 0, 0, 0);
    EXPECT_TRUE(shade->GetColor() == transparent);
    Step(1.0f);
    // At 1.0 s just 0.7 s of the stay have passed, as it begins after the 0.3 s fade in. The next
    // step goes to 1.35 s, past the close at 1.3 s.
    EXPECT_FALSE(IsClosed(hint));
    Step(0.35f);  // 1 s after the 0.3 s fade in
    EXPECT_TRUE(IsClosed(hint));
    // The shade's tweens carry the image as their id, so this shows that closing started none,
    // while the unchanged colour alone could also be a fade that has just begun.
    EXPECT_FALSE(Tweening::IsTweening(TweenId(shade)));
    EXPECT_TRUE(shade->GetColor() == transparent);
}

TEST_F(AlertsTest, ClosingWhileSlidingInStartsTheCloseFromWhereThePanelIs) {
    IAlert* alert = ShowMessage(*service, "x", 0.8f);
    CommonAlert* common = Common(alert);
    Ref<CommonAlert> ref(common);
    Transform& content = common->Content()->GetTransform();
    // Two frames into the 0.3 s slide, so the panel is between its two places, as the assertions
    // below make sure before the test relies on it.
    Step(0.1f);
    const float yAtClose = content.LocalPosition().y;
    const float alphaAtClose = common->ContentCanvasGroup()->Alpha();
    ASSERT_GT(yAtClose, common->InvisiblePosition().y);
    ASSERT_LT(yAtClose, common->VisiblePosition().y);
    ASSERT_LT(alphaAtClose, 1.0f);

    alert->Close();
    // The second call finds the alert already closed and must have no further effect.
    alert->Close();
    Frames(1, kStep);
    // Not above, rather than strictly below: the move out eases in very slowly, so one frame may
    // hardly shift the panel. A jump up to the resting place first would fail here.
    EXPECT_LE(content.LocalPosition().y, yAtClose);
    EXPECT_LT(common->ContentCanvasGroup()->Alpha(), alphaAtClose);
    // Destroyed 0.35 s after the close, not on the pending auto-close's timeline.
    Step(0.25f);
    // About 0.30 s after the close the fade is still running, and the next step passes 0.35 s. The
    // automatic close planned for 0.3 + 0.8 = 1.1 s is far off, so the object's end can come just
    // from this close.
    EXPECT_TRUE(ref);
    Step(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(AlertsTest, AControllerOnTheScenesIsUsedAndOneThatDiedIsMadeAgain) {
    // A controller the scene holds, switched off: found, switched on and used.
    std::optional<TextAsset> resource = Resources::Load(CommonAlertsService::DefaultResourcePath);
    ASSERT_TRUE(resource);
    // A copy of the built-in controller placed by the test itself. Comparing the alert's parent
    // with it tells a controller that was found from one the service made.
    GameObject* placed = Instantiate(Template::Parse(resource->text, "placed"));
    placed->SetActive(false);
    IAlert* first = ShowMessage(*service, "one");
    EXPECT_EQ(Common(first)->GetTransform().Parent(), &placed->GetTransform());
    EXPECT_TRUE(placed->ActiveSelf());
    AlertsController* controller = placed->GetComponent<AlertsController>();
    EXPECT_TRUE(controller->GetCanvas()->IsEnabled());  // disabled in the resource, enabled by the controller
    // The second request has to use the controller kept from the first one.
    IAlert* second = ShowMessage(*service, "two");
    EXPECT_EQ(Common(second)->GetTransform().Parent(), &placed->GetTransform());

    // The scene goes away with the controller: its alerts leave the list and the handler stack unclosed.
    Object::Destroy(placed);
    // The alerts leave the list and the stack in their OnDestroy, so the destruction has to be
    // carried out before the counts are read.
    Frames(1);
    EXPECT_EQ(ActiveCount(*service), 0);
    EXPECT_EQ(backButton->Count(), 0);

    IAlert* third = ShowMessage(*service, "three");
    ASSERT_TRUE(Common(third));
    Transform* made = Common(third)->GetTransform().Parent();
    ASSERT_TRUE(made);
    // The placed controller is gone, so this one can have come just from the built-in resource,
    // through the same lookup as a first request.
    EXPECT_TRUE(made->GetGameObject().GetComponent<AlertsController>());
    EXPECT_EQ(ActiveCount(*service), 1);
}

TEST_F(AlertsTest, WithoutAControllerOrTheResourceShowingFails) {
    testing::TempDir empty;
    // Nothing can be loaded from an empty folder and the scene holds no controller, so both ways
    // of getting one fail.
    Resources::SetRoot(empty.Path());
    try {
        ShowMessage(*service, "nothing");
        // Reached just when no exception was thrown; one of another type would leave the try block
        // and fail the test by itself.
        FAIL() << "expected the missing controller error";
    } catch (const MissingAlertsControllerException& e) {
        EXPECT_STREQ(e.what(), "Failed to get or create alerts controller.");
    }
    // The exception comes before any alert is made, so the failed request must not show up in the
    // list.
    EXPECT_EQ(ActiveCount(*service), 0);
}

}  // namespace
}  // namespace wf::ui

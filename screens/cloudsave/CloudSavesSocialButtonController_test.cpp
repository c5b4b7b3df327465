/*
 * Drives the sign-in button on a small object tree built in code, with a switch that keeps each
 * callback until the test calls it, so a test decides when and how an attempt ends. Time moves
 * through RunFor, and the overlay and hint timings are checked against the same real-time clock.
 * Captions are compared with their keys, which the button shows when it finds no localized text.
 * The last test needs none of this and checks how the settings trim a player id.
 */
#include "screens/cloudsave/CloudSavesSocialButtonController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/ServiceFluentDescriptor.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "screens/settings/SettingsScreen.h"
#include "screens/shell/testing/AlertsRecorder.h"
#include "session/manager/SessionTestSupport.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/alerts/AlertsService.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::screens {
namespace {

// A switch whose answer the test gives when it likes.
class HeldSwitch final : public ICloudSavesSwitch {
public:
    // Keeps only the newest callback. Tests assert that it is set before calling it, because
    // calling an empty std::function throws.
    void EnableCloudSaves(std::function<void(bool)> done) override { enable = std::move(done); }
    void DisableCloudSaves(std::function<void()> done) override { disable = std::move(done); }
    std::string UserId() const override { return id; }

    std::function<void(bool)> enable;
    std::function<void()> disable;
    std::string id;
};

class CloudSavesSocialButtonTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Installed after the base fixture is up and removed before it goes down, so the save
        // lives strictly inside the fixture's life.
        _save.Install(_data.Path());
        GameObject* root = GameObject::Create("SignIn");
        // The tree stays inactive while it is built, and is activated only after Setup has filled
        // the button's references.
        root->SetActive(false);
        auto make = [root](const char* name) {
            GameObject* object = GameObject::Create(name);
            object->GetTransform().SetParent(&root->GetTransform());
            return object;
        };
        button = root->AddComponent<CloudSavesSocialButtonController>();
        auto* mainButton = make("Button")->AddComponent<ui::NimboButton>();
        caption = make("Caption")->AddComponent<Text>();
        auto* info = make("Info")->AddComponent<ui::NimboButton>();
        hint = &make("Hint")->GetTransform();
        overlay = make("Overlay")->AddComponent<ui::OverlayLoadingController>();
        // Hidden from the start, so the check after a click proves that the click raised the
        // overlay.
        overlay->GetGameObject().SetActive(false);
        button->Setup(mainButton, caption, info, hint, overlay);
        root->SetActive(true);
        cloud = std::make_shared<HeldSwitch>();
        // Subscribed once for the whole test, so the list grows over several attempts; a test that
        // loops clears it for each pass.
        button->CloudSavesStatusChanged.Subscribe([this](bool signedIn) { statuses.push_back(signedIn); });
        button->OverlayClosed.Subscribe([this] { overlayClosedAt = Time::RealtimeSinceStartup(); });
    }
    void TearDown() override {
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    storage::SaveCoreMembers& Core() { return *storage::SaveGroup<storage::SaveCoreMembers>(); }
    // Waits by the clock and not by a number of frames, so the time that passes is at least the
    // seconds asked for.
    void RunFor(double seconds) {
        const double until = Time::RealtimeSinceStartup() + seconds;
        RunUntil([until] { return Time::RealtimeSinceStartup() >= until; }, 100000);
    }

    CloudSavesSocialButtonController* button = nullptr;
    Text* caption = nullptr;
    Transform* hint = nullptr;
    ui::OverlayLoadingController* overlay = nullptr;
    std::shared_ptr<HeldSwitch> cloud;
    std::vector<bool> statuses;
    // Empty until OverlayClosed fires, which keeps "not closed yet" apart from any real time
    // value.
    std::optional<double> overlayClosedAt;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

// A successful sign-in turns the look to signed in and sets both flags; a failed one leaves the look and
// the flags, and both raise OverlayClosed only once the overlay's two seconds have passed.
TEST_F(CloudSavesSocialButtonTest, SignInOutcomesSetTheLookAndTheFlagsAndTheOverlayKeepsItsMinimum) {
    // Failure goes first so that the loop ends signed in: the sign-out part after it needs the
    // save's flag to be true, or its click would ask for another sign-in.
    for (const bool success : {false, true}) {
        SCOPED_TRACE(success ? "success" : "failure");
        Core().SetIsCloudSaveActivated(false);
        Core().SetIsCloudSaveChangedManually(false);
        statuses.clear();
        overlayClosedAt.reset();
        // Repeated in each pass to bring the look back in line with the flags just reset; the
        // click handlers are not added twice.
        button->Init(cloud);
        EXPECT_EQ(caption->GetText(), CloudSavesSocialButtonController::PlayServicesInKey);
        EXPECT_TRUE(button->IsInfoButtonShown());
        const double clicked = Time::RealtimeSinceStartup();
        button->OnSocialButtonClick();
        EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
        ASSERT_TRUE(cloud->enable);
        // The answer comes 0.5 s after the click. At 1.5 s the overlay must still be up and at 2.5
        // s it must be gone, so its two seconds count from the click and not from the answer.
        RunFor(0.5);
        cloud->enable(success);
        // The flags, the event and the look change within the callback itself, well before the
        // overlay has gone.
        EXPECT_EQ(Core().IsCloudSaveActivated(), success);
        EXPECT_EQ(Core().IsCloudSaveChangedManually(), success);
        EXPECT_EQ(statuses, success ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(caption->GetText(), success ? CloudSavesSocialButtonController::PlayServicesOutKey
                                              : CloudSavesSocialButtonController::PlayServicesInKey);
        EXPECT_EQ(button->IsInfoButtonShown(), !success);
        RunFor(1.0);
        EXPECT_FALSE(overlayClosedAt);
        RunFor(1.0);
        ASSERT_TRUE(overlayClosedAt);
        // The small allowance covers rounding in the difference of two doubles.
        EXPECT_GE(*overlayClosedAt - clicked, 2.0 - 1e-6);
        EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
    }
    // Signed in, the click signs out.
    cloud->disable = nullptr;
    button->OnSocialButtonClick();
    ASSERT_TRUE(cloud->disable);
    cloud->disable();
    EXPECT_FALSE(Core().IsCloudSaveActivated());
    EXPECT_TRUE(Core().IsCloudSaveChangedManually());
    EXPECT_EQ(statuses.back(), false);
}

using screens::testing::AlertsRecorder;

// A failed sign-in says so for a second under "auth_failed_key"; a successful one says nothing.
TEST_F(CloudSavesSocialButtonTest, AFailedSignInShowsItsHintForOneSecond) {
    auto alerts = std::make_shared<AlertsRecorder>();
    app::CreateService(host->ServiceContainer(), alerts)
        .ExclusivelyBindTo<ui::IAlertsService>()
        .AsSingleton();
    ui::AlertsService::ResetForTests();
    for (const bool success : {true, false}) {
        Core().SetIsCloudSaveActivated(false);
        button->Init(cloud);
        button->OnSocialButtonClick();
        ASSERT_TRUE(cloud->enable);
        cloud->enable(success);
        // Longer than the overlay's two seconds, so the first attempt is fully over before the
        // next click.
        RunFor(2.1);
    }
    // Two attempts ran and one record is expected: the success, which came first, added none.
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].Message, "Failed to authenticate.");
    EXPECT_EQ(alerts->shown[0].LocalizationKey, "auth_failed_key");
    EXPECT_FLOAT_EQ(alerts->shown[0].Duration, 1.0f);
    ui::AlertsService::ResetForTests();
}

// The hint grows for 0.3 s, waits 3 s and shrinks for 0.2 s; a tap while it waits restarts the wait, a tap
// while it grows does nothing.
TEST_F(CloudSavesSocialButtonTest, TheInfoHintWaitsThreeSecondsAndATapRestartsTheWait) {
    // Counted from the first tap: the tap at 0.1 s is ignored, the wait starts at 0.3 s, and the
    // tap at 2.4 s restarts it. The hint is thus still whole at 5.3 s, starts to shrink at 5.4 s
    // and is gone by 5.8 s. Without the restart it would have gone at 3.5 s.
    button->Init(cloud);
    EXPECT_FALSE(button->IsHintShown());
    button->OnLoginInfoButtonClick();
    EXPECT_TRUE(button->IsHintShown());
    RunFor(0.1);
    button->OnLoginInfoButtonClick();  // still growing
    RunFor(0.3);
    EXPECT_TRUE(button->IsHintWaiting());
    RunFor(2.0);
    button->OnLoginInfoButtonClick();  // the wait starts again
    RunFor(2.9);
    EXPECT_TRUE(button->IsHintShown());
    // Exact equality holds because the tap sets the scale to 1 and the shrink is still in its
    // delay.
    EXPECT_EQ(hint->LocalScale().x, 1.0f);
    RunFor(0.5);
    EXPECT_FALSE(button->IsHintShown());
    EXPECT_FALSE(button->IsHintWaiting());
}

// The settings show the first ten letters of a "T:_" id and copy all of it.
TEST(SettingsUserIdTest, TheShortIdKeepsTenLettersWithoutThePrefix) {
    // Sixteen letters follow the three-character prefix; the short form cuts them to ten. "g123"
    // has no prefix and fewer than ten letters, so it comes back whole.
    const std::string id = "T:_abcdefghijklmnop";
    EXPECT_EQ(SettingsScreen::TrimUserId(id, true), "abcdefghij");
    EXPECT_EQ(SettingsScreen::TrimUserId(id, false), "abcdefghijklmnop");
    EXPECT_EQ(SettingsScreen::TrimUserId("g123", true), "g123");
}

}  // namespace
}  // namespace wf::screens

// The downloading screen's progress sink: the percent it shows, the view it switches to on each status
// (with the offline reason's key, another failure's own message, or "Undefined error."), a status that
// keeps the view restarting nothing, and reports after disposal changing nothing on screen.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "travel/TravelScreens.h"

namespace wf::session::travel {
namespace {

using Wrapper = DownloadingScreen::OperationProgressWrapper;
using content::OperationStatus;

TEST(DownloadingProgressTest, ThePercentIsTheProgressRoundedDown) {
    struct Case {
        float progress;
        const char* text;
    };
    for (const Case& c : {Case{0, "0%"}, Case{0.257f, "25%"}, Case{0.999f, "99%"}, Case{1, "100%"}})
        EXPECT_EQ(Wrapper::PercentText(c.progress), c.text) << c.progress;
}

class DownloadingSinkTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto group = [](const char* name) { return GameObject::Create(name)->AddComponent<CanvasGroup>(); };
        _downloading = group("Downloading");
        _error = group("Error");
        _bar = GameObject::Create("Bar")->AddComponent<Image>();
        _percent = GameObject::Create("Percent")->AddComponent<Text>();
        auto* errorObject = GameObject::Create("ErrorText");
        errorObject->AddComponent<Text>();
        _errorText = errorObject->AddComponent<services::LocalizedTextModule>();
        _sink = std::make_unique<Wrapper>(_downloading, _error, _bar, _percent, _errorText);
        _sink->SwitchTo(0, false);
    }
    void TearDown() override {
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        _sink.reset();
        EngineTest::TearDown();
    }
    void Fail(std::exception_ptr exception) {
        _sink->SetException(std::move(exception));
        _sink->SetStatus(OperationStatus::Failed);
    }

    CanvasGroup* _downloading = nullptr;
    CanvasGroup* _error = nullptr;
    Image* _bar = nullptr;
    Text* _percent = nullptr;
    services::LocalizedTextModule* _errorText = nullptr;
    std::unique_ptr<Wrapper> _sink;
};

TEST_F(DownloadingSinkTest, ProgressFillsTheBarAndTheStatusSwitchesTheViews) {
    _sink->SetProgress(0.257f);
    EXPECT_FLOAT_EQ(_bar->FillAmount(), 0.257f);
    EXPECT_EQ(_percent->GetText(), "25%");
    EXPECT_EQ(_sink->Mode(), 0);
    EXPECT_FLOAT_EQ(_downloading->Alpha(), 1);
    _sink->SetStatus(OperationStatus::Running);
    EXPECT_FALSE(Tweening::IsTweening(_downloading)) << "the same view restarts no fade";

    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Fail(std::make_exception_ptr(std::runtime_error("Remote bundle is broken")));
    EXPECT_EQ(_sink->Mode(), 1);
    EXPECT_TRUE(_error->GetGameObject().ActiveSelf());
    EXPECT_FALSE(_downloading->GetGameObject().ActiveSelf());
    EXPECT_EQ(_errorText->GetText(), "Remote bundle is broken");
    EXPECT_TRUE(Tweening::IsTweening(_error)) << "the error view fades in";
    Fail(nullptr);
    EXPECT_EQ(_errorText->GetText(), "Undefined error.");

    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Fail(std::make_exception_ptr(std::runtime_error("whatever")));
    EXPECT_EQ(_errorText->Key(), "no_internet_connection");
    EXPECT_EQ(_errorText->GetText(), "Internet connection required.") << "the text while localization is off";

    _sink->SetStatus(OperationStatus::Running);
    EXPECT_EQ(_sink->Mode(), 0) << "the next attempt shows the progress again";
    EXPECT_TRUE(_downloading->GetGameObject().ActiveSelf());
}

TEST_F(DownloadingSinkTest, ReportsAfterDisposalChangeNothingOnScreen) {
    _sink->SetProgress(0.5f);
    _sink->Dispose();
    _sink->SetProgress(0.9f);
    Fail(nullptr);
    EXPECT_EQ(_percent->GetText(), "50%");
    EXPECT_FLOAT_EQ(_bar->FillAmount(), 0.5f);
    EXPECT_FALSE(_error->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(_sink->Progress(), 0.9f) << "the values are still kept";
}

}  // namespace
}  // namespace wf::session::travel

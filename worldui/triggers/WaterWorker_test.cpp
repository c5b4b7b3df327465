#include "worldui/triggers/WaterWorker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveTradePortMembers.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {
namespace {

class TestWaterWorkerZone : public WaterWorkerScreenTrigger {
public:
    void Enter(session::PlayerCharacter& hero) { OnBeginInteraction(hero); }
    void Exit(session::PlayerCharacter& hero) { OnEndInteraction(hero); }
};

// The sample content's hire screen, a zone without a worker (its activity is kept under the empty id) and
// a code-built button factory.
class WaterWorkerTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        ServeBundledScreens();
        auto* factory = GameObject::Create("WaterWorkerButtons")->AddComponent<WaterWorkerButtonFactory>();
        GameObject* button = GameObject::Create("WaterWorkerButton", &factory->GetTransform());
        button->SetActive(false);
        auto* template_ = button->AddComponent<WaterWorkerButton>();
        template_->SetParts(button->AddComponent<CanvasGroup>(), button->AddComponent<ui::NimboButton>());
        factory->SetTemplate(template_);
        hero = GameObject::Create("Hero")->AddComponent<session::PlayerCharacter>();
        zone = GameObject::Create("WaterWorkerZone")->AddComponent<TestWaterWorkerZone>();
    }
    void TearDown() override {
        // A test that overlays the designer data leaves the next one the built-in data.
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    static float ActivitySeconds() {
        return session::testing::TestSave::SaveOf<storage::SaveTradePortMembers>().GetWorkerActivityTime("");
    }
    WaterWorkerScreen* OpenScreen() {
        zone->Exit(*hero);
        zone->Enter(*hero);
        WaterWorkerScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<WaterWorkerScreen>();
            return screen && screen->PanelInteractable();
        });
        return screen;
    }
    bool ScreenGone() {
        return RunUntil([] { return ui::UIScreenLayout::FindScreen<WaterWorkerScreen>() == nullptr; });
    }

    session::PlayerCharacter* hero = nullptr;
    TestWaterWorkerZone* zone = nullptr;

private:
    wf::testing::TempDir _data;
    session::testing::TestSave _save;
};

// A hero already in the zone when it switches on gets the button, not the screen; once the zone has
// settled, an enter opens the screen.
TEST_F(WaterWorkerTest, AHeroInsideAtLoadGetsTheButtonNotTheScreen) {
    ASSERT_TRUE(zone->ScreenLocked());
    zone->Enter(*hero);
    EXPECT_NE(zone->Button(), nullptr);
    Frames(3);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<WaterWorkerScreen>(), nullptr);
    EXPECT_FALSE(zone->ScreenLocked());
    ASSERT_NE(OpenScreen(), nullptr);
    EXPECT_EQ(zone->Button(), nullptr) << "the screen takes the button's place";
}

// What each way out of the screen adds to the worker's time, and whether the button comes back.
TEST_F(WaterWorkerTest, AHireAddsItsMinutesAndADeclineBringsTheButtonBack) {
    const auto* game = settings::GameSettings::Instance();
    const float video = game->WaterWorkerActivityTimeInMinutesForVideo() * 60;
    const float price = game->WaterWorkerActivityTimeInMinutesForResource() * 60;
    ASSERT_GT(video, 0);
    ASSERT_NE(video, price);
    Frames(3);
    struct Case {
        const char* name;
        void (*act)(WaterWorkerScreen&);
        float added;
    } cases[] = {
        {"close button", [](WaterWorkerScreen& s) { s.CloseButton()->onClick.Invoke(); }, 0},
        {"video closed early",
         [](WaterWorkerScreen& s) {
             s.OnTicketAdUseCompleted(false, false);
             s.Close();
         },
         0},
        {"video watched", [](WaterWorkerScreen& s) { s.OnTicketAdUseCompleted(false, true); }, video},
    };
    float expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaterWorkerScreen* screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        c.act(*screen);
        ASSERT_TRUE(ScreenGone());
        expected += c.added;
        EXPECT_NEAR(ActivitySeconds(), expected, 2.0f);
        EXPECT_EQ(zone->Button() != nullptr, c.added == 0) << "the button comes back only after a decline";
    }
    // The worker is busy now: an enter shows nothing until its time runs out.
    zone->Exit(*hero);
    zone->Enter(*hero);
    EXPECT_EQ(zone->Button(), nullptr);
    Frames(30);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<WaterWorkerScreen>(), nullptr);
}

// The kit's events of the name, each as its parameters.
std::vector<nlohmann::json> KitEvents(const std::string& name) {
    std::vector<nlohmann::json> events;
    std::ifstream file(platform::CorvKit::AnalyticsFilePath());
    for (std::string line; std::getline(file, line);) {
        const nlohmann::json call = nlohmann::json::parse(line);
        if (call.value("call", "") == "trackEvent" && call.value("name", "") == name)
            events.push_back(call["params"]);
    }
    return events;
}

// Every opening of the screen is reported; a hire by video is reported with 1 (by the price with 0, below),
// and a video closed early reports nothing.
TEST_F(WaterWorkerTest, OpeningsAndHiresAreReportedWithHowTheWorkerWasHired) {
    std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
    Frames(3);
    WaterWorkerScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->OnTicketAdUseCompleted(false, false);
    screen->Close();
    ASSERT_TRUE(ScreenGone());
    EXPECT_TRUE(KitEvents("use_water_worker").empty()) << "an unwatched video hires nobody";
    screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->OnTicketAdUseCompleted(false, true);
    ASSERT_TRUE(ScreenGone());

    EXPECT_EQ(KitEvents("water_worker_screen_open").size(), 2u);
    const std::vector<nlohmann::json> hires = KitEvents("use_water_worker");
    ASSERT_EQ(hires.size(), 1u);
    EXPECT_EQ(hires[0]["eventParam1"], 1) << "the video";
}

TEST_F(WaterWorkerTest, PayingTheResourceAddsTheResourceMinutes) {
    std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
    Frames(3);
    WaterWorkerScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->OnPricePaid();
    ASSERT_TRUE(ScreenGone());
    EXPECT_NEAR(ActivitySeconds(),
                settings::GameSettings::Instance()->WaterWorkerActivityTimeInMinutesForResource() * 60, 2.0f);
    const std::vector<nlohmann::json> hires = KitEvents("use_water_worker");
    ASSERT_EQ(hires.size(), 1u);
    EXPECT_EQ(hires[0]["eventParam1"], 0) << "the price";
}

// The designer's price type decides which offers the screen shows; a type with neither bit (0) leaves the
// screen only its close button, which buys nothing.
TEST_F(WaterWorkerTest, ThePriceTypeDecidesWhichOffersShow) {
    Frames(3);
    struct Case {
        const char* type;  // the designer field as written
        bool price;
        bool video;
    } cases[] = {{"\"RewardedVideoOnly\"", false, true},
                 {"\"PriceOnly\"", true, false},
                 {"\"Both\"", true, true},
                 {"0", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_resourceCollectorSettings": {"_waterWorkerPriceType": )") + c.type + "}}");
        WaterWorkerScreen* screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->PriceModule()->GetGameObject().ActiveSelf(), c.price);
        EXPECT_EQ(screen->VideoModule()->GetGameObject().ActiveSelf(), c.video);
        ASSERT_NE(screen->CloseButton(), nullptr);
        EXPECT_TRUE(screen->CloseButton()->GetGameObject().ActiveInHierarchy())
            << "closing is always possible";
        screen->CloseButton()->onClick.Invoke();
        ASSERT_TRUE(ScreenGone());
        EXPECT_EQ(ActivitySeconds(), 0.0f) << "closing buys nothing";
    }
}

}  // namespace
}  // namespace wf::worldui

/*
 * Tests how teleports move a resource collector: directly between two of them, or through a screen
 * when there are three. The tests call the interaction methods by hand in place of physical
 * contact, run frames to let the delay pass, and then compare the collector's position. A
 * recording service stands in for the rest of the game, so the teleport screen's answer is given
 * by the test. The waits are chosen around the 0.5 s delay that SetUp checks.
 */
#include "travel/Teleport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SavePatrolMembers.h"
#include "travel/BaseGate.h"

namespace wf::session::travel {
namespace {

// Records the teleport screen the teleports open and lets the test answer it.
class ScreenRecorder : public IGateServices {
public:
    // Grows with each opening, whereas result keeps only the callback of the latest one.
    std::vector<TeleportScreenParameters> opened;
    std::function<void(const TeleportScreenResult&)> result;
    int closed = 0;

    // Content counts as known and downloaded, and the calls below that take a done callback run it
    // at once, so none of them can hold up a teleport.
    bool IsContentKnown(const std::string&) override { return true; }
    bool IsContentDownloaded(const std::string&) override { return true; }
    void DownloadContent(const std::string&, std::function<void(bool)> done) override { done(true); }
    void RestartLevel(const GameSession::Parameters&) override {}
    void ShowInterstitial(const std::string&, std::function<void()> done) override { done(); }
    void OpenIslandsMap(std::function<void()>, std::function<void()>,
                        std::function<void(const IslandsMapResult&)>) override {}
    void OpenTeleportScreen(const TeleportScreenParameters& parameters,
                            std::function<void(const TeleportScreenResult&)> answer) override {
        opened.push_back(parameters);
        // The callback is kept instead of called, so the test decides when and with which point
        // the screen answers.
        result = std::move(answer);
    }
    void CloseTeleportScreen() override { ++closed; }
};

// A level "Harbour" with teleports and a hero's collector; the designer delay is 0.5 s.
class TeleportTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _save.Install(_data.Path() / "data");
        platform::CorvKit::ResetForTests();
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        // The waits of 0.4 s and 0.6 s in the tests lie just on either side of this value; another
        // delay would make them meaningless.
        ASSERT_FLOAT_EQ(settings::GameSettings::Instance()->TeleportDelay(), 0.5f);
        screens = std::make_shared<ScreenRecorder>();
        BaseGate::SetServices(screens);
        // The scene's name is what the screen test later expects as the level in the parameters.
        SceneManager::SetActiveScene(SceneManager::CreateScene("Harbour"));
        collector = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
    }
    void TearDown() override {
        // The services are static on BaseGate, so they are cleared to keep this recorder from
        // reaching the next test.
        BaseGate::SetServices(nullptr);
        settings::GameSettings::DestroyInstance();
        platform::CorvKit::ResetForTests();
        _save.Uninstall();
        EngineTest::TearDown();
    }

    Teleport* Make(const std::string& id, Vector3 at, bool isTarget = false) {
        GameObject* object = GameObject::Create("Teleport-" + id);
        object->GetTransform().SetPosition(at);
        Teleport* teleport = object->AddComponent<Teleport>();
        teleport->SetId(id);
        teleport->SetIsTarget(isTarget);
        return teleport;
    }
    // The source "gate" at the origin and the target "cliff" with the level's target point.
    void MakePair() {
        // The pair lies apart on two axes, so a move that misses a coordinate is noticed.
        source = Make("gate", Vector3(0, 0, 0));
        target = Make("cliff", Vector3(20, 0, 5), true);
        TeleportTarget* point = GameObject::Create("TeleportTarget")->AddComponent<TeleportTarget>();
        point->SetTeleport(target);
    }
    Vector3 At() const { return collector->GetTransform().Position(); }
    // Counts 60 frames a second and adds two spare ones. Seconds(0.4f) runs 24 + 2 = 26 frames,
    // about 0.43 s and still short of the 0.5 s delay; a further Seconds(0.2f) adds 14, which
    // makes 40 frames or about 0.67 s.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 2); }
    std::string Analytics() const {
        const auto path = platform::CorvKit::AnalyticsFilePath();
        // A file that does not exist yet reads as empty text, so a missing event fails the
        // expectation instead of the file access.
        return std::filesystem::exists(path) ? wf::testing::ReadFile(path) : std::string();
    }

    wf::testing::TempDir _data;
    testing::TestSave _save;
    std::shared_ptr<ScreenRecorder> screens;
    economy::ResourceCollector* collector = nullptr;
    Teleport* source = nullptr;
    Teleport* target = nullptr;
};

TEST_F(TeleportTest, APairSendsTheCollectorOverAndTheArrivalStaysInertUntilLeft) {
    MakePair();
    int fastTravels = 0;
    auto connection =
        _save.SaveOf<storage::SavePatrolMembers>().FastTravelUsed.Connect([&] { ++fastTravels; });

    source->OnBeginInteraction(*collector);
    Seconds(0.4f);
    EXPECT_EQ(At(), Vector3(0, 0, 0));
    Seconds(0.2f);
    EXPECT_EQ(At(), Vector3(20, 0, 5));
    // The collector now stands on the target, which is inert so that it does not send the
    // collector straight back.
    EXPECT_FALSE(target->Active());
    EXPECT_EQ(fastTravels, 1);
    const std::string analytics = Analytics();
    EXPECT_NE(analytics.find("teleport_move"), std::string::npos);
    EXPECT_NE(analytics.find("gate"), std::string::npos);
    EXPECT_NE(analytics.find("cliff"), std::string::npos);
    // Hidden for 0.1 s on arrival, then back.
    Seconds(0.2f);
    EXPECT_TRUE(collector->GetGameObject().ActiveSelf());

    // Arriving inside the target's volume does not send it back...
    target->OnBeginInteraction(*collector);
    // Twice the delay, so a teleport that had wrongly started would have finished by now.
    Seconds(1);
    EXPECT_EQ(At(), Vector3(20, 0, 5));
    // ...leaving and coming in again does: to the teleport it came from.
    target->OnEndInteraction(*collector);
    EXPECT_TRUE(target->Active());
    target->OnBeginInteraction(*collector);
    Seconds(0.6f);
    // Although cliff is the level's target point, it sends the collector back to gate, and this
    // return counts as a second fast travel.
    EXPECT_EQ(At(), Vector3(0, 0, 0));
    EXPECT_EQ(fastTravels, 2);
}

TEST_F(TeleportTest, LeavingDuringTheDelayCancelsTheTeleport) {
    MakePair();
    source->OnBeginInteraction(*collector);
    EXPECT_TRUE(source->IsSending(*collector));
    // About 0.23 s of the 0.5 s delay, so the teleport is still pending when the collector leaves.
    Seconds(0.2f);
    source->OnEndInteraction(*collector);
    EXPECT_FALSE(source->IsSending(*collector));
    Seconds(1);
    EXPECT_EQ(At(), Vector3(0, 0, 0));
    // Nobody arrived, so the target has not gone inert.
    EXPECT_TRUE(target->Active());
}

TEST_F(TeleportTest, ALoneTeleportOrOneWithoutTargetMovesNobody) {
    source = Make("gate", Vector3(0, 0, 0));
    source->OnBeginInteraction(*collector);
    Seconds(1);
    EXPECT_EQ(At(), Vector3(0, 0, 0));
    // Two teleports but no target point on the level: nowhere to go.
    Make("cliff", Vector3(20, 0, 5));
    // Make leaves the target flag false by default and there is no TeleportTarget object, so
    // having two teleports is not enough.
    source->OnBeginInteraction(*collector);
    Seconds(1);
    EXPECT_EQ(At(), Vector3(0, 0, 0));
}

TEST_F(TeleportTest, ThreeOrMoreOpenTheScreenAndLeavingClosesIt) {
    MakePair();
    Teleport* mine = Make("mine", Vector3(-8, 0, 3));
    EXPECT_EQ(Teleport::Count(), 3);
    EXPECT_TRUE(Teleport::IsActive("mine"));
    EXPECT_FALSE(Teleport::IsActive("moon"));

    source->OnBeginInteraction(*collector);
    // No frames have run since the interaction began, so the screen is requested at once and not
    // after the delay.
    ASSERT_EQ(screens->opened.size(), 1u);
    EXPECT_EQ(screens->opened[0].Level, "Harbour");
    EXPECT_EQ(screens->opened[0].Current, "gate");
    screens->result(TeleportScreenResult{"mine"});
    Seconds(0.6f);
    // The collector goes to the picked mine and not to cliff, the level's target point.
    EXPECT_EQ(At(), mine->GetTransform().Position());

    source->OnEndInteraction(*collector);
    EXPECT_EQ(screens->closed, 1);
}

TEST_F(TeleportTest, TheTargetShowsOnceItsBuildingSiteIsComplete) {
    GameObject* view = GameObject::Create("TargetView");
    view->SetActive(false);
    TeleportTarget* point = GameObject::Create("TeleportTarget")->AddComponent<TeleportTarget>();
    point->SetView(view);
    GameObject* siteObject = GameObject::Create("Site");
    // The object is switched off while the component gets its product id and on again afterwards,
    // so activation finds the id in place. The teleport below receives its receiver in the same
    // way.
    siteObject->SetActive(false);
    economy::LimitedResourceReceiver* site = siteObject->AddComponent<economy::LimitedResourceReceiver>();
    site->SetProductId("Level_1_house");  // priced in the designer data: not complete yet
    siteObject->SetActive(true);
    ASSERT_FALSE(site->IsFull());
    GameObject* teleportObject = GameObject::Create("Teleport-gate");
    teleportObject->SetActive(false);
    teleportObject->AddComponent<Teleport>()->SetResourceReceiver(site);
    teleportObject->SetActive(true);
    EXPECT_FALSE(view->ActiveSelf());
    // Raises the signal directly instead of paying for the site, so the test covers only the
    // reaction to it.
    site->Full.Invoke();
    EXPECT_TRUE(view->ActiveSelf());
}

}  // namespace
}  // namespace wf::session::travel

/*
 * Checks the timing of the trader's arrival and the action that queues it. One test drives the cut
 * scene frame by frame with the scheduler switched off; the other runs the action after its
 * trigger has been destroyed. Both make the trigger bare, with none of its scene references set.
 */
#include <gtest/gtest.h>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "settings/GameSettings.h"
#include "ui/prices/PricesTestSupport.h"
#include "worldui/triggers/ScreenTriggers.h"

namespace wf::worldui {
namespace {

// The save and the built-in settings.
class ResourceExchangerTriggerTest : public ui::testing::PricesTest {
protected:
    void TearDown() override {
        // Goes before the base fixture's own clean-up, as the trigger reads the save and settings.
        if (_object) Object::DestroyImmediate(_object);
        PricesTest::TearDown();
    }
    ResourceExchangerTrigger* Make() {
        _object = GameObject::Create("ResourceExchanger");
        return _object->AddComponent<ResourceExchangerTrigger>();
    }

    GameObject* _object = nullptr;
};

TEST_F(ResourceExchangerTriggerTest, WithTheSchedulerOffTheTraderSetsOutFiveSecondsLater) {
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_gameSessionSettings": {"_gameSessionSheluderEnabled": false}})");
    ResourceExchangerTrigger* trigger = Make();
    // Hides the stand first, so that seeing it later proves the cut scene showed it.
    trigger->SetExchangerIsActive(false);
    trigger->ShowCutScene({});
    Frames(290, 1.0f / 60);  // 4.83 s
    EXPECT_FALSE(trigger->IsStandShown());
    // 290 + 12 frames at 60 a second make 5.03 s, just past the five-second delay.
    Frames(12, 1.0f / 60);
    EXPECT_TRUE(trigger->IsStandShown()) << "the stand shows as the trader sets out";
    EXPECT_TRUE(trigger->IsCutScenePlaying()) << "the trader's chat comes next";
}

TEST_F(ResourceExchangerTriggerTest, TheArrivalOfATraderGoneBeforeItsTurnCompletesAtOnce) {
    ResourceExchangerTrigger* trigger = Make();
    ResourceExchangerCutsceneAction action(*trigger);
    EXPECT_EQ(action.Type(), session::GameSessionActionType::ResourceExchangerCutscene);
    EXPECT_FALSE(action.AllowMultipleAction()) << "only one arrival waits";
    Object::DestroyImmediate(_object);
    // Cleared so that TearDown does not destroy the object a second time.
    _object = nullptr;
    action.Execute();
    EXPECT_TRUE(action.IsCompleted());
}

}  // namespace
}  // namespace wf::worldui

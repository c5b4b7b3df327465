/*
 * Checks the gate by counting how often Enter() calls a show function set by the test, so no real
 * screen has to open. The fixture feeds the mine's switch in through the settings JSON, and a
 * derived fixture turns it off.
 */
#include "minegame/screen/MineMiniGameGateTrigger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "minegame/screen/MineMiniGameScreen.h"
#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::minegame {
namespace {

class MineMiniGameGateTest : public storage::testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override {
        return std::string(R"({"_mineMiniGameSettings": {"_mineMiniGameEnabled": )") +
               (enabled ? "true" : "false") + "}}";
    }
    int Walks() {
        GameObject* object = GameObject::Create("GateToMineMiniGame");
        auto* gate = object->AddComponent<MineMiniGameGateTrigger>();
        int shown = 0;
        // Enter() calls this before it returns, so the local counter can be captured by reference.
        gate->SetShowScreen([&](MineMiniGameScreenParameters parameters) {
            ++shown;
            EXPECT_EQ(parameters.Container, nullptr) << "the player's own shaft";
            EXPECT_TRUE(static_cast<bool>(parameters.SetLevelCanvasVisible))
                << "the HUD is hidden and shown again";
        });
        gate->Enter();
        GameObject::Destroy(object);
        return shown;
    }
    bool enabled = true;
};

class MineMiniGameGateOffTest : public MineMiniGameGateTest {
protected:
    // The base's initialiser has already set the flag to true; gtest runs this constructor before
    // SetUp and the test body.
    MineMiniGameGateOffTest() { enabled = false; }
};

TEST_F(MineMiniGameGateTest, WalkingInOpensTheMineOnThePlayersShaft) {
    EXPECT_EQ(Walks(), 1);
}

TEST_F(MineMiniGameGateOffTest, TheGateStaysShutWhileTheMineIsSwitchedOff) {
    EXPECT_EQ(Walks(), 0);
}

}  // namespace
}  // namespace wf::minegame

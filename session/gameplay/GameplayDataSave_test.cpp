// The save's analytics contexts read the scene's gameplay data; kept apart from the other gameplay data
// tests because it needs the whole save class.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "session/gameplay/GameplayData.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"

namespace wf::session {
namespace {

class GameplayDataSaveTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _data = GameObject::Create("Gameplay")->AddComponent<GameplayData>();
    }
    // The save reads the designer settings, which it makes on first use: they go with the test, so a later
    // test loads its own.
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        EngineTest::TearDown();
    }

    GameplayData* _data = nullptr;
};

TEST_F(GameplayDataSaveTest, TheSavesAnalyticsContextsReadTheActiveGameplayData) {
    storage::GameSaveData save;
    const double bonus = save.CalculateFullBackpackBonus();
    _data->PlayerBag().SetValue(12.5f);
    EXPECT_EQ(save.GetGameContextData()["backpack_size"].get<double>(), 12.5 + bonus);
    Object::DestroyImmediate(&_data->GetGameObject());
    EXPECT_EQ(save.GetGameContextData()["backpack_size"].get<double>(), bonus);
}

}  // namespace
}  // namespace wf::session

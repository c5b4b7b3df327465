// The save's analytics contexts read the scene's gameplay data; kept apart from the other gameplay data
// tests because it needs a whole save.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "session/gameplay/GameplayData.h"
#include "settings/GameSettings.h"
#include "storage/save/AnalyticsContexts.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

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
    storage::testing::FreshSave save;
    const double bonus = storage::testing::Backpacks(*save).CalculateFullBackpackBonus();
    _data->PlayerBag().SetValue(12.5f);
    EXPECT_EQ(storage::GetGameContextData(*save)["backpack_size"].get<double>(), 12.5 + bonus);
    Object::DestroyImmediate(&_data->GetGameObject());
    EXPECT_EQ(storage::GetGameContextData(*save)["backpack_size"].get<double>(), bonus);
}

}  // namespace
}  // namespace wf::session

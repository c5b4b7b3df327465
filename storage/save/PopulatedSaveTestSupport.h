#pragma once
// A fixture for code that reads and changes a player well into the game: the sample world's designer
// settings, as the game loads them, and the populated save (storage/save/testing/PopulatedGameSave.h),
// which is not registered, so the code under test reaches it only through what the test hands over.

#include <memory>

#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "engine/system/Application.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/testing/PopulatedGameSave.h"

namespace wf::storage::testing {

class PopulatedSaveTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::SetPersistentDataPath(_dir.Path());  // the kit's analytics of the filling go here
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        _save = MakePopulatedGameSave();
    }
    void TearDown() override {
        _save.reset();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    static settings::GameSettings& Settings() { return *settings::GameSettings::Instance(); }
    // Lays a remote configuration over the sample settings, for designer data the sample world lacks.
    static void Configure(const char* json) { app::RemoteConfigUtils::ApplyRemoteConfig(Settings(), json); }

    wf::testing::TempDir _dir;
    std::shared_ptr<GameSaveData> _save;
};

}  // namespace wf::storage::testing

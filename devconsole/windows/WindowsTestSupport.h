/*
 * Gives a window test the loaded settings and the registered save as ready members, and a way to
 * ask how much of a resource the save holds. SetUp points Resources at the built-in data before it
 * asks for the settings, and registers the save provider before it fetches the save.
 */
#pragma once
// Test support for the game console's windows: the engine with the sample world's built-in resources (the
// console's templates, the designer settings) and the game's save registered.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"

namespace wf::devconsole::testing {

class SampleWorldWindowTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        // Drops an instance an earlier test may have left.
        settings::GameSettings::ResetForTests();
        gameSettings = settings::GameSettings::Instance();
        ASSERT_NE(gameSettings, nullptr);
        storage::testing::RegisterGameSaveProvider();
        save = storage::RegisteredSave();
        ASSERT_NE(save, nullptr);
    }
    void TearDown() override {
        // Lets go of the fixture's share of the save before the engine is torn down.
        save.reset();
        settings::GameSettings::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }

    // Reads through the save, so it works only between SetUp and TearDown.
    int Held(settings::ResourceType type) const {
        return storage::SaveGroup<storage::SaveStorageMembers>(*save).GetResource(storageId, type);
    }

    const std::string storageId{storage::ResourceStorageContainer::Placement};
    settings::GameSettings* gameSettings = nullptr;
    std::shared_ptr<storage::GameSaveData> save;
};

}  // namespace wf::devconsole::testing

/*
 * Gives the migration tests their default settings and their way of loading a save. A derived
 * fixture can override the settings, while the loading path stays the same.
 */
#include "storage/save/GameSaveDataMigrationsTestSupport.h"

#include <nlohmann/json.hpp>

#include "storage/save/GameSaveData.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage::testing {

namespace {

// Two known levels for the tracking keys; videos offer the fox after the kitty.
constexpr const char* MigrationSettingsJson = R"({
    "_missionSettings": {"_missions": [{"_levelName": "Level"}, {"_levelName": "DinoIsland"}]},
    "_backpackSettings": {"_defaultBackpack": "bag_default", "_adsOrder": ["bag_kitty", "bag_fox"]}
})";

}  // namespace

GameSaveDataMigrationsTest::~GameSaveDataMigrationsTest() = default;

std::string GameSaveDataMigrationsTest::SettingsJson() const {
    return MigrationSettingsJson;
}

std::shared_ptr<GameSaveData> GameSaveDataMigrationsTest::Loaded(const nlohmann::json& document) {
    auto save = std::make_shared<GameSaveData>();
    // The document goes through text, like a stored file. The members must be read before the
    // hook, which migrates what it finds in them.
    ReadSaveJsonText(document.dump(), *save);
    save->OnAfterLoad();
    return save;
}

}  // namespace wf::storage::testing

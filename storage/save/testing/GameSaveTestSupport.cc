/*
 * Makes providers of the game's save for tests, either registered with the save base for the code
 * under test to use or private to one read of the file.
 */
#include "storage/save/testing/GameSaveTestSupport.h"

#include "storage/save/GameSaveDataProvider.h"

namespace wf::storage::testing {

std::string RegisterGameSaveProvider() {
    auto provider = GameSaveData::CreateDataProvider();
    app::NimboGameSaveData::SetDataProvider(provider);
    return provider->GetAbsolutePath();
}

std::shared_ptr<GameSaveData> LoadStoredGameSave() {
    // This provider stays unregistered, so reading the file does not replace the save the test is
    // working on.
    auto provider = GameSaveData::CreateDataProvider();
    provider->Load();
    return provider->TypedData();
}

std::shared_ptr<SaveFileProvider> RegisterSaveFileProvider(const std::string& fileName, RuntimeMode useGzip,
                                                           RuntimeMode useBson) {
    auto provider = std::make_shared<SaveFileProvider>(fileName, useGzip, useBson);
    app::NimboGameSaveData::SetDataProvider(provider);
    return provider;
}

}  // namespace wf::storage::testing

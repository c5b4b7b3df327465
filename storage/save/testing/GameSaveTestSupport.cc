#include "storage/save/testing/GameSaveTestSupport.h"

#include "storage/save/GameSaveDataProvider.h"

namespace wf::storage::testing {

std::string RegisterGameSaveProvider() {
    auto provider = GameSaveData::CreateDataProvider();
    app::NimboGameSaveData::SetDataProvider(provider);
    return provider->GetAbsolutePath();
}

}  // namespace wf::storage::testing

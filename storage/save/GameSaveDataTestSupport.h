#pragma once
// Shared by the game save's tests (its stored forms, its registration, its start-up set-up): the fixture,
// with a temporary data folder and every registry reset, and a provider whose writes fail. Compiled once
// (GameSaveDataTestSupport.cc), so that none of those tests compiles the fixture's save reading and
// writing itself.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/save/NimboGameSaveData.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/GameSaveData.h"
#include "storage/service/IDataProvider.h"

namespace wf::storage::testing {

class GameSaveDataTest : public wf::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path File(const std::string& name) const;
    static std::vector<std::uint8_t> Bytes(const std::string& text);
    // A save file as the running game writes it, for the set-up to find.
    void WriteSaveFile(const std::string& playerName);
    static std::string PlayerNameInBson(const std::string& bytes);

    wf::testing::TempDir _dir;
};

// A save provider whose writes fail as a full disk would.
class FailingProvider final : public DataHolder<GameSaveData, app::NimboGameSaveData> {
public:
    FailingProvider();
    ~FailingProvider() override;
    void Save() override;
    void Delete() override;
    void LoadOrCreate() override;
    int saves = 0;
};

}  // namespace wf::storage::testing

#pragma once
// Shared by the storage-group tests: a registered player save in a temporary data folder, and a play
// session stand-in that records what the save asked of it.

#include <memory>
#include <string>
#include <vector>

#include "engine/system/Application.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/GameSaveDataProvider.h"
#include "storage/save/ResourceStoragePlaySession.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageService.h"

namespace wf::storage::testing {

using SaveFileProvider = JsonFileProvider<GameSaveData, app::NimboGameSaveData>;

class RegisteredSaveTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StorageService::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        Application::SetPersistentDataPath(_dir.Path());
        _provider = MakeProvider();
        app::NimboGameSaveData::SetDataProvider(_provider);
        _save = GameSaveData::Instance();
        ASSERT_NE(_save, nullptr);
    }
    void TearDown() override {
        ResourceStoragePlaySession::Install(nullptr);
        _save.reset();
        _provider.reset();
        app::NimboGameSaveData::ResetForTests();
        StorageService::ResetForTests();
        EngineTest::TearDown();
    }
    // A BSON file provider of "gamesave.json", as the game's own.
    static std::shared_ptr<SaveFileProvider> MakeProvider() {
        return std::make_shared<SaveFileProvider>("gamesave.json", RuntimeMode::Disabled,
                                                  RuntimeMode::Player);
    }

    wf::testing::TempDir _dir;
    std::shared_ptr<SaveFileProvider> _provider;
    std::shared_ptr<GameSaveData> _save;
};

struct RecordingPlaySession final : ResourceStoragePlaySession {
    struct HudCall {
        Currency currency;
        int value;
        float duration;
    };
    bool hasLocation = false;
    bool battleZone = false;
    bool hasSession = true;
    std::vector<HudCall> hudCalls;
    std::vector<std::pair<std::string, float>> storePrompts;

    void SetHudCurrency(Currency currency, int value, float duration) override {
        hudCalls.push_back({currency, value, duration});
    }
    bool HasLocation() const override { return hasLocation; }
    bool IsBattleZone() const override { return battleZone; }
    bool HasGameSession() const override { return hasSession; }
    void ShowStoreTicketsScreen(const std::string& source, float delay) override {
        storePrompts.emplace_back(source, delay);
    }
};

}  // namespace wf::storage::testing

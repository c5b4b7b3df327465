#pragma once
// Shared by the storage-group tests: a registered player save in a temporary data folder, and a play
// session stand-in that records what the save asked of it. The fixture's set-up is compiled once
// (ResourceStorageTestSupport.cc), so a test that reaches the save only through its groups includes
// neither the save's nor its provider's header.

#include <memory>
#include <string>
#include <vector>

#include "app/save/NimboGameSaveData.h"
#include "engine/system/Application.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/ResourceStoragePlaySession.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::storage::testing {

class RegisteredSaveTest : public wf::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Registers a new BSON file provider of "gamesave.json", as the game's own, and returns it.
    static std::shared_ptr<SaveFileProvider> RegisterProvider();
    // Registers a new provider over the same file, so the stored save is read back as on the next launch.
    static void RegisterNewProvider();
    // A restart: the save and the storage service are dropped, and a new provider over the same file
    // reads the stored save back into _save.
    void ReloadSave();
    // The registered save's group.
    template <class Group>
    Group& SaveOf() {
        return SaveGroup<Group>(*_save);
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

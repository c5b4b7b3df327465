#pragma once
// Shared by the settings object's tests: the engine with the sample world's built-in settings, and the
// remote configurations made from that document. The loading and the document's rewriting are compiled
// once (GameSettingsTestSupport.cc), so a test names only the sections it reads.

#include <filesystem>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/testing/EngineFixture.h"
#include "engine/testing/JsonTestSupport.h"
#include "settings/GameSettings.h"

namespace wf::settings::testing {

class GameSettingsTest : public wf::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static std::filesystem::path BuiltinFolder();
    // The sample world's settings, loaded as the game loads them.
    GameSettings& LoadBuiltin();
    static nlohmann::ordered_json BuiltinDocument();
};

// Every list of the sample settings set to empty and every number to the given value.
nlohmann::ordered_json Hollowed(const nlohmann::ordered_json& value, int number);

// A remote configuration of the listed sections of the document, with every list in them, at any depth,
// replaced by emptied ([] or null).
nlohmann::ordered_json EmptiedSections(const nlohmann::ordered_json& document,
                                       std::span<const char* const> sections,
                                       const nlohmann::ordered_json& emptied);

}  // namespace wf::settings::testing

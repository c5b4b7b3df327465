/*
 * Brackets each settings test with a reset of the shared settings object, and builds altered
 * copies of the sample document for tests to feed in. The fixture loads through the real resource
 * root, while the document functions read the same folder's file as plain JSON, so a test can
 * compare the two.
 */
#include "settings/GameSettingsTestSupport.h"

#include <functional>
#include <stdexcept>

#include "app/core/NimboGameSettings.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"

namespace wf::settings::testing {

void GameSettingsTest::SetUp() {
    EngineTest::SetUp();
    app::NimboGameSettings<>::ResetForTests();
}

void GameSettingsTest::TearDown() {
    // Undoes SetUp in reverse: the settings and the resource root go first, while the engine
    // fixture is still up.
    app::NimboGameSettings<>::ResetForTests();
    Resources::Reset();
    EngineTest::TearDown();
}

std::filesystem::path GameSettingsTest::BuiltinFolder() {
    return wf::testing::DataRoot() / "builtin";
}

GameSettings& GameSettingsTest::LoadBuiltin() {
    // The root has to be set before Instance(), which looks for the settings under it and returns
    // null when they are absent.
    Resources::SetRoot(BuiltinFolder());
    GameSettings* settings = GameSettings::Instance();
    if (!settings) throw std::runtime_error("the built-in GameSettings did not load");
    return *settings;
}

nlohmann::ordered_json GameSettingsTest::BuiltinDocument() {
    return nlohmann::ordered_json::parse(wf::testing::ReadFile(BuiltinFolder() / "GameSettings.json"));
}

nlohmann::ordered_json Hollowed(const nlohmann::ordered_json& value, int number) {
    if (value.is_array()) return nlohmann::ordered_json::array();
    // Fractions are replaced by the int too: with number 7, {"a":[1,2],"b":0.5,"c":"x"} becomes
    // {"a":[],"b":7,"c":"x"}.
    if (value.is_number()) return number;
    if (!value.is_object()) return value;
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    for (const auto& [key, member] : value.items()) result[key] = Hollowed(member, number);
    return result;
}

nlohmann::ordered_json EmptiedSections(const nlohmann::ordered_json& document,
                                       std::span<const char* const> sections,
                                       const nlohmann::ordered_json& emptied) {
    // A std::function, because the lambda has to call itself by name. A list is replaced whole, so
    // lists nested inside it are not visited.
    std::function<nlohmann::ordered_json(const nlohmann::ordered_json&)> empty =
        [&](const nlohmann::ordered_json& value) -> nlohmann::ordered_json {
        if (value.is_array()) return emptied;
        if (!value.is_object()) return value;
        nlohmann::ordered_json result = nlohmann::ordered_json::object();
        for (const auto& [key, member] : value.items()) result[key] = empty(member);
        return result;
    };
    nlohmann::ordered_json text = nlohmann::ordered_json::object();
    // at() throws for a section the document lacks, so a misspelled name fails the test.
    for (const char* section : sections) text[section] = empty(document.at(section));
    return text;
}

}  // namespace wf::settings::testing

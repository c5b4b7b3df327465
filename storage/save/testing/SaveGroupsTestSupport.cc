/*
 * Makes new saves and converts a whole save to and from a JSON document, JSON text and BSON bytes,
 * each through a single serializer call. The readers return nothing and write into the save they
 * are given, which the caller keeps.
 */
#include "storage/save/testing/SaveGroupsTestSupport.h"

#include "engine/serialization/Serialization.h"
#include "storage/save/GameSaveData.h"

namespace wf::storage::testing {

std::shared_ptr<GameSaveData> NewGameSave() {
    return std::make_shared<GameSaveData>();
}

nlohmann::json SaveJson(const GameSaveData& save) {
    return ser::ToJson(save);
}

std::string SaveJsonText(const GameSaveData& save) {
    return ser::ToJsonText(save);
}

void ReadSaveJson(const nlohmann::json& json, GameSaveData& save) {
    ser::FromJson(json, save);
}

void ReadSaveJsonText(const std::string& text, GameSaveData& save) {
    ser::FromJsonText(text, save);
}

std::vector<std::uint8_t> SaveBson(const GameSaveData& save) {
    return ser::ToBson(save);
}

void ReadSaveBson(const std::vector<std::uint8_t>& bson, GameSaveData& save) {
    ser::FromBson(bson, save);
}

}  // namespace wf::storage::testing

// The enemy tests' designer records, kept apart from the enemy's building so each compiles quickly.
#include <memory>
#include <utility>

#include "creatures/enemies/AIEnemyTestSupport.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonText.h"
#include "engine/serialization/Serialization.h"
#include "settings/EnemySettings.h"

namespace wf::creatures::testing {

// Parsed from text: built from initializer lists, the same value costs seconds of compile time.
nlohmann::json EnemyRecord(float startTime, float jammingTime, float period) {
    nlohmann::json record = ser::ParseJsonText<nlohmann::json>(R"({
        "_type": "Orc", "_class": "Soldier", "_health": 50, "_speed": 3, "_acceleration": 40,
        "_runSpeed": 4, "_triggerRadius": 8,
        "_attacks": [
            {"_type": "Attack", "_chance": 100, "_damage": 7, "_radius": 2,
             "_projectileDescriptor": {"_type": "MeleeAttack"}},
            {"_type": "Shot", "_chance": 0, "_damage": 3, "_period": 1, "_startTime": 0.5, "_radius": 6,
             "_projectileDescriptor": {"_type": "Arrow"}}
        ]})");
    nlohmann::json& melee = record["_attacks"][0];
    melee["_period"] = period;
    melee["_startTime"] = startTime;
    melee["_jammingTime"] = jammingTime;
    return record;
}

const settings::EnemyDescriptor* AIEnemyTest::Record(const nlohmann::json& json) {
    auto descriptor = std::make_unique<settings::EnemyDescriptor>();
    ser::FromJson(json, *descriptor);
    descriptor->ReadDesignerFields(ser::JsonReader(json));
    _records.push_back(std::move(descriptor));
    return _records.back().get();
}

}  // namespace wf::creatures::testing

#pragma once
// Shared by the missions tests: a registered player save, designer settings and mission templates of the
// test's own (written to a temporary built-in resources folder), a level scene with the play session and
// a missions manager, and the kit's analytics log read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionWiring.h"
#include "missions/MissionsManager.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "session/manager/SessionTestSupport.h"
#include "storage/save/SaveQuestMembers.h"
#include "travel/ShipGate.h"

namespace wf::missions::testing {

// A mission template: a Mission and one condition component of the given type and fields.
inline std::string MissionTemplate(const std::string& name, const std::string& conditionType,
                                   const nlohmann::json& conditionFields = nlohmann::json::object(),
                                   const nlohmann::json& missionFields = nlohmann::json::object()) {
    nlohmann::json root = {{"name", name},
                           {"root",
                            {{"name", name},
                             {"components",
                              {{{"type", "Mission"}, {"fields", missionFields}},
                               {{"type", conditionType}, {"fields", conditionFields}}}}}}};
    return root.dump();
}

class MissionsTest : public wf::testing::EngineTest {
protected:
    // The designer settings of the test (merged over an empty asset).
    virtual nlohmann::json Settings() const { return nlohmann::json::object(); }

    void SetUp() override {
        EngineTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        platform::CorvKit::ResetForTests();
        MissionsManager::ClearMissionAssets();
        _save.Install(_data.Path());
        Resources::SetRoot(_resources.Path());
        std::filesystem::copy_file(wf::testing::DataRoot() / "builtin" / "LevelCanvas.json",
                                   _resources / "LevelCanvas.json");
        nlohmann::json settings = Settings();
        settings["_xpSettings"]["_levelProgressDescriptor"] = {0, 100, 300};
        wf::testing::WriteFile(_resources / "GameSettings.json", settings.dump());
        WireMissionHooks();
        _scene = SceneManager::CreateScene("Island");
        SceneManager::SetActiveScene(_scene);
        _session = session::GameSession::Create();
        ASSERT_NE(_session, nullptr);
        _manager = GameObject::Create("MissionsManager")->AddComponent<MissionsManager>();
    }
    void TearDown() override {
        MissionsManager::ClearMissionAssets();
        services::AnalyticsHelper::SetMissionLevelSource(nullptr);
        storage::SaveQuestMembers::SetMissionLevelQuery(nullptr);
        session::Location::SetMissionsHooks({});
        session::travel::ShipGate::SetLeaveIslandMissionSource(nullptr);
        _save.Uninstall();
        platform::CorvKit::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        EngineTest::TearDown();
    }

    void WriteTemplate(const std::string& level, const std::string& id, const std::string& text) {
        wf::testing::WriteFile(_resources / "Missions" / level / (id + ".json"), text);
    }
    // A mission completed by the named mission action.
    void WriteActionMission(const std::string& level, const std::string& id, bool autoReward = false) {
        WriteTemplate(level, id,
                      MissionTemplate(id, "ActionMissionCondition", {{"_actionId", id}},
                                      {{"_isAutoGetReward", autoReward}}));
    }

    // A condition on an object of its own, its fields read as a template's are, with the target.
    template <class T>
    static T* MakeCondition(const nlohmann::json& fields, int target) {
        auto* condition = GameObject::Create("Condition")->AddComponent<T>();
        ser::FromJson(fields, *condition);
        condition->SetTargetValue(target);
        return condition;
    }

    // Sets the condition sources on the island's registry, made when the scene has none.
    static void SetConditionSources(ConditionSources sources) {
        IslandMissionsSet* set = IslandMissionsSet::Instance();
        if (!set) set = GameObject::Create("IslandMissionsSet")->AddComponent<IslandMissionsSet>();
        set->MutableSources() = std::move(sources);
    }

    std::shared_ptr<storage::GameSaveData> Save() const { return _save.Save(); }
    // The registered save's group.
    template <class Group>
    static Group& SaveOf() {
        return session::testing::TestSave::SaveOf<Group>();
    }

    // The analytics events of that name in the kit's log.
    std::vector<nlohmann::json> KitEvents(const std::string& name) const {
        std::vector<nlohmann::json> events;
        const auto path = platform::CorvKit::AnalyticsFilePath();
        if (!std::filesystem::exists(path)) return events;
        std::istringstream in(wf::testing::ReadFile(path));
        for (std::string line; std::getline(in, line);) {
            auto json = nlohmann::json::parse(line);
            if (json.value("name", std::string()) == name) events.push_back(json);
        }
        return events;
    }

    wf::testing::TempDir _data;
    wf::testing::TempDir _resources;
    session::testing::TestSave _save;
    Scene* _scene = nullptr;
    session::GameSession* _session = nullptr;
    MissionsManager* _manager = nullptr;
};

}  // namespace wf::missions::testing

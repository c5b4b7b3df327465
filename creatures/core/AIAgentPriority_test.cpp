// Agents of one base priority are ranked by the order they were enabled; leaving a group renumbers
// nobody; groups of different bases never mix; the agent holds the number to its range.
#include "creatures/core/AIAgentPriority.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"

namespace wf::session {
namespace {

// Inactive agents as a scene names them: four of the default base, one of base 70 and two of base 98;
// the second of base 98 names no agent and finds its own.
constexpr const char* kAgents = R"({"objects": [
  {"name": "A", "active": false, "components": [{"type": "NavMeshAgent", "id": "a"},
     {"type": "AIAgentPriority", "fields": {"_agent": {"$ref": "a"}}}]},
  {"name": "B", "active": false, "components": [{"type": "NavMeshAgent", "id": "b"},
     {"type": "AIAgentPriority", "fields": {"_agent": {"$ref": "b"}}}]},
  {"name": "C", "active": false, "components": [{"type": "NavMeshAgent", "id": "c"},
     {"type": "AIAgentPriority", "fields": {"_agent": {"$ref": "c"}}}]},
  {"name": "D", "active": false, "components": [{"type": "NavMeshAgent", "id": "d"},
     {"type": "AIAgentPriority", "fields": {"_agent": {"$ref": "d"}}}]},
  {"name": "Other", "active": false, "components": [{"type": "NavMeshAgent", "id": "o"},
     {"type": "AIAgentPriority", "fields": {"_agent": {"$ref": "o"}, "_priority": 70}}]},
  {"name": "High1", "active": false, "components": [{"type": "NavMeshAgent", "id": "h"},
     {"type": "AIAgentPriority", "fields": {"_agent": {"$ref": "h"}, "_priority": 98}}]},
  {"name": "High2", "active": false, "components": [{"type": "NavMeshAgent"},
     {"type": "AIAgentPriority", "fields": {"_priority": 98}}]}
]})";

class AIAgentPriorityTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = SceneManager::CreateScene("agents");
        SceneManager::SetActiveScene(scene);
        SceneDocument::BuildScene(SceneDocument::Parse(kAgents, "agents"), *scene, "agents");
    }
    static GameObject* Object(const std::string& name) {
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
            if (root->Name() == name) return root;
        return nullptr;
    }
    static int PriorityOf(const std::string& name) {
        return Object(name)->GetComponent<NavMeshAgent>()->avoidancePriority();
    }
};

TEST_F(AIAgentPriorityTest, AgentsAreRankedByTheOrderTheyWereEnabledAndLeavingRenumbersNobody) {
    for (const char* name : {"A", "B", "C"}) Object(name)->SetActive(true);
    EXPECT_EQ(PriorityOf("A"), 51);
    EXPECT_EQ(PriorityOf("B"), 52);
    EXPECT_EQ(PriorityOf("C"), 53);

    Object("A")->SetActive(false);
    Object("D")->SetActive(true);
    EXPECT_EQ(PriorityOf("D"), 53) << "two earlier members and the new one";
    EXPECT_EQ(PriorityOf("B"), 52);
    EXPECT_EQ(PriorityOf("C"), 53);
    EXPECT_EQ(AIAgentPriority::Group(50).size(), 3u);

    // Enabled again, the first one joins at the end.
    Object("A")->SetActive(true);
    EXPECT_EQ(PriorityOf("A"), 54);
}

TEST_F(AIAgentPriorityTest, GroupsOfOtherBasesNeverMixAndTheAgentKeepsItsRange) {
    Object("A")->SetActive(true);
    Object("Other")->SetActive(true);
    Object("B")->SetActive(true);
    EXPECT_EQ(PriorityOf("Other"), 71);
    EXPECT_EQ(PriorityOf("B"), 52);

    Object("High1")->SetActive(true);
    Object("High2")->SetActive(true);
    EXPECT_EQ(PriorityOf("High1"), 99);
    EXPECT_EQ(PriorityOf("High2"), NavMeshAgent::kMaxAvoidancePriority) << "100 is beyond the agent's range";
    EXPECT_EQ(AIAgentPriority::Group(98).size(), 2u);
}

}  // namespace
}  // namespace wf::session

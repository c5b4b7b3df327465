#include "equipment/CraftCostList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/text/Text.h"
#include "scene/ids/EntityId.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::equipment {
namespace {

using enum settings::ResourceType;

class CraftCostListTest : public storage::testing::RegisteredSaveTest {
protected:
    // A list whose inactive template is a counter with a label, and the player's storage id.
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        GameObject* root = GameObject::Create("CostList");
        _list = root->AddComponent<CraftCostList>();
        GameObject* source = GameObject::Create("Counter", &root->GetTransform());
        source->SetActive(false);
        auto* counter = source->AddComponent<CraftResourceCounter>();
        counter->SetCounterLabel(GameObject::Create("Label", &source->GetTransform())->AddComponent<Text>());
        _list->SetSource(counter);
        _storage = GameObject::Create("PlayerStorageId")->AddComponent<scene::EntityId>();
        _storage->SetBaseId("PlayerStorage");
    }
    void Give(settings::ResourceType type, int amount) {
        SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", type, amount, "test", true);
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (int i = 0; i < _list->Count(); ++i) labels.push_back(_list->Item(i)->CounterLabel()->GetText());
        return labels;
    }
    static settings::ResourcePrice Price(settings::ResourceType type, int amount) { return {type, amount}; }

    CraftCostList* _list = nullptr;
    scene::EntityId* _storage = nullptr;
};

// Owned against required, the owned part in counter red only while it falls short; the counters follow
// the storage, and a list shown again for another price reuses its counters for the new types.
TEST_F(CraftCostListTest, EachEntryShowsOwnedAgainstRequiredRedWhileShortAndFollowsTheStorage) {
    Give(Money, 1500);
    Give(Wood, 40);
    _list->Show({Price(Money, 2000), Price(Wood, 40)}, _storage);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"<color=#FF6E6EFF>1.5K</color>/2K", "40/40"}));

    Give(Money, 600);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"2.1K/2K", "40/40"}));

    _list->Show({Price(Wood, 50)}, _storage);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"<color=#FF6E6EFF>40</color>/50"}));
    Give(Money, 10);
    Give(Wood, 10);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"50/50"})) << "the reused counter follows its new type";
}

}  // namespace
}  // namespace wf::equipment

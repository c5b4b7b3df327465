
/*
 * Builds a storehouse from a JSON scene document and checks that its parts work together: the
 * save's limit, the placeholder's label, the wood counter and the update that is sent out. The
 * fixture installs the economy's hooks on top of the storage fixture before the template is
 * instantiated.
 */
#include <gtest/gtest.h>

#include "economy/EconomyWiring.h"
#include "economy/storages/ResourceStorehouse.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneDocument.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using enum settings::ResourceType;

// A counter a document can name, standing in for the game's counters.
class DocumentCounter final : public Component, public IResourceTypeView {
public:
    settings::ResourceType _resourceType = None;
    settings::ResourceType ResourceType() const override { return _resourceType; }
    WF_SERIALIZABLE(DocumentCounter, WF_FIELD(_resourceType, ser::EnumAsName()))
};

// The storehouse refers to "wood" and "placeholder", which are defined further down among the
// children, so references have to resolve across the whole tree and not just backwards.
constexpr const char* kStorehouse = R"({
  "name": "SampleStorehouse",
  "root": {
    "name": "SampleStorehouse",
    "components": [
      {"type": "EntityId", "id": "entity", "fields": {"_id": "SampleStorehouse"}},
      {"type": "ResourceStorage", "id": "storage",
       "fields": {"_enityId": {"$ref": "entity"}, "_placementId": "storehouse"}},
      {"type": "ResourceStorehouse",
       "fields": {"_resourceStorage": {"$ref": "storage"}, "_counters": [{"$ref": "wood"}],
                  "_placeholder": {"$ref": "placeholder"},
                  "_commonStorageUpgradeType": "PlayerStorageCapacity"}}
    ],
    "children": [
      {"name": "WoodCounter", "active": false,
       "components": [{"type": "TestDocumentCounter", "id": "wood", "fields": {"_resourceType": "Wood"}}]},
      {"name": "Placeholder",
       "components": [{"type": "PlaceholderStorehouse", "id": "placeholder", "fields": {"_text": {"$ref": "label"}}}],
       "children": [{"name": "Label", "components": [{"type": "Text", "id": "label"}]}]}
    ]
  }
})";

class EconomyDocumentTest : public testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        WireEconomyHooks();
    }
};

TEST_F(EconomyDocumentTest, AStorehouseTemplateWorksFromItsDocument) {
    MakeGameplayData();
    // The fraction is cut, not rounded: 12.9 gives a limit of 12, which the label shows as "0 /
    // 12".
    _sources->bonus = 12.9f;
    GameObject* house = Instantiate(Template::Parse(kStorehouse, "SampleStorehouse"));
    ASSERT_NE(house, nullptr);

    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResourcesLimit("SampleStorehouse"), 12);
    auto* label = house->GetTransform().Find("Placeholder/Label")->GetGameObject().GetComponent<wf::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "0 / 12");

    // Recording starts after the template is built, so the single update expected below comes from
    // AddResource alone.
    auto& updates = Record("SampleStorehouse");
    house->GetComponent<ResourceStorage>()->AddResource(Wood, 2);
    EXPECT_TRUE(house->GetTransform().Find("WoodCounter")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(house->GetTransform().Find("Placeholder")->GetGameObject().ActiveSelf());
    ASSERT_EQ(updates.size(), 1u);
    // This is the document's _placementId, not the entity's id "SampleStorehouse".
    EXPECT_EQ(updates[0].placement, "storehouse");
}

}  // namespace
}  // namespace wf::economy

// Must match the type name written in the document above.
WF_COMPONENT(wf::economy::DocumentCounter, "TestDocumentCounter");

// The princess's outfit: what each select type dresses her in, over owned and saved items, and how she
// follows the player's later choices.
#include "creatures/npcs/PrincessInventory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "creatures/npcs/ModelParts.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SavePetMembers.h"

namespace wf::creatures::testing {

// A model part shown for its own id, as the equipment's items are.
class TestModelPart : public IModelPart {
public:
    // The match is exact, so a part whose own id is empty shows when the empty id is selected, and
    // hides for any other.
    void SwitchActive(const std::string& id) override { gameObject()->SetActive(id == _id); }

private:
    std::string _id;

public:
    WF_SERIALIZABLE(TestModelPart, WF_FIELD(_id))
};

}  // namespace wf::creatures::testing

// Lets the scene document below create the part by this type name.
WF_COMPONENT(wf::creatures::testing::TestModelPart, "TestModelPart");

namespace wf::creatures {
namespace {

using Shown = std::set<std::string>;

// A princess with three dresses and two hairdos, and a hairdo model that has no id.
constexpr const char* kPrincess = R"({"objects": [{"name": "Princess", "active": false,
  "components": [{"type": "PrincessInventory", "fields": {"_inventoryItemSets": [
     {"_type": "Dress", "_inventoryItems": [{"$ref": "white"}, {"$ref": "pink"}, {"$ref": "gold"}]},
     {"_type": "Hair", "_inventoryItems": [{"$ref": "plain"}, {"$ref": "bun"}, {"$ref": "bald"}]}]}}],
  "children": [
    {"name": "dress_white", "components": [{"type": "TestModelPart", "id": "white", "fields": {"_id": "dress_white"}}]},
    {"name": "dress_pink", "components": [{"type": "TestModelPart", "id": "pink", "fields": {"_id": "dress_pink"}}]},
    {"name": "dress_gold", "components": [{"type": "TestModelPart", "id": "gold", "fields": {"_id": "dress_gold"}}]},
    {"name": "hair_plain", "components": [{"type": "TestModelPart", "id": "plain", "fields": {"_id": "hair_plain"}}]},
    {"name": "hair_bun", "components": [{"type": "TestModelPart", "id": "bun", "fields": {"_id": "hair_bun"}}]},
    {"name": "no_hair", "components": [{"type": "TestModelPart", "id": "bald", "fields": {"_id": ""}}]}]}]})";

// The princess is built inactive, so nothing is chosen until a test has written its settings and
// save and calls Enable. A test sets up the select type and the owned items first, in that order
// or the other.
class PrincessInventoryTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        Resources::SetRoot(_resources.Path());
        Scene* scene = SceneManager::CreateScene("home");
        SceneManager::SetActiveScene(scene);
        SceneDocument::BuildScene(SceneDocument::Parse(kPrincess, "princess"), *scene, "princess");
        princess = scene->GetRootGameObjects().front();
    }
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        RegisteredSaveTest::TearDown();
    }

    // Drops the settings in use and writes the file afresh, so one test can go through several
    // select types. The stream is a temporary, closed at the end of its statement, so the file is
    // complete before the princess is enabled. The defaults are the white dress and the plain hair
    // in every case.
    void UseSelectType(const std::string& selectType) {
        app::NimboGameSettings<>::ResetForTests();
        std::ofstream(_resources.Path() / "GameSettings.json") << R"({"_settlementSettings": {
            "_princessInventorySelectType": ")" + selectType + R"(",
            "_defaultPrincessInventorySet": [{"_type": "Dress", "_id": "dress_white"}, {"_type": "Hair", "_id": "hair_plain"}],
            "_princessInventorySet": [{"_type": "Dress", "_id": "dress_white"}, {"_type": "Dress", "_id": "dress_pink"},
                                      {"_type": "Dress", "_id": "dress_gold"}, {"_type": "Hair", "_id": "hair_plain"},
                                      {"_type": "Hair", "_id": "hair_bun"}]}})";
    }
    // The princess enabled afresh: the models she shows.
    Shown Enable() {
        // Switching her off first makes the next call a real change, so OnEnable runs even if she
        // was already shown.
        princess->SetActive(false);
        princess->SetActive(true);
        return Showing();
    }
    // Reads each child's own active flag and reports the names of the objects, not the part ids.
    // That is how the hairdo with an empty id can appear in a result, as no_hair.
    Shown Showing() const {
        Shown shown;
        const Transform& model = princess->GetTransform();
        for (std::size_t i = 0; i < model.ChildCount(); ++i)
            if (GameObject* part = model.GetChild(i)->gameObject(); part->ActiveSelf())
                shown.insert(part->Name());
        return shown;
    }
    storage::SavePetMembers& Pets() { return SaveOf<storage::SavePetMembers>(); }

    wf::testing::TempDir _resources;
    GameObject* princess = nullptr;
};

TEST_F(PrincessInventoryTest, EachSelectTypeDressesHerInWhatThePlayerOwnsOrChose) {
    constexpr auto Dress = PrincessInventoryType::Dress;
    constexpr auto Hair = PrincessInventoryType::Hair;
    // Each row gives what is owned, at most one saved choice and the single outfit that may
    // result. The random rows are built so that just one item per kind can be drawn: in the
    // second, leaving out the white default leaves pink, while the plain hair stays because it is
    // the only hairdo owned.
    const struct {
        const char* selectType;
        std::vector<std::string> owned;
        PrincessInventoryType savedType;
        const char* saved;  // none: nothing saved
        Shown expected;
    } cases[] = {
        // Only the defaults owned: not-default still has nothing else to show.
        {"RandomNotDefault", {}, Dress, nullptr, {"dress_white", "hair_plain"}},
        {"RandomNotDefault",
         {"dress_white", "dress_pink", "hair_plain"},
         Dress,
         nullptr,
         {"dress_pink", "hair_plain"}},
        // Owning no hairdo: the default one.
        {"Random", {"dress_gold"}, Dress, nullptr, {"dress_gold", "hair_plain"}},
        {"Selected", {"dress_white", "dress_gold"}, Dress, "dress_gold", {"dress_gold", "hair_plain"}},
        // A saved blank choice hides every hairdo that has an id; the one without shows.
        {"Selected", {"dress_white"}, Hair, "  ", {"dress_white", "no_hair"}},
        // Nothing saved: the defaults.
        {"Selected", {}, Dress, nullptr, {"dress_white", "hair_plain"}},
    };
    for (const auto& c : cases) {
        UseSelectType(c.selectType);
        // The save is shared by all the rows, so the owned items are replaced and the saved
        // choices cleared, or one row's choice would leak into the next.
        Pets().PurchasedPrincessInventoryItems() = c.owned;
        Pets().PrincessInventory().clear();
        // A null means that nothing is saved, which differs from the saved blank "  ": the first
        // gives the default item, the second no item with an id.
        if (c.saved) Pets().PrincessInventory()[c.savedType] = c.saved;
        // Every enable chooses again; the draws never leave what the case allows.
        for (int enable = 0; enable < 8; ++enable) EXPECT_EQ(Enable(), c.expected) << c.selectType;
    }
}

// Forty draws over three dresses make a missed one very unlikely: with even odds about 3 *
// (2/3)^40, or three in ten million.
TEST_F(PrincessInventoryTest, RandomChoosesAmongEveryOwnedItemAgainOnEachEnable) {
    UseSelectType("Random");
    Pets().PurchasedPrincessInventoryItems() = {"dress_white", "dress_pink", "dress_gold", "hair_plain"};
    Shown dresses;
    for (int enable = 0; enable < 40; ++enable)
        for (const std::string& name : Enable())
            if (name.starts_with("dress")) dresses.insert(name);
    EXPECT_EQ(dresses, (Shown{"dress_white", "dress_pink", "dress_gold"}));
}

TEST_F(PrincessInventoryTest, SheFollowsThePlayersChoiceWhileEnabledInEveryMode) {
    // The save is not cleared between the rounds, so Selected has to come first: in a later round
    // it would start in the gold dress saved by the round before, and the white one expected below
    // would not show.
    for (const char* selectType : {"Selected", "Random", "RandomNotDefault"}) {
        UseSelectType(selectType);
        // White is the only dress owned, so all three modes begin with it, whatever the hair turns
        // out to be.
        Pets().PurchasedPrincessInventoryItems() = {"dress_white", "hair_plain", "hair_bun"};
        Enable();
        // Only the set of the equipped item's kind may change: the hair becomes the bun and the
        // dress stays.
        Pets().SetPrincessInventory("hair_bun");
        EXPECT_EQ(Showing(), (Shown{"dress_white", "hair_bun"})) << selectType;
        // The gold dress is not among the owned items, yet she puts it on: following an equip does
        // not check ownership.
        Pets().SetPrincessInventory("dress_gold");
        EXPECT_EQ(Showing(), (Shown{"dress_gold", "hair_bun"})) << selectType;
    }
}

}  // namespace
}  // namespace wf::creatures

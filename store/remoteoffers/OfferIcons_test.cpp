/*
 * Checks the icon dressing from the slot rule up to whole icons. The rule is tested as a plain
 * function with a table of lists, while the icons are built from objects in a test engine and
 * wired through the ForTests setters instead of serialized data. Each check reads back what is
 * shown after Init or Select, through Shown, ShownVariant or the renderer's mesh.
 */
#include "store/remoteoffers/OfferIcons.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"

namespace wf::store {
namespace {

using settings::ResourceType;
using R = ResourceType;

TEST(SmartOfferIconTest, TheLootsKindsFillTheSlotsGemsFromTheLastOneBackwards) {
    // The name is printed when a case fails, types is the loot's list, and shown is the expected
    // content from the first slot to the last.
    struct Case {
        const char* name;
        std::vector<R> types;
        int slots;
        std::vector<R> shown;
    } cases[] = {
        {"one kind repeats", {R::Gold}, 3, {R::Gold, R::Gold, R::Gold}},
        {"one gem goes last", {R::Ruby, R::Money}, 3, {R::Money, R::Money, R::Ruby}},
        {"nothing shows money", {}, 2, {R::Money, R::Money}},
        {"no gems in order", {R::Gold, R::Ticket, R::Scroll}, 3, {R::Gold, R::Ticket, R::Scroll}},
        {"only gems backwards", {R::Ruby, R::Emerald, R::Sapphire}, 3, {R::Sapphire, R::Emerald, R::Ruby}},
        {"three gems among others: a diamond first",
         {R::Ruby, R::Emerald, R::Crystal, R::Gold},
         3,
         {R::Diamond, R::Gold, R::None}},
        {"diamonds are no gems", {R::Diamond, R::Money}, 2, {R::Diamond, R::Money}},
    };
    // In the mixed case three of the four kinds are gems, so the slots are taken from diamond and
    // gold, and the third has nothing left. In the last case the diamond does not count as a gem,
    // so the list keeps its order instead of being reversed.
    for (const Case& c : cases) EXPECT_EQ(SmartOfferIconSlots(c.types, c.slots), c.shown) << c.name;
}

// An icon of three slots, each with a money, a ruby and a diamond variant.
class OfferIconTest : public testing::EngineTest {
protected:
    // Makes one slot under the icon. The variants' objects are not parented to it: the selector
    // reaches them through Placement alone. Their names end in the number of the kind.
    OfferIconResourceSelector* Slot(SmartOfferIcon& icon, const std::string& name) {
        GameObject* slot = GameObject::Create(name);
        slot->GetTransform().SetParent(&icon.GetTransform());
        std::vector<OfferIconVariant> variants;
        for (R type : {R::Money, R::Ruby, R::Diamond}) {
            OfferIconVariant variant;
            variant.ResourceType = type;
            variant.Placement.Reset(GameObject::Create(name + "_" + std::to_string(static_cast<int>(type))));
            variants.push_back(variant);
        }
        auto* selector = slot->AddComponent<OfferIconResourceSelector>();
        selector->SetVariantsForTests(std::move(variants));
        return selector;
    }
};

TEST_F(OfferIconTest, RubyAndMoneyOnThreeSlotsPutTheRubyInTheLastSlotAndUnsupportedKindsShowMoney) {
    auto* icon = GameObject::Create("Icon")->AddComponent<SmartOfferIcon>();
    std::vector<OfferIconResourceSelector*> slots;
    for (const char* name : {"s0", "s1", "s2"}) slots.push_back(Slot(*icon, name));
    icon->SetSelectorsForTests(slots);
    // The skin index has no effect here, as the icon's tree holds no MeshSelector. Two kinds on
    // three slots are padded to ruby, money, money and laid from the last slot backwards.
    icon->Init({OfferResourceReward(R::Ruby, 5), OfferResourceReward(R::Money, 100)}, 0);
    EXPECT_EQ(slots[2]->Shown(), R::Ruby);
    EXPECT_EQ(slots[1]->Shown(), R::Money);
    EXPECT_EQ(slots[0]->Shown(), R::Money);
    // Wood is not among the supported kinds, so the filtered list is empty and money fills every
    // slot. The same icon is used again, so this also shows that the ruby of the former Init is
    // switched off.
    icon->Init({OfferResourceReward(R::Wood, 5)}, 0);
    for (OfferIconResourceSelector* slot : slots) EXPECT_EQ(slot->Shown(), R::Money);
    // A gem the slot has no model of shows as a diamond.
    slots[0]->Select(R::Emerald);
    EXPECT_EQ(slots[0]->Shown(), R::Diamond);
}

// A skinned part takes the mesh of the asked variant, kept inside the variants it has; without meshes it
// keeps the one it shows.
TEST_F(OfferIconTest, ASkinnedPartTakesTheMeshOfItsVariantClampedToTheVariants) {
    auto* renderer = GameObject::Create("Part")->AddComponent<SkinnedMeshRenderer>();
    auto* selector = renderer->GetGameObject().AddComponent<SkinnedMeshSelector>();
    // The meshes have no names and are told apart by their pointers, since ShownVariant would say
    // "nothing" for each of them.
    const std::vector<std::shared_ptr<Mesh>> meshes = {std::make_shared<Mesh>(), std::make_shared<Mesh>(),
                                                       std::make_shared<Mesh>()};
    selector->SetForTests(renderer, meshes);
    EXPECT_EQ(selector->SkinsCount(), 3);
    // Pairs of the index asked for and the one expected: with three meshes -4 becomes 0 and 7
    // becomes 2. The last pair must stay {0, 0}, because the check after the loop expects the
    // first mesh to be still in place.
    const std::pair<int, int> cases[] = {{1, 1}, {-4, 0}, {7, 2}, {0, 0}};
    for (const auto& [asked, shown] : cases) {
        selector->Select(asked);
        EXPECT_EQ(renderer->SharedMesh(), meshes[static_cast<std::size_t>(shown)]) << "variant " << asked;
    }
    // The renderer stays the same and only the list is emptied, so Select returns before it
    // touches the mesh.
    selector->SetForTests(renderer, {});
    selector->Select(1);
    EXPECT_EQ(renderer->SharedMesh(), meshes[0]);
}

// The icon's options pick each part's variant in part order: an option past a part's variants takes its
// last one, a part without an option its first; gold in the loot shows the gems, anything else the coins.
TEST_F(OfferIconTest, ASkinnedIconDressesEachPartFromItsOptionAndShowsGemsOnlyForGold) {
    GameObject* root = GameObject::Create("Icon");
    auto* icon = root->AddComponent<SkinnedOfferIcon>();
    std::vector<GameObject*> lids;
    for (const char* name : {"LidWood", "LidIron", "LidGold"}) lids.push_back(GameObject::Create(name));
    auto* lid = GameObject::Create("Lid")->AddComponent<ObjectsSkinSelector>();
    lid->SetForTests(lids);
    auto* body = GameObject::Create("Body")->AddComponent<SkinnedMeshRenderer>();
    auto* keeper = body->GetGameObject().AddComponent<SkinnedMeshSelector>();
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (const char* name : {"Plain", "Fancy"}) {
        meshes.push_back(std::make_shared<Mesh>());
        // Named, unlike the meshes of the test above, because here ShownVariant is what gets
        // compared.
        meshes.back()->SetName(name);
    }
    keeper->SetForTests(body, meshes);
    GameObject* gems = GameObject::Create("Gems");
    GameObject* coins = GameObject::Create("Coins");
    // This order decides which option goes to which part: the first to the lid with its three
    // variants, the second to the body with its two.
    icon->SetForTests({lid, keeper}, gems, coins);

    struct Case {
        std::optional<std::vector<int>> options;
        std::vector<OfferResourceReward> loot;
        const char* lid;
        const char* keeper;
        bool gems;
    };
    // Options 5 and 1 give the lid its last variant, 2, and the body variant 1. With the single
    // option 1 the body has none and takes "Plain". Options -3 and 9 are clamped to 0 and 1.
    const Case cases[] = {
        {std::vector<int>{5, 1},
         {OfferResourceReward(R::Money, 10), OfferResourceReward(R::Gold, 5)},
         "LidGold",
         "Fancy",
         true},
        {std::vector<int>{1}, {OfferResourceReward(R::Money, 10)}, "LidIron", "Plain", false},
        {std::nullopt, {}, "LidWood", "Plain", false},
        {std::vector<int>{-3, 9}, {OfferResourceReward(R::Gold, 1)}, "LidWood", "Fancy", true},
    };
    // All cases dress the same icon in turn, so each Init has to undo the one before. A lid left
    // active from an earlier case would make the name read like "LidWood+LidGold" and fail.
    for (const Case& c : cases) {
        icon->Init(c.loot, c.options);
        EXPECT_EQ(lid->ShownVariant(), c.lid);
        EXPECT_EQ(keeper->ShownVariant(), c.keeper);
        EXPECT_EQ(icon->GemsShown(), c.gems);
        EXPECT_EQ(icon->CoinsShown(), !c.gems);
    }
}

}  // namespace
}  // namespace wf::store

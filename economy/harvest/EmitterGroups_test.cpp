// The components over emitters: a cave emitter's health kept from the hero's death to the restart, a
// plot un-bought once all of its emitters were harvested, and the bed bonus dropped once a round.
#include "economy/harvest/EmitterGroups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/receivers/ReceiverTestSupport.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/resources/PickupTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/gameplay/GameplayData.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/WorldRecords.h"

namespace wf::economy {
namespace {

using settings::CharacterAction;
using settings::ResourceType;
using settings::UpgradeType;

class EmitterGroupsTest : public testing::ReceiverTest {
protected:
    ResourceEmitter* MakeEmitter(const std::string& name, ResourceType type, int parts = 4) {
        GameObject* object = Inactive(name);
        std::vector<BaseResourceEmitter::Part> list(static_cast<std::size_t>(parts));
        for (BaseResourceEmitter::Part& part : list) {
            GameObject* model = GameObject::Create(name + " part");
            model->GetTransform().SetParent(&object->GetTransform());
            part.SetObject(model);
        }
        auto* emitter = object->AddComponent<ResourceEmitter>();
        emitter->SetParts(std::move(list));
        emitter->SetUpgradeType(UpgradeType::Axe);
        emitter->SetCharacterAction(CharacterAction::UseAxe);
        emitter->SetResourceType(type);
        return emitter;
    }
    static scene::EntityId* Id(GameObject& object, const std::string& id) {
        auto* entity = object.AddComponent<scene::EntityId>();
        entity->SetBaseId(id);
        return entity;
    }
};

// The death keeps every enabled cave emitter's health under its id; the restart puts it back once and
// forgets it, so a second restart changes nothing.
TEST_F(EmitterGroupsTest, ACaveEmitterKeepsItsHealthFromTheDeathToTheNextStart) {
    ResourceEmitter* rock = MakeEmitter("Rock", ResourceType::Stone);
    rock->gameObject()->SetActive(true);
    GameObject* holder = Inactive("Cave rock");
    auto* cave = holder->AddComponent<CaveResourceEmitter>();
    cave->SetParts(Id(*holder, "rock_1"), rock);
    holder->SetActive(true);
    ASSERT_FLOAT_EQ(rock->Health(), 100);
    rock->SetHeathAndUpdateView(50);

    CaveResourceEmitter::StoreStateAll();
    auto& state =
        storage::SaveGroup<storage::SaveWorldMembers>()->GetIslandCaveStateContainer(cave->CaveName());
    float kept = 0;
    ASSERT_TRUE(state.GetEntityHealthCondition("rock_1", kept));
    EXPECT_FLOAT_EQ(kept, 50);

    rock->SetHeathAndUpdateView(100);  // the restarted level stands it up again
    CaveResourceEmitter::RestoreStateAll();
    EXPECT_FLOAT_EQ(rock->Health(), 50);
    EXPECT_FALSE(state.GetEntityHealthCondition("rock_1", kept)) << "kept only until the next start";
    rock->SetHeathAndUpdateView(75);
    CaveResourceEmitter::RestoreStateAll();
    EXPECT_FLOAT_EQ(rock->Health(), 75);

    holder->SetActive(false);  // a disabled one is not among them
    CaveResourceEmitter::StoreStateAll();
    EXPECT_FALSE(state.GetEntityHealthCondition("rock_1", kept));
}

// A plot of two emitters is un-bought once both were harvested; one the save shows at no health counts at
// once.
TEST_F(EmitterGroupsTest, APlotIsUnboughtOnceEveryEmitterOnItWasHarvested) {
    for (bool firstHarvestedBefore : {false, true}) {
        SCOPED_TRACE(firstHarvestedBefore);
        const std::string id = firstHarvestedBefore ? "Plot_b" : "Plot_a";
        testing::TestSite* plot = MakeSite("site", id);
        plot->GetGameObject().SetActive(true);
        plot->ForcePurchase();
        auto* products = storage::SaveGroup<storage::SaveProductMembers>().get();
        ASSERT_TRUE(products->IsProductPurchased(id));
        ResourceEmitter* first = MakeEmitter(id + " first", ResourceType::Vegetable);
        ResourceEmitter* second = MakeEmitter(id + " second", ResourceType::Vegetable);
        if (firstHarvestedBefore)
            storage::SaveGroup<storage::SaveStorageMembers>()->SetEmitterHealth(first->StaticObjectId(), 0);
        GameObject* holder = Inactive(id + " grow");
        auto* unlockable = holder->AddComponent<UnlockableByResource>();
        unlockable->SetReceiver(plot);
        auto* grow = holder->AddComponent<GrowEmitter>();
        grow->SetParts({Ref<BaseResourceEmitter>(first), Ref<BaseResourceEmitter>(second)}, unlockable);
        holder->SetActive(true);
        ResourceCollector* hero = MakeHero(0);

        second->Collected.Invoke(*second, *hero);
        Frames(1);
        EXPECT_EQ(products->IsProductPurchased(id), !firstHarvestedBefore);
        if (!firstHarvestedBefore) {
            second->Collected.Invoke(*second, *hero);  // the same one again is no second emitter
            Frames(1);
            EXPECT_TRUE(products->IsProductPurchased(id));
            first->Collected.Invoke(*first, *hero);
            EXPECT_TRUE(products->IsProductPurchased(id)) << "un-bought once the harvest is done";
            Frames(1);
            EXPECT_FALSE(products->IsProductPurchased(id));
        }
        EXPECT_EQ(grow->CollectedCount(), 0u) << "a new round starts";
    }
}

// The plot's emitters stand on what its purchase shows: harvesting the last of them hides them all, yet
// each has begun regrowing first (un-bought at once, the last one's regrowth could not start on its hidden
// object, and said so).
TEST_F(EmitterGroupsTest, TheLastHarvestOfAPlotStartsItsRegrowthBeforeThePlotHides) {
    testing::TestSite* plot = MakeSite("saplings", "Saplings_1");
    plot->GetGameObject().SetActive(true);
    plot->ForcePurchase();
    GameObject* holder = Inactive("Sapling plot");
    GameObject* saplings = GameObject::Create("Saplings", &holder->GetTransform());
    ResourceEmitter* first = MakeEmitter("Sapling1", ResourceType::Wood, 1);
    ResourceEmitter* second = MakeEmitter("Sapling2", ResourceType::Wood, 1);
    for (ResourceEmitter* sapling : {first, second}) {
        sapling->GetTransform().SetParent(&saplings->GetTransform());
        sapling->gameObject()->SetActive(true);
    }
    auto* unlockable = holder->AddComponent<UnlockableByResource>();
    unlockable->SetReceiver(plot);
    unlockable->SetObject(saplings);
    holder->AddComponent<GrowEmitter>()->SetParts(
        {Ref<BaseResourceEmitter>(first), Ref<BaseResourceEmitter>(second)}, unlockable);
    holder->SetActive(true);
    ASSERT_TRUE(saplings->ActiveSelf()) << "bought: the saplings stand";
    ResourceCollector* hero = MakeHero(0);
    hero->SetPower(UpgradeType::Axe, 1);

    LogCapture log;
    for (ResourceEmitter* sapling : {first, second}) {
        sapling->Collect(*hero);
        Frames(3);
    }
    EXPECT_FALSE(storage::SaveGroup<storage::SaveProductMembers>()->IsProductPurchased("Saplings_1"));
    EXPECT_FALSE(saplings->ActiveSelf()) << "un-bought: the saplings are hidden";
    EXPECT_FALSE(log.Contains("couldn't be started")) << "the last sapling's regrowth began while shown";
}

// Three beds depleted first, second, third, first: the bonus drops at the first and the fourth
// depletion, only for the player's collector, and stays in the world.
TEST_F(EmitterGroupsTest, TheBedBonusDropsOnceARoundOfTheGroupsDepletionsAndOnlyForThePlayer) {
    auto* factory = GameObject::Create("Pickups")->AddComponent<ResourceFactory>();
    factory->SetTemplates({testing::MakePickupTemplate(ResourceType::Vegetable)});
    GameObject* data = Inactive("GameplayData");
    auto* gameplay = data->AddComponent<session::GameplayData>();
    auto sources = std::make_shared<session::PlainGameplaySources>();
    sources->bonus = 2;
    gameplay->SetSources(sources);
    data->SetActive(true);
    gameplay->Initialize();
    ASSERT_EQ(gameplay->GetBedResourceCollectBonus(ResourceType::Vegetable), 2);

    GameObject* holder = Inactive("Beds");
    auto* bonus = holder->AddComponent<MultyEmitterResourceBonusHandler>();
    std::vector<ResourceEmitter*> beds;
    for (int i = 0; i < 3; ++i) {
        beds.push_back(MakeEmitter("Bed " + std::to_string(i), ResourceType::Vegetable));
        beds.back()->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        bonus->ResourceEmitters().emplace_back(beds.back());
    }
    holder->SetActive(true);
    std::vector<std::pair<std::string, int>> told;
    EventConnection telling = bonus->BonusDropped.Connect([&told](const ResourceEmitter& bed, int amount) {
        told.emplace_back(bed.gameObject()->Name(), amount);
    });
    ResourceCollector* hero = MakeHero(0);
    auto lying = [&] {
        int amount = 0;
        for (const auto& pickup : factory->ActiveProducts())
            if (pickup) {
                EXPECT_EQ(pickup->Placement(), "collect_drop");
                amount += pickup->Amount();
            }
        return amount;
    };
    const std::vector<int> expected{2, 2, 2, 4};
    const int order[] = {0, 1, 2, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        beds[static_cast<std::size_t>(order[i])]->Collected.Invoke(*beds[static_cast<std::size_t>(order[i])],
                                                                   *hero);
        EXPECT_EQ(lying(), expected[i]);
    }
    EXPECT_EQ(bonus->Counter(), 1);

    beds[1]->Collected.Invoke(*beds[1], *hero);
    beds[2]->Collected.Invoke(*beds[2], *hero);
    EXPECT_EQ(bonus->Counter(), 0);
    hero->SetId("Worker");  // the next round's first depletion, by a worker: no bonus
    beds[0]->Collected.Invoke(*beds[0], *hero);
    EXPECT_EQ(lying(), 4);
    EXPECT_EQ(bonus->Counter(), 1);
    // Each bonus left in the world is told once, with the bed it lies at; the worker's round tells none.
    EXPECT_EQ(told, (std::vector<std::pair<std::string, int>>{{"Bed 0", 2}, {"Bed 0", 2}}));
}

}  // namespace
}  // namespace wf::economy

// Catching farm animals: the held and sack views, the catcher's release and cooldown, and the zones that
// take the catch at the farm's factories.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "creatures/animals/AnimalFarms.h"
#include "creatures/animals/AnimalReceivers.h"
#include "creatures/animals/PlayerAnimalCatcher.h"
#include "economy/production/ProductionTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::creatures {
namespace {

using settings::AIAnimalType;
using settings::ResourceType;

// A factory with room or without, as the receiver finds it among its parents.
class TestFillable final : public Component, public economy::IFillable {
public:
    bool full = false;
    bool CanBeFilled() override { return !full; }
    // One free place stands for a factory with room, since the receiver under test hands over a
    // single held animal.
    int GetAvailablePlace() override { return full ? 0 : 1; }
};

// Puts one hero with an arms view and a four-place sack between two farms, sheep at x = 10 and
// chickens at x = -10. Both farms need a working factory, because an animal without one behind it
// is not caught, so tests that catch something depend on them.
class AnimalCatchingTest : public economy::testing::ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        // The hero stays inactive while its components are wired to each other, so nothing on it
        // is enabled with half of its references set.
        GameObject* hero = Inactive("Hero");
        collector = hero->AddComponent<economy::ResourceCollector>();
        collector->SetResourceStorage(MakeStorage("PlayerStorage"));
        catcher = hero->AddComponent<PlayerAnimalCatcher>();
        holding = hero->AddComponent<HoldingViewHandler>();
        // The views and the catcher refer to each other. The views get the catcher first, and the
        // catcher's own Setup comes last, when both views exist.
        holding->Setup(catcher, nullptr, CatchingType::SingleAnimal);
        sackObject = GameObject::Create("Sack");
        for (int i = 0; i < 4; ++i) slots.push_back(MakeSlot(i));
        sack = hero->AddComponent<SackViewHandler>();
        // The capacity of 4 has to equal the number of slots made above; a mismatch is logged as
        // an error by the view, which has a test of its own below.
        sack->Setup(catcher, 4, sackObject, slots, nullptr);
        catcher->Setup(collector, nullptr, nullptr, holding, sack);
        threat = hero->AddComponent<PlayerCharacterAnimalThreat>();
        threat->SetCatcher(catcher);
        hero->SetActive(true);
        sheepFarm = MakeFarm(AIAnimalType::Sheep, Vector3(10, 0, 0));
        MakeFarm(AIAnimalType::Chicken, Vector3(-10, 0, 0));
        Frames(1);
    }

    // A farm of the kind with one working factory and a 4 x 2 x 4 box at the centre.
    Farm* MakeFarm(AIAnimalType type, Vector3 centre) {
        GameObject* object = Inactive("Farm");
        object->GetTransform().SetPosition(centre);
        auto* box = object->AddComponent<BoxCollider>();
        // With the centre at x = 10 this box spans x 8 to 12, y -1 to 1 and z -2 to 2. The release
        // and clamping tests expect exactly these edges.
        box->SetSize(Vector3(4, 2, 4));
        auto* farm = object->AddComponent<Farm>();
        // The farm gets no receiver, so its id is empty and it skips the saved animal count: these
        // farms never spawn animals of their own.
        farm->Setup(type, {MakePens(1, 0)}, nullptr, box);
        // Activation has to follow Setup, because the farm's OnEnable walks the list of factories
        // to count the animals they hold.
        object->SetActive(true);
        return farm;
    }

    // Each slot carries a model per chicken colour. The order matters to the tests: container 0 is
    // the plain chicken, container 1 the black one.
    SackView* MakeSlot(int index) {
        GameObject* slot = GameObject::Create("Slot" + std::to_string(index));
        auto* view = slot->AddComponent<SackView>();
        for (ResourceType type : {ResourceType::Chicken, ResourceType::BlackChicken}) {
            GameObject* model = GameObject::Create("Model");
            model->GetTransform().SetParent(&slot->GetTransform());
            view->Containers().push_back(SackView::Container{Ref<GameObject>(model), type});
        }
        return view;
    }

    static AnimalCatchTarget* MakeAnimal(ResourceType type, CatchingType catching, AIAnimalType kind) {
        // The object carries a catch target but no AIFarmAnimal, so searches for farm animals do
        // not count what the tests themselves put in the hero's way.
        auto* animal = GameObject::Create("Animal")->AddComponent<AnimalCatchTarget>();
        animal->Setup(type, catching, kind);
        return animal;
    }
    AnimalCatchTarget* Sheep() {
        return MakeAnimal(ResourceType::Sheep, CatchingType::SingleAnimal, AIAnimalType::Sheep);
    }
    AnimalCatchTarget* Chicken(ResourceType type = ResourceType::Chicken) {
        return MakeAnimal(type, CatchingType::AnimalSack, AIAnimalType::Chicken);
    }

    // The animal walks into the catcher and out again.
    void Touch(AnimalCatchTarget* animal) {
        // Both calls run with no frame between them, so a test can read the catcher's list right
        // after Touch. A rejected animal simply leaves the list as it was.
        catcher->OnBeginInteraction(*animal);
        catcher->OnEndInteraction(*animal);
    }

    // A pipeline of `pens` pens, `busy` of them already holding an animal.
    economy::PipelineProcessingFactory* MakePens(int pens, int busy) {
        GameObject* object = Inactive("Coop");
        auto* coop = object->AddComponent<economy::PipelineProcessingFactory>();
        // The pens turn chickens into eggs whichever farm they are given to. The sheep farms here
        // use them too, since a farm asks its factory just whether it is active and how many
        // animals it holds.
        coop->SetTypes(ResourceType::Chicken, ResourceType::Egg);
        for (int i = 0; i < pens; ++i) {
            GameObject* slot = Inactive("Pen" + std::to_string(i));
            auto* pack = slot->AddComponent<economy::PipelineProcessingFactoryPack>();
            economy::ResourceStorage* from = MakeStorage("CoopIn" + std::to_string(i));
            economy::ResourceStorage* to = MakeStorage("CoopOut" + std::to_string(i));
            // Storages, packs and the coop are switched on from the inside out, so each one finds
            // its parts working when its own turn comes.
            from->GetGameObject().SetActive(true);
            to->GetGameObject().SetActive(true);
            pack->SetStorages(from, to);
            slot->SetActive(true);
            coop->Packs().emplace_back(pack);
        }
        object->SetActive(true);
        // Animals are added after the coop is active and its packs are listed. MakePens(3, 1)
        // therefore leaves two free places.
        for (int i = 0; i < busy; ++i) coop->AddAnimal();
        return coop;
    }

    economy::ResourceCollector* collector = nullptr;
    PlayerAnimalCatcher* catcher = nullptr;
    HoldingViewHandler* holding = nullptr;
    SackViewHandler* sack = nullptr;
    GameObject* sackObject = nullptr;
    PlayerCharacterAnimalThreat* threat = nullptr;
    // Index order is display order: slot 0 shows the oldest animal in the sack.
    std::vector<SackView*> slots;
    // Kept for the tests that hand it to an AnimalFarmManager; the chicken farm is reachable just
    // through its kind.
    Farm* sheepFarm = nullptr;
};

// The first catch fixes the view: a held animal blocks a second one; a sack takes up to its space.
TEST_F(AnimalCatchingTest, TheArmsHoldOneAnimalAndTheSackItsSpace) {
    AnimalCatchTarget* first = Sheep();
    Touch(first);
    EXPECT_EQ(catcher->GetCatchingState(), CatchingType::SingleAnimal);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "a caught animal leaves the world";
    EXPECT_TRUE(catcher->IsCharacterHoldingAnimalOfType(ResourceType::Sheep));
    // This second sheep is of the right kind, so what stops it is the arms' limit of one.
    Touch(Sheep());
    EXPECT_EQ(catcher->CoughtAnimals.size(), 1u);
    Touch(Chicken());
    EXPECT_EQ(catcher->CoughtAnimals.size(), 1u) << "a catch is one kind at a time";

    // Emptying the hands this way starts no cooldown, unlike a release, which is why the chickens
    // on the next line can be caught at once.
    catcher->SetDefaultState();
    for (int i = 0; i < 5; ++i) Touch(Chicken());
    EXPECT_EQ(catcher->GetCatchingState(), CatchingType::AnimalSack);
    EXPECT_EQ(catcher->CoughtAnimals.size(), 4u) << "the fifth does not fit";
    EXPECT_TRUE(sackObject->ActiveSelf());
    // At 60 frames a second this is a third of a second, longer than the 0.25 s fill animation, so
    // the value has settled.
    Frames(20);
    EXPECT_FLOAT_EQ(sack->Value(), 0.99f) << "a full sack animates to 0.99, not 1";
}

// A held animal shows the level's model of its kind in the hero's arms until the hands are empty again.
TEST_F(AnimalCatchingTest, AHeldAnimalShowsItsModelInTheHerosArms) {
    // The scene holds a factory whose one template is its own inactive FakeSheep child, linked by
    // id. Without it a catch has no display copy.
    GameObject* models =
        Instantiate(Template::Parse(R"({"name": "FakeAnimals", "root": {"name": "FakeAnimals",
        "components": [{"type": "FakeAnimalFactory", "fields": {"_templates": [{"$ref": "fake-sheep"}]}}],
        "children": [{"name": "FakeSheep", "active": false,
                      "components": [{"type": "FakeAnimal", "id": "fake-sheep", "fields": {"_type": "Sheep"}}]}]}})",
                                    "FakeAnimals"));
    ASSERT_NE(models, nullptr);
    Transform& hero = catcher->GetTransform();
    // The hero is moved off the origin before the catch, so a copy left at the default position
    // would fail the check below.
    hero.SetPosition(Vector3(3, 0, 4));
    Touch(Sheep());
    ASSERT_EQ(catcher->CoughtAnimals.size(), 1u);
    GameObject* copy = catcher->CoughtAnimals.front().FakeAnimalScript.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &hero);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(3, 0, 4));
    EXPECT_EQ(copy->GetComponent<FakeAnimal>()->Type(), AIAnimalType::Sheep);
    // A raw pointer cannot tell that its object is gone. The Ref turns false when it is, which is
    // what the last check reads.
    const Ref<GameObject> held(copy);
    catcher->SetDefaultState();
    Frames(1);
    EXPECT_FALSE(held) << "the model goes with the catch";
}

// Three chickens, two given away: the two oldest leave, the last moves to slot 0, the fill goes from 0.75
// to 0.25 in 0.25 s; giving away the last one empties the hero's hands.
TEST_F(AnimalCatchingTest, GivingSackAnimalsAwayTakesTheOldestAndAnimatesTheFill) {
    Touch(Chicken());
    Touch(Chicken());
    Touch(Chicken(ResourceType::BlackChicken));
    // The fill has to come to rest at 3 of 4 places, 0.75, so that the next animation starts from
    // a known value.
    Frames(20);
    catcher->SendCount(2);
    ASSERT_EQ(catcher->CoughtAnimals.size(), 1u);
    EXPECT_EQ(catcher->CoughtAnimals[0].ResourceType, ResourceType::BlackChicken);
    // Sending changes the list at once, but the fill has not moved yet because no frame has
    // passed.
    EXPECT_FLOAT_EQ(sack->Value(), 0.75f);
    // Seven frames are about 0.117 s, not quite half of the 0.25 s animation, so the value must
    // lie strictly between both ends.
    Frames(7);
    EXPECT_GT(sack->Value(), 0.25f);
    EXPECT_LT(sack->Value(), 0.75f);
    // Seventeen frames in total are about 0.283 s, past the end of the animation, and one animal
    // in four places gives 0.25.
    Frames(10);
    EXPECT_FLOAT_EQ(sack->Value(), 0.25f);
    EXPECT_TRUE(slots[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(slots[1]->GetGameObject().ActiveSelf());
    // Slot 0 showed a plain chicken before. The black one has moved into it, so the old model must
    // be switched off as well as the new one on.
    EXPECT_FALSE(slots[0]->Containers()[0]._object->ActiveSelf());
    EXPECT_TRUE(slots[0]->Containers()[1]._object->ActiveSelf()) << "the black chicken's model";
    catcher->SendCount(1);
    EXPECT_EQ(catcher->GetCatchingState(), CatchingType::None);
    EXPECT_FALSE(sackObject->ActiveSelf());
}

// Four places are declared with three slots. The capture opens before Setup and before activation,
// so a message from either is caught.
TEST_F(AnimalCatchingTest, ASackWithoutASlotPerPlaceSaysSo) {
    LogCapture log;
    GameObject* object = Inactive("OtherHero");
    auto* other = object->AddComponent<SackViewHandler>();
    other->Setup(catcher, 4, nullptr, {MakeSlot(7), MakeSlot(8), MakeSlot(9)}, nullptr);
    object->SetActive(true);
    EXPECT_TRUE(log.Contains(SackViewHandler::kSlotsMismatch));
}

// An animal whose farm has no working factory cannot be caught.
TEST_F(AnimalCatchingTest, AnAnimalOfAFarmWithoutAWorkingFactoryStays) {
    // SetUp builds farms for sheep and chickens, which leaves the alpaca without one. Its target
    // is otherwise an ordinary arms catch.
    AnimalCatchTarget* lonely =
        MakeAnimal(ResourceType::Alpaca, CatchingType::SingleAnimal, AIAnimalType::Alpaca);
    Touch(lonely);
    EXPECT_TRUE(catcher->CoughtAnimals.empty()) << "no alpaca farm";
    EXPECT_TRUE(lonely->GetGameObject().ActiveSelf());
}

// A released animal comes back from the factory at its farm's point closest to the hero, already grown.
TEST_F(AnimalCatchingTest, AReleasedAnimalComesBackGrownAtItsFarm) {
    // The template stays inactive, so its growing and behaviour routines do not run and it is no
    // animal in the field.
    GameObject* templateObject = Inactive("SheepTemplate");
    auto* target = templateObject->AddComponent<AnimalCatchTarget>();
    target->Setup(ResourceType::Sheep, CatchingType::SingleAnimal, AIAnimalType::Sheep);
    templateObject->AddComponent<GrowingAnimal>()->SetTarget(target);
    auto* sheep = templateObject->AddComponent<AIFarmAnimal>();
    sheep->SetType(AIAnimalType::Sheep);
    sheep->Setup(nullptr, target, true);
    auto* factory = GameObject::Create("Animals")->AddComponent<AIAnimalFactory>();
    factory->SetTemplates({Ref<AIBaseAnimal>(sheep)});
    // The release point is taken from the manager, and a manager without farms would answer with
    // its own position instead of a point on the box.
    GameObject::Create("FarmManager")->AddComponent<AnimalFarmManager>()->SetFarms({sheepFarm});

    Touch(Sheep());
    // The start of harvesting makes the catcher let go, so the release runs through the event and
    // not through a direct call.
    collector->OnCollectingStarted.Invoke();
    std::vector<AIFarmAnimal*> back;
    for (AIFarmAnimal* animal : FindObjectsOfType<AIFarmAnimal>())
        if (animal->gameObject() != templateObject) back.push_back(animal);
    ASSERT_EQ(back.size(), 1u);
    const Vector3 place = back[0]->GetTransform().Position();
    // The hero stands at the origin and the box starts at x = 8, so the closest point is (8, 0,
    // 0).
    EXPECT_FLOAT_EQ(place.x, 8.0f) << "the box's side nearest to the hero";
    EXPECT_FLOAT_EQ(place.z, 0.0f);
    // GrowingAnimal clears the ready flag when enabled and sets it again after waiting a frame, so
    // readiness cannot be checked straight after the release.
    Frames(2);
    EXPECT_TRUE(back[0]->Target()->IsReadyToCollect()) << "it comes back grown";
}

// A level whose animal factory has no model of the released kind loses no animal: each one held or in the
// sack comes back, its own object, where it was caught, and the hands are empty.
TEST_F(AnimalCatchingTest, AnAnimalTheFactoryCannotMakeComesBackWhereItWasCaught) {
    // The factory exists but has no templates at all, so it can make no kind. This differs from a
    // scene with no factory.
    ASSERT_NE(
        Instantiate(Template::Parse(
            R"({"name": "Animals", "root": {"name": "Animals", "components": [{"type": "AIAnimalFactory"}]}})",
            "Animals")),
        nullptr);
    struct Case {
        const char* name;
        bool sack;
        int count;
    };
    // The held case goes through the arms view and the other through the sack, where two animals
    // show that more than the first one comes back.
    const Case cases[] = {{"held", false, 1}, {"in the sack", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refs let the test see a destroyed animal as null, where plain pointers would dangle.
        std::vector<Ref<AnimalCatchTarget>> caught;
        for (int i = 0; i < c.count; ++i) {
            AnimalCatchTarget* animal = c.sack ? Chicken() : Sheep();
            // Each animal gets its own place, x = 3 and x = 4, so one returned to its neighbour's
            // place is noticed.
            animal->GetTransform().SetPosition(Vector3(3.0f + i, 0, 5));
            Touch(animal);
            ASSERT_FALSE(animal->GetGameObject().ActiveSelf()) << "it leaves the world when caught";
            caught.emplace_back(animal);
        }
        ASSERT_EQ(catcher->CoughtAnimals.size(), caught.size());
        // The capture starts just before the drop: the catcher has to cope with the missing model
        // without the factory logging an error about it.
        LogCapture log;
        catcher->HandleDrop();
        Frames(12);
        EXPECT_FALSE(log.Contains("has no template"));
        for (std::size_t i = 0; i < caught.size(); ++i) {
            AnimalCatchTarget* back = caught[i].Get();
            ASSERT_NE(back, nullptr) << "the animal is kept, not destroyed";
            EXPECT_TRUE(back->GetGameObject().ActiveSelf());
            EXPECT_FLOAT_EQ(back->GetTransform().Position().x, 3.0f + static_cast<float>(i));
            EXPECT_FLOAT_EQ(back->GetTransform().Position().z, 5.0f);
        }
        EXPECT_TRUE(catcher->CoughtAnimals.empty());
        EXPECT_EQ(catcher->GetCatchingState(), CatchingType::None);
        // The drop started the cooldown, and the next case could catch nothing before it ends. Ten
        // extra frames keep the wait clear of the boundary.
        Frames(static_cast<int>(PlayerAnimalCatcher::kDefaultCatchingCooldown * 60) + 10);
    }
}

// Harvesting (or boarding, or attacking) releases the catch; catching then waits the cooldown.
TEST_F(AnimalCatchingTest, AReleaseEmptiesTheHandsAndBlocksCatchingForTheCooldown) {
    // The saved flag is raised by hand first, so finding it false later proves that the release
    // wrote it.
    storage::SaveGroup<storage::SaveFarmMembers>()->IsHoldingAnimal = true;
    Touch(Sheep());
    collector->OnCollectingStarted.Invoke();
    EXPECT_EQ(catcher->GetCatchingState(), CatchingType::None);
    EXPECT_TRUE(catcher->CoughtAnimals.empty());
    EXPECT_FALSE(storage::SaveGroup<storage::SaveFarmMembers>()->IsHoldingAnimal);
    Frames(60 * 4);
    Touch(Sheep());
    EXPECT_TRUE(catcher->CoughtAnimals.empty()) << "still cooling down after 4 s";
    // Together with the 240 frames above this makes 301, just over five seconds. The two checks
    // hold the cooldown between 4 s and that mark.
    Frames(61);
    Touch(Sheep());
    EXPECT_EQ(catcher->CoughtAnimals.size(), 1u);
    // Boarding is a second way to release, and it starts the cooldown afresh, so collecting is
    // blocked again.
    collector->EnterTheBoat.Invoke();
    EXPECT_TRUE(catcher->CoughtAnimals.empty());
    EXPECT_FALSE(catcher->CatcherCanCollect());
}

// A held sheep at a receiver accepting Sheep and Wool is delivered once, at the latest at the next 0.2 s
// step; a full factory leaves it with the hero.
TEST_F(AnimalCatchingTest, AHeldSheepIsDeliveredOnceAtTheNextStep) {
    struct Case {
        bool full;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.full);
        GameObject* shed = GameObject::Create("Shed");
        shed->AddComponent<TestFillable>()->full = c.full;
        GameObject* zone = GameObject::Create("SheepZone");
        // The receiver looks for its factory among its parents, so the zone has to hang below the
        // shed that carries the TestFillable.
        zone->GetTransform().SetParent(&shed->GetTransform());
        auto* receiver = zone->AddComponent<AnimalReceiver>();
        economy::ResourceStorage* pen = MakeStorage(c.full ? "FullPen" : "Pen");
        pen->GetGameObject().SetActive(true);
        receiver->Setup(pen, {ResourceType::Sheep, ResourceType::Wool}, nullptr);
        // The zone was active when the receiver was added, so the receiver was enabled before
        // Setup. Switching it off and on enables it again with its storage and types in place.
        zone->SetActive(false);
        zone->SetActive(true);
        // The hero enters with empty hands, so the later delivery has to come from the receiver's
        // repeated step and not from the entry itself.
        receiver->OnBeginInteraction(*threat);
        // Three frames shift the catch away from the start of a step, so the sheep arrives partway
        // through the 0.2 s interval.
        Frames(3);
        Touch(Sheep());
        ASSERT_EQ(catcher->CoughtAnimals.size(), 1u);
        // Thirteen frames are about 0.217 s, a little more than one step, so a step falls into
        // this wait wherever the catch landed.
        Frames(13);
        EXPECT_EQ(pen->GetResource(ResourceType::Sheep), c.full ? 0 : 1);
        EXPECT_EQ(catcher->CoughtAnimals.empty(), !c.full);
        // Another half second covers at least two further steps, in which a second delivery would
        // show up.
        Frames(30);
        EXPECT_EQ(pen->GetResource(ResourceType::Sheep), c.full ? 0 : 1) << "delivered once";
        receiver->OnEndInteraction(*threat);
        // With the full factory the sheep is still in the hero's arms, so the hands are emptied
        // before anything else is tried.
        catcher->SetDefaultState();
    }
}

// A sack of three chickens at two free pens gives the two oldest; a mixed sack goes to neither type.
TEST_F(AnimalCatchingTest, ASackGoesIntoTheFreePensOldestFirst) {
    // One of the three pens is taken, so there is room for two animals.
    economy::PipelineProcessingFactory* coop = MakePens(3, 1);
    GameObject* zone = GameObject::Create("CoopZone");
    auto* receiver = zone->AddComponent<AnimalSackReciever>();
    receiver->Setup({ResourceType::Chicken, ResourceType::BlackChicken}, coop);
    // Both colours are accepted by this receiver, so the refusal comes from the mixture and not
    // from an unknown type.
    Touch(Chicken(ResourceType::BlackChicken));
    Touch(Chicken());
    EXPECT_FALSE(receiver->TryReceive(*threat)) << "a mixed sack";
    catcher->SetDefaultState();

    for (int i = 0; i < 3; ++i) Touch(Chicken());
    // Entering the zone is enough here: two of the three chickens fill the pens in the same call,
    // and the third keeps the sack state alive.
    receiver->OnBeginInteraction(*threat);
    EXPECT_EQ(coop->GetAvailablePlace(), 0);
    EXPECT_EQ(catcher->CoughtAnimals.size(), 1u);
    EXPECT_EQ(catcher->GetCatchingState(), CatchingType::AnimalSack);
}

// Adds a working sheep factory to the catching fixture and builds farms that do have an id, so
// saved animal counts lead to real spawns.
class AnimalFarmTest : public AnimalCatchingTest {
protected:
    // A sheep template in the animal factory, growing its wool over time unless told otherwise.
    void SetUp() override {
        AnimalCatchingTest::SetUp();
        GameObject* templateObject = Inactive("SheepTemplate");
        auto* target = templateObject->AddComponent<AnimalCatchTarget>();
        target->Setup(ResourceType::Sheep, CatchingType::SingleAnimal, AIAnimalType::Sheep);
        templateObject->AddComponent<GrowingAnimal>()->SetTarget(target);
        sheepTemplate = templateObject->AddComponent<AIFarmAnimal>();
        sheepTemplate->SetType(AIAnimalType::Sheep);
        sheepTemplate->Setup(nullptr, target, false);
        GameObject::Create("Animals")->AddComponent<AIAnimalFactory>()->SetTemplates(
            {Ref<AIBaseAnimal>(sheepTemplate)});
    }

    // This hides the base fixture's Sheep(), which makes a single animal to catch. Here it lists
    // the spawned farm sheep without the template.
    std::vector<AIFarmAnimal*> Sheep() const {
        std::vector<AIFarmAnimal*> sheep;
        for (AIFarmAnimal* animal : FindObjectsOfType<AIFarmAnimal>())
            if (animal != sheepTemplate) sheep.push_back(animal);
        return sheep;
    }

    // A farm "sheep_farm" whose factory already holds `held` animals.
    Farm* MakeOwnedFarm(int held, std::vector<economy::LimitedResourceReceiver*> dependencies = {}) {
        // The farm is returned inactive. A test writes the save and any dependencies first and
        // then activates it, because the first spawn happens on enabling.
        GameObject* object = Inactive("SheepFarm");
        object->GetTransform().SetPosition(Vector3(0, 0, 20));
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(Vector3(6, 2, 6));
        auto* farm = object->AddComponent<Farm>();
        // The site's product id becomes the farm's id, the key under which the save keeps its
        // animal count.
        economy::testing::TestSite* product = MakeSite("sheep_farm", "SheepFarmProduct");
        farm->Setup(AIAnimalType::Sheep, {MakePens(3, held)}, product, box);
        farm->SetDependantReceivers(std::move(dependencies));
        return farm;
    }

    AIFarmAnimal* sheepTemplate = nullptr;
};

// Saved 5 with 2 held in the factory spawns 3 inside the farm box, growing; a later +1 spawns one more,
// already grown; a lower count removes nothing.
TEST_F(AnimalFarmTest, AFarmSpawnsTheOwnedAnimalsNotHeldInItsFactories) {
    auto farms = storage::SaveGroup<storage::SaveFarmMembers>();
    farms->SetAnimalCount("sheep_farm", 5);
    Farm* farm = MakeOwnedFarm(2);
    // Enabling counts the 2 animals in the pens as already spawned, so 5 - 2 = 3 are missing.
    farm->GetGameObject().SetActive(true);
    std::vector<AIFarmAnimal*> sheep = Sheep();
    ASSERT_EQ(sheep.size(), 3u);
    for (AIFarmAnimal* animal : sheep) {
        const Vector3 p = animal->GetTransform().Position();
        // The farm box is 6 wide. Its half size, 3, is the full width of the spawn area, which
        // therefore reaches 1.5 to each side of the centre.
        EXPECT_LE(std::abs(p.x), 1.5f) << "inside the half-size box";
        EXPECT_LE(std::abs(p.z - 20), 1.5f);
        EXPECT_FALSE(animal->GetGameObject().GetComponent<GrowingAnimal>()->GrowResourceOnStart);
    }
    // Five are accounted for, so the change to 6 adds one, and it runs inside this call through
    // the save's update signal.
    farms->SetAnimalCount("sheep_farm", 6);
    sheep = Sheep();
    ASSERT_EQ(sheep.size(), 4u);
    int grown = 0;
    // The flags are summed over all four animals, so the check does not depend on the order in
    // which the search returns them.
    for (AIFarmAnimal* animal : sheep)
        grown += animal->GetGameObject().GetComponent<GrowingAnimal>()->GrowResourceOnStart;
    EXPECT_EQ(grown, 1);
    // 2 - 6 is negative, so the spawn loop does not run; the next line carries an id that this
    // farm ignores.
    farms->SetAnimalCount("sheep_farm", 2);
    farms->SetAnimalCount("other_farm", 9);
    EXPECT_EQ(Sheep().size(), 4u);
}

// A farm with an unpaid dependant product spawns nothing until it is paid.
TEST_F(AnimalFarmTest, AFarmWaitsForItsDependantProducts) {
    storage::SaveGroup<storage::SaveFarmMembers>()->SetAnimalCount("sheep_farm", 2);
    InstallAds(false);
    // Designer data with the barn's price.
    app::NimboGameSettings<>::ResetForTests();
    // The price keeps the barn unpaid at the start, which the assertion below confirms before the
    // farm is judged.
    std::ofstream(_resources.Path() / "GameSettings.json") << R"({"_productsSettings": {
        "_productPriceDescriptorsPages": [{"_name": "Shared", "_priceDescriptors": [
            {"_id": "barn", "_price": [{"_type": "Wood", "_count": 25}]}]}]}})";
    economy::testing::TestSite* barn = MakeSite("barn", "Barn");
    barn->GetGameObject().SetActive(true);
    ASSERT_FALSE(barn->IsFull());
    Farm* farm = MakeOwnedFarm(0, {barn});
    farm->GetGameObject().SetActive(true);
    EXPECT_TRUE(Sheep().empty());
    // Paying fires the barn's Full signal. The farm then checks its dependencies again, reads the
    // saved count of 2 and spawns both.
    barn->ForcePurchase();
    EXPECT_EQ(Sheep().size(), 2u);
}

// Without a farm manager an animal counts as on its farm; with one, targets are clamped into the box on
// the ground plane only.
TEST_F(AnimalFarmTest, TheFarmManagerClampsIntoTheBoxIgnoringHeight) {
    // The scene has no manager yet, so even a point far from the sheep farm counts as on it. The
    // same animal is asked again once a manager exists.
    AIFarmAnimal* outside =
        AIFarmAnimal::Create(AIAnimalType::Sheep, Vector3(50, 0, 50), Quaternion::identity, false);
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(outside->IsOnFarm());
    auto* manager = GameObject::Create("FarmManager")->AddComponent<AnimalFarmManager>();
    manager->SetFarms({sheepFarm});
    EXPECT_FALSE(outside->IsOnFarm());
    // The box spans x 8 to 12 and z -2 to 2, so x goes from 30 to 12 and z from -9 to -2.
    const Vector3 clamped = manager->ClampInFarmBounds(AIAnimalType::Sheep, Vector3(30, 7, -9));
    EXPECT_FLOAT_EQ(clamped.x, 12.0f);
    EXPECT_FLOAT_EQ(clamped.y, 7.0f) << "height is kept";
    EXPECT_FLOAT_EQ(clamped.z, -2.0f);
    EXPECT_TRUE(manager->IsInsideFarm(AIAnimalType::Sheep, Vector3(9, 0, 1)));
}

}  // namespace
}  // namespace wf::creatures

namespace wf::creatures {
namespace {

// The flash is written to a property block for material slot 1 alone. Shared materials must stay
// untouched, since a change there would show on whatever else uses them.
TEST_F(AnimalCatchingTest, TheCatchFlashColoursOnlyItsSlotFromTheStrokeColourTowardRed) {
    const int mainColorId = Shader::PropertyToID("_MainColor");
    AnimalCatchTarget* sheep = Sheep();
    sheep->SetFlash(1);  // without a renderer nothing is drawn and nothing fails
    auto* renderer = sheep->gameObject()->AddComponent<MeshRenderer>();
    auto body = std::make_shared<Material>();
    sheep->SetMeshRenderer(renderer);
    renderer->SetSharedMaterials({body});
    sheep->SetFlash(1);
    EXPECT_FALSE(renderer->HasPropertyBlock()) << "slot 1 is beyond a one-material renderer";

    // A second material creates slot 1, the one the flash colours; the first remains the body.
    renderer->SetSharedMaterials({body, std::make_shared<Material>()});
    MaterialPropertyBlock block;
    // The value 3 checks the upper limit: it has to give the same full red as 1. At 0.5 green is
    // 0.5.
    for (float t : {0.0f, 0.5f, 1.0f, 3.0f}) {
        SCOPED_TRACE(t);
        sheep->SetFlash(t);
        renderer->GetPropertyBlock(block, 1);
        const Color c = block.GetColor(mainColorId);
        const float red = std::min(t, 1.0f);
        EXPECT_FLOAT_EQ(c.r, 1.0f);
        EXPECT_FLOAT_EQ(c.g, 1.0f - red) << "white toward red";
        EXPECT_FLOAT_EQ(c.a, 1.0f);
        renderer->GetPropertyBlock(block, 0);
        EXPECT_TRUE(block.IsEmpty()) << "the body slot is left alone";
    }
    // The test never gives the body this colour, so its alpha reads 0; the flash uses alpha 1 and
    // would be noticed here.
    EXPECT_FLOAT_EQ(body->GetColor(mainColorId).a, 0.0f) << "no material is written";
}

}  // namespace
}  // namespace wf::creatures

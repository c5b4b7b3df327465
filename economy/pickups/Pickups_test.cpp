/*
 * Runs tool pick-ups, experience pick-ups, flying views and ordinary drops through their
 * factories, frame by frame at 60 frames a second. The tests build inactive templates, hand them
 * to a factory, create a product and then check the save, the pool and the position after a
 * counted number of frames. The frame counts are tied to the flight times, so a change to a
 * flight's length moves several expectations. The tests compare the save before and after, because
 * a tool is unlocked when it is taken but experience is paid on arrival.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/host/AppHostObject.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/pickups/FakeResourceView.h"
#include "economy/pickups/ToolResource.h"
#include "economy/pickups/XPResource.h"
#include "economy/resources/HolderTestSupport.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceBehaviours.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "scene/effects/CustomVfx.h"
#include "scene/resources/ResourceCollector.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/service/StorageService.h"

namespace wf::economy {
namespace {

using settings::UpgradeType;

using testing::Holder;

// Sets up a save, a stars effect and a collector, which the pick-up tests share. There is no
// spawned player here, so created experience is not handed to anyone by itself.
class PickupsTest : public testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The stars effect of taken pick-ups.
        auto* effects = GameObject::Create("Effects")->AddComponent<scene::CustomVfxFactory>();
        GameObject* starsObject = GameObject::Create("FxStars");
        // The template is inactive, so it does not play and StarsPlaying cannot mistake it for an
        // effect.
        starsObject->SetActive(false);
        auto* stars = starsObject->AddComponent<scene::CustomVfx>();
        stars->SetType(scene::CustomVfxType::FxStars);
        effects->SetTemplates({stars});
        collector = GameObject::Create("Hero")->AddComponent<ResourceCollector>();
        collector->GetTransform().SetPosition({0, 0, 4});
    }

    // An inactive template with a drop-down appear movement.
    template <class T>
    static T* Template(const std::string& name) {
        // The caller still has to set the type before handing the template to a factory, because
        // the type is the key it is found by.
        GameObject* root = GameObject::Create(name);
        root->SetActive(false);
        auto* pickup = root->AddComponent<T>();
        pickup->SetResourceBehaviour(root->AddComponent<DropDownResourceBehaviour>());
        return pickup;
    }

    // The pool of experience pick-ups.
    static void MakeXPFactory() {
        auto* factory = GameObject::Create("Fakes")->AddComponent<scene::FakeResourceFactory>();
        XPResource* xpTemplate = Template<XPResource>("XPPickup");
        xpTemplate->SetType(scene::FakeResourceType::XP);
        factory->SetTemplates({xpTemplate});
    }

    // A product that went back to its factory is recognized by its inactive object. The answer
    // means something only for a product that was handed out, since templates are inactive too.
    static bool Pooled(Component* product) { return !product->gameObject()->ActiveSelf(); }

    // The stars effects playing now, by position.
    static std::vector<Vector3> StarsPlaying() {
        std::vector<Vector3> at;
        // The list can hold empty references and products already switched off, so both are
        // filtered out before the type is compared.
        for (const auto& effect : scene::CustomVfxFactory::Instance()->ActiveProducts())
            if (effect && effect->gameObject()->ActiveSelf() &&
                effect->Type() == scene::CustomVfxType::FxStars)
                at.push_back(effect->GetTransform().Position());
        return at;
    }

    ResourceCollector* collector = nullptr;
};

TEST_F(PickupsTest, TakingAToolUnlocksItOnceAndTheToolLiesUntilTaken) {
    auto* factory = GameObject::Create("Tools")->AddComponent<ToolResourceFactory>();
    ToolResource* axeTemplate = Template<ToolResource>("AxePickup");
    axeTemplate->SetType(UpgradeType::Axe);
    factory->SetTemplates({axeTemplate});

    struct Case {
        int levelBefore;
        int levelAfter;
        int unlockEvents;
    };
    // From level 0 the pick-up raises the axe to 1 with one event. The second case starts at the 1
    // left by the first, is raised to 3 by the loop, and then taking the pick-up changes nothing
    // and sends no event.
    for (const Case& c : {Case{0, 1, 1}, Case{3, 3, 0}}) {
        while (SaveOf<storage::SaveProductMembers>().GetLevelInternal(UpgradeType::Axe) < c.levelBefore)
            SaveOf<storage::SaveProductMembers>().AddLevel(UpgradeType::Axe);
        // Listening starts after the levels were raised, so events from the preparation are not
        // counted.
        std::vector<UpgradeType> unlocked;
        auto connection = SaveOf<storage::SaveProductMembers>().UpgradeUnlocked.Connect(
            [&](UpgradeType type) { unlocked.push_back(type); });

        ToolResource* axe = ToolResource::Create(UpgradeType::Axe, {0, 0, 6});
        ASSERT_NE(axe, nullptr);
        EXPECT_EQ(axe->Placement(), "unlock_inventory_tool");
        // Twenty seconds of waiting show that the pick-up neither hides nor loses its readiness.
        Frames(60 * 20);  // DontDestroy: it never hides
        ASSERT_FALSE(Pooled(axe));
        ASSERT_TRUE(axe->IsReadyToCollect());
        axe->Collect(*collector);
        // The level is checked without a frame in between: the unlock happens inside Collect,
        // while the stars wait for the end of the flight.
        EXPECT_EQ(SaveOf<storage::SaveProductMembers>().GetLevelInternal(UpgradeType::Axe), c.levelAfter);
        EXPECT_EQ(unlocked.size(), std::size_t(c.unlockEvents)) << c.levelBefore;
        EXPECT_TRUE(StarsPlaying().empty());
        Frames(13);
        EXPECT_TRUE(Pooled(axe));
        ASSERT_EQ(StarsPlaying().size(), 1u);  // at the collector once the flight ended
        EXPECT_EQ(StarsPlaying().front(), collector->GetTransform().Position());
        // The next case expects no stars right after Collect, so this effect has to run out first,
        // in 240 frames or 4 s.
        Frames(60 * 4);  // the effect's life time
    }
}

TEST_F(PickupsTest, AnExperiencePickupPaysItsValueWhenItsFlightEnds) {
    MakeXPFactory();
    // The payment is measured as a difference, so the test does not depend on the experience a new
    // save starts with.
    const int before = SaveOf<storage::SaveExperienceMembers>().PlayerXP();

    XPResource* xp = XPResource::Create(40, {2, 0, 2});
    ASSERT_NE(xp, nullptr);
    EXPECT_EQ(xp->Value(), 40);
    EXPECT_TRUE(xp->DontWaste(*collector));
    // Without a hero nobody is handed the pick-up: it lies, ready, until a collector takes it.
    Frames(60 * 20);
    EXPECT_FALSE(Pooled(xp));
    EXPECT_FALSE(xp->WasCollected());
    xp->Collect(*collector);
    // After 6 frames the pick-up is still flying and nothing is paid. After 6 + 8 = 14 the flight
    // is over, the 40 are in the save and the product is back in the pool.
    Frames(6);
    EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().PlayerXP(), before);  // still flying
    Frames(8);
    EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().PlayerXP(), before + 40);
    EXPECT_TRUE(Pooled(xp));
}

// Experience is paid on arrival: a flight under way when the game goes to the background ends at once,
// before the save, and pays once.
TEST_F(PickupsTest, AnExperienceFlightUnderWayOnGoingToTheBackgroundPaysBeforeTheSaveAndOnce) {
    // The storage service has to be running before the pause, because the end of the test reads
    // back the save written then.
    storage::StorageService::Instance().Run({}, *app::CommonAppHostObject::Create());
    MakeXPFactory();
    const int before = SaveOf<storage::SaveExperienceMembers>().PlayerXP();
    XPResource* xp = XPResource::Create(40, {2, 0, 2});
    ASSERT_NE(xp, nullptr);
    Frames(60);  // it lands, ready
    collector->ForceCollectResource(*xp, true);
    // Three frames are well inside the flight, which the test above still finds under way after 6.
    Frames(3);
    ASSERT_TRUE(xp->InCollectFlight());

    Application::SimulatePause(true);
    EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().PlayerXP(), before + 40);
    EXPECT_TRUE(Pooled(xp));
    Application::SimulatePause(false);
    // Thirty frames are more than a whole flight, so a second payment after the resume would show
    // up here.
    Frames(30);
    EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().PlayerXP(), before + 40);
    ReloadSave();
    EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().PlayerXP(), before + 40) << "the written save";
}

// The template carries the XP type, so the factory finds it by its key, but its class is the plain
// fake pick-up. XPResource::Create has to turn it down by class, return null and log why.
TEST_F(PickupsTest, AnXPTemplateThatIsNoExperiencePickupIsRefused) {
    auto* factory = GameObject::Create("Fakes")->AddComponent<scene::FakeResourceFactory>();
    scene::FakeResource* plain = Template<scene::FakeResource>("PlainFake");
    plain->SetType(scene::FakeResourceType::XP);
    factory->SetTemplates({plain});
    LogCapture log;
    EXPECT_EQ(XPResource::Create(5, {}), nullptr);
    EXPECT_TRUE(log.Contains("is not an experience pick-up."));
    // This test makes no tool factory, so the same log also catches the error for a missing one.
    EXPECT_EQ(ToolResource::Create(UpgradeType::Axe, {}), nullptr);
    EXPECT_TRUE(log.Contains("there is no ToolResourceFactory on the loaded scenes."));
}

// The hop takes 30 frames. The checks fall at frame 15, halfway, at frame 30, where the view has
// landed but is still out, and at frame 31, where it is back in the pool.
TEST_F(PickupsTest, AFlyingViewHopsBetweenItsHoldersInHalfASecond) {
    auto* factory = GameObject::Create("Views")->AddComponent<FakeResourceViewFactory>();
    GameObject* root = GameObject::Create("BackpackView");
    root->SetActive(false);
    auto* viewTemplate = root->AddComponent<FakeResourceView>();
    viewTemplate->SetType(scene::FakeResourceType::Backpack);
    factory->SetTemplates({viewTemplate});

    Holder sender({0, 0, 0});
    Holder receiver({10, 0, 0});
    FakeResourceView* view = FakeResourceView::Create(scene::FakeResourceType::Backpack, sender, receiver);
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->GetTransform().Position().y, 2.0f, 0.2f);  // leaves 2 above the sender
    Frames(14);
    // The receiver moves; the view follows it.
    receiver.object->GetTransform().SetPosition({10, 0, 4});
    Frames(1);
    // Halfway from x 0 to 10 is 5, and halfway from z 0 to the receiver's new 4 is 2. The path is
    // measured to where the receiver is now, so a late move shifts the whole line and not just the
    // rest of it.
    const Vector3 middle = view->GetTransform().Position();
    EXPECT_NEAR(middle.x, 5.0f, 0.01f);
    EXPECT_NEAR(middle.z, 2.0f, 0.01f);
    EXPECT_NEAR(middle.y, 2.5f, 0.01f);  // 2 above the straight line from 1 up to 0
    Frames(15);
    EXPECT_NEAR(view->GetTransform().Position().y, 1.0f, 0.01f);  // lands 1 above the receiver
    EXPECT_FALSE(Pooled(view));
    Frames(1);
    EXPECT_TRUE(Pooled(view));
}

TEST_F(PickupsTest, AFlyingViewWhoseReceiverIsDestroyedLandsWhereItLastSawIt) {
    auto* factory = GameObject::Create("Views")->AddComponent<FakeResourceViewFactory>();
    GameObject* root = GameObject::Create("PetView");
    root->SetActive(false);
    auto* viewTemplate = root->AddComponent<FakeResourceView>();
    viewTemplate->SetType(scene::FakeResourceType::CharacterPet);
    factory->SetTemplates({viewTemplate});

    Holder sender({0, 0, 0});
    GameObject* receiverObject = GameObject::Create("Receiver");
    // The holder is a component, so it dies together with its object; that is what takes the
    // receiver away in mid-flight.
    struct ComponentHolder : Component, IResourceHolder {
        Transform* GetPose(ResourceType) override { return &GetTransform(); }
    };
    auto* receiver = receiverObject->AddComponent<ComponentHolder>();
    receiverObject->GetTransform().SetPosition({4, 0, 0});
    FakeResourceView* view =
        FakeResourceView::Create(scene::FakeResourceType::CharacterPet, sender, *receiver);
    Frames(10);
    // The receiver goes after 10 frames. With the 21 below the view has had 31, the same as an
    // undisturbed hop, so losing the receiver neither shortens nor prolongs the flight.
    Object::DestroyImmediate(receiverObject);
    Frames(21);
    EXPECT_TRUE(Pooled(view));
    EXPECT_NEAR(view->GetTransform().Position().x, 4.0f, 0.01f);
}

// The pick-up's side of a full bag: what it tells the collector about its amount and its rights.
TEST_F(PickupsTest, APickupTellsTheCollectorItsAmountAndWhetherItMayIgnoreAFullBag) {
    ResourceStorage* bag = MakeStorage("PlayerStorage");
    bag->gameObject()->SetActive(true);
    // With a limit of 10, the free place in a case is 10 minus what is held.
    bag->SetResourceLimit(10);
    collector->SetResourceStorage(bag);
    auto* factory = GameObject::Create("Resources")->AddComponent<ResourceFactory>();
    GameObject* woodObject = GameObject::Create("Wood");
    woodObject->SetActive(false);
    auto* wood = woodObject->AddComponent<Resource>();
    wood->SetType(ResourceType::Wood);
    wood->SetResourceBehaviour(woodObject->AddComponent<DropDownResourceBehaviour>());
    factory->SetTemplates({wood});

    using RBT = scene::ResourceBehaviourType;
    struct Case {
        int held;  // of 10 places
        int amount;
        RBT flags;
        int carried;
        bool dontWaste;
    };
    // Gold turns an amount of 3 into 15, yet the 3 free places are enough, because the room is
    // compared with the plain amount. In the last case the bag is full and the answer is still
    // yes, since DontWaste does not look at the room.
    const Case cases[] = {
        {7, 5, RBT::Default, 5, false},                                // 3 free: not taken by the collector
        {7, 3, RBT::DontWasteAvailablePlace, 3, true},                 // room for all of it
        {8, 3, RBT::DontWasteAvailablePlace, 3, false},                // 2 free
        {7, 3, RBT::DontWasteAvailablePlace | RBT::Golden, 15, true},  // room counted without the gold
        {10, 3, RBT::DontWaste, 3, true},
    };
    for (const Case& c : cases) {
        // The bag is emptied for each case, so the held amount is exact and does not add up over
        // the cases.
        bag->ClearStorage();
        bag->AddResource(ResourceType::Wood, c.held);
        ASSERT_EQ(bag->GetAvailablePlace(ResourceType::Wood), 10 - c.held);
        Resource* drop = Resource::CreateDrop(ResourceType::Wood, {}, c.amount, c.flags, "collect_drop");
        EXPECT_EQ(drop->Amount(), c.carried) << c.held << " " << int(c.flags);
        EXPECT_EQ(drop->DontWaste(*collector), c.dontWaste) << c.held << " " << int(c.flags);
        drop->Destroy();
    }
}

}  // namespace
}  // namespace wf::economy

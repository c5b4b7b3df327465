/*
 * Runs the tip zones through their enter and leave hooks, with no physics, and checks which tip,
 * camera target, not-enough request or screen comes out. The fixture writes a small settings file,
 * builds a tip factory with three templates and plugs in a recording flow; a test then makes a
 * zone, gives it a site, a storage or a world, and calls the hooks by hand. Saved resources and
 * bought products are the shared state: adding to the named storages is what makes a site full or
 * the hero rich. Time moves only where a test calls Frames, at 60 frames to the second, so frame
 * counts stand for exact delays.
 */
#include "economy/tips/MessageInfoHandlers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "economy/production/ResourceMines.h"
#include "economy/receivers/IslandReceiverRegistry.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/storages/ResourceStorage.h"
#include "economy/storages/StorageTestSupport.h"
#include "economy/tips/IInfoTipWorld.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/ui/RectTransform.h"
#include "scene/ids/EntityId.h"
#include "session/location/Location.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using session::MessageInfo;
using session::MessageInfoType;
using settings::ResourceType;

// The expectations below lean on these entries. Among the products only the workshop requires a
// blueprint, and the sword monument's two boosts add 4 and then 9. WoodBonus has no entry in
// _boostTypeDescriptor, so the Timber monument has a boost without text or icon. IronOre stands in
// both level lists, while Crab and Fruit stand in none of the three resource lists; adding either
// would change the camera cases.
constexpr const char* kSettings = R"({
    "_productsSettings": {"_productPriceDescriptorsPages": [{"_name": "Shared", "_priceDescriptors": [
        {"_id": "vault", "_price": [{"_type": "Gold", "_count": 3}, {"_type": "Fish", "_count": 2}]},
        {"_id": "fish_stall", "_price": [{"_type": "Fish", "_count": 2}]},
        {"_id": "workshop", "_price": [{"_type": "Wood", "_count": 2}], "_blueprintRequired": true},
        {"_id": "SettlementResearchLab_1", "_price": [{"_type": "Wood", "_count": 1}]},
        {"_id": "statue", "_price": [{"_type": "Wood", "_count": 1}]}]}]},
    "_resourceViewSettings": {"_resourceDescriptions": [
        {"_type": "FossilCommon", "_nameKey": "fossil_name_key", "_firstTimeFoundInfoKey": "fossil_found_key"},
        {"_type": "Wood", "_nameKey": "wood_name_key"}],
        "_blueprintIcons": [{"_type": "Blueprint", "_sprite": "bp_lab"}, {"_type": "ArtifactBlueprint", "_sprite": "bp_museum"},
                            {"_type": "FarmerHouseBlueprint", "_sprite": "bp_farmer"}]},
    "_monumentSettings": {"_monumentDescriptors": [
        {"_type": "SwordInStone", "_id": "mon_sword", "_nameKey": "sword_name",
         "_boosts": [{"_boostType": "AttackPowerBonus", "_valueToAdd": 4, "_valueToMul": 1},
                     {"_boostType": "AttackPowerBonus", "_valueToAdd": 9, "_valueToMul": 1}]},
        {"_type": "Timber", "_id": "mon_timber", "_nameKey": "timber_name",
         "_boosts": [{"_boostType": "WoodBonus", "_valueToAdd": 1, "_valueToMul": 1}]}]},
    "_inventorySettings": {"_boostTypeDescriptor": [
        {"_type": "AttackPowerBonus", "_descriptionKey": "boost_attack_key", "_icon": "Boosts/Attack"}]},
    "_shopSettings": {"_resourceExchanges": [{"_type": "Wood", "_count": 3, "_price": 5}]},
    "_levelSettings": {"_levelResources": ["Wood", "IronOre"], "_undergroundLevelResources": ["IronOre", "Squid"]},
    "_wildIslandSettings": {"_distantResources": ["Meat", "Salmon"]}
})";

// Records what the not-enough flow is asked.
struct RecordingFlow final : settings::INotEnoughFlow {
    struct Ask {
        ResourceType type;
        int count;
    };
    std::vector<Ask> asks;
    // The hint name and the callback are dropped, so the callback is never run: a test sees the
    // request itself and nothing that would follow from it.
    void Something(ResourceType type, int count, const std::string&, HintCallback) override {
        asks.push_back({type, count});
    }
};

// The island's receivers, found by a part of their product id.
struct MaskRegistry final : IslandReceiverRegistry {
    // Plain pointers the registry does not own; the sites must live as long as lookups are made.
    std::vector<LimitedResourceReceiverBase*> receivers;
    std::vector<LimitedResourceReceiverBase*> EnumerateResourceReceiversByName(const std::string&) override {
        return {};
    }
    std::vector<LimitedResourceReceiverBase*> EnumerateResourceReceiversFrom(
        const std::vector<std::string>&) override {
        return {};
    }
    // The first receiver in the order of insertion whose product id contains the mask wins, so a
    // mask of "ResearchLab" would find "SettlementResearchLab_1". No match gives null, which
    // stands for an island without that building.
    LimitedResourceReceiverBase* GetResourceReceiverByMask(const std::string& mask) override {
        for (LimitedResourceReceiverBase* receiver : receivers)
            if (receiver->ProductId().find(mask) != std::string::npos) return receiver;
        return nullptr;
    }
    void RecalculatePurchaseBasedLevelProgress() override {}
};

// A camera move that only keeps the target it is given.
class TargetKeeper final : public Component, public ui::IFocusCameraInfo {
public:
    bool IsActive() const override { return false; }
    // Does nothing, so the camera never moves and a test can look at the target alone.
    void Execute() override {}
    // Keeps the function and not its result. A test calls it later, and so can tell an unset
    // target (an empty function) from one that was set but yields null.
    void SetTarget(std::function<Transform*()> target) override { this->target = std::move(target); }
    std::function<Transform*()> target;
};

// The places above the economy, each a named object, and the screens asked for with the time each came.
class RecordingWorld final : public IInfoTipWorld {
public:
    // The order of the names is the index the getters pass to Place: 0 is the fish place, 4 the
    // special fish place. A new name belongs at the end, or the getters' numbers must change with
    // it.
    RecordingWorld() {
        for (const char* name : {"fish place", "portal", "ship", "source", "special fish place"})
            _places.emplace_back(GameObject::Create(name));
    }
    Transform* FishPlace() override { return Place(0); }
    Transform* LevelPortal() override { return Place(1); }
    Transform* Ship() override { return Place(2); }
    Transform* ResourceSource(ResourceType type) override {
        sourceAsked = type;
        return Place(3);
    }
    // Keeps the address of the transform it was asked with, so a test can check by identity that
    // the search starts at the zone itself. The pointer is only compared, never followed.
    Transform* SpecialFishPlace(const Transform& source) override {
        specialFrom = &source;
        return Place(4);
    }
    void ShowSpecialResources() override { screens.push_back("special resources"); }
    void ShowGlyphInfo() override { screens.push_back("glyph info"); }

    // A null place gives "nothing", a word no camera case expects. A target that is set but leads
    // nowhere therefore can't pass for "unchanged".
    std::string NameOf(const Transform* place) const {
        return place ? place->GetGameObject().Name() : std::string("nothing");
    }

    ResourceType sourceAsked = ResourceType::None;
    const Transform* specialFrom = nullptr;
    std::vector<std::string> screens;

private:
    Transform* Place(std::size_t i) { return &_places[i]->GetTransform(); }
    std::vector<Ref<GameObject>> _places;
};

// The hooks are the zone's own; the tests call them without physics.
template <class Handler>
class Zone final : public Handler {
public:
    using Handler::OnBeginInteraction;
    using Handler::OnEndInteraction;
};

// A tip factory of the three kinds under a canvas rectangle, the designer prices above, a recording
// not-enough flow and a collector to enter with.
class TipHandlersTest : public testing::StorageTest {
protected:
    // The base fixture comes first because the rest builds on its scene and save. The settings
    // file is written before Resources gets its root, so the root already holds it when a test
    // first needs the settings.
    void SetUp() override {
        StorageTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
        Resources::SetRoot(_resources.Path());
        // The flow is a member of the fixture and is handed over as a bare pointer; TearDown has
        // to take it back before the fixture goes.
        settings::NotEnough::SetFlow(&flow);
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>();
        GameObject* canvas = GameObject::Create("Tips");
        canvas->AddComponent<RectTransform>();
        tips = canvas->AddComponent<session::MessageInfoFactory>();
        std::vector<Ref<MessageInfo>> templates;
        // One template for each of the three types the tests expect: Base for monuments,
        // BaseButton for sites that point the camera, and Icon. A further kind of tip needs its
        // template added to this list.
        for (MessageInfoType type :
             {MessageInfoType::Base, MessageInfoType::Icon, MessageInfoType::BaseButton}) {
            GameObject* object = GameObject::Create("Tip", &canvas->GetTransform());
            // Switched off before the components are added, and never switched on here: a template
            // is a pattern to copy and must not count as a tip on screen.
            object->SetActive(false);
            object->AddComponent<RectTransform>();
            object->AddComponent<CanvasGroup>();
            auto* tip = object->AddComponent<MessageInfo>();
            tip->SetType(type);
            templates.emplace_back(tip);
        }
        tips->SetTemplates(std::move(templates));
        // The hero stays inactive, as most tests only pass the collector to the hooks. The
        // converter test switches it on after giving it a storage.
        collector = Inactive("Hero")->AddComponent<ResourceCollector>();
    }
    // Undoes SetUp in roughly the reverse order. The flow pointer is cleared and Resources is
    // reset while the members they refer to still exist, and the base fixture is taken down last.
    void TearDown() override {
        settings::NotEnough::SetFlow(nullptr);
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        StorageTest::TearDown();
    }

    // Adds the handler while its object is inactive and then switches the object on, so the
    // handler is enabled once it is whole. Whatever it reads on being enabled must have been set
    // by then; a test that sets such a value afterwards has to switch the object off and on again.
    template <class Handler>
    Zone<Handler>* MakeZone() {
        GameObject* object = Inactive("Zone");
        auto* zone = object->AddComponent<Zone<Handler>>();
        object->SetActive(true);
        return zone;
    }
    // Counts the factory's live tips, not what a zone remembers. Message() is null as soon as the
    // zone lets go, while the tests give the tip some frames before they expect it gone from here.
    std::size_t Shown() const { return tips->ActiveProducts().size(); }
    storage::SaveStorageMembers& Storages() { return SaveOf<storage::SaveStorageMembers>(); }

    // Builds a building site whose storage is named after the product with "-site" added: for
    // "statue" it is "statue-site", the name a test uses to pay for it. The product id and the
    // storage are set before the object is switched on, so the site never runs without them.
    LimitedResourceReceiver* MakeSite(const std::string& productId) {
        ResourceStorage* storage = MakeStorage(productId + "-site");
        auto* site = storage->GetGameObject().AddComponent<LimitedResourceReceiver>();
        site->SetProductId(productId);
        site->SetResourceStorage(storage);
        storage->GetGameObject().SetActive(true);
        return site;
    }

    RecordingFlow flow;
    session::MessageInfoFactory* tips = nullptr;
    ResourceCollector* collector = nullptr;
    wf::testing::TempDir _resources;
};

TEST_F(TipHandlersTest, AZoneShowsOneTipPerStayAndLeavingGivesItBackSoTheNextStayShowsOneAgain) {
    // The tip must really leave when the hero walks out: a tip the handler forgets but that stays up
    // would pile up with the next stay's tip.
    auto* zone = MakeZone<MessageInfoHandler>();
    for (int stay = 0; stay < 3; ++stay) {
        SCOPED_TRACE(stay);
        zone->OnBeginInteraction(*collector);
        // A second entry with no leaving in between must neither replace the tip nor add one to
        // it.
        zone->OnBeginInteraction(*collector);
        EXPECT_EQ(Shown(), 1u) << "entering twice without leaving shows one tip";
        ASSERT_NE(zone->Message(), nullptr);
        Frames(30);
        zone->OnEndInteraction(*collector);
        EXPECT_EQ(zone->Message(), nullptr);
        // The zone has already forgotten the tip; these 20 frames leave it time to go back to the
        // pool before the count is taken.
        Frames(20);
        EXPECT_EQ(Shown(), 0u) << "the tip went back to its pool";
    }
    // Three stays shown one after another need a single pooled tip. A tip that wasn't given back
    // would have forced the factory to make a second.
    EXPECT_EQ(tips->Pool().size(), 1u) << "one product served every stay";
}

TEST_F(TipHandlersTest, AnAutoHidingTipGoesAfterItsTimeAndLeavingEarlierCancelsThePendingHide) {
    auto* zone = MakeZone<MessageInfoHandler>();
    zone->SetAutoHide(true, 1.0f);
    zone->OnBeginInteraction(*collector);
    Frames(57);  // 0.95 s
    EXPECT_NE(zone->Message(), nullptr);
    // 57 and 6 frames make 63, or 1.05 s, just past the one second asked for.
    Frames(6);
    EXPECT_EQ(zone->Message(), nullptr) << "gone after 1 s";

    // The first of these stays lasts 30 frames, so a hide left pending from it would fire at frame
    // 60, which is frame 30 of the second stay.
    zone->OnBeginInteraction(*collector);
    Frames(30);
    zone->OnEndInteraction(*collector);
    zone->OnBeginInteraction(*collector);
    MessageInfo* second = zone->Message();
    ASSERT_NE(second, nullptr);
    Frames(42);  // 1.2 s after the first of these stays began, 0.7 s into this one
    EXPECT_EQ(zone->Message(), second) << "the first stay's pending hide was cancelled";
    // 42 and 24 frames make 66, or 1.1 s, so the second stay's own hide has now run. Leaving
    // cancels the old hide without disabling the new one.
    Frames(24);
    EXPECT_EQ(zone->Message(), nullptr);
}

TEST_F(TipHandlersTest, ASiteLackingGoldAsksTheNotEnoughFlowAndAFishSiteTellsWhereFishAreCaught) {
    auto* vault = MakeZone<MessageInfoHandlerResources>();
    vault->SetReceivers(MakeSite("vault"), nullptr, nullptr);
    // The vault lacks both gold and fish, and gold is looked at first: it alone decides the
    // outcome, and the fish give no tip.
    vault->OnBeginInteraction(*collector);
    ASSERT_EQ(flow.asks.size(), 1u);
    EXPECT_EQ(flow.asks[0].type, ResourceType::Gold);
    // The request is for 1 although the price is 3 gold; the count does not follow what is
    // missing.
    EXPECT_EQ(flow.asks[0].count, 1);
    EXPECT_EQ(Shown(), 0u) << "no tip for gold";

    auto* stall = MakeZone<MessageInfoHandlerResources>();
    stall->SetReceivers(MakeSite("fish_stall"), nullptr, nullptr);
    stall->OnBeginInteraction(*collector);
    ASSERT_NE(stall->Message(), nullptr);
    EXPECT_EQ(stall->Message()->InfoType(), MessageInfoType::BaseButton);
    EXPECT_EQ(stall->CurrentTipType(), static_cast<int>(ResourceType::Fish));
    EXPECT_EQ(stall->MessageInfoData()->DescriptionKey, "fish_collect_tip_key");
    stall->OnEndInteraction(*collector);

    // The stall needs two fish and the hero gets one. That is enough to silence the tip, since the
    // question is whether he carries none of the type, not whether he carries enough.
    Storages().AddResource("PlayerStorage", ResourceType::Fish, 1, "test", true);
    stall->OnBeginInteraction(*collector);
    EXPECT_EQ(stall->CurrentTipType(), -1) << "the hero carries fish: nothing to tell";
    // Still the one request from the vault: a site with nothing to tell must not fall through to
    // the not-enough flow.
    EXPECT_EQ(flow.asks.size(), 1u);
}

TEST_F(TipHandlersTest, TheWorkerTipShowsWhileTheCommonStorageIsFullAndGoesAsSoonAsItIsNot) {
    Storages().SetResourcesLimit("Common", 2);
    auto* zone = MakeZone<MessageInfoHandlerWorker>();
    zone->SetCommonStorageName("Common");
    // MakeZone enabled the handler before it had a storage name. Switching it off and on makes it
    // subscribe again, now under "Common"; without this the removal below would not reach it.
    zone->GetGameObject().SetActive(false);
    zone->GetGameObject().SetActive(true);  // subscribes to the named storage
    zone->OnBeginInteraction(*collector);
    EXPECT_EQ(zone->Message(), nullptr) << "not full";
    // Two wood against a limit of two makes the storage exactly full. No tip is checked for at
    // this point; the next entry shows it.
    Storages().AddResource("Common", ResourceType::Wood, 2, "test", true);
    zone->OnBeginInteraction(*collector);
    ASSERT_NE(zone->Message(), nullptr);
    EXPECT_EQ(zone->MessageInfoData()->DescriptionKey, "storehouse_full_key");
    // One of two is left, below the limit. No frame passes before the check, so the tip has to go
    // within the storage's own update and not at some later tick.
    Storages().RemoveResource("Common", ResourceType::Wood, 1, "test");
    EXPECT_EQ(zone->Message(), nullptr) << "hidden at once";
}

TEST_F(TipHandlersTest, OnlyTheFirstFossilAndTheFirstTwoBlueprintsShowAFirstFindTip) {
    auto* finds = MakeZone<MessageInfoHandlerFirstTimeFoundResource>();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool tip;
    };
    auto& products = SaveOf<storage::SaveProductMembers>();
    // The steps share one save and build on each other, so their order matters: a fossil is the
    // second only because one came before it, and the third blueprint is silent only after two.
    // FossilEnd is a different type from FossilStart, which shows that the first find counts for
    // the group and not for each type. Wood has a name in the settings but no first-find text.
    const Step steps[] = {
        {"the first fossil",
         [&] { Storages().AddResource("PlayerStorage", ResourceType::FossilStart, 1, "t", true); }, true},
        {"a second fossil type",
         [&] { Storages().AddResource("PlayerStorage", ResourceType::FossilEnd, 1, "t", true); }, false},
        {"a resource without a first-find text",
         [&] { Storages().AddResource("PlayerStorage", ResourceType::Wood, 1, "t", true); }, false},
        {"the first blueprint", [&] { products.PurchaseBlueprintProduct("bp1"); }, true},
        {"the second blueprint", [&] { products.PurchaseBlueprintProduct("bp2"); }, true},
        {"the third blueprint", [&] { products.PurchaseBlueprintProduct("bp3"); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(finds->Message() != nullptr, step.tip);
        // This handler has no zone to leave, so the tip is taken down by hand. Left up, it would
        // keep the next one from showing and make a step that expects no tip fail.
        finds->HideMessage();
        Frames(20);
    }
}

TEST_F(TipHandlersTest, TheConverterTellsAHeroWithTooLittleWoodForOneSaleAndSaysNothingToOneWithEnough) {
    ResourceStorage* bag = MakeStorage("PlayerStorage", "player");
    bag->GetGameObject().SetActive(true);
    // The storage is given before the hero's object is switched on, so the collector has it from
    // its first moment.
    collector->SetResourceStorage(bag);
    collector->GetGameObject().SetActive(true);
    auto* converter = MakeZone<ResourceConverter>();
    // The 3 comes from the wood exchange in the settings. The cases below are chosen around it, so
    // a change there must be made here too.
    ASSERT_EQ(converter->FromCount(), 3);
    struct Case {
        int wood;
        bool tip;
    };
    // Nothing, one short of a sale, and exactly one sale. The counts must rise, since each pass
    // only adds the difference to what the bag holds: 0, then 2, then 1.
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.wood);
        Storages().AddResource("PlayerStorage", ResourceType::Wood,
                               c.wood - bag->GetResource(ResourceType::Wood), "test", true);
        converter->OnBeginInteraction(*collector);
        ASSERT_EQ(converter->Message() != nullptr, c.tip);
        if (c.tip) {
            EXPECT_EQ(converter->MessageInfoData()->DescriptionKey, "storehouse_need_more_wood_key");
        }
        // Also called after the stay that showed no tip, so leaving has to cope with having
        // nothing to hide.
        converter->OnEndInteraction(*collector);
        EXPECT_EQ(converter->Message(), nullptr) << "leaving takes the tip down";
        Frames(20);
    }
    EXPECT_EQ(Shown(), 0u);
}

TEST_F(TipHandlersTest, ASiteAskedForItsTipShowsTheNeedMoreLevelTipWithItsIcon) {
    LimitedResourceReceiver* site = MakeSite("fish_stall");
    site->SetMessageIcon("level_lock");
    // The site is a tip handler itself. With null for the data it falls back on its own, which is
    // where the key and the icon checked below come from.
    site->ShowMessage(MessageInfoType::Base, nullptr);
    ASSERT_NE(site->Message(), nullptr);
    EXPECT_EQ(site->MessageInfoData()->DescriptionKey, "product_receiver_need_more_level_key");
    ASSERT_NE(site->MessageInfoData()->Icon, nullptr);
    EXPECT_EQ(site->MessageInfoData()->Icon->Name(), "level_lock");
    site->HideMessage();
    EXPECT_EQ(site->Message(), nullptr);
}

TEST_F(TipHandlersTest, ASiteWaitingForABlueprintTellsWhereItComesFromAndPointsTheCameraThere) {
    struct Case {
        BlueprintSourceType source;
        bool tip;
        const char* key;
        const char* icon;  // none: no icon
    };
    // Quest is the one source that gives no tip at all. None still gives one, but with an empty
    // key and no icon, so the two must not be treated alike.
    const Case cases[] = {
        {BlueprintSourceType::ResearchLab, true, "research_lab_tip_key", "bp_lab"},
        {BlueprintSourceType::Museum, true, "museum_tip_key", "bp_museum"},
        {BlueprintSourceType::FarmerHouse, true, "farmer_house_tip_key", "bp_farmer"},
        {BlueprintSourceType::Quest, false, "", nullptr},
        {BlueprintSourceType::None, true, "", nullptr},
    };
    MaskRegistry registry;
    LimitedResourceReceiver* lab = MakeSite("SettlementResearchLab_1");
    registry.receivers.push_back(lab);
    // The registry is a local object installed by address, so it is uninstalled at the end of the
    // test before it goes out of scope.
    IslandReceiverRegistry::Install(&registry);
    LimitedResourceReceiver* site = MakeSite("workshop");
    auto* focus = GameObject::Create("Focus")->AddComponent<TargetKeeper>();
    auto world = std::make_shared<RecordingWorld>();
    for (const Case& c : cases) {
        SCOPED_TRACE(ser::NameOrNumber(c.source));
        auto* zone = MakeZone<MessageInfoHandlerBlueprints>();
        zone->Setup(c.source, site, focus);
        zone->SetWorld(world);
        // Cleared for each source, so the check further down proves that this zone set the target
        // and that it isn't the previous zone's.
        focus->target = nullptr;
        zone->OnBeginInteraction(*collector);
        ASSERT_EQ(zone->Message() != nullptr, c.tip);
        if (!c.tip) continue;
        EXPECT_EQ(zone->Message()->InfoType(), MessageInfoType::BaseButton);
        const auto data = zone->MessageInfoData();
        EXPECT_EQ(data->DescriptionKey, c.key);
        EXPECT_EQ(data->Icon ? data->Icon->Name() : "", c.icon ? c.icon : "");
        // A target function is set even for the sources that lead nowhere; it is the call that
        // returns null then.
        ASSERT_TRUE(focus->target);
        // Only the lab is on this island: its building is the camera's target; artifact blueprints come
        // over the sea without a museum, the others give none.
        Transform* expected = c.source == BlueprintSourceType::ResearchLab ? &lab->GetTransform()
                              : c.source == BlueprintSourceType::Museum    ? world->Ship()
                                                                           : nullptr;
        EXPECT_EQ(focus->target(), expected);
        zone->OnEndInteraction(*collector);
        Frames(20);
    }
    IslandReceiverRegistry::Uninstall(&registry);
}

TEST_F(TipHandlersTest, ABlueprintTipNeedsAnActiveSiteLockedByItsBlueprintAloneAndTheDesignersTips) {
    LimitedResourceReceiver* site = MakeSite("workshop");
    auto* zone = MakeZone<MessageInfoHandlerBlueprints>();
    zone->Setup(BlueprintSourceType::ResearchLab, site, nullptr);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool tip;
    };
    // Each case but the first breaks one condition, so a missing tip can be put down to that
    // condition alone. The purchase has to stay last: the loop restores the site and the flags but
    // can't take a bought blueprint back.
    const Case cases[] = {
        {"waiting for the blueprint", [] {}, true},
        {"its parent site unpaid too", [&] { site->IsLockedByParent = true; }, false},
        {"its object switched off", [&] { site->GetGameObject().SetActive(false); }, false},
        {"a site needing no blueprint",
         [&] { zone->Setup(BlueprintSourceType::ResearchLab, MakeSite("statue"), nullptr); }, false},
        {"the blueprint bought",
         [&] { SaveOf<storage::SaveProductMembers>().PurchaseBlueprintProduct("workshop"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the zone and the site back as they were before the case changes them; the case
        // about the other site replaces the receiver itself, so the setup has to be repeated too.
        zone->Setup(BlueprintSourceType::ResearchLab, site, nullptr);
        site->IsLockedByParent = false;
        site->GetGameObject().SetActive(true);
        c.arrange();
        zone->OnBeginInteraction(*collector);
        EXPECT_EQ(zone->Message() != nullptr, c.tip);
        zone->OnEndInteraction(*collector);
        Frames(20);
    }
}

TEST_F(TipHandlersTest, ABuiltMonumentTellsItsNameAndTheBoostOfItsCurrentLevel) {
    LimitedResourceReceiver* site = MakeSite("statue");
    auto* sword = MakeZone<MessageInfoHandlerMonument>();
    sword->Setup(settings::MonumentType::SwordInStone, site);
    sword->OnBeginInteraction(*collector);
    EXPECT_EQ(sword->Message(), nullptr) << "not built yet";

    // The statue costs one wood, so a single piece in its own storage completes the site, and the
    // monument counts as built.
    Storages().AddResource("statue-site", ResourceType::Wood, 1, "test", true);
    ASSERT_TRUE(site->IsFull());
    sword->OnBeginInteraction(*collector);
    ASSERT_NE(sword->Message(), nullptr);
    EXPECT_EQ(sword->Message()->InfoType(), MessageInfoType::Base);
    auto data = sword->MessageInfoData();
    EXPECT_EQ(data->NameKey, "sword_name");
    EXPECT_EQ(data->DescriptionKey, "boost_attack_key");
    ASSERT_NE(data->Icon, nullptr);
    EXPECT_EQ(data->Icon->Name(), "Boosts/Attack");
    ASSERT_TRUE(data->Formatter);
    // The settings add 4 at the first level, and the formatter puts that into the placeholder.
    EXPECT_EQ(data->Formatter(nullptr, "Attack {0}"), "Attack 4");
    // The level is counted under the monument's id, "mon_sword", not under the site's product id,
    // "statue". The same data object is formatted again afterwards: it must look the level up at
    // each call, as a number stored when the data was made would still say 4.
    SaveOf<storage::SaveInventoryMembers>().IncrementProductBoost("mon_sword");
    EXPECT_EQ(data->Formatter(nullptr, "Attack {0}"), "Attack 9") << "the boost of the level reached now";

    // A boost without a look of its own: the name alone.
    auto* timber = MakeZone<MessageInfoHandlerMonument>();
    timber->Setup(settings::MonumentType::Timber, site);
    // The data is asked for directly, with no entry and no tip, as only its content matters here.
    data = timber->MessageInfoData();
    EXPECT_EQ(data->NameKey, "timber_name");
    EXPECT_EQ(data->DescriptionKey, "");
    EXPECT_EQ(data->Icon, nullptr);
    auto* unknown = MakeZone<MessageInfoHandlerMonument>();
    // Tavern has no descriptor in the settings. The site is built already, so the missing
    // descriptor is the only reason left for showing nothing.
    unknown->Setup(settings::MonumentType::Tavern, site);
    unknown->OnBeginInteraction(*collector);
    EXPECT_EQ(unknown->Message(), nullptr) << "no descriptor, no tip";
}

// The resource tip's button points the camera by the level and by where the type is found: fish at the
// island's fishing place, the special fish and distant goods at the ship, underground goods at the gate
// down (or up), the island's own goods at their nearest source; elsewhere the ship.
TEST_F(TipHandlersTest, TheResourceTipPointsTheCameraWhereTheLevelSaysTheTypeIsFound) {
    // The same type changes its place with the level: Squid is behind the portal seen from
    // "Level", but has a fishing place of its own in "UndergroundLevel", where it is listed.
    // IronOre is listed for both and still leads to the portal from "Level", so the underground
    // list is consulted before the island's own. Crab and Fruit are in no list and leave the
    // target alone on "Level".
    struct Case {
        const char* level;
        ResourceType type;
        const char* place;  // "unchanged": the target stays what it was
    } cases[] = {
        {"Level", ResourceType::Fish, "fish place"},
        {"UndergroundLevel", ResourceType::Fish2, "portal"},
        {"Hub", ResourceType::Fish3, "unchanged"},
        {"Level", ResourceType::Salmon, "ship"},
        {"Level", ResourceType::Squid, "portal"},
        {"Level", ResourceType::Crab, "unchanged"},
        {"UndergroundLevel", ResourceType::Squid, "special fish place"},
        {"UndergroundLevel", ResourceType::Crab, "portal"},
        {"Hub", ResourceType::Salmon, "unchanged"},
        {"Level", ResourceType::Meat, "ship"},
        {"Level", ResourceType::IronOre, "portal"},
        {"Level", ResourceType::Wood, "source"},
        {"Level", ResourceType::Fruit, "unchanged"},
        {"UndergroundLevel", ResourceType::Wood, "portal"},
        {"Hub", ResourceType::Wood, "ship"},
    };
    auto world = std::make_shared<RecordingWorld>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + ser::NameOrNumber(c.type));
        // The three levels differ only in the name of the active scene, so it must be in place
        // before the location is switched on and the target is asked for.
        SceneManager::SetActiveScene(SceneManager::CreateScene(c.level));
        GameObject* level = Inactive("Level");
        level->AddComponent<session::Location>();
        level->SetActive(true);
        auto* zone = MakeZone<MessageInfoHandlerResources>();
        zone->SetWorld(world);
        const std::function<Transform*()> target = zone->FocusTarget(c.type);
        // An empty function means the button keeps its old target, and must be told apart before
        // calling, since calling it would throw.
        EXPECT_EQ(target ? world->NameOf(target()) : std::string("unchanged"), c.place);
        if (std::string(c.place) == "source") {
            EXPECT_EQ(world->sourceAsked, c.type);
        }
        if (std::string(c.place) == "special fish place") {
            EXPECT_EQ(world->specialFrom, &zone->GetTransform());
        }
        // Destroyed at once and not at the end of a frame, as no frame passes in this loop: the
        // next pass would otherwise start with two locations.
        Object::DestroyImmediate(level);
    }
}

// On the island a fish site's tip hands its button the fishing place; without a world the button's move
// has nowhere to go rather than somewhere stale.
TEST_F(TipHandlersTest, AFishSitesTipButtonFliesToTheIslandsFishingPlace) {
    SceneManager::SetActiveScene(SceneManager::CreateScene("Level"));
    GameObject* level = Inactive("Level");
    level->AddComponent<session::Location>();
    level->SetActive(true);
    auto* focus = GameObject::Create("Focus")->AddComponent<TargetKeeper>();
    auto world = std::make_shared<RecordingWorld>();
    auto* stall = MakeZone<MessageInfoHandlerResources>();
    stall->SetReceivers(MakeSite("fish_stall"), nullptr, nullptr);
    stall->SetFocusCameraInfoAction(focus);
    stall->SetWorld(world);
    // The player's storage is empty, so fish is what the site lacks, and showing the tip is also
    // what hands the target over.
    stall->OnBeginInteraction(*collector);
    ASSERT_NE(stall->Message(), nullptr);
    ASSERT_TRUE(focus->target);
    EXPECT_EQ(world->NameOf(focus->target()), "fish place");
    stall->SetWorld(nullptr);
    // Asking for the data once more is enough to renew the target, with no new entry. The function
    // must still be callable and return null; an empty one would throw here.
    stall->MessageInfoData();
    EXPECT_EQ(focus->target(), nullptr);
}

// The first glyph opens the special resources after 1.5 s of real time and the glyphs' screen 1 s of game
// time later (2 s at half speed), with no tip; a second glyph type opens nothing.
TEST_F(TipHandlersTest, TheFirstGlyphOpensTheSpecialResourcesThenTheGlyphsScreen) {
    auto* finds = MakeZone<MessageInfoHandlerFirstTimeFoundResource>();
    auto world = std::make_shared<RecordingWorld>();
    finds->SetWorld(world);
    // Half speed pulls real and game time apart: each frame is 1/60 s of real time but 1/120 s of
    // game time. At full speed the test couldn't tell which clock a delay runs on.
    Time::SetTimeScale(0.5f);
    Storages().AddResource("PlayerStorage", ResourceType::GlyphCommon, 1, "t", true);
    EXPECT_EQ(finds->Message(), nullptr) << "no tip for a glyph";
    Frames(88);  // 1.47 s
    EXPECT_TRUE(world->screens.empty());
    // 92 frames in all, or 1.53 s of real time. On the game clock it would be only 0.77 s, so this
    // delay must run on real time.
    Frames(4);
    EXPECT_EQ(world->screens, std::vector<std::string>{"special resources"});
    Frames(114);  // 1.9 s more: 0.95 s of game time
    EXPECT_EQ(world->screens.size(), 1u);
    // 122 frames since the last check that found the first screen, or about 1.02 s of game time,
    // so the second delay is over.
    Frames(8);
    EXPECT_EQ(world->screens, (std::vector<std::string>{"special resources", "glyph info"}));
    // The time scale is global, so it is set back for the tests that follow and for the wait
    // below.
    Time::SetTimeScale(1.0f);

    Storages().AddResource("PlayerStorage", ResourceType::GlyphSpecial, 1, "t", true);
    // 200 frames are 3.3 s, longer than both delays together (2.5 s), so a sequence started by
    // mistake would have added its screens by now.
    Frames(200);
    EXPECT_EQ(world->screens.size(), 2u) << "not the first glyph";
}

}  // namespace
}  // namespace wf::economy

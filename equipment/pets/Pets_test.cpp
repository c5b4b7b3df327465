// Pets at their spawn points, rented and ridden: a small level built from a scene document (a hero that
// can ride, a pet factory of four pets, the rental controllers and a spawn point), the pet settings laid
// over the designer data, and the pet screen answered by the test.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "equipment/pets/CharacterPetController.h"
#include "equipment/pets/CharacterPetOffers.h"
#include "equipment/pets/CharacterPetResource.h"
#include "equipment/pets/CharacterPetSpawnPoint.h"
#include "equipment/pets/CharacterPetTrigger.h"
#include "equipment/pets/IntroPet.h"
#include "scene/animation/CharacterAction.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePetMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/StoreServicesTestSupport.h"

namespace wf::equipment {
namespace {

using nlohmann::json;
using settings::CharacterAction;
using settings::CharacterPetType;
using storage::CharacterPetSpawnPointId;

// The pet screens, answered by the test: each request is kept with its callback.
struct FakePetScreens final : IPetScreens {
    // Requests pile up in order, so a test can count how often a screen opened and read what it
    // was given.
    std::vector<PetScreenInput> shown;
    std::vector<PetVipScreenInput> vipShown;
    // A stored callback also means that the screen is open; IsAnyOpen looks at nothing else.
    std::function<void(bool)> pending;
    std::function<void(PetAction)> vipPending;
    int closes = 0;
    bool IsAnyOpen() const override { return static_cast<bool>(pending) || static_cast<bool>(vipPending); }
    void ShowPetScreen(const PetScreenInput& input, std::function<void(bool)> done) override {
        shown.push_back(input);
        pending = std::move(done);
    }
    void ShowPetVipScreen(const PetVipScreenInput& input, std::function<void(PetAction)> done) override {
        vipShown.push_back(input);
        vipPending = std::move(done);
    }
    void CloseOpenScreens() override {
        ++closes;
        // The slot is emptied before the callback runs, so the screen already counts as closed
        // inside it and a second close finds nothing to answer. With no screen open only the
        // counter moves.
        if (auto done = std::exchange(pending, {})) done(false);
        if (auto done = std::exchange(vipPending, {})) done(PetAction::DoNothing);
    }
    // Answers the ordinary screen only; a test of the VIP screen takes vipPending out and calls it
    // itself.
    void Answer(bool taken) {
        if (auto done = std::exchange(pending, {})) done(taken);
    }
};

// The world timer icon, recorded.
struct FakeTimerIcon final : IPetTimerIcon {
    std::vector<std::string> calls;
    void Create(const std::string& key, const std::optional<std::string>&, float totalTime, float) override {
        // The time is cut to whole seconds, so a 90 second rental of the pig at point 0 reads
        // "create Pig/0 90".
        calls.push_back("create " + key + " " + std::to_string(int(totalTime)));
    }
    void Remove() override { calls.push_back("remove"); }
};

// The ids are built from the type: "Pig" gives the object "pet-Pig" and the model "pet-Pig-model",
// the name by which the pet factory in MakeLevel refers to it. The type must therefore be spelled
// as in the factory's list, and as the enum writes it. The trigger points at the model in its own
// object, and its sphere of radius 1.5 is what the hero walks into.
std::string PetTemplate(const char* type, const char* mount) {
    return std::string(R"({"id": "pet-)") + type + R"(", "name": ")" + type + R"(", "active": false,
        "components": [{"type": "Animator", "id": "pet-)" +
           type + R"(-animator"},
          {"type": "CharacterPet", "id": "pet-)" +
           type + R"(-model", "fields": {"_type": ")" + type + R"(", "_mountAction": ")" + mount +
           R"(", "_animator": {"$ref": "pet-)" + type + R"(-animator"}}},
          {"type": "SphereCollider", "fields": {"m_IsTrigger": true, "m_Radius": 1.5}},
          {"type": "CharacterPetTrigger", "fields": {"_characterPet": {"$ref": "pet-)" +
           type + R"(-model"}}}]})";
}

// Common ground for the level tests. A test first lays any settings or save values it needs, then
// calls MakeLevel, which fills hero, rider and point, and then moves the hero and answers the
// screens. Until MakeLevel has run these three pointers are null.
class PetTest : public services::testing::AnalyticsHelperTest {
protected:
    void SetUp() override {
        AnalyticsHelperTest::SetUp();
        // The stores are static and outlive a test, so they are emptied at both ends; otherwise a
        // rental of one test could mount the hero of the next.
        CharacterPetOfferController::ClearMemoryStores();
        CharacterPetTrigger::SetScreens(_screens);
        // The tests count on these numbers: the rental of 90 seconds, the cooldown of 30, speed 6
        // for the pig and 7 for the donkey, and the order in which a cyclic point moves on.
        Configure(
            R"({"_petSettings": {"_petOfferTime": 90, "_petCooldownTime": 30, "_useFirstPetForFree": true,
            "_characterPetOrder": ["Pig", "Unicorn", "Donkey", "Wolf"], "_canSwitchActivePet": true,
            "_petDescriptors": [{"_type": "Pig", "_speed": 6}, {"_type": "Donkey", "_speed": 7}],
            "_petInCaveSpeed": 10},
          "_offerSettings": {"_saveBoostActivityTime": true, "_saveBoostCooldownTime": true}})");
    }
    void TearDown() override {
        // The screens and the store services are installed globally, so both are taken out again
        // before the base fixture is torn down.
        CharacterPetTrigger::SetScreens(nullptr);
        storage::SaveStoreMembers::SetStoreServices(nullptr);
        CharacterPetOfferController::ClearMemoryStores();
        AnalyticsHelperTest::TearDown();
    }
    // Lays the text over the current settings. What the text doesn't name keeps its value, so a
    // test can change the rental time alone and still have the free first pet from SetUp.
    static void Configure(const std::string& text) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), text);
    }

    // The level: a hero that can ride, a factory of four pets, the rental controllers and a spawn point
    // (`cyclic`, index 0) far from the hero's start.
    void MakeLevel(bool cyclic = false, bool withSpawnPoint = true, const std::string& extra = {}) {
        std::string pets = PetTemplate("Pig", "PigMount") + "," + PetTemplate("Unicorn", "UnicornMount") +
                           "," + PetTemplate("Donkey", "DonkeyMount") + "," +
                           PetTemplate("Wolf", "WolfMount");
        // Begins with a comma because it is appended to the list of objects; `extra` goes in right
        // after it and must begin with one too, as kIntroPets does. The timer is a child of the
        // point and is bound to it by id.
        std::string spawnPoint = withSpawnPoint
                                     ? std::string(R"(,{"name": "PetSpawnPoint", "position": [20, 0, 0],
            "components": [{"type": "CharacterPetSpawnPoint", "fields": {"_type": "Pig", "_id": 0,
               "_cyclicSpawnPoint": )") + (cyclic ? "true" : "false") +
                                           R"(, "_timer": {"$ref": "pet-timer"}}}],
            "children": [{"name": "Timer", "components": [{"type": "CaveTimer", "id": "pet-timer"}]}]})"
                                     : std::string();
        // The parts find one another through the ids in "$ref", so an id renamed in one place must
        // be renamed in the others. The hero and the pets are inactive templates under their
        // factories. The hero stands at the origin side of the level, 20 units from the spawn
        // point, so no pet is offered before a test moves him.
        const std::string document = R"({"objects": [{"name": "Location",
            "components": [{"type": "Location", "fields": {"_playerCharacterSpawnPoint": {"$ref": "spawn"},
                                                           "_hideTutorial": true}}],
            "children": [
              {"name": "PlayerSpawnPoint", "components": [{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}]},
              {"name": "PlayerCharacterFactory",
               "components": [{"type": "PlayerCharacterFactory", "fields": {"template": {"$ref": "hero"}}}],
               "children": [{"name": "Hero", "active": false,
                 "components": [{"type": "NavMeshAgent", "id": "hero-agent"},
                                {"type": "Animator", "id": "hero-animator"},
                                {"type": "CharacterAnimator", "id": "hero-character-animator",
                                 "fields": {"_animator": {"$ref": "hero-animator"}}},
                                {"type": "CharacterPetController", "fields": {"_agent": {"$ref": "hero-agent"},
                                  "_characterAnimator": {"$ref": "hero-character-animator"}}},
                                {"type": "PlayerCharacter", "id": "hero", "fields": {"_agent": {"$ref": "hero-agent"},
                                  "_animator": {"$ref": "hero-character-animator"}}},
                                {"type": "CapsuleCollider"}, {"type": "Rigidbody", "fields": {"m_IsKinematic": true}}]}]}]},
          {"name": "Pets", "components": [{"type": "CharacterPetFactory", "fields": {"_templates": [
              {"$ref": "pet-Pig-model"}, {"$ref": "pet-Unicorn-model"}, {"$ref": "pet-Donkey-model"},
              {"$ref": "pet-Wolf-model"}]}}], "children": [)" +
                                     pets + R"(]},
          {"name": "PetOffers", "components": [{"type": "CharacterPetOfferController"},
                                               {"type": "CharacterPetActiveOfferController"}]})" +
                                     spawnPoint + extra + "]}";
        Scene* scene = SceneManager::GetActiveScene();
        // An active scene is reused, and one is made only when there is none.
        if (!scene) {
            scene = SceneManager::CreateScene("Level");
            SceneManager::SetActiveScene(scene);
        }
        SceneDocument::BuildScene(SceneDocument::Parse(document, "pet level"), *scene, "pet level");
        // The hero may need some frames to appear; the loop stops as soon as he is there and gives
        // up after five.
        for (int frame = 0; frame < 5 && !session::Location::WasPlayerSpawned(); ++frame) Frames(1);
        ASSERT_TRUE(session::Location::WasPlayerSpawned());
        hero = session::Location::Instance()->GetPlayerCharacter();
        rider = dynamic_cast<CharacterPetController*>(hero->PetRider());
        ASSERT_NE(rider, nullptr);
        // Null in a level without a spawn point, so tests that pass withSpawnPoint false must not
        // use it.
        point = CharacterPetSpawnPoint::Instances().empty() ? nullptr
                                                            : CharacterPetSpawnPoint::Instances().front();
        Frames(2);
    }

    // Sets the hero down at the place without walking there. The frames afterwards let the trigger
    // volumes notice that he entered or left.
    void MoveHero(Vector3 at) {
        hero->GetTransform().SetPosition(at);
        Frames(3);
    }
    // The hero walks up to the spawn point's pet and takes it in the screen.
    void TakePetAtPoint() {
        // The spawn point's own position, well inside the pet's trigger sphere.
        MoveHero({20, 0, 0});
        ASSERT_TRUE(_screens->pending) << "the pet screen opened";
        _screens->Answer(true);
        // The answer only starts the hand-over, which waits a frame before it writes the rental;
        // three frames see it through.
        Frames(3);
    }
    // Reads whether the animator's trigger for the action is set. One set earlier would satisfy
    // the check as well, so tests that look for a new one call ClearTrigger first.
    static bool TriggerSet(Animator* animator, CharacterAction action) {
        return animator->IsTriggerSet(Animator::StringToHash(scene::CharacterActionTrigger(action)));
    }
    static void ClearTrigger(Animator* animator, CharacterAction action) {
        animator->ResetTrigger(Animator::StringToHash(scene::CharacterActionTrigger(action)));
    }
    Animator* HeroAnimator() const { return hero->CharacterAnimator()->GetAnimator(); }
    storage::SaveOfferMembers& Offers() { return SaveOf<storage::SaveOfferMembers>(); }
    storage::SavePetMembers& Pets() { return SaveOf<storage::SavePetMembers>(); }

    // Shared with the trigger's global slot, so the requests stay readable here for the whole
    // test.
    std::shared_ptr<FakePetScreens> _screens = std::make_shared<FakePetScreens>();
    session::PlayerCharacter* hero = nullptr;
    CharacterPetController* rider = nullptr;
    CharacterPetSpawnPoint* point = nullptr;
};

// The intro's pet volumes east of the hero: one holding a donkey of spawn point 3, one holding a pet of no
// type, one whose pet is gone.
constexpr const char* kIntroPets = R"(,
  {"name": "DonkeyGift", "position": [6, 0, 0],
   "components": [{"type": "SphereCollider", "fields": {"m_IsTrigger": true, "m_Radius": 1}},
                  {"type": "IntroPet", "fields": {"_characterPet": {"$ref": "gift-donkey"}}}],
   "children": [{"name": "GiftDonkey", "components": [{"type": "CharacterPet", "id": "gift-donkey", "fields": {"_type": "Donkey"}}]}]},
  {"name": "UntypedGift", "position": [12, 0, 0],
   "components": [{"type": "SphereCollider", "fields": {"m_IsTrigger": true, "m_Radius": 1}},
                  {"type": "IntroPet", "fields": {"_characterPet": {"$ref": "gift-untyped"}}}],
   "children": [{"name": "GiftUntyped", "components": [{"type": "CharacterPet", "id": "gift-untyped"}]}]},
  {"name": "EmptyGift", "position": [-6, 0, 0],
   "components": [{"type": "SphereCollider", "fields": {"m_IsTrigger": true, "m_Radius": 1}}, {"type": "IntroPet"}]})";

TEST_F(PetTest, AnIntroPetIsHandedOverOnceAndAPetOfNoTypeIsThePigOfPointZero) {
    MakeLevel(false, false, kIntroPets);
    // Looks at root objects only, which is enough because the gifts stand at the top level of the
    // document.
    auto find = [](const std::string& name) -> GameObject* {
        for (Scene* scene : SceneManager::LoadedScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                if (root->Name() == name) return root;
        return nullptr;
    };
    const CharacterPetSpawnPointId donkey = CharacterPetSpawnPointId::Create(CharacterPetType::Donkey, 3);
    GameObject* donkeyGift = find("DonkeyGift");
    ASSERT_NE(donkeyGift, nullptr);
    // The document gives the gift its type but no spawn point, so its id with index 3 is set here.
    // The same id is expected on the rider later.
    donkeyGift->GetTransform().GetChild(0)->GetGameObject().GetComponent<CharacterPet>()->Initialize(
        donkey, Vector3::zero, Quaternion::identity, 0, nullptr);
    struct Case {
        const char* gift;
        Vector3 at;
        CharacterPetSpawnPointId rides;
        bool handedOver;
    };
    // The empty gift comes first: without a pet the rider gets nothing and the volume stays on.
    // The untyped gift takes the fallback, the pig at index 0.
    for (const Case& c :
         {Case{"EmptyGift", {-6, 0, 0}, CharacterPetSpawnPointId::None(), false},
          Case{"DonkeyGift", {6, 0, 0}, donkey, true},
          Case{
              "UntypedGift", {12, 0, 0}, CharacterPetSpawnPointId::Create(CharacterPetType::Pig, 0), true}}) {
        SCOPED_TRACE(c.gift);
        GameObject* gift = find(c.gift);
        ASSERT_NE(gift, nullptr);
        // Every gift lies on the line z = 0 with a radius of 1, so this place is outside all of
        // them and the next move is a fresh entry. The rider's pet is cleared too, so that what he
        // rides afterwards can only come from this gift.
        MoveHero({0, 0, -20});
        rider->SetPetType(CharacterPetSpawnPointId::None());
        MoveHero(c.at);
        EXPECT_EQ(rider->PetType(), c.rides);
        EXPECT_EQ(gift->ActiveSelf(), !c.handedOver) << "a handed-over gift switches off";
        if (!c.handedOver) continue;
        // The second visit repeats the first exactly; only the volume, now switched off, makes the
        // difference.
        MoveHero({0, 0, -20});
        rider->SetPetType(CharacterPetSpawnPointId::None());
        MoveHero(c.at);
        EXPECT_TRUE(rider->PetType().IsNone()) << "a pet is handed over once";
    }
}

TEST(CharacterPetSpawnPointIdTest, PacksAndReadsItsTextForm) {
    // The index sits above bit 32 and the type number below it: index 2 and Wolf, number 3, give 2
    // * 4294967296 + 3 = 8589934595. None has a zero upper half and all lower 32 bits set.
    EXPECT_EQ(CharacterPetSpawnPointId::Create(CharacterPetType::Wolf, 2).Packed(), 2ull * (1ull << 32) + 3);
    EXPECT_EQ(CharacterPetSpawnPointId::None().Packed(), 0xFFFFFFFFull);
    EXPECT_EQ(
        CharacterPetSpawnPointId::Serialize(CharacterPetSpawnPointId::Create(CharacterPetType::Wolf, 2)),
        "Wolf/2");
    struct Case {
        std::optional<std::string> text;
        CharacterPetSpawnPointId id;
    };
    // A valid text has exactly two parts, a type and a whole number. The type may be a name or its
    // number, so "3/7" is Wolf at 7, and the index may be negative. One part, three parts, an
    // empty or non-numeric index, an unknown name and a number without a type all give None, and
    // so does a missing text.
    const std::vector<Case> cases = {
        {"Wolf/2", CharacterPetSpawnPointId::Create(CharacterPetType::Wolf, 2)},
        {"3/7", CharacterPetSpawnPointId::Create(CharacterPetType::Wolf, 7)},
        {"Pig/-1", CharacterPetSpawnPointId::Create(CharacterPetType::Pig, -1)},
        {"Wolf", CharacterPetSpawnPointId::None()},
        {"Wolf/2/1", CharacterPetSpawnPointId::None()},
        {"Wolf/x", CharacterPetSpawnPointId::None()},
        {"Wolf/", CharacterPetSpawnPointId::None()},
        {"Kraken/1", CharacterPetSpawnPointId::None()},
        {"99/1", CharacterPetSpawnPointId::None()},
        {std::nullopt, CharacterPetSpawnPointId::None()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(missing)"));
        // Keeps a missing text apart from an empty one. The view points into the case's own
        // string, which lives as long as the loop.
        const std::optional<std::string_view> text =
            c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
        EXPECT_EQ(CharacterPetSpawnPointId::Deserialize(text), c.id);
    }
}

TEST_F(PetTest, TheTriggerOffersTheFirstPetFreeWithTheRentalInWholeMinutes) {
    // Division by 60 drops the rest: 90 seconds are offered as 1 minute and 59 as 0.
    for (const auto& [seconds, minutes] : std::vector<std::pair<int, int>>{{90, 1}, {59, 0}}) {
        SCOPED_TRACE(seconds);
        Configure(R"({"_petSettings": {"_petOfferTime": )" + std::to_string(seconds) + "}}");
        // The level is built in the first pass only. In the second just the rental time changes,
        // which shows that it is read when the screen opens and not when the level starts.
        if (!hero) MakeLevel();
        _screens->shown.clear();
        MoveHero({20, 0, 0});
        ASSERT_EQ(_screens->shown.size(), 1u);
        const PetScreenInput& input = _screens->shown[0];
        EXPECT_EQ(input.PetType, CharacterPetSpawnPointId::Create(CharacterPetType::Pig, 0));
        EXPECT_TRUE(input.HasTimer);
        EXPECT_TRUE(input.FreePet);
        EXPECT_FALSE(input.HasPet);
        EXPECT_EQ(input.Time, minutes);
        // Leaving closes the screen with "not taken". No pet is handed over, so the next pass
        // still finds the first pet free and no rental running.
        MoveHero({0, 0, 0});
        EXPECT_FALSE(_screens->IsAnyOpen()) << "walking away closes the screen";
    }
}

TEST_F(PetTest, TakingThePetStartsTheRentalAndTheHeroRidesIt) {
    MakeLevel();
    ASSERT_NE(point->ShownPet(), nullptr);
    auto icon = std::make_shared<FakeTimerIcon>();
    // The controller is part of the level, so the icon can be installed only after MakeLevel, and
    // must be before the pet is taken.
    CharacterPetOfferController::Instance()->SetTimerIcon(icon);
    TakePetAtPoint();
    // Exactly one call: no rental ran before, so the removal at the start of the hand-over had
    // nothing to take away.
    EXPECT_EQ(icon->calls, (std::vector<std::string>{"create Pig/0 90"}))
        << "a timer icon for a non-subscriber";
    const auto events = Events("pet");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value("eventParam2", json()), 0) << events[0].dump() << ": the spawn point's index";
    EXPECT_EQ(events[0].value("eventParam", json()), "Pig") << events[0].dump();
    const auto& rentals = Offers().CharacterPetOfferTimeContainer().ActiveMap();
    ASSERT_EQ(rentals.count("Pig/0"), 1u);
    // A few frames may already have counted down since the rental was written, hence the
    // tolerance.
    EXPECT_NEAR(rentals.at("Pig/0"), 90.0f, 0.1f);
    EXPECT_EQ(hero->GetCurrentPet(), CharacterPetSpawnPointId::Create(CharacterPetType::Pig, 0));
    ASSERT_NE(rider->GetCharacterPet(), nullptr);
    EXPECT_EQ(rider->MountAction(), CharacterAction::PigMount);
    EXPECT_TRUE(TriggerSet(HeroAnimator(), CharacterAction::PigMount));
    // The pig's speed from the descriptors in SetUp.
    EXPECT_FLOAT_EQ(hero->Agent()->speed(), 6.0f);
    EXPECT_TRUE(Pets().FirstPetWasGotten());
    EXPECT_EQ(Pets().PlayerCharacterPet(), CharacterPetType::Pig);
    EXPECT_EQ(point->ShownPet(), nullptr) << "the pet left its point";

    // Selecting the same id again changes nothing; the same type at another index re-creates the model.
    CharacterPet* model = rider->GetCharacterPet();
    hero->SelectPet(CharacterPetSpawnPointId::Create(CharacterPetType::Pig, 0));
    EXPECT_EQ(rider->GetCharacterPet(), model);
    hero->SelectPet(CharacterPetSpawnPointId::Create(CharacterPetType::Pig, 1));
    EXPECT_NE(rider->GetCharacterPet(), model);
}

TEST_F(PetTest, WhenTheRentalEndsThePetSleepsAtItsPointAndCannotBeTakenUntilTheCooldownEnds) {
    MakeLevel();
    TakePetAtPoint();
    // The hero leaves the point before the rental ends, so that coming back later is a new entry
    // into the volume.
    MoveHero({0, 0, 0});
    // Cleared so that the Walking trigger found after the rental must have been set by getting
    // off.
    ClearTrigger(HeroAnimator(), CharacterAction::Walking);
    // The rental's 90 seconds in frames, with ten more to let its end be handled.
    Frames(int(90 / Engine::kDefaultFrameTime) + 10);
    EXPECT_TRUE(hero->GetCurrentPet().IsNone());
    EXPECT_TRUE(TriggerSet(HeroAnimator(), CharacterAction::Walking));
    EXPECT_FLOAT_EQ(hero->Agent()->speed(),
                    settings::GameSettings::Instance()->GetPetSpeed(CharacterPetType::None, false, false));
    ASSERT_NE(point->ShownPet(), nullptr);
    EXPECT_TRUE(point->ShownPet()->IsSleeping());
    // The cooldown of 30 seconds has run for only a few frames, so more than 29 are left.
    EXPECT_GT(point->Timer()->SecondsLeft(), 29.0f);
    EXPECT_TRUE(Offers().CharacterPetCooldownOfferTimeContainer().ActiveMap().contains("Pig/0"));

    _screens->shown.clear();
    MoveHero({20, 0, 0});
    EXPECT_TRUE(_screens->shown.empty()) << "refused during the cooldown";
    MoveHero({0, 0, 0});
    // One second more than the cooldown, after which the same walk to the point opens the screen
    // again.
    Frames(int(31 / Engine::kDefaultFrameTime));
    MoveHero({20, 0, 0});
    EXPECT_EQ(_screens->shown.size(), 1u) << "offered again after it";
    // Holds when the offer is free or the free pet has already been taken; it fails only for a
    // priced offer while the free pet is still owed.
    EXPECT_FALSE(_screens->shown[0].FreePet == false && Pets().FreePetWasGotten() == false);
}

TEST_F(PetTest, ASubscriberRentsForAYearWithoutACooldownAndAlwaysGetsTheVipScreen) {
    auto store = std::make_shared<storage::testing::SubscriptionStore>();
    store->subscribed = true;
    storage::SaveStoreMembers::SetStoreServices(store);
    // Auto-equip is off, so the hero starts on foot and the pet has to come from the point.
    // AlwaysFree makes the VIP offer free whether or not a pet is active.
    Configure(
        R"({"_vipSettings": {"_characterPetVipAutoEquip": "None", "_characterPetVipBehavior": "AlwaysFree"}})");
    // 365 days of 86400 seconds are 31536000.
    EXPECT_FLOAT_EQ(CharacterPetOfferController::Time(), 31536000.0f);
    EXPECT_FLOAT_EQ(CharacterPetOfferController::CooldownTime(), 0.0f);
    MakeLevel();
    MoveHero({20, 0, 0});
    ASSERT_EQ(_screens->vipShown.size(), 1u);
    EXPECT_TRUE(_screens->shown.empty());
    EXPECT_TRUE(_screens->vipShown[0].FreePet);
    auto icon = std::make_shared<FakeTimerIcon>();
    CharacterPetOfferController::Instance()->SetTimerIcon(icon);
    // Taking the callback out first marks the screen as closed, as the fake's own methods do, and
    // then the answer is given by hand.
    auto done = std::exchange(_screens->vipPending, {});
    done(PetAction::Get);
    Frames(3);
    EXPECT_TRUE(icon->calls.empty()) << "no timer icon for a subscriber";
    EXPECT_NEAR(Offers().CharacterPetOfferTimeContainer().ActiveMap().at("Pig/0"), 31536000.0f, 1.0f);
    EXPECT_EQ(hero->GetCurrentPet().Type, CharacterPetType::Pig);
    // The VIP take-off removes the rental at once.
    MoveHero({0, 0, 0});
    hero->SelectPet(CharacterPetSpawnPointId::None());
    // The same static call that the TakeOff answer makes; it works without a trigger or an open
    // screen.
    CharacterPetTrigger::RemoveCurrentPet();
    EXPECT_TRUE(Offers().CharacterPetOfferTimeContainer().ActiveMap().empty());
}

// A subscriber's hero takes the settings' auto-equip pet by itself, at index 0.
TEST_F(PetTest, ASubscribersHeroRidesTheAutoEquipPet) {
    auto store = std::make_shared<storage::testing::SubscriptionStore>();
    store->subscribed = true;
    storage::SaveStoreMembers::SetStoreServices(store);
    Configure(R"({"_vipSettings": {"_characterPetVipAutoEquip": "Wolf"}})");
    // There is no spawn point in this level, so the pet can't come from an offer the hero walked
    // into.
    MakeLevel(false, false);
    EXPECT_EQ(hero->GetCurrentPet(), CharacterPetSpawnPointId::Create(CharacterPetType::Wolf, 0));
    EXPECT_TRUE(Offers().CharacterPetOfferTimeContainer().ActiveMap().contains("Wolf/0"));
}

TEST_F(PetTest, ARentalRunningOnFromAnotherLevelMountsTheHeroThere) {
    // Written before the level is built, so the level starts with this rental running. The key
    // carries the index 3, and the hero must get the same index back although no such point exists
    // here.
    Offers().CharacterPetOfferTimeContainer().ActiveMap()["Donkey/3"] = 40.0f;
    MakeLevel(false, false);
    EXPECT_EQ(hero->GetCurrentPet(), CharacterPetSpawnPointId::Create(CharacterPetType::Donkey, 3));
    EXPECT_FLOAT_EQ(hero->Agent()->speed(), 7.0f);
    // One second longer than the 40 the rental had left.
    Frames(int(41 / Engine::kDefaultFrameTime));
    EXPECT_TRUE(hero->GetCurrentPet().IsNone()) << "off at the rental's end, with no point to return to";
}

TEST_F(PetTest, ACyclicPointOffersThePetsOfTheOrderInTurn) {
    // With no cooldown the returned pet can be taken again straight away, and the rental of 5
    // seconds keeps three turns short.
    Configure(R"({"_petSettings": {"_petOfferTime": 5, "_petCooldownTime": 0}})");
    MakeLevel(true);
    std::vector<CharacterPetType> shown;
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_NE(point->ShownPet(), nullptr);
        shown.push_back(point->ShownPet()->PetType());
        TakePetAtPoint();
        MoveHero({0, 0, 0});
        // Six seconds outlast the rental, so the point has its next pet when the loop comes round.
        Frames(int(6 / Engine::kDefaultFrameTime));
    }
    // Each turn moves the save on twice. Taking the pig stores Pig, so the next pet is the
    // unicorn; the end of the rental stores that Unicorn, and the point then shows the donkey.
    // Taking the donkey stores Donkey, the end of its rental stores Wolf, and the order wraps
    // round to the pig. The unicorn and the wolf are passed over.
    EXPECT_EQ(shown, (std::vector<CharacterPetType>{CharacterPetType::Pig, CharacterPetType::Donkey,
                                                    CharacterPetType::Pig}));
}

// Into the water the hero gets off, and out of it on again while the rental runs; a revived rider plays
// the mount pose again.
TEST_F(PetTest, TheHeroGetsOffInTheWaterAndRidesAgainWhenRevived) {
    MakeLevel();
    TakePetAtPoint();
    const CharacterPetSpawnPointId pig = CharacterPetSpawnPointId::Create(CharacterPetType::Pig, 0);
    // Returns the id that was ridden, which the caller keeps and gives back to
    // RemountAfterSwimming.
    EXPECT_EQ(hero->DismountForSwimming(), pig);
    EXPECT_TRUE(hero->GetCurrentPet().IsNone());
    hero->RemountAfterSwimming(pig);
    EXPECT_EQ(hero->GetCurrentPet(), pig);

    // Mounting has set this trigger before; cleared, it shows that the revival sets it anew.
    ClearTrigger(HeroAnimator(), CharacterAction::PigMount);
    hero->FakeDeath(false, false, false, CharacterAction::Death);
    hero->FakeRevive();
    EXPECT_TRUE(TriggerSet(HeroAnimator(), CharacterAction::PigMount));

    // A rental that ran out meanwhile does not mount the hero on the way out of the water.
    const CharacterPetSpawnPointId ridden = hero->DismountForSwimming();
    // Emptying the saved rentals stands in for one that ran out while the hero swam.
    Offers().CharacterPetOfferTimeContainer().ActiveMap().clear();
    hero->RemountAfterSwimming(ridden);
    EXPECT_TRUE(hero->GetCurrentPet().IsNone());
}

// The enemy sensor around a rider takes the settings' radius, and is off without one.
TEST_F(PetTest, TheRidersEnemySensorTakesTheSlowdownRadius) {
    // Radius 0 switches the collider off and leaves its size at 1; radius 3 switches it on with
    // that size.
    for (const float radius : {0.0f, 3.0f}) {
        SCOPED_TRACE(radius);
        Configure(R"({"_petSettings": {"_slowdownPetNearEnemyRadius": )" + std::to_string(radius) + "}}");
        GameObject* object = GameObject::Create("PetSensor");
        // Kept inactive while it is put together, so that the sensor already has its collider when
        // it is enabled.
        object->SetActive(false);
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(1.0f);
        auto* sensor = object->AddComponent<CharacterPetControllerTrigger>();
        sensor->SetCollider(sphere);
        object->SetActive(true);
        EXPECT_EQ(sphere->IsEnabled(), radius > 0);
        EXPECT_FLOAT_EQ(sphere->Radius(), radius > 0 ? radius : 1.0f);
        EXPECT_FALSE(sensor->Slowdown());
    }
}

TEST_F(PetTest, PetsFollowTheZoneRule) {
    MakeLevel(false, false);
    session::Location* location = session::Location::Instance();
    EXPECT_TRUE(CharacterPetOfferController::IsAvailableForZone());
    // A battle zone has no pets until the setting allows them. The arena further down refuses them
    // although that setting is still on.
    location->SetBattleZone(true);
    EXPECT_FALSE(CharacterPetOfferController::IsAvailableForZone());
    Configure(R"({"_petSettings": {"_isPetAtBattleZoneEnabled": true}})");
    EXPECT_TRUE(CharacterPetOfferController::IsAvailableForZone());
    location->SetBattleZone(false);
    location->SetIsArena(true);
    EXPECT_FALSE(CharacterPetOfferController::IsAvailableForZone());

    // Where pets are not allowed the rider keeps the id but rides nothing.
    hero->SelectPet(CharacterPetSpawnPointId::Create(CharacterPetType::Wolf, 1));
    // The choice is kept apart from the model: the id is stored, but no pet is created to ride.
    EXPECT_EQ(hero->GetCurrentPet().Type, CharacterPetType::Wolf);
    EXPECT_EQ(rider->GetCharacterPet(), nullptr);
}

TEST_F(PetTest, AHandOverWithoutAPetModelIsLoggedAndGivesNothing) {
    MakeLevel(false, false);
    // Added by code without a pet, so GetPet takes its early return, before any hand-over is
    // started.
    auto* trigger = GameObject::Create("EmptyTrigger")->AddComponent<CharacterPetTrigger>();
    LogCapture log;
    trigger->GetPet();
    EXPECT_TRUE(log.Contains("PetTrigger: Pet is not initialized."));
    EXPECT_TRUE(Offers().CharacterPetOfferTimeContainer().ActiveMap().empty());
}

TEST_F(PetTest, APetPickUpShowsOnlyTheModelOfItsType) {
    auto* factory = GameObject::Create("FakeResources")->AddComponent<scene::FakeResourceFactory>();
    GameObject* pickupObject = GameObject::Create("PetPickup");
    // The pick-up serves as the factory's template, so it stays inactive while its parts are
    // added.
    pickupObject->SetActive(false);
    auto* pickup = pickupObject->AddComponent<CharacterPetResource>();
    pickup->SetType(scene::FakeResourceType::CharacterPet);
    std::vector<CharacterPetResource::PetContainer> pets;
    // The models are made as children of the pick-up, so that they belong to the template with it,
    // and each is named after its type, which the check below reads.
    for (auto type : {CharacterPetType::Pig, CharacterPetType::Donkey})
        pets.push_back({type, Ref<GameObject>(GameObject::Create(ser::NameOrNumber(type),
                                                                 &pickupObject->GetTransform()))});
    pickup->SetPets(pets);
    factory->SetTemplates({Ref<scene::FakeResource>(pickup)});

    CharacterPetResource* made = CharacterPetResource::Create(CharacterPetType::Donkey, {1, 0, 2});
    ASSERT_NE(made, nullptr);
    std::vector<std::string> shown;
    // ActiveSelf is a child's own switch, so the result does not depend on whether the pick-up
    // itself is active.
    for (std::size_t i = 0; i < made->GetTransform().ChildCount(); ++i)
        if (made->GetTransform().GetChild(i)->gameObject()->ActiveSelf())
            shown.push_back(made->GetTransform().GetChild(i)->gameObject()->Name());
    EXPECT_EQ(shown, (std::vector<std::string>{"Donkey"}));
}

}  // namespace
}  // namespace wf::equipment

/*
 * Follows side quests from a giver's offer to the reward: the giver opens a screen, an accepted
 * quest becomes current in the quest save, and the manager turns that into a QuestMission. Further
 * tests cover bring quests and their boxes, the registry of givers, map markers and the camera
 * tour of available quests. The flow is driven by hand: the fake screen waits for Answer, and the
 * session's QuestCompleted event stands for the claim on the quest card. Several tests depend on
 * the order in which set, giver and manager are created or enabled, so keep that order when
 * changing them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/receivers/ReceiverVariants.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "engine/core/Random.h"
#include "engine/scene/Find.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/ResourceSetMissionConditions.h"
#include "missions/quests/AvailableQuestsButton.h"
#include "missions/quests/IQuestScreens.h"
#include "missions/quests/MapIndicators.h"
#include "missions/quests/QuestMission.h"
#include "missions/quests/QuestMissionsManager.h"
#include "missions/quests/QuestsTestSupport.h"
#include "missions/quests/ShowAvailableQuestsAction.h"
#include "session/player/IEquipmentPickups.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {
namespace {

using settings::ResourceType;

class QuestGiversTest : public testing::QuestsTest {
protected:
    void SetUp() override {
        QuestsTest::SetUp();
        // The screens are set on the class, not on one giver, so every giver made later in a test
        // uses this fake.
        QuestMissionTrigger::SetScreens(_screens);
        // A fixed seed makes random choices repeat from run to run.
        Random::InitState(5);
    }
    storage::SaveQuestMembers& Quests() { return SaveOf<storage::SaveQuestMembers>(); }
    // Initialize is called by hand. From then on the manager follows the save, so SetCurrentQuest
    // is enough to make CurrentQuest() return a mission.
    QuestMissionsManager* MakeManager() {
        auto* manager = GameObject::Create("Quests")->AddComponent<QuestMissionsManager>();
        manager->Initialize();
        return manager;
    }
    // The porter's sequence assigned and its bring quest made current: the quest's condition, or null
    // (with a failure) when any step fails.
    BringResourcesMissionCondition* StartPortersBringQuest() {
        settings::QuestMissionDescriptor bring;
        EXPECT_TRUE(settings::GameSettings::Instance()->TryGetQuest("q_bring", bring));
        // The sequence is assigned before the quest becomes current because
        // QuestMission::Initialize asks the save for the quest's owner, and the bring condition
        // finds its giver by that owner.
        EXPECT_TRUE(Quests().TryAssignQuestSequence("Porter"));
        QuestMissionsManager* manager = MakeManager();
        Quests().SetCurrentQuest(bring);
        QuestMission* quest = manager->CurrentQuest();
        EXPECT_NE(quest, nullptr);
        // EXPECT_NE does not leave the function, and ASSERT_NE cannot be used in one that returns
        // a value, so null is handled here. The cast also gives null when the template carries
        // another kind of condition.
        return quest == nullptr ? nullptr : dynamic_cast<BringResourcesMissionCondition*>(quest->Condition());
    }
    // The giver's quest offered, its screen answered with "accept".
    void Accept(QuestMissionTrigger& giver) {
        giver.ShowScreen();
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(_screens->pending);
        _screens->Answer(true);
    }

    // Shared with the giver class, so the test can read what was shown and answer the open screen.
    std::shared_ptr<testing::FakeQuestScreens> _screens = std::make_shared<testing::FakeQuestScreens>();
};

TEST_F(QuestGiversTest, AnAcceptedQuestBecomesTheQuestMissionOfItsTypesTemplateAndIsReportedOnce) {
    MakeIconFactory();
    MakeLocation();
    QuestMissionsManager* manager = MakeManager();
    QuestMissionTrigger* helper = MakeGiver("Helper");
    ASSERT_TRUE(helper->InPriority());
    ASSERT_NE(helper->Icon(), nullptr);
    EXPECT_EQ(helper->Icon()->CurrentState(), QuestMissionIcon::State::AvailableQuest);
    EXPECT_TRUE(helper->AvailableForPlayer());
    EXPECT_EQ(manager->CurrentQuest(), nullptr);

    helper->ShowScreen();
    // An entry is the quest's id and the giver's, joined by @.
    EXPECT_EQ(_screens->shown, std::vector<std::string>{"q_wood@Helper"});
    helper->ShowScreen();  // a second tap while the screen is open
    EXPECT_EQ(_screens->shown.size(), 1u);
    _screens->Answer(false);
    EXPECT_FALSE(Quests().HasCurrentQuest()) << "closing without accepting starts nothing";

    Accept(*helper);
    ASSERT_TRUE(Quests().HasCurrentQuest());
    EXPECT_EQ(Quests().CurrentQuest(), "q_wood");
    QuestMission* quest = manager->CurrentQuest();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->Id(), "q_wood");
    EXPECT_EQ(quest->Owner(), "Helper");
    // The quest's type picks the template and the template brings the condition. The cast shows
    // that the right template was used, and Wood and 3 show that the descriptor's values were
    // copied into it.
    auto* condition = dynamic_cast<CollectResourceMissionCondition*>(quest->Condition());
    ASSERT_NE(condition, nullptr) << "the CollectResources template";
    EXPECT_EQ(condition->ResourceType(), ResourceType::Wood);
    EXPECT_EQ(condition->TargetValue(), 3);
    EXPECT_TRUE(condition->IsQuestCondition());
    EXPECT_EQ(quest->DescriptionKey(),
              settings::GameSettings::Instance()->GetResourceMissionTaskKey(ResourceType::Wood));

    // No quest is completed yet, so the number is 0 + 1, padded to three digits. At the location
    // "Level" this gives Level_001_q_wood.
    const std::string tracking = SaveOf<storage::SaveLocationMembers>().CurrentLocation() + "_001_q_wood";
    EXPECT_EQ(quest->TrackingId(), tracking);
    const auto started = KitEvents("mission_start_state");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].dump().find(tracking), std::string::npos);
    EXPECT_NE(started[0].dump().find("quest"), std::string::npos);
    EXPECT_TRUE(Quests().IsQuestTracked("q_wood"));
    ASSERT_NE(helper->Icon(), nullptr);
    EXPECT_EQ(helper->Icon()->CurrentState(), QuestMissionIcon::State::Waiting);

    // The same quest notified again keeps its mission; nothing is reported twice.
    Quests().CurrentQuestChanged.Invoke();
    EXPECT_EQ(manager->CurrentQuest(), quest);
    EXPECT_EQ(KitEvents("mission_start_state").size(), 1u);
}

// The reward's equipment items, as the giver lays them.
class RecordingItemPickups : public Component, public session::IEquipmentPickups {
public:
    // One string per item: id, rarity as a number, stored level, placement, and the x of the drop
    // cut to an int. "ranger_hood 2 3 quest 4" is thus rarity 2, level 3, placement quest, dropped
    // at x = 4.
    std::vector<std::string> made;
    scene::IBaseResource* CreatePickup(const std::string&, Vector3, const std::string&,
                                       scene::ResourceBehaviourType) override {
        return nullptr;
    }
    scene::IBaseResource* CreateItemPickup(const std::shared_ptr<storage::EquipmentItem>& item, Vector3 at,
                                           const std::string& placement,
                                           scene::ResourceBehaviourType) override {
        made.push_back(item->ID() + " " + std::to_string(int(item->Rarity())) + " " +
                       std::to_string(item->StoredLevel()) + " " + placement + " " +
                       std::to_string(int(at.x)));
        // No pickup object is made, so the giver has to accept null here and still go on to the
        // next quest.
        return nullptr;
    }
};

TEST_F(QuestGiversTest, TheClaimOfANormalQuestWaitsForTheGiverWhoDropsTheRewardThenTheNextQuestStarts) {
    auto* factory = GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>();
    factory->SetTemplates({economy::testing::MakePickupTemplate(ResourceType::Money)});
    MakeIconFactory();
    MakeLocation();
    QuestMissionsManager* manager = MakeManager();
    // Placed away from the origin so that the distance check means something: a drop left at zero
    // would lie about 4.5 from (4, 0, 2), over the limit of 1.
    QuestMissionTrigger* helper = MakeGiver("Helper", Vector3(4, 0, 2));
    auto* itemPickups = GameObject::Create("ItemPickups")->AddComponent<RecordingItemPickups>();
    helper->SetEquipmentPickups(itemPickups);
    Accept(*helper);
    ASSERT_NE(manager->CurrentQuest(), nullptr);
    ASSERT_NE(_session->QuestCard(), nullptr);
    ASSERT_TRUE(_session->QuestCard()->Data());
    EXPECT_TRUE(_session->QuestCard()->Data()->IsAutoGetReward)
        << "the quest card claims by itself, also for a quest completed at its giver";

    // q_wood does not complete by itself, so QuestMission::OnConditionCompleted only raises the
    // reward flag and leaves the quest current. The rest is up to the giver's ShowScreen.
    _session->QuestCompleted.Invoke();  // the claim on the quest card
    EXPECT_TRUE(Quests().HasQuestReward());
    EXPECT_EQ(Quests().CurrentQuest(), "q_wood") << "completed only at the giver";
    ASSERT_NE(helper->Icon(), nullptr);
    EXPECT_EQ(helper->Icon()->CurrentState(), QuestMissionIcon::State::Reward);

    helper->ShowScreen();  // the tap at the giver hands out the reward
    // The save is settled at the tap itself: the quest is completed and the flag is down before
    // the first drop appears.
    EXPECT_TRUE(Quests().IsQuestCompleted("q_wood"));
    EXPECT_FALSE(Quests().HasQuestReward());
    EXPECT_TRUE(_screens->shown.size() == 1u) << "no quest screen for a reward";

    // Keeps only resources with the quest placement, so others in the scene would not be counted.
    auto drops = [] {
        std::vector<economy::Resource*> found;
        for (economy::Resource* r : FindObjectsOfType<economy::Resource>())
            if (r->Placement() == QuestMissionTrigger::QuestPlacement) found.push_back(r);
        return found;
    };
    // The frame counts bracket the delays: after 3 frames the first drop is still due, after 63
    // all drops are out but the next quest still waits, and after 183 it has started. A changed
    // delay or frame time shifts these numbers.
    Frames(3);
    EXPECT_TRUE(drops().empty()) << "the first drop comes 0.1 s later";
    Frames(60);
    const std::vector<economy::Resource*> rewards = drops();
    // The expected number comes from the same function that splits the reward of 12, so the check
    // follows a changed limit.
    EXPECT_EQ(rewards.size(),
              economy::Resource::DistributedSetCounts(12, economy::Resource::kMaxSetCount).size())
        << "the set split by the drops' limit";
    for (economy::Resource* r : rewards)
        EXPECT_LT(Vector3::Distance(r->GetTransform().Position(), Vector3(4, 0, 2)), 1.0f) << "at the giver";
    EXPECT_EQ(itemPickups->made, std::vector<std::string>{"ranger_hood 2 3 quest 4"})
        << "the reward's item comes as it was recorded, at the giver";
    EXPECT_FALSE(Quests().HasCurrentQuest()) << "the next quest waits 2 s after the last drop";
    Frames(120);
    EXPECT_EQ(Quests().CurrentQuest(), "q_auto") << "the autostart quest follows by itself";
}

TEST_F(QuestGiversTest, AnAutocompleteQuestCompletesAtTheClaimWithoutARewardFlag) {
    MakeLocation();
    QuestMissionsManager* manager = MakeManager();
    MakeGiver("Helper");
    settings::QuestMissionDescriptor quest;
    ASSERT_TRUE(settings::GameSettings::Instance()->TryGetQuest("q_auto", quest));
    ASSERT_TRUE(Quests().TryAssignQuestSequence("Helper"));
    // Marked by hand so that the Helper's sequence stands at q_auto, the quest after q_wood.
    Quests().SetQuestCompleted("q_wood");
    Quests().SetCurrentQuest(quest);
    ASSERT_NE(manager->CurrentQuest(), nullptr);
    int rewardAdded = 0;
    // Captures a local by reference, so the event must not be raised after the test body ends.
    Quests().CurrentQuestRewardAdded.Subscribe([&] { ++rewardAdded; });

    _session->QuestCompleted.Invoke();
    // This is the autocomplete branch of OnConditionCompleted, which returns before the reward
    // flag is set. It also tries to activate the owner's next quest, and here that must leave
    // nothing current within the same call.
    EXPECT_TRUE(Quests().IsQuestCompleted("q_auto"));
    EXPECT_FALSE(Quests().HasQuestReward());
    EXPECT_EQ(rewardAdded, 0);
    EXPECT_FALSE(Quests().HasCurrentQuest());
}

// A giver whose bring quest runs but who is not among the givers in priority on this visit keeps what
// the player delivered; the box is emptied only once the quest is over.
TEST_F(QuestGiversTest, AGiverOutOfPriorityKeepsTheResourcesDeliveredForItsRunningBringQuest) {
    // The base SetUp has already loaded settings with the old limit, so they are dropped and the
    // file is written again before Instance() is asked. The ASSERT below proves that the new limit
    // took hold.
    _maxQuests = 1;
    app::NimboGameSettings<>::ResetForTests();
    wf::testing::WriteFile(_resources / "GameSettings.json", Settings().dump());
    ASSERT_EQ(settings::GameSettings::Instance()->MaxAwailableQuests(), 1);
    // The order of assignment matters. With a single place the Helper takes it, and the Porter is
    // left out although the current quest is his.
    ASSERT_TRUE(Quests().TryAssignQuestSequence("Helper"));
    ASSERT_TRUE(Quests().TryAssignQuestSequence("Porter"));
    settings::QuestMissionDescriptor bring;
    ASSERT_TRUE(settings::GameSettings::Instance()->TryGetQuest("q_bring", bring));
    Quests().SetCurrentQuest(bring);
    auto& storages = SaveOf<storage::SaveStorageMembers>();
    // The stones are stored before the giver exists, so creating a giver out of priority is the
    // moment at which they could be lost.
    storages.AddResource("Porter", ResourceType::Stone, 2, "quest_bring", true);

    MakeLocation();
    QuestMissionTrigger* porter = MakeGiver("Porter");
    ASSERT_FALSE(porter->InPriority()) << "the first owned sequence takes the only place";
    ASSERT_NE(porter->Container(), nullptr) << "the running delivery keeps its box";
    EXPECT_EQ(storages.GetResource("Porter", ResourceType::Stone), 2);
    // The full price of 4, not the 2 stones still missing.
    EXPECT_EQ(porter->Container()->Receiver()->ResourcesRequired(), 4);

    // The box must go within this call; no frame is run before the checks.
    Quests().CancelCurrentQuest();
    EXPECT_EQ(porter->Container(), nullptr);
    EXPECT_EQ(storages.GetResource("Porter", ResourceType::Stone), 0) << "an ended delivery empties the box";
}

TEST_F(QuestGiversTest, TheRegistryGivesTheBringConditionItsGiverByTheQuestsOwner) {
    MakeLocation();
    QuestMissionTrigger* porter = MakeGiver("Porter");
    ASSERT_EQ(QuestMissionTrigger::TryGetTrigger("Porter"), porter);
    // QuestMission clears its owner before looking it up, so an empty name can reach this call and
    // must find nobody.
    EXPECT_EQ(QuestMissionTrigger::TryGetTrigger(""), nullptr);
    // The giver hands the registry to the set as it is enabled; the next test covers the case
    // where it cannot.
    EXPECT_EQ(_set->Sources().questGivers, QuestMissionTrigger::Registry());
    BringResourcesMissionCondition* condition = StartPortersBringQuest();
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->TargetValue(), 4) << "the box's price";
    // The stones go straight into the Porter's storage, and the condition reads its progress from
    // there: 3 of 4.
    SaveOf<storage::SaveStorageMembers>().AddResource("Porter", ResourceType::Stone, 3, "quest_bring", true);
    EXPECT_EQ(condition->CurrentValue(), 3);

    porter->GetGameObject().SetActive(false);
    EXPECT_EQ(QuestMissionTrigger::TryGetTrigger("Porter"), nullptr)
        << "a disabled giver leaves the registry";
}

// A giver placed before the island's missions set is enabled while the set cannot be found: the bring
// condition still gets its giver and the box's price.
TEST_F(QuestGiversTest, AGiverEnabledBeforeTheIslandsSetStillAnswersTheBringCondition) {
    MakeLocation();
    // While inactive the set cannot be found, so the giver enabled next has nothing to hand the
    // registry to. The set is back before the condition is made, but with its questGivers still
    // null, so the condition must reach the giver without it.
    _set->GetGameObject().SetActive(false);
    MakeGiver("Porter");
    _set->GetGameObject().SetActive(true);
    ASSERT_EQ(_set->Sources().questGivers, nullptr) << "the giver found no set to hand the registry to";
    BringResourcesMissionCondition* condition = StartPortersBringQuest();
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->TargetValue(), 4) << "the box's price";
    // 4 stones against a price of 4: reaching the target is enough.
    SaveOf<storage::SaveStorageMembers>().AddResource("Porter", ResourceType::Stone, 4, "quest_bring", true);
    EXPECT_TRUE(condition->WasPerformed());
}

TEST_F(QuestGiversTest, AQuestMarkerHidesWithoutItsPointOrGiverAndShowsTheGiversState) {
    MakeLocation();
    // Only the name matters, since the last check tells the sprites apart by it.
    auto sprite = [](const char* name) {
        return std::make_shared<Sprite>(name, nullptr, Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 100.0f,
                                        Vector4());
    };
    auto marker = [&](const std::string& pointId) {
        GameObject* object = GameObject::Create(pointId);
        // The marker decides whether to show as its object is switched on, so the image and
        // sprites must be set up while it is still off.
        object->SetActive(false);
        auto* image = object->AddComponent<Image>();
        object->AddComponent<MapQuestIndicator>()->Setup(image, sprite("quest"), sprite("reward"),
                                                         sprite("waiting"));
        object->SetActive(true);
        return image;
    };
    auto* point = GameObject::Create("Pier")->AddComponent<QuestNPCPoint>();
    point->SetId("Pier");
    // Adding the point to the set's list is what lets givers and markers find it.
    _set->MutableQuestNPCPoints().push_back(Ref<QuestNPCPoint>(point));

    Image* noPoint = marker("Nowhere");
    EXPECT_FALSE(noPoint->GetGameObject().ActiveSelf()) << "no quest point of that name";
    Image* noGiver = marker("Pier");
    EXPECT_FALSE(noGiver->GetGameObject().ActiveSelf()) << "a point without a giver";

    MakeGiver("Helper");  // takes the free point
    ASSERT_EQ(point->Owner(), "Helper");
    // A new marker is made now that the point has an owner; the earlier one was decided while
    // there was no giver.
    Image* offered = marker("Pier");
    ASSERT_TRUE(offered->GetGameObject().ActiveSelf());
    EXPECT_EQ(offered->GetSprite()->Name(), "quest");
}

// A giver placed before the island's missions set finds no set, and so no point, as it is enabled; it takes
// its point by the first frame, so that the map's marker finds it.
TEST_F(QuestGiversTest, AGiverEnabledBeforeTheIslandsSetTakesItsQuestPointByTheFirstFrame) {
    MakeLocation();
    auto* point = GameObject::Create("Pier")->AddComponent<QuestNPCPoint>();
    point->SetId("Pier");
    _set->MutableQuestNPCPoints().push_back(Ref<QuestNPCPoint>(point));
    _set->GetGameObject().SetActive(false);
    QuestMissionTrigger* helper = MakeGiver("Helper", Vector3(4, 0, 2));
    _set->GetGameObject().SetActive(true);
    ASSERT_TRUE(helper->InPriority());
    // Switching the set back on does not assign the point by itself; the frame below does.
    EXPECT_EQ(point->Owner(), "") << "no set to find the point in while the giver was enabled";
    Frames(1);
    EXPECT_EQ(point->Owner(), "Helper");
    // The giver was made at (4, 0, 2), away from the point, so equal positions need a move.
    EXPECT_EQ(helper->GetTransform().Position(), point->GetTransform().Position())
        << "it stands at its point";
}

TEST_F(QuestGiversTest, AResourceMarkerWithoutPlacesAlwaysShowsAndOtherwiseNeedsABuiltPlace) {
    auto make = [](std::vector<std::string> ids) {
        auto* marker = GameObject::Create("Marker")->AddComponent<MapResourceIndicator>();
        marker->ProductsId() = std::move(ids);
        return marker;
    };
    auto* place = GameObject::Create("Mill")->AddComponent<economy::UnlockableByResource>();
    // Places by id. A place counts as built when its object is active, which the two Initialize
    // calls on the mill's marker test in turn.
    const std::map<std::string, economy::UnlockableByResource*> places{{"mill", place}};
    MapResourceIndicator* always = make({});
    // With no ids of its own the marker needs nothing from the map, so an empty one will do.
    always->Initialize({});
    EXPECT_TRUE(always->GetGameObject().ActiveSelf());
    MapResourceIndicator* mill = make({"mill"});
    place->GetGameObject().SetActive(false);
    mill->Initialize(places);
    EXPECT_FALSE(mill->GetGameObject().ActiveSelf()) << "the place is not built";
    place->GetGameObject().SetActive(true);
    // The marker is initialized again after the place changes, as the check is made there.
    mill->Initialize(places);
    EXPECT_TRUE(mill->GetGameObject().ActiveSelf());
}

TEST_F(QuestGiversTest, TheToursKeeperComesLastEvenWhenRegisteredFirst) {
    MakeLocation();
    // A tour that simply followed the order of registration would put the keeper first, so this
    // order makes the last check meaningful.
    QuestMissionTrigger* keeper = MakeGiver(session::Location::kQuestKeeper);  // registered first
    QuestMissionTrigger* helper = MakeGiver("Helper");
    ASSERT_TRUE(keeper->AvailableForPlayer());
    ASSERT_TRUE(helper->AvailableForPlayer());
    const std::vector<Transform*> targets = ShowAvailableQuestsAction::TourTargets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets.back(), &keeper->GetTransform());
}

// The tours queued on the session, not yet run.
int QueuedTours(session::GameSession& session) {
    int count = 0;
    // A session without a scheduler counts as no tours. Both lists are searched because a tour may
    // wait on either side of the start of gameplay, and taking their addresses avoids copying
    // them.
    if (session::GameSessionActionScheduler* scheduler = session.ActionScheduler())
        for (const auto* list :
             {&scheduler->BeforeGameplayStartsActions(), &scheduler->AfterGameplayStartsActions()})
            for (const auto& action : *list)
                if (std::dynamic_pointer_cast<ShowAvailableQuestsAction>(action)) ++count;
    return count;
}

// Adds the Princess and her sequence to the quest settings and connects the manager to the
// session, so that a mission start or a finished level can queue a tour. Tests make her giver
// themselves, because her absence is one of the cases.
class FirstQuestHintTest : public QuestGiversTest {
protected:
    // Set in the constructor because the base SetUp already builds the settings from it.
    FirstQuestHintTest() { _maxQuests = 4; }
    // Extends the base settings instead of replacing them. The owner "Princess" has to read the
    // same in the sequence, the list of quest givers and the character entry, and in the tests'
    // MakeGiver calls.
    nlohmann::json Settings() const override {
        nlohmann::json settings = QuestGiversTest::Settings();
        auto& quests = settings["_questSettings"];
        quests["_questSequences"].push_back(ser::ParseJsonText<nlohmann::json>(
            R"({"_id": "princess", "_ownerType": "Princess", "_quests": ["q_watch"]})"));
        quests["_questNpcs"].push_back("Princess");
        // The story sequence waits for a mission; the generated ones wait for it.
        quests["_questStartAfterMission"] = "first";
        quests["_npcs"].push_back(ser::ParseJsonText<nlohmann::json>(
            R"({"_id": "Princess", "_questOwnerType": "Princess", "_npcType": "Princess"})"));
        return settings;
    }
    void SetUp() override {
        QuestGiversTest::SetUp();
        MakeLocation();
        _quests = MakeManager();
        _session->SetAvailableQuests(_quests);
        // Opens the Princess's sequence, which is held back until this mission is completed.
        SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("first");
    }
    QuestMissionsManager* _quests = nullptr;
};

TEST_F(FirstQuestHintTest, AMissionStartOnTheMainIslandToursTheGiversOnceWhileThePrincessTakesPart) {
    ASSERT_EQ(SaveOf<storage::SaveLocationMembers>().CurrentLocation(), "Level");
    _session->OnTutorialStarted("M1");
    EXPECT_EQ(QueuedTours(*_session), 0) << "the princess stands nowhere in the level";
    // The flag must stay down when no tour was queued, or the hint would be used up before she
    // appears.
    EXPECT_FALSE(Quests().QuestCameraTutorialShown());

    QuestMissionTrigger* princess = MakeGiver("Princess");
    ASSERT_TRUE(princess->InPriority());
    _session->OnTutorialStarted("M1");
    EXPECT_EQ(QueuedTours(*_session), 1);
    EXPECT_TRUE(Quests().QuestCameraTutorialShown());
    _session->OnTutorialStarted("M2");
    EXPECT_EQ(QueuedTours(*_session), 1) << "once per save";

    _session->SetAvailableQuests(nullptr);
    // With the flag cleared, the missing source of available quests is the only thing left to stop
    // a tour. The count stays 1 because the first tour is still queued.
    Quests().SetQuestCameraTutorialShown(false);
    _session->OnTutorialStarted("M3");
    EXPECT_EQ(QueuedTours(*_session), 1) << "no hint without the side quests' answer";
}

TEST_F(FirstQuestHintTest, ALevelThatRunsWithNothingLeftToDoToursTheGiversUnlessAQuestRuns) {
    ASSERT_TRUE(MakeGiver("Princess")->InPriority());
    settings::QuestMissionDescriptor quest;
    // Takes whatever quest the Princess offers now, so the test does not depend on its id.
    ASSERT_TRUE(Quests().GetQuest("Princess", quest));
    Quests().SetCurrentQuest(quest);
    _session->TryShowFirstQuestTutorial(false);
    EXPECT_EQ(QueuedTours(*_session), 0) << "a quest runs";
    Quests().CancelCurrentQuest();
    _session->TryShowFirstQuestTutorial(false);
    EXPECT_EQ(QueuedTours(*_session), 1);
    // The button is a second way to ask for the tour, and the one already waiting must hold it
    // back.
    AvailableQuestsButton::ShowAvailableQuests();
    EXPECT_EQ(QueuedTours(*_session), 1) << "one tour at a time";
}

}  // namespace
}  // namespace wf::missions

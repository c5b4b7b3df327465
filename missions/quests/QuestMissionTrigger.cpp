/*
 * Runs a quest giver from the offer to the reward. Save events call UpdateQuestState, which
 * prepares the deposit box, moves the giver to a quest point and shows or hides the icon. A tap on
 * the icon leads to ShowScreen, which either offers the quest or, once the reward flag is set,
 * completes it and hands the reward out. Enabled givers with an id are listed by owner in a static
 * map, through which the bring-resources condition reaches a giver's box. Quest progress lives in
 * the save, and delayed callbacks fetch it again when they run.
 */
#include "missions/quests/QuestMissionTrigger.h"

#include <utility>

#include "creatures/npcs/AINPC.h"
#include "economy/resources/Resource.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "missions/quests/IQuestScreens.h"
#include "missions/quests/QuestMission.h"
#include "missions/quests/ShowAvailableQuestsAction.h"
#include "missions/rescue/RescuePrincessMissionSet.h"
#include "missions/tutorial/StartWrenScreen.h"
#include "scene/resources/BlueprintResource.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "session/player/IEquipmentPickups.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {

namespace {

// A function-local static is built at first use, so it does not depend on the initialisation order
// of other statics. A Ref in the map can turn empty when its giver is destroyed, so readers have
// to check what Get returns.
std::map<std::string, Ref<QuestMissionTrigger>>& InstancesSlot() {
    static std::map<std::string, Ref<QuestMissionTrigger>> instances;
    return instances;
}

std::shared_ptr<IQuestScreens>& ScreensSlot() {
    static std::shared_ptr<IQuestScreens> screens;
    return screens;
}

// Missing settings count as quests switched off.
bool QuestsOn() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings && gameSettings->QuestsEnabled();
}

// A giver as the bring-resources condition reads it: its deposit box's storage, price and place.
class TriggerGiver final : public IQuestGiver {
public:
    // Holds a Ref instead of a bare pointer, because a condition may keep this object longer than
    // the giver lives; the getters then fall back to an empty owner or null.
    explicit TriggerGiver(QuestMissionTrigger& trigger) : _trigger(&trigger) {}
    const std::string& Owner() const override {
        static const std::string none;
        QuestMissionTrigger* trigger = _trigger.Get();
        return trigger ? trigger->Owner() : none;
    }
    economy::LimitedResourceReceiverBase* Receiver() const override {
        QuestMissionTrigger* trigger = _trigger.Get();
        // Null both for a lost giver and for one that has no box at the moment.
        QuestResourceContainer* box = trigger ? trigger->Container() : nullptr;
        return box ? box->Receiver() : nullptr;
    }
    Transform* GiverTransform() const override {
        QuestMissionTrigger* trigger = _trigger.Get();
        return trigger ? &trigger->GetTransform() : nullptr;
    }

private:
    Ref<QuestMissionTrigger> _trigger;
};

class TriggerRegistry final : public IQuestGiverRegistry {
public:
    std::shared_ptr<IQuestGiver> TryGetInstance(const MissionBase& owner) override {
        // Only a QuestMission is looked up by its owner; another kind of mission, or an owner
        // without a registered giver, gets null.
        const auto* quest = dynamic_cast<const QuestMission*>(&owner);
        QuestMissionTrigger* trigger = quest ? QuestMissionTrigger::TryGetTrigger(quest->Owner()) : nullptr;
        return trigger ? std::make_shared<TriggerGiver>(*trigger) : nullptr;
    }
};

// Reads one dialogue line leniently: whatever is missing keeps its default, which is an empty text
// spoken by the Princess on the right. The text is read before the try block, so an _npcType that
// fails to convert costs the speaker and the side but not the text. For example, a line with _text
// "hi" and _orientation 0 is shown on the left, while an _orientation of 2 puts it on the right.
StartWrenScreenMessage ToChatMessage(const ser::RawJson& line) {
    const nlohmann::json& value = line.Value;
    std::string key;
    auto npc = settings::AINPCType::Princess;
    auto side = ui::ChatMessage::Orientation::Right;
    if (value.is_object()) {
        if (auto it = value.find("_text"); it != value.end() && it->is_string()) key = it->get<std::string>();
        try {
            if (auto it = value.find("_npcType"); it != value.end())
                npc = ser::RawJson{*it}.As<settings::AINPCType>();
            if (auto it = value.find("_orientation"); it != value.end() && it->is_number_integer())
                side = it->get<int>() == 0 ? ui::ChatMessage::Orientation::Left
                                           : ui::ChatMessage::Orientation::Right;
        } catch (const std::exception& error) {
            Debug::LogError(std::string("QuestMissionTrigger: a malformed dialogue line: ") + error.what());
        }
    }
    return StartWrenScreenMessage(std::move(key), npc, side);
}

}  // namespace

// ---- QuestResourceContainer ----

economy::ResourceStorage* QuestResourceContainer::ResourceStorage() const {
    economy::MultipurposeResourceReceiver* receiver = _receiver.Get();
    return receiver ? receiver->GetResourceStorage() : nullptr;
}

// Turns the box into the deposit place of one quest: at the giver's position, facing forward
// whatever the giver's own rotation, with a price of ResourceCount units of ResourceType.
void QuestResourceContainer::Initialize(QuestMissionTrigger& trigger,
                                        const settings::QuestMissionDescriptor& quest) {
    economy::MultipurposeResourceReceiver* receiver = _receiver.Get();
    GetTransform().SetPosition(trigger.GetTransform().Position());
    GetTransform().SetRotation(Quaternion::LookRotation(Vector3::forward));
    if (!receiver) {
        Debug::LogError("QuestResourceContainer: no receiver; the delivery of " + quest.Id() +
                        " cannot start.");
        return;
    }
    // Renewing a receiver's state empties its bound storage, and the giver's storage holds what the player
    // delivered on earlier visits: a fresh box only gets its price list, a box used before (its storage
    // emptied when that quest ended) renews its state before it is bound again.
    economy::ResourceStorage* storage = receiver->GetResourceStorage();
    if (storage && !storage->Id().empty())
        receiver->ResetState();
    else
        receiver->ClearResourceSet();
    if (storage) storage->SetEntityId(trigger.NPC());
    receiver->AddResourceSet(settings::ResourceSet(quest.ResourceType(), quest.ResourceCount()));
    SetActive(true);
    // OnDisable switches the receiver off together with the object, so activating the box alone
    // would not turn it on again.
    receiver->SetEnabled(true);
}

void QuestResourceContainer::Clear() {
    economy::ResourceStorage* storage = ResourceStorage();
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    // An empty id means that the storage was never bound to a giver, so the save holds nothing to
    // clear for it.
    if (storage && save && !storage->Id().empty()) save->ClearStorage(storage->Id());
}

void QuestResourceContainer::SetActive(bool value) {
    GetGameObject().SetActive(value);
}

void QuestResourceContainer::OnDisable() {
    if (economy::MultipurposeResourceReceiver* receiver = _receiver.Get()) receiver->SetEnabled(false);
}

// ---- QuestMissionTrigger: registry and statics ----

const std::map<std::string, Ref<QuestMissionTrigger>>& QuestMissionTrigger::Instances() {
    return InstancesSlot();
}

// Null for an empty owner, for an unknown one, and for one whose giver is gone but still has an
// entry.
QuestMissionTrigger* QuestMissionTrigger::TryGetTrigger(const std::string& owner) {
    if (owner.empty()) return nullptr;
    auto it = InstancesSlot().find(owner);
    return it == InstancesSlot().end() ? nullptr : it->second.Get();
}

// One registry object serves all givers; it has no state of its own and searches the map at each
// call.
std::shared_ptr<IQuestGiverRegistry> QuestMissionTrigger::Registry() {
    static const std::shared_ptr<IQuestGiverRegistry> registry = std::make_shared<TriggerRegistry>();
    return registry;
}

void QuestMissionTrigger::SetScreens(std::shared_ptr<IQuestScreens> screens) {
    ScreensSlot() = std::move(screens);
}

IQuestScreens* QuestMissionTrigger::Screens() {
    return ScreensSlot().get();
}

// When the save activates no quest, or there is no save, the quest card is hidden instead.
void QuestMissionTrigger::TryActivateNextQuest(const std::string& owner) {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    if (save && save->TryActivateNextQuest(owner)) return;
    if (session::GameSession* session = session::GameSession::Instance()) session->HideQuestCard();
}

// Without messages done runs at once, inside this call, so a quest with no dialogue still goes on.
// Otherwise it runs as the screen's result callback, so callers have to cope with both timings.
void QuestMissionTrigger::ShowDialogScreen(const std::vector<ser::RawJson>& messages,
                                           std::function<void()> done) {
    if (messages.empty()) {
        if (done) done();
        return;
    }
    StartWrenScreenParameters parameters;
    for (const ser::RawJson& line : messages) parameters.Messages.push_back(ToChatMessage(line));
    StartWrenScreen::Show(std::move(parameters), [done = std::move(done)](ui::NoValue) {
        if (done) done();
    });
}

// ---- QuestMissionTrigger: state ----

const std::string& QuestMissionTrigger::Owner() const {
    static const std::string none;
    scene::EntityId* npc = _npc.Get();
    return npc ? npc->Id() : none;
}

bool QuestMissionTrigger::InPriority() const {
    session::Location* location = session::Location::Instance();
    return location && location->IsQuestOwnerInPriority(Owner());
}

// True while no quest is current or the current one is this owner's. With a quest of giver A
// current, A gets true and B gets false. Without a save it is false.
bool QuestMissionTrigger::Available() const {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    return save && (!save->HasCurrentQuest() || save->HasActiveQuest(Owner()));
}

// A running timeout of this owner makes the giver unavailable even while it is active.
bool QuestMissionTrigger::AvailableForPlayer() const {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    return Active() && save && !save->HasActiveQuestTimeout(Owner());
}

// The save is asked without an owner, so the answer is the same for every giver.
bool QuestMissionTrigger::HasQuestReward() const {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    return save && save->HasQuestReward();
}

bool QuestMissionTrigger::TriggerOn() const {
    return _activeQuestTrigger && QuestsOn();
}

void QuestMissionTrigger::OnEnable() {
    if (!TriggerOn()) {
        GetGameObject().SetActive(false);
        return;
    }
    if (auto save = storage::SaveGroup<storage::SaveQuestMembers>()) {
        _questChanged = save->CurrentQuestChanged.Connect([this] { UpdateQuestState(); });
        _rewardAdded = save->CurrentQuestRewardAdded.Connect([this] { UpdateQuestState(); });
    }
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        _tutorialCompleted =
            missions->TutorialCompleted.Connect([this](const std::string&) { UpdateQuestState(); });
    // The events report only later changes, so the state is also brought up to date once here.
    UpdateQuestState();
    // A giver without an id stays out of the map, and a second giver with the same id takes the
    // entry over. _registered tells OnDisable whether there is an entry to look for.
    if (!Owner().empty()) {
        InstancesSlot()[Owner()].Reset(this);
        _registered = true;
    }
    // Every giver hands over the same shared registry, so repeating this changes nothing.
    if (IslandMissionsSet* set = IslandMissionsSet::Instance())
        set->MutableSources().questGivers = Registry();
}

void QuestMissionTrigger::Start() {
    // A giver placed before the island's missions set is enabled while the set cannot be found, so it
    // could not take its quest point then (the map's quest marker finds the giver through the point); by
    // the first frame every object of the level is enabled.
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    // A giver that already has a point, for instance from OnEnable, stays where it is.
    if (!set || !InPriority() || set->GetQuestNPCPointOfOwner(Owner())) return;
    if (QuestNPCPoint* point = set->GetNearestQuestNPCPoint(Owner(), GetTransform().Position()))
        TakeQuestPoint(*point);
}

void QuestMissionTrigger::OnDisable() {
    _questChanged.Disconnect();
    _rewardAdded.Disconnect();
    _tutorialCompleted.Disconnect();
    HideIcon();
    if (_registered) {
        auto it = InstancesSlot().find(Owner());
        // A second giver with the same owner may have replaced the entry while this one was
        // enabled. Only an entry that points here or is empty is erased, so the other giver can
        // still be found.
        if (it != InstancesSlot().end() && (it->second.Get() == this || !it->second))
            InstancesSlot().erase(it);
        _registered = false;
    }
}

void QuestMissionTrigger::UpdateContainer() {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    settings::QuestMissionDescriptor quest;
    // The box follows the giver's running quest, not this location's priority: a giver left out of the
    // priority on this visit keeps the resources already delivered for its running quest.
    const bool started = save && save->GetCurrentQuest(Owner(), quest);
    if (started && quest.Type() == settings::QuestMissionType::BringResources) {
        // The box is initialised once, when it is assigned. Doing it again at each save event
        // would reset the bound storage and lose the resources delivered so far.
        if (!_container) {
            QuestResourceContainer* box = _containerTemplate.Get();
            if (!box) {
                Debug::LogError("QuestMissionTrigger: giver " + Owner() + " has no deposit box for " +
                                quest.Id() + ".");
                return;
            }
            _container.Reset(box);
            box->Initialize(*this, quest);
        }
        return;
    }
    // The giver has no running quest, or one of another type. The storage is cleared before the
    // Ref is dropped, because _container is what marks the box as in use; without the reset the
    // next delivery would skip Initialize.
    if (QuestResourceContainer* box = _container.Get()) {
        box->Clear();
        box->SetActive(false);
        _container.Reset();
    }
}

// Brings the box, the giver's place and the icon in line with the save. It runs at every quest,
// reward and tutorial event, so each step has to bear being repeated.
void QuestMissionTrigger::UpdateQuestState() {
    UpdateContainer();
    if (InPriority()) {
        IslandMissionsSet* set = IslandMissionsSet::Instance();
        if (QuestNPCPoint* point =
                set ? set->GetNearestQuestNPCPoint(Owner(), GetTransform().Position()) : nullptr)
            TakeQuestPoint(*point);
    } else if (creatures::AINPC* npc = Character()) {
        // Out of the priority the giver's character wanders again.
        npc->RestartBehaviourRoutine();
    }
    UpdateVisibility();
}

// The character is looked up on the entity's object, not on this one. Null when there is no entity
// or it carries no AINPC.
creatures::AINPC* QuestMissionTrigger::Character() const {
    scene::EntityId* npc = _npc.Get();
    return npc ? npc->gameObject()->GetComponent<creatures::AINPC>() : nullptr;
}

// The claim is stored in the save under the point's id, which is where QuestNPCPoint::Owner reads
// it back. The giver is then placed on the point, facing along negative z.
void QuestMissionTrigger::TakeQuestPoint(QuestNPCPoint& point) {
    point.SetOwner(Owner());
    const Vector3 position = point.GetTransform().Position();
    const Quaternion facing = Quaternion::LookRotation(Vector3(0, 0, -1));
    if (creatures::AINPC* npc = Character()) {
        npc->Warp(position);
        npc->GetTransform().SetRotation(facing);
        return;
    }
    // A giver without a character stands at the point itself.
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(facing);
}

// _visible is only one of the conditions: SetVisible(true) still shows no icon while the owner has
// a timeout.
void QuestMissionTrigger::SetVisible(bool visible) {
    _visible = visible;
    UpdateVisibility();
}

void QuestMissionTrigger::UpdateVisibility() {
    // The princess gives no quest while her rescue mission is active.
    const bool captive = Owner() == "Princess" && RescuePrincessMissionSet::HasActiveMission();
    if (_visible && AvailableForPlayer() && !captive)
        ShowIcon();
    else
        HideIcon();
}

// The icon is made once and kept until HideIcon; later calls only refresh its state. If none can
// be made, the next update tries again.
void QuestMissionTrigger::ShowIcon() {
    if (!_icon) {
        QuestMissionIcon* icon = QuestMissionIcon::Create(&GetTransform());
        if (!icon) return;
        _icon.Reset(icon);
        _iconClick = icon->OnClickedAction.Connect([this] { ShowScreen(); });
    }
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    using State = QuestMissionIcon::State;
    State state = State::AvailableQuest;
    // The reward is tested first: a quest stays current until its reward is taken, so the
    // active-quest test would show Waiting for a finished quest.
    if (save && save->HasQuestReward())
        state = State::Reward;
    else if (save && save->HasActiveQuest(Owner()))
        state = State::Waiting;
    _icon->SetState(state);
}

// The click is disconnected first, so a tap during the pop-out opens nothing. _icon is emptied at
// once while the old icon plays its animation and then destroys itself, so a ShowIcon right
// afterwards creates a new one.
void QuestMissionTrigger::HideIcon() {
    _iconClick.Disconnect();
    if (QuestMissionIcon* icon = _icon.Get()) icon->HideAndDestroy();
    _icon.Reset();
}

void QuestMissionTrigger::ShowScreen() {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    if (!save) return;
    settings::QuestMissionDescriptor quest;
    const bool hasQuest = save->GetQuest(Owner(), quest);
    Ref<QuestMissionTrigger> self(this);
    if (hasQuest && save->HasQuestReward()) {
        // The dialogue can end after this call has returned, so the quest is captured by value and
        // the giver through a Ref. If the giver is gone by then, CompleteCurrentQuest does not
        // run.
        ShowDialogScreen(quest.GetCompleteMessages(Owner()), [self, quest] {
            if (QuestMissionTrigger* trigger = self.Get()) trigger->CompleteCurrentQuest(quest);
        });
        return;
    }
    IQuestScreens* screens = Screens();
    // Offering a quest needs the screens, while the reward path above works without them. A tap
    // while a quest screen is open is ignored, so a second one is not stacked on it.
    if (!hasQuest || !screens || screens->IsQuestScreenOpen()) return;
    const std::string owner = Owner();
    screens->ShowQuestScreen(quest, owner, [self, quest, owner](bool accepted) {
        // Declining leaves the save as it was, so the next tap can offer the quest again.
        if (!accepted) return;
        ShowDialogScreen(quest.GetStartMessages(owner), [self, quest] {
            auto products = storage::SaveGroup<storage::SaveProductMembers>();
            const std::string& blueprint = quest.Reward().Blueprint();
            QuestMissionTrigger* trigger = self.Get();
            if (trigger && products && !blueprint.empty() &&
                products->IsProductBlueprintPurchased(blueprint)) {
                products->PurchaseBlueprintProduct(blueprint);
                scene::BlueprintResource::Create(blueprint, trigger->GetTransform().Position(), true);
            }
            // The quest becomes current only after the start dialogue. This step does not need the
            // giver, so an accepted quest is stored even if the giver has gone meanwhile.
            if (auto save = storage::SaveGroup<storage::SaveQuestMembers>()) save->SetCurrentQuest(quest);
        });
    });
}

// The quest ends in the save before any reward appears. With a valid reward the next quest waits
// for the end of RewardRoutine; without one it is activated here at once, so only one of the two
// places does it.
void QuestMissionTrigger::CompleteCurrentQuest(const settings::QuestMissionDescriptor& quest) {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    if (!save) return;
    save->CompleteCurrentQuest();
    if (quest.Reward().IsValid(false)) {
        StartRoutine(RewardRoutine(quest));
        UpdateQuestState();
    } else {
        TryActivateNextQuest(Owner());
    }
    // The action is queued right away on both paths, without waiting for the reward routine, and
    // brings its own delay, ShowOthersDelay.
    if (quest.ShowOtherAfterGetReward())
        if (session::GameSession* session = session::GameSession::Instance())
            session->AddAction(std::make_shared<ShowAvailableQuestsAction>(ShowOthersDelay));
}

// Takes the quest by value, because the coroutine goes on after its caller has returned and a
// reference could dangle. The parts come in a fixed order: resources, equipment, blueprint and,
// after NextQuestDelay, the next quest.
Routine QuestMissionTrigger::RewardRoutine(settings::QuestMissionDescriptor quest) {
    const auto flags = scene::ResourceBehaviourType::DontDestroy | scene::ResourceBehaviourType::DontWaste;
    for (const settings::ResourceSet& set : quest.Reward().Resources()) {
        // The flag is shared with the completion callback, so it stays valid for as long as either
        // side needs it. With two resource sets, the second starts only when the first has
        // reported that it is done.
        auto done = std::make_shared<bool>(false);
        StartRoutine(economy::Resource::CreateDistributedSet(
            set.Type(), GetTransform().Position(), set.Count(), flags, QuestPlacement, RewardSpawnPeriod,
            economy::Resource::kMaxSetCount, [done] { *done = true; }, {}));
        auto finished = WaitUntil{[done] { return *done; }};
        co_await std::move(finished);
    }
    for (const ser::RawJson& record : quest.Reward().EquipmentItems()) {
        auto item = std::make_shared<storage::EquipmentItem>(record.As<storage::EquipmentItem>());
        item->Validate();
        auto* pickups = dynamic_cast<session::IEquipmentPickups*>(_equipmentPickups.Get());
        if (!pickups) {
            Debug::LogError("QuestMissionTrigger: giver '" + Owner() +
                            "' has no equipment pick-ups for the item '" + item->ID() + "' of its reward.");
            // This leaves only the equipment loop; the blueprint and the next quest still follow.
            break;
        }
        pickups->CreateItemPickup(item, GetTransform().Position(), QuestPlacement, flags);
        // Spaces the pick-ups out: with three items, the third appears two RewardSpawnPeriod waits
        // after the first.
        co_await WaitForSeconds{RewardSpawnPeriod};
    }
    const std::string& blueprint = quest.Reward().Blueprint();
    if (!blueprint.empty()) {
        if (auto products = storage::SaveGroup<storage::SaveProductMembers>())
            products->PurchaseBlueprintProduct(blueprint);
        scene::BlueprintResource::Create(blueprint, GetTransform().Position(), true);
    }
    co_await WaitForSeconds{NextQuestDelay};
    // CompleteCurrentQuest leaves this call to the routine when the reward is valid; without it
    // the owner's next quest would not be activated here.
    TryActivateNextQuest(Owner());
}

// ---- QuestNPCPoint ----

std::string QuestNPCPoint::Owner() const {
    // The point keeps no owner of its own and asks the save at each call. An unclaimed point and a
    // missing save both give an empty string.
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    if (!save) return {};
    return save->GetQuestPointOwner(_id).value_or(std::string());
}

void QuestNPCPoint::SetOwner(const std::string& owner) {
    if (auto save = storage::SaveGroup<storage::SaveQuestMembers>()) save->SetQuestPointOwner(_id, owner);
}

// A point without a receiver counts as soon as its object is active in the hierarchy. One with a
// receiver also needs it full: if 10 units are wanted and 9 are in, the point is not active yet.
bool QuestNPCPoint::Active() const {
    if (!GetGameObject().ActiveInHierarchy()) return false;
    economy::LimitedResourceReceiverBase* receiver = _receiver.Get();
    return !receiver || receiver->IsFull();
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::QuestNPCPoint, "QuestNPCPoint");
WF_COMPONENT(wf::missions::QuestResourceContainer, "QuestResourceContainer");
WF_COMPONENT(wf::missions::QuestMissionTrigger, "QuestMissionTrigger");

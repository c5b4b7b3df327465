/*
 * Turns what happens around a building site into one yes-or-no answer per handler: should its
 * search button stand there now. The trigger's reports, a used blueprint, a change in the player's
 * bag and a completed mission lead to Evaluate, which asks Wanted from scratch and passes the
 * answer to ShowOrRelease. Wanted reads the settings and the save each time, so the handlers keep
 * little state beyond the in-view flag and the shown button. Receivers, types and handlers have to
 * be set before a component enables, because OnEnable makes the connections and sizes the sphere.
 */
#include "missions/quests/SearchButtonHandlers.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ResourceReceiverCounter.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "missions/MissionsManager.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {

namespace {

// Built once, on first use, and handed out by reference, so Wanted does not make a new string for
// each counter it checks.
const std::string& PlayerStorage() {
    static const std::string name(economy::ResourceStorage::PlayerStorageName);
    return name;
}

// Without a save group no mission counts as completed, which keeps the buttons that wait for a
// mission hidden.
bool IsMissionCompleted(const std::string& id) {
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    return missions && missions->IsMissionCompleted(id);
}

// What the hint rules read of the player's progress, from the save.
class SaveHintProgress final : public settings::IResourceHintProgress {
public:
    // The namespace in the call is needed: inside this class the bare name finds this method
    // first, and since a std::string converts to a string_view it would call itself without end.
    bool IsMissionCompleted(std::string_view missionId) const override {
        return missions::IsMissionCompleted(std::string(missionId));
    }
    bool HasSuccessfulIAP(std::string_view productId) const override {
        auto core = storage::SaveGroup<storage::SaveCoreMembers>();
        return core && core->HasSuccessfulIAP(std::string(productId));
    }
};

// The reference is cleared right after the hiding starts, so the handler already counts as having
// no button while the old one is still on its way out, and a later evaluation can create another.
void Release(Ref<SearchButton>& button) {
    if (SearchButton* shown = button.Get()) shown->HideAndDestroy();
    button.Reset(nullptr);
}

}  // namespace

// ---- SearchButtonsTrigger ----

void SearchButtonsTrigger::Setup(SphereCollider* collider, SearchResourceButtonType type,
                                 std::vector<SearchButtonHandlerBase*> handlers) {
    // The radius is computed from the type in OnEnable, so a Setup on an enabled trigger would
    // leave the sphere at its old size until the next enable.
    _collider.Reset(collider);
    _searchButtonType = type;
    _handlers.clear();
    for (SearchButtonHandlerBase* handler : handlers) _handlers.emplace_back(handler);
}

void SearchButtonsTrigger::OnEnable() {
    BehaviourTrigger::OnEnable();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const float distance =
        gameSettings ? gameSettings->ResourceHintSettingsData().GetSearchButtonShowDistance(_searchButtonType)
                     : 0.0f;
    if (SphereCollider* sphere = _collider.Get()) {
        sphere->SetRadius(distance);
        // A kind of site without a show distance has no sphere at all: a zero radius still touches a
        // body at the centre.
        sphere->SetEnabled(distance > 0.0f);
    }
}

// Compares whole words, so "Play" does not pass a mask of "Player". With the mask "Player Worker"
// and the id "Worker", the space is found at 6, "Player" differs, 7 characters are dropped, and
// the remaining "Worker" matches.
bool SearchButtonsTrigger::IsValid(economy::ResourceCollector& collector) {
    const std::string& id = collector.Id();
    // Two spaces in a row in the mask give an empty word, which an empty id would match.
    if (id.empty()) return false;
    std::string_view mask = _allowCollectorMask;
    while (!mask.empty()) {
        const std::size_t space = mask.find(' ');
        if (mask.substr(0, space) == id) return true;
        // That was the last word. Going on would compute npos + 1, which wraps to 0, remove
        // nothing and loop forever.
        if (space == std::string_view::npos) break;
        mask.remove_prefix(space + 1);
    }
    return false;
}

void SearchButtonsTrigger::OnBeginInteraction(economy::ResourceCollector& /*collector*/) {
    Tell(true);
}

void SearchButtonsTrigger::OnEndInteraction(economy::ResourceCollector& /*collector*/) {
    Tell(false);
}

void SearchButtonsTrigger::Tell(bool inView) {
    for (const Ref<SearchButtonHandlerBase>& handler : _handlers)
        if (handler) handler->SetIsPlayerInView(inView);
}

// ---- SearchButtonHandlerBase ----

void SearchButtonHandlerBase::OnEnable() {
    // Nothing is evaluated here: the in-view flag starts false and OnDisable clears it, so no
    // button can be wanted before the next report of the trigger.
    if (economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get())
        _blueprintUsed = receiver->BlueprintUsed.Connect([this] { Evaluate(); });
}

void SearchButtonHandlerBase::OnDisable() {
    // The flag is cleared directly and not through SetIsPlayerInView, which would evaluate again
    // in the middle of disabling.
    Release(_searchResourceButton);
    _blueprintUsed.Disconnect();
    _isPlayerInView = false;
}

void SearchButtonHandlerBase::SetIsPlayerInView(bool inView) {
    // Stored before the evaluation, because Wanted reads the flag.
    _isPlayerInView = inView;
    Evaluate();
}

// Acts on a change of the answer only. A repeated yes keeps the same button instead of making a
// second one, a repeated no does nothing, and a yes without a receiver shows nothing.
void SearchButtonHandlerBase::ShowOrRelease(bool wanted, SearchButtonType type) {
    economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    if (wanted && !_searchResourceButton && receiver) {
        Canvas* canvas = receiver->GetCanvas();
        // A site without its own canvas is followed at its own place.
        Transform* anchor = canvas ? &canvas->GetTransform() : &receiver->GetTransform();
        _searchResourceButton.Reset(SearchButton::Create(type, anchor, receiver, offset));
    } else if (!wanted && _searchResourceButton) {
        Release(_searchResourceButton);
    }
}

// ---- SearchResourceButtonHandler ----

void SearchResourceButtonHandler::Setup(economy::LimitedResourceReceiverBase* receiver,
                                        SearchResourceButtonType type, Vector3 buttonOffset) {
    _resourceReceiver.Reset(receiver);
    _type = type;
    offset = buttonOffset;
}

void SearchResourceButtonHandler::OnEnable() {
    SearchButtonHandlerBase::OnEnable();
    // The callback passes on just the type that changed; Wanted reads the amounts from the save
    // itself.
    _bag.Subscribe(PlayerStorage(),
                   [this](settings::ResourceType type, int, int, const std::string&) { OnBagChanged(type); });
}

void SearchResourceButtonHandler::OnDisable() {
    SearchButtonHandlerBase::OnDisable();
    _bag.Unsubscribe();
}

// A type without a counter at this site cannot change the answer, so cocoa entering the bag costs
// a site of wood and stone no evaluation.
void SearchResourceButtonHandler::OnBagChanged(settings::ResourceType type) {
    economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    if (!receiver) return;
    const auto& counters = receiver->Counters();
    if (std::any_of(counters.begin(), counters.end(),
                    [type](const economy::ResourceReceiverCounter* counter) {
                        return counter && counter->ResourceType() == type;
                    }))
        Evaluate();
}

bool SearchResourceButtonHandler::Wanted() {
    economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!receiver || !gameSettings) return false;
    const settings::ResourceHintSettings& hints = gameSettings->ResourceHintSettingsData();
    if (!hints.IsShowSearchResourcesButtonAvailable(SaveHintProgress(), _type)) return false;
    if (!_isPlayerInView) return false;
    if (receiver->IsBlueprintRequired() && !receiver->WasBlueprintUsed()) return false;

    const auto& counters = receiver->Counters();
    const std::vector<settings::ResourceType>& ignored = hints.SearchResourceIgnoreList();
    // Holds distinct types and is compared with the number of counters, so the test below counts
    // on one counter per type. A site asking for gold alone, with gold ignored, gives 1 == 1 and
    // stops; no counters give 0 == 0 and stop too. When just some types are ignored, those still
    // count in the shortage check.
    std::set<settings::ResourceType> ignoredTypes;
    for (const economy::ResourceReceiverCounter* counter : counters)
        if (counter && std::find(ignored.begin(), ignored.end(), counter->ResourceType()) != ignored.end())
            ignoredTypes.insert(counter->ResourceType());
    // A site all of whose resource types are ignored never asks for a search.
    if (ignoredTypes.size() == counters.size()) return false;
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    // One short type is enough. With 5 wood and no stone in the bag for a site lacking 5 and 2, 5
    // < 5 is false but 0 < 2 is true. Without a storage group the bag counts as empty.
    return std::any_of(
        counters.begin(), counters.end(), [&](const economy::ResourceReceiverCounter* counter) {
            return counter && (storages ? storages->GetResource(PlayerStorage(), counter->ResourceType())
                                        : 0) < counter->Count();
        });
}

void SearchResourceButtonHandler::Evaluate() {
    ShowOrRelease(Wanted(), SearchButtonType::Resource);
}

// ---- SearchQuestButtonHandler ----

void SearchQuestButtonHandler::Setup(economy::LimitedResourceReceiverBase* receiver, Vector3 buttonOffset) {
    _resourceReceiver.Reset(receiver);
    offset = buttonOffset;
}

void SearchQuestButtonHandler::OnEnable() {
    economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Cleared first, so that a quest found at an earlier enable does not survive when the receiver
    // or the settings are gone.
    _questMissionDescriptor.reset();
    if (receiver && gameSettings)
        _questMissionDescriptor = gameSettings->TryGetQuestWithBlueprint(receiver->ProductId());
    if (MissionsManager* manager = MissionsManager::Instance())
        _missionCompleted = manager->MissionCompleted.Connect([this](Mission&) { Evaluate(); });
    SearchButtonHandlerBase::OnEnable();
}

void SearchQuestButtonHandler::OnDisable() {
    SearchButtonHandlerBase::OnDisable();
    // The connection lets go on its own once the missions manager is gone.
    _missionCompleted.Disconnect();
}

bool SearchQuestButtonHandler::Wanted() const {
    economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!_questMissionDescriptor || !receiver || !gameSettings) return false;
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    // The current mission's id leads to its link, and the link to the receiver it points at. It
    // has to be this very receiver; another site with the same product does not count.
    IslandMissionLink* link = missions && set ? set->GetLink(missions->CurrentMission()) : nullptr;
    if (!link || link->GetInteractableComponent<economy::LimitedResourceReceiverBase>() != receiver)
        return false;
    if (!receiver->IsLockedByBlueprint() || !_isPlayerInView) return false;
    // Two gates in a row: the mission that opens side quests as a whole, then the start mission of
    // this quest's own sequence. A quest outside any sequence, or in one that names no start
    // mission, needs just the first.
    if (!IsMissionCompleted(gameSettings->QuestStartAfterMission())) return false;
    const settings::QuestSequenceDescriptor* sequence =
        gameSettings->GetQuestSequenceOfQuest(_questMissionDescriptor->Id());
    return !sequence || sequence->StartAfterMission().empty() ||
           IsMissionCompleted(sequence->StartAfterMission());
}

void SearchQuestButtonHandler::Evaluate() {
    ShowOrRelease(Wanted(), SearchButtonType::Quest);
}

}  // namespace wf::missions

// The handler base is not registered: its Evaluate is pure virtual, so no object of it can be
// made.
WF_COMPONENT(wf::missions::SearchButtonsTrigger, "SearchButtonsTrigger");
WF_COMPONENT(wf::missions::SearchResourceButtonHandler, "SearchResourceButtonHandler");
WF_COMPONENT(wf::missions::SearchQuestButtonHandler, "SearchQuestButtonHandler");

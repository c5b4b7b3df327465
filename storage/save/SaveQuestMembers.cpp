/*
 * Takes quests from being offered to being completed by updating sets and maps of ids, while the
 * definitions of quests and sequences come from the game settings. An owner's available sequence
 * leads to its first uncompleted quest, which SetCurrentQuest adds to the started list. The
 * current quest is derived from the started and completed ids and cached; SetQuestStarted,
 * SetQuestCompleted and ResetStartedQuest drop that cache with their change. CompleteCurrentQuest
 * ends the path, closing the sequence after its last quest, which starts the owner's cool-down and
 * frees the sequence. ValidateQuests applies the same rules to state that was stored earlier.
 */
#include "storage/save/SaveQuestMembers.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameSettings.h"
#include "settings/QuestSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::storage {

SaveQuestMembers::SaveQuestMembers() = default;
SaveQuestMembers::~SaveQuestMembers() = default;

namespace {

using settings::QuestMissionDescriptor;
using settings::QuestSequenceDescriptor;

// A function-local static is built on the first call, so the query can be set at any point of
// start-up. The one slot serves every SaveQuestMembers object.
std::function<std::string()>& MissionLevelQuerySlot() {
    static std::function<std::string()> query;
    return query;
}

std::string MissionLevel() {
    const auto& query = MissionLevelQuerySlot();
    // Calling an empty std::function throws, so an unset query answers with the empty level, which
    // the focus methods treat as no level.
    return query ? query() : std::string();
}

const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

bool QuestsEnabled() {
    const auto* settings = Settings();
    return settings && settings->QuestsEnabled();
}

// The quest's position in the sequence, or -1.
int IndexOf(const QuestSequenceDescriptor& sequence, const std::string& questId) {
    const auto& quests = sequence.QuestsIds();
    auto it = std::find(quests.begin(), quests.end(), questId);
    return it == quests.end() ? -1 : static_cast<int>(it - quests.begin());
}

}  // namespace

void SaveQuestMembers::SetMissionLevelQuery(std::function<std::string()> query) {
    MissionLevelQuerySlot() = std::move(query);
}

// ---- quest state ----

bool SaveQuestMembers::IsQuestStarted(const std::string& questId) const {
    return !questId.empty() && _startedQuests.Contains(questId);
}

bool SaveQuestMembers::IsQuestCompleted(const std::string& questId) const {
    return !questId.empty() && _completedQuests.contains(questId);
}

void SaveQuestMembers::SetQuestStarted(const std::string& questId, bool inGame) {
    _startedQuests.Insert(questId);
    // The cache must go before the services receive the save, or CurrentQuest could still answer
    // from before this start. ValidateQuests passes inGame as false, so its repairs are not
    // tracked.
    ClearCurrentQuestCache();
    if (auto* services = SaveServices(); inGame && services) services->TrackIslandQuestStepEvent(Self());
}

void SaveQuestMembers::SetQuestCompleted(const std::string& questId) {
    // Tracked before the insert, so the services receive a save in which this quest still counts
    // as uncompleted.
    if (auto* services = SaveServices()) services->TrackIslandQuestStepEvent(Self());
    // The id also stays in _startedQuests. IsQuestStarted therefore remains true for a completed
    // quest, and code that wants a running quest has to check both sets.
    _completedQuests.insert(questId);
    ClearCurrentQuestCache();
}

void SaveQuestMembers::SetQuestTracked(const std::string& id) {
    if (!IsBlank(id)) _trackedQuests.insert(id);
}

// The reference points into the cache and dangles once the cache is cleared. Callers that change
// quest state afterwards take a copy first.
const std::string& SaveQuestMembers::CurrentQuest() {
    if (!_currentQuest) {
        auto it = std::find_if(_startedQuests.begin(), _startedQuests.end(),
                               [&](const std::string& id) { return !_completedQuests.contains(id); });
        // With a, b and c started in that order and only a completed, the answer is b. The empty
        // string is cached too, so the search is not repeated while there is no current quest.
        _currentQuest = it == _startedQuests.end() ? std::string() : *it;
    }
    return *_currentQuest;
}

bool SaveQuestMembers::HasCurrentQuest() {
    return QuestsEnabled() && !CurrentQuest().empty();
}

bool SaveQuestMembers::GetCurrentQuest(QuestMissionDescriptor& descriptor) {
    const auto* settings = Settings();
    const std::string current = CurrentQuest();
    if (!settings) {
        descriptor = QuestMissionDescriptor();
        return false;
    }
    return settings->TryGetQuest(current, descriptor);
}

void SaveQuestMembers::SetQuestState(std::int32_t value) {
    if (value == _questState) return;
    // Stored before the event is raised, so listeners read the new value. Writing the same value
    // again raises nothing.
    _questState = value;
    CurrentQuestStateChanged();
}

void SaveQuestMembers::SetHasQuestReward(bool value) {
    if (value == _hasQuestReward) return;
    _hasQuestReward = value;
    if (value) CurrentQuestRewardAdded();
}

// ---- sequences and owners ----

bool SaveQuestMembers::TryGetSequenceOwner(const std::string& sequenceId, std::string& owner) const {
    auto it = _ownersBySequence.find(sequenceId);
    if (it == _ownersBySequence.end()) return false;
    // Written only on a hit; on a miss the caller's string keeps its old content.
    owner = it->second;
    return true;
}

void SaveQuestMembers::SetSequenceOwner(const std::string& sequenceId, const std::string& owner) {
    _ownersBySequence[sequenceId] = owner;
    _sequencesByOwner[owner] = sequenceId;
}

void SaveQuestMembers::RemoveSequenceOwner(const std::string& sequenceId) {
    auto it = _ownersBySequence.find(sequenceId);
    if (it == _ownersBySequence.end()) return;
    // The copy is needed because erasing the entry destroys the string that it->second refers to,
    // and the second erase still needs the owner as its key.
    const std::string owner = it->second;
    _ownersBySequence.erase(it);
    _sequencesByOwner.erase(owner);
}

bool SaveQuestMembers::TryGetSequenceOfOwner(const std::string& owner,
                                             const QuestSequenceDescriptor*& sequence) const {
    sequence = nullptr;
    auto it = _sequencesByOwner.find(owner);
    const auto* settings = Settings();
    // Success implies that settings exist, which is why GetQuest can use Settings() without
    // another check.
    if (it == _sequencesByOwner.end() || !settings) return false;
    sequence = settings->GetQuestSequence(it->second);
    return sequence != nullptr;
}

bool SaveQuestMembers::TryGetQuestOwner(const std::string& questId, std::string& owner) const {
    owner.clear();
    const auto* settings = Settings();
    const QuestSequenceDescriptor* sequence = settings ? settings->GetQuestSequenceOfQuest(questId) : nullptr;
    if (!sequence || sequence->Id().empty()) return false;
    return TryGetSequenceOwner(sequence->Id(), owner);
}

void SaveQuestMembers::SetSequenceCompleted(const std::string& sequenceId) {
    if (auto* services = SaveServices()) services->TrackSpecialQuestCompleted(sequenceId);
    std::string owner;
    // The cool-down has to be stamped while the owner can still be looked up, since the next step
    // removes the link. A sequence without an owner starts no cool-down.
    if (TryGetSequenceOwner(sequenceId, owner)) UpdateActiveQuestTimeout(owner);
    RemoveSequenceOwner(sequenceId);
    // A repeated completion is still tracked, restarts a present owner's cool-down and releases
    // it, but changes nothing below this point.
    if (IsSequenceCompleted(sequenceId)) return;
    // The newly completed sequence may be the last one the generated quests were waiting for. The
    // cached answer is dropped before SequenceCompleted is raised, so a listener that asks gets a
    // fresh one.
    _isGeneratedQuestsAllowed.reset();
    _completedSequences.insert(sequenceId);
    SequenceCompleted();
}

bool SaveQuestMembers::AreStartConditionsValid(const std::string& startAfterMission,
                                               const std::string& startAfterSequence) const {
    // An empty name means no condition. With an empty mission and sequence "s1", only the
    // completion of s1 counts; with both empty the result is true.
    return (startAfterMission.empty() ||
            SaveGroup<SaveMissionMembers>(Self()).IsMissionCompleted(startAfterMission)) &&
           (startAfterSequence.empty() || IsSequenceCompleted(startAfterSequence));
}

bool SaveQuestMembers::AreStartConditionsValid(const QuestSequenceDescriptor& sequence) const {
    return AreStartConditionsValid(sequence.StartAfterMission(), sequence.StartAfterSequence());
}

bool SaveQuestMembers::CanSequenceStart(const QuestSequenceDescriptor& sequence) {
    const auto* settings = Settings();
    if (!settings) return false;
    // The kind picks one gate, and generated is tested first, so a sequence marked both generated
    // and keeper uses the generated gate. The sequence's own conditions are then required on top
    // of it.
    bool gate = false;
    if (sequence.IsGeneratedQuest())
        gate = IsGeneratedQuestsAllowed();
    else if (sequence.IsKeeperQuest())
        gate = AreStartConditionsValid(settings->KeeperQuestStartAfterMission(),
                                       settings->KeeperQuestStartAfterQuestSequence());
    else
        gate = SaveGroup<SaveMissionMembers>(Self()).IsMissionCompleted(settings->QuestStartAfterMission());
    return gate && AreStartConditionsValid(sequence);
}

bool SaveQuestMembers::IsGeneratedQuestsAllowed() {
    if (!_isGeneratedQuestsAllowed) {
        // One unfinished ordinary sequence is enough to turn this off. With ordinary sequences A
        // and B and only A completed the result is false; completing B clears the cache and the
        // next call gives true. Without ordinary sequences it is true at once.
        bool allowed = true;
        if (const auto* settings = Settings()) {
            for (const QuestSequenceDescriptor& sequence : settings->QuestSequences())
                if (!sequence.IsGeneratedQuest() && !sequence.IsKeeperQuest() &&
                    !IsSequenceCompleted(sequence.Id()))
                    allowed = false;
        }
        _isGeneratedQuestsAllowed = allowed;
    }
    return *_isGeneratedQuestsAllowed;
}

bool SaveQuestMembers::TryGetAvailableSequenceFor(const std::string& owner,
                                                  const QuestSequenceDescriptor*& sequence) {
    sequence = nullptr;
    const auto* settings = Settings();
    if (!settings || !settings->QuestsEnabled()) return false;
    const auto& npcs = settings->QuestNpcs();
    if (std::find(npcs.begin(), npcs.end(), owner) == npcs.end()) return false;
    const settings::NPCQuestDescriptor* descriptor = settings->GetQuestQuestNPCDescriptor(owner);
    if (!descriptor) return false;
    // The order of the designer list decides: the first sequence that fits wins, even when later
    // ones fit as well.
    for (const QuestSequenceDescriptor& candidate : settings->QuestSequences()) {
        if (IsSequenceCompleted(candidate.Id()) || !CanSequenceStart(candidate)) continue;
        std::string holder;
        // An existing holder outweighs the type: a sequence held by someone else is skipped even
        // if its type matches, and one held by this owner fits whatever its type.
        const bool fits = TryGetSequenceOwner(candidate.Id(), holder)
                              ? holder == owner
                              : candidate.OwnerType() == descriptor->QuestOwnerType();
        if (fits) {
            // This is the address of the listed element, not a copy, so it must not be kept beyond
            // a reload of the settings.
            sequence = &candidate;
            return true;
        }
    }
    return false;
}

std::string SaveQuestMembers::FirstQuestNotCompleted(const QuestSequenceDescriptor& sequence) const {
    // The list order counts, not the order of completion: for a, b, c with a and c completed, the
    // answer is b.
    for (const std::string& questId : sequence.QuestsIds())
        if (!IsQuestCompleted(questId)) return questId;
    return {};
}

bool SaveQuestMembers::TryGetAvailableQuestFor(const std::string& owner, QuestMissionDescriptor& quest,
                                               const QuestSequenceDescriptor*& sequence) {
    // Cleared first, so that a descriptor left over from an earlier call cannot make IsValid true
    // when nothing is loaded below.
    quest = QuestMissionDescriptor();
    if (!TryGetAvailableSequenceFor(owner, sequence)) return false;
    const std::string questId = FirstQuestNotCompleted(*sequence);
    // Settings() is not checked here because TryGetAvailableSequenceFor returns true only when
    // settings exist.
    if (!questId.empty()) Settings()->TryGetQuest(questId, quest);
    return quest.IsValid();
}

bool SaveQuestMembers::TryAssignQuestSequence(const std::string& owner) {
    const QuestSequenceDescriptor* sequence = nullptr;
    if (!TryGetAvailableSequenceFor(owner, sequence)) return false;
    SetSequenceOwner(sequence->Id(), owner);
    return true;
}

bool SaveQuestMembers::TryActivateNextQuest(const std::string& owner) {
    QuestMissionDescriptor quest;
    const QuestSequenceDescriptor* sequence = nullptr;
    // Quests without autostart are left for another caller to start. True means the quest was
    // passed to SetCurrentQuest, which does little for one already started.
    if (!TryGetAvailableQuestFor(owner, quest, sequence) || !quest.Autostart()) return false;
    SetCurrentQuest(quest);
    return true;
}

bool SaveQuestMembers::GetQuest(const std::string& owner, QuestMissionDescriptor& quest) const {
    quest = QuestMissionDescriptor();
    const QuestSequenceDescriptor* sequence = nullptr;
    if (TryGetSequenceOfOwner(owner, sequence)) {
        const std::string questId = FirstQuestNotCompleted(*sequence);
        if (!questId.empty()) Settings()->TryGetQuest(questId, quest);
    }
    return quest.IsValid();
}

bool SaveQuestMembers::GetCurrentQuest(const std::string& owner, QuestMissionDescriptor& quest) const {
    GetQuest(owner, quest);
    // The result of GetQuest is ignored on purpose of this test: a quest that was not found or not
    // started ends up as the same empty descriptor.
    if (!IsQuestStarted(quest.Id())) quest = QuestMissionDescriptor();
    return quest.IsValid();
}

bool SaveQuestMembers::HasActiveQuest(const std::string& owner) {
    if (!HasCurrentQuest()) return false;
    std::string holder;
    return TryGetQuestOwner(CurrentQuest(), holder) && holder == owner;
}

bool SaveQuestMembers::HasActiveQuestTimeout(const std::string& owner) const {
    const auto* settings = Settings();
    const settings::NPCQuestDescriptor* descriptor =
        settings ? settings->GetQuestQuestNPCDescriptor(owner) : nullptr;
    // An owner without a descriptor, or with a timeout of zero or less, has no cool-down, whatever
    // time is stored for it.
    if (!descriptor || descriptor->Timeout() <= 0.0f) return false;
    auto it = _lastQuestNPCSequenceUpdate.find(owner);
    if (it == _lastQuestNPCSequenceUpdate.end()) return false;
    // The limit itself is outside: with a timeout of 60, an elapsed 59.5 seconds still blocks and
    // exactly 60 does not.
    return (DeviceClock::UtcNow() - it->second).TotalSeconds() < descriptor->Timeout();
}

void SaveQuestMembers::UpdateActiveQuestTimeout(const std::string& owner) {
    _lastQuestNPCSequenceUpdate[owner] = DeviceClock::UtcNow();
}

std::optional<std::string> SaveQuestMembers::GetQuestPointOwner(const std::string& pointId) const {
    auto it = _ownersByQuestPoint.find(pointId);
    if (it == _ownersByQuestPoint.end()) return std::nullopt;
    return it->second;
}

bool SaveQuestMembers::IsSideQuestInFocus() {
    if (!HasCurrentQuest()) return false;
    const std::string level = MissionLevel();
    if (!level.empty()) {
        auto it = _sideQuestInFocusMap.find(level);
        // Only a stored true decides here. A stored false falls through to the rules below, so the
        // side quest can still have the focus, for example when there is no current mission.
        if (it != _sideQuestInFocusMap.end() && it->second) return true;
    }
    SaveLocationMembers& location = SaveGroup<SaveLocationMembers>(Self());
    const SaveMissionMembers& missions = SaveGroup<SaveMissionMembers>(Self());
    const auto* settings = Settings();
    if ((settings && settings->IsLocationWithQuestTaskCardPriority(location.CurrentLocation())) ||
        missions.CurrentMission().empty())
        return true;
    return missions.IsMissionCompleted(missions.CurrentMission());
}

void SaveQuestMembers::SetIsSideQuestInFocus(bool value) {
    const std::string level = MissionLevel();
    if (!level.empty()) _sideQuestInFocusMap[level] = value;
}

// ---- the current quest's lifecycle ----

void SaveQuestMembers::SetCurrentQuest(const QuestMissionDescriptor& quest) {
    // Placed before the started check, so calling this for a quest that is already started still
    // goes through the purchase and then stops.
    if (!quest.Blueprint().empty())
        SaveGroup<SaveProductMembers>(Self()).PurchaseBlueprintProduct(quest.Blueprint());
    if (IsQuestStarted(quest.Id())) return;
    const auto* settings = Settings();
    if (const QuestSequenceDescriptor* sequence =
            settings ? settings->GetQuestSequenceOfQuest(quest.Id()) : nullptr) {
        if (auto* services = SaveServices()) {
            // Stages count from 1: the third quest has index 2 and is reported as stage 3. An id
            // missing from the list would give -1 + 1 = 0.
            services->TrackSpecialQuestStageStarted(sequence->Id(), quest.Id(),
                                                    IndexOf(*sequence, quest.Id()) + 1);
            if (sequence->IsFirstQuestInSequence(quest.Id()))
                services->TrackSpecialQuestStarted(sequence->Id());
        }
    }
    SetQuestStarted(quest.Id(), true);
    // Written directly instead of through SetQuestState, so a new quest raises CurrentQuestChanged
    // but not CurrentQuestStateChanged.
    _questState = 0;
    SetIsSideQuestInFocus(true);
    CurrentQuestChanged();
}

void SaveQuestMembers::ResetCurrentQuest() {
    _questState = 0;
    _hasQuestReward = false;
    // Only the entry of the current mission level is changed; other levels keep their stored
    // focus.
    SetIsSideQuestInFocus(false);
    CurrentQuestChanged();
}

void SaveQuestMembers::CancelCurrentQuest() {
    // A copy, because ResetStartedQuest clears the cache that CurrentQuest returns a reference to.
    const std::string current = CurrentQuest();
    if (current.empty()) return;
    ResetStartedQuest(current);
}

void SaveQuestMembers::CompleteCurrentQuest() {
    QuestMissionDescriptor quest;
    if (!GetCurrentQuest(quest)) return;
    const std::string current = CurrentQuest();
    if (const QuestSequenceDescriptor* sequence = Settings()->GetQuestSequenceOfQuest(quest.Id())) {
        // The sequence is taken by id: completing it may reach code that reloads the designer data.
        const std::string sequenceId = sequence->Id();
        const int stage = IndexOf(*sequence, quest.Id()) + 1;
        // The sequence is closed before the quest is marked completed, so a listener of
        // SequenceCompleted still finds this quest as the current one.
        if (sequence->IsLastQuestInSequence(quest.Id())) SetSequenceCompleted(sequenceId);
        if (auto* services = SaveServices())
            services->TrackSpecialQuestStageCompleted(sequenceId, quest.Id(), stage);
    }
    SetQuestCompleted(current);
    // Must follow SetQuestCompleted. If the restart came first, the quest completed last would be
    // marked again afterwards and its sequence would begin anew with that quest already done.
    TryRestartGeneratedQuests();
    ResetCurrentQuest();
}

// ---- validation and generated sequences ----

void SaveQuestMembers::ResetStartedQuest(const std::string& questId) {
    _startedQuests.Erase(questId);
    // The next CurrentQuest call searches again, so another started and uncompleted quest can take
    // over: with a and b started, resetting a makes b current.
    ClearCurrentQuestCache();
    ResetCurrentQuest();
}

void SaveQuestMembers::ValidateQuests() {
    const auto* settings = Settings();
    if (!settings || !settings->EnableQuestValidation()) return;
    // Copied before any repair, since the resets below clear the cache and may change which quest
    // is current.
    const std::string remembered = CurrentQuest();

    std::set<std::string> sequenceIds;
    std::set<std::string> questIds;
    for (const QuestSequenceDescriptor& sequence : settings->QuestSequences()) {
        sequenceIds.insert(sequence.Id());
        questIds.insert(sequence.QuestsIds().begin(), sequence.QuestsIds().end());
    }

    // The loop runs over a copy because RemoveSequenceOwner erases from the real map, which would
    // invalidate the iterator and the id reference in use.
    const auto owners = _ownersBySequence;
    for (const auto& [sequenceId, owner] : owners)
        if (!sequenceIds.contains(sequenceId)) RemoveSequenceOwner(sequenceId);

    if (!remembered.empty() && !questIds.contains(remembered)) ResetStartedQuest(remembered);

    // Copies: the settings object stays, but the checks below may be answered by code that reloads it.
    const std::vector<QuestSequenceDescriptor> sequences = settings->QuestSequences();
    for (const QuestSequenceDescriptor& sequence : sequences) {
        std::string owner;
        // Sequences without an owner are not repaired here; a current quest belonging to one is
        // caught by the last check of this method.
        if (!TryGetSequenceOwner(sequence.Id(), owner) || IsSequenceCompleted(sequence.Id())) continue;
        const auto& quests = sequence.QuestsIds();
        if (CanSequenceStart(sequence)) {
            int lastStarted = -1;
            int lastCompleted = -1;
            for (int i = 0; i < static_cast<int>(quests.size()); ++i) {
                const std::string& id = quests[static_cast<std::size_t>(i)];
                // Completed is tested first because completed quests remain in the started list;
                // otherwise they would count as running.
                if (IsQuestCompleted(id))
                    lastCompleted = i;
                else if (IsQuestStarted(id))
                    lastStarted = i;
            }
            // The started marker moves back to the quest after the last completed one.
            if (lastStarted >= 0 && lastCompleted >= 0 && lastStarted - lastCompleted > 1) {
                // With quests 0 and 1 completed and 4 started, 4 - 1 is greater than 1, so quest 4
                // is reset and quest 2 started. With quest 2 started the difference is 1 and
                // nothing moves. The index lastCompleted + 1 lies below lastStarted, so it is in
                // range.
                ResetStartedQuest(quests[static_cast<std::size_t>(lastStarted)]);
                SetQuestStarted(quests[static_cast<std::size_t>(lastCompleted + 1)], false);
            }
        } else {
            // The sequence may no longer start, so its running quests are dropped and its owner is
            // freed. Quests already completed keep their mark.
            for (const std::string& id : quests)
                if (IsQuestStarted(id) && !IsQuestCompleted(id)) ResetStartedQuest(id);
            RemoveSequenceOwner(sequence.Id());
        }
    }

    std::string owner;
    // Asked after the owner removals above, so it also catches a quest whose sequence has just
    // lost its owner. A current quest needs an owned sequence to survive validation.
    if (!remembered.empty() && !TryGetQuestOwner(remembered, owner)) ResetStartedQuest(remembered);
    TryRestartGeneratedQuests();
}

void SaveQuestMembers::TryRestartGeneratedQuests() {
    const auto* settings = Settings();
    if (settings && settings->AllowGeneratedQuestRestart() && NeedRestartGeneratedQuests())
        RestartGeneratedQuests();
}

bool SaveQuestMembers::NeedRestartGeneratedQuests() const {
    const auto* settings = Settings();
    if (!settings) return true;
    // Sequences whose own conditions do not hold cannot block a restart. If A is completed and B
    // cannot start yet, the answer is true, and it is also true for an empty list.
    for (const QuestSequenceDescriptor* sequence : settings->GeneratedQuestSequences())
        if (AreStartConditionsValid(*sequence) && !IsSequenceCompleted(sequence->Id())) return false;
    return true;
}

void SaveQuestMembers::RestartGeneratedQuests() {
    const auto* settings = Settings();
    if (!settings) return;
    for (const QuestSequenceDescriptor* sequence : settings->GeneratedQuestSequences()) {
        // Both marks have to go: a remaining completed mark would make FirstQuestNotCompleted skip
        // the quest, and a remaining started mark would make SetCurrentQuest return early.
        for (const std::string& questId : sequence->QuestsIds()) {
            _startedQuests.Erase(questId);
            _completedQuests.erase(questId);
        }
        _completedSequences.erase(sequence->Id());
    }
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveQuestMembers, WF_FIELD(_questState), WF_FIELD(_hasQuestReward),
                       WF_PROPERTY("HasQuestReward", HasQuestReward, SetHasQuestReward),
                       WF_FIELD(_startedQuests), WF_FIELD(_completedQuests), WF_FIELD(_trackedQuests),
                       WF_FIELD(_ownersBySequence), WF_FIELD(_sequencesByOwner),
                       WF_FIELD(_completedSequences), WF_FIELD(_sideQuestInFocusMap),
                       WF_FIELD(_lastQuestNPCSequenceUpdate), WF_FIELD(_questCameraTutorialShown),
                       WF_FIELD(_questButtonTutorialShown), WF_FIELD(_ownersByQuestPoint),
                       WF_FIELD(_isSideQuestCardTutorialCompleted))

}  // namespace wf::storage

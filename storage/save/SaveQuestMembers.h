#pragma once
// The save's quest sequences and quest progress. Quest givers (owners) hand out the designer quest
// sequences; the save keeps which owner holds which sequence, which quests and sequences are started or
// completed, the one current quest with its state, each owner's cool-down after a finished sequence, and
// decides which sequence an owner may take next. It also repairs quest state that no longer matches the
// designer data, and restarts the generated sequences once they are all done. Time stamps are the device
// clock in UTC. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"
#include "storage/save/InsertionOrderedSet.h"

namespace wf::settings {
class QuestMissionDescriptor;
class QuestSequenceDescriptor;
}  // namespace wf::settings

namespace wf::storage {

class GameSaveData;

class SaveQuestMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveQuestMembers();
    ~SaveQuestMembers();

    using QuestMissionDescriptor = settings::QuestMissionDescriptor;
    using QuestSequenceDescriptor = settings::QuestSequenceDescriptor;

    // The level id of the missions manager's current mission list, asked of the missions manager once it
    // exists. Without an answer the level is empty.
    static void SetMissionLevelQuery(std::function<std::string()> query);

    // ---- quest state ----
    // False for an empty id.
    bool IsQuestStarted(const std::string& questId) const;
    bool IsQuestCompleted(const std::string& questId) const;
    // A quest started in play (inGame) is reported to analytics.
    void SetQuestStarted(const std::string& questId, bool inGame);
    void SetQuestCompleted(const std::string& questId);
    std::int32_t CompletedQuestsCount() const { return static_cast<std::int32_t>(_completedQuests.size()); }
    bool IsQuestTracked(const std::string& id) const { return _trackedQuests.contains(id); }
    // Blank ids are ignored.
    void SetQuestTracked(const std::string& id);
    // The first started quest (in the order they were started) that is not completed; empty when none.
    // Kept until the started or completed quests change.
    const std::string& CurrentQuest();
    // Quests are on and there is a current quest.
    bool HasCurrentQuest();
    // The designer descriptor of the current quest; false when there is none.
    bool GetCurrentQuest(QuestMissionDescriptor& descriptor);
    std::int32_t QuestState() const { return _questState; }
    // A different value is stored and raises CurrentQuestStateChanged.
    void SetQuestState(std::int32_t value);
    bool HasQuestReward() const { return _hasQuestReward; }
    // A different value is stored; turning it on raises CurrentQuestRewardAdded.
    void SetHasQuestReward(bool value);
    bool QuestCameraTutorialShown() const { return _questCameraTutorialShown; }
    void SetQuestCameraTutorialShown(bool value) { _questCameraTutorialShown = value; }
    bool QuestButtonTutorialShown() const { return _questButtonTutorialShown; }
    void SetQuestButtonTutorialShown(bool value) { _questButtonTutorialShown = value; }
    void CompleteSideQuestCardTutorial() { _isSideQuestCardTutorialCompleted = true; }
    bool IsSideQuestCardTutorialCompleted() const { return _isSideQuestCardTutorialCompleted; }

    // ---- sequences and owners ----
    bool TryGetSequenceOwner(const std::string& sequenceId, std::string& owner) const;
    const std::map<std::string, std::string>& GetOwnersBySequence() const { return _ownersBySequence; }
    // Writes both directions, over what was stored under these keys.
    void SetSequenceOwner(const std::string& sequenceId, const std::string& owner);
    // Removes both directions when the sequence has an owner.
    void RemoveSequenceOwner(const std::string& sequenceId);
    // The owner's sequence; false when it holds none or the designer data no longer defines it.
    bool TryGetSequenceOfOwner(const std::string& owner, const QuestSequenceDescriptor*& sequence) const;
    // The owner of the sequence that lists the quest; false (owner empty) without one.
    bool TryGetQuestOwner(const std::string& questId, std::string& owner) const;
    bool IsSequenceCompleted(const std::string& sequenceId) const {
        return _completedSequences.contains(sequenceId);
    }
    // Reports the completion, starts the owner's cool-down and releases the owner; only the first
    // completion is recorded and raises SequenceCompleted.
    void SetSequenceCompleted(const std::string& sequenceId);
    // The mission (when named) is completed and the sequence (when named) is completed.
    bool AreStartConditionsValid(const std::string& startAfterMission,
                                 const std::string& startAfterSequence) const;
    bool AreStartConditionsValid(const QuestSequenceDescriptor& sequence) const;
    // The gate of its kind (generated, keeper or other) and its own start conditions hold.
    bool CanSequenceStart(const QuestSequenceDescriptor& sequence);
    // The first designer sequence the owner may take: not completed, able to start, and held by this owner
    // or, when unowned, meant for the owner's type. None while quests are off or the owner gives none.
    bool TryGetAvailableSequenceFor(const std::string& owner, const QuestSequenceDescriptor*& sequence);
    // The first quest not completed of the owner's available sequence; true when it is defined.
    bool TryGetAvailableQuestFor(const std::string& owner, QuestMissionDescriptor& quest,
                                 const QuestSequenceDescriptor*& sequence);
    // Gives the owner its available sequence.
    bool TryAssignQuestSequence(const std::string& owner);
    // Makes the owner's available quest current when it starts by itself.
    bool TryActivateNextQuest(const std::string& owner);
    // The first quest not completed of the owner's sequence; true when it is defined.
    bool GetQuest(const std::string& owner, QuestMissionDescriptor& quest) const;
    // As GetQuest, but only a started quest counts.
    bool GetCurrentQuest(const std::string& owner, QuestMissionDescriptor& quest) const;
    // The current quest belongs to the owner's sequence.
    bool HasActiveQuest(const std::string& owner);
    // The owner's cool-down after its last sequence still runs.
    bool HasActiveQuestTimeout(const std::string& owner) const;
    void UpdateActiveQuestTimeout(const std::string& owner);
    void SetQuestPointOwner(const std::string& pointId, const std::string& owner) {
        _ownersByQuestPoint[pointId] = owner;
    }
    // None when the point has no owner.
    std::optional<std::string> GetQuestPointOwner(const std::string& pointId) const;
    // Whether the side quest, rather than the level's mission, has the player's focus.
    bool IsSideQuestInFocus();
    // Stored for the missions manager's current mission level; nothing without one.
    void SetIsSideQuestInFocus(bool value);

    // ---- the current quest's lifecycle ----
    // Buys the quest's blueprint, then (for a quest not started yet) starts it, reports it, focuses it and
    // raises CurrentQuestChanged.
    void SetCurrentQuest(const QuestMissionDescriptor& quest);
    // Clears the quest's state and reward flag (without their events) and its focus; raises
    // CurrentQuestChanged. The current quest itself stays until the started or completed quests change.
    void ResetCurrentQuest();
    // The current quest is no longer started.
    void CancelCurrentQuest();
    // Completes the current quest (and its sequence after its last quest), then restarts the generated
    // sequences when due and resets the current quest.
    void CompleteCurrentQuest();

    // ---- validation and generated sequences ----
    // Repairs the quest state against the designer data (once per play start).
    void ValidateQuests();
    void TryRestartGeneratedQuests();
    // No generated sequence is both startable by its own conditions and unfinished.
    bool NeedRestartGeneratedQuests() const;
    // Clears the quests and the completion of every generated sequence.
    void RestartGeneratedQuests();
    // Every designer sequence that is neither generated nor a keeper's is completed; kept until a sequence
    // completes.
    bool IsGeneratedQuestsAllowed();

    // ---- events ----
    Event<> CurrentQuestChanged;
    Event<> CurrentQuestStateChanged;
    Event<> CurrentQuestRewardAdded;
    Event<> SequenceCompleted;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    // Not started any more; the current quest is reset.
    void ResetStartedQuest(const std::string& questId);
    void ClearCurrentQuestCache() { _currentQuest.reset(); }
    // The first quest of the sequence that is not completed; empty when all are.
    std::string FirstQuestNotCompleted(const QuestSequenceDescriptor& sequence) const;

    std::int32_t _questState = 0;
    bool _hasQuestReward = false;
    InsertionOrderedSet<std::string> _startedQuests;
    std::set<std::string> _completedQuests;
    std::set<std::string> _trackedQuests;
    std::map<std::string, std::string> _ownersBySequence;
    std::map<std::string, std::string> _sequencesByOwner;
    std::set<std::string> _completedSequences;
    std::map<std::string, bool> _sideQuestInFocusMap;
    std::map<std::string, DateTime> _lastQuestNPCSequenceUpdate;
    bool _questCameraTutorialShown = false;
    bool _questButtonTutorialShown = false;
    std::map<std::string, std::string> _ownersByQuestPoint;
    bool _isSideQuestCardTutorialCompleted = false;

    // Not stored: none until computed (the empty text once computed without a current quest).
    std::optional<std::string> _currentQuest;
    std::optional<bool> _isGeneratedQuestsAllowed;

    // The reward flag is written a second time under its property's name; reading that goes through the
    // setter.
    WF_SERIALIZABLE_OUT_OF_LINE(SaveQuestMembers)
};

}  // namespace wf::storage

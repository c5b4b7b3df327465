#pragma once
// The side quests that quest-giving characters hand out, grouped into quest sequences (section
// "_questSettings" of GameSettings), with the quest, sequence and character descriptors.
//
// Records of neighbouring subsystems that these descriptors carry are kept as their JSON until those
// records exist here: the equipment items of a reward (EquipmentItem records), the island of the islands
// map a quest points to (an IslandMapType, by number or name) and the dialogue lines of a quest (story
// chat messages: {"_text": key, "_npcType": speaker, "_orientation": side}).
//
// Designer-only members (the sequence icons) are not JSON members of the section, so the remote
// configuration never reaches them; the designer load fills them with ReadDesignerFields from the
// section's object of the settings asset.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/RawJson.h"
#include "engine/serialization/Reader.h"
#include "settings/MissionTypes.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

class QuestSettings;

// What a quest asks of the player.
enum class QuestMissionType : std::int32_t {
    Empty = 0,
    CollectResources = 1,
    BringResources = 2,
    RescueNPC = 3,
    Purchase = 4,
    UpgradeTradePortProduction = 5,
    UpgradeAnyDedicatedFactory = 6,
    KillEnemies = 7,
    KillEnemyType = 8,
};
WF_ENUM_NAMES(QuestMissionType, Empty, CollectResources, BringResources, RescueNPC, Purchase,
              UpgradeTradePortProduction, UpgradeAnyDedicatedFactory, KillEnemies, KillEnemyType)

// The kind of character that may give a quest sequence.
enum class QuestOwnerType : std::int32_t { Princess = 0, Adult = 1, Child = 2, Keeper = 3 };
WF_ENUM_NAMES(QuestOwnerType, Princess, Adult, Child, Keeper)

// One dialogue line of a quest, as the story chat reads it.
struct QuestDialogueLine {
    static constexpr int OrientationRight = 1;
    // {"_text": key, "_npcType": speaker, "_orientation": Right}.
    static ser::RawJson Make(const std::string& key, AINPCType speaker);
};

// What completing a quest gives. A value: read whole, copied on every read.
class QuestReward {
public:
    const std::vector<ResourceSet>& Resources() const { return _resources; }
    // EquipmentItem records.
    const std::vector<ser::RawJson>& EquipmentItems() const { return _equipmentItems; }
    const std::string& Blueprint() const { return _blueprint; }

    // Something to give: a resource, else an equipment item, else (unless skipped) a blueprint.
    bool IsValid(bool skipBlueprint) const;

private:
    std::vector<ResourceSet> _resources;
    std::vector<ser::RawJson> _equipmentItems;
    std::string _blueprint;

    WF_SERIALIZABLE(QuestReward, WF_FIELD(_resources), WF_FIELD(_equipmentItems), WF_FIELD(_blueprint))
};

// One quest. A value: read whole, copied on every read; an empty id stands for no quest.
class QuestMissionDescriptor {
public:
    static constexpr std::string_view TaskKeySuffix = "_task_key";
    static constexpr std::string_view StartMessageSuffix = "_start_message";
    static constexpr std::string_view CompleteMessageSuffix = "_complete_message";
    static constexpr std::string_view KeeperPrefix = "k_";

    const std::string& Id() const { return _id; }
    bool Autostart() const { return _autostart; }
    bool Autocomplete() const { return _autocomplete; }
    QuestMissionType Type() const { return _type; }
    settings::ResourceType ResourceType() const { return _resourceType; }
    AIEnemyType EnemyType() const { return _enemyType; }
    int ResourceCount() const { return _resourceCount; }
    const std::string& Location() const { return _location; }
    // An IslandMapType, by number or name; null when the designer data gives none.
    const ser::RawJson& LocationOnMap() const { return _locationOnMap; }
    AINPCType NpcType() const { return _npcType; }
    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    const std::string& FallbackLink() const { return _fallbackLink; }
    const QuestReward& Reward() const { return _reward; }
    const std::string& Blueprint() const { return _blueprint; }
    bool ShowOtherAfterGetReward() const { return _showOtherAfterGetReward; }
    const std::string& QuestTask() const { return _questTask; }
    int StartMessageCount() const { return _startMessageCount; }
    int CompleteMessageCount() const { return _completeMessageCount; }

    bool IsValid() const { return !_id.empty(); }
    std::string QuestTaskKey() const;
    bool IsKeeperQuest() const;

    // The start and completion dialogue lines, spoken by the owner's character (the princess when the
    // owner has no descriptor), looked up in GameSettings or in the given section.
    std::vector<ser::RawJson> GetStartMessages(std::string_view ownerId) const;
    std::vector<ser::RawJson> GetCompleteMessages(std::string_view ownerId) const;
    std::vector<ser::RawJson> GetStartMessages(std::string_view ownerId, const QuestSettings* settings) const;
    std::vector<ser::RawJson> GetCompleteMessages(std::string_view ownerId,
                                                  const QuestSettings* settings) const;

private:
    std::string _id;
    bool _autostart = false;
    bool _autocomplete = false;
    QuestMissionType _type = QuestMissionType::Empty;
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    AIEnemyType _enemyType = AIEnemyType::Bat;
    int _resourceCount = 0;
    std::string _location;
    ser::RawJson _locationOnMap;
    AINPCType _npcType = AINPCType::Princess;
    settings::UpgradeType _upgradeType = settings::UpgradeType::PlayerPower;
    std::string _fallbackLink;
    QuestReward _reward;
    std::string _blueprint;
    bool _showOtherAfterGetReward = false;
    std::string _questTask;
    int _startMessageCount = 0;
    int _completeMessageCount = 0;

    WF_SERIALIZABLE(QuestMissionDescriptor, WF_FIELD(_id), WF_FIELD(_autostart), WF_FIELD(_autocomplete),
                    WF_FIELD(_type), WF_FIELD(_resourceType), WF_FIELD(_enemyType), WF_FIELD(_resourceCount),
                    WF_FIELD(_location), WF_FIELD(_locationOnMap), WF_FIELD(_npcType), WF_FIELD(_upgradeType),
                    WF_FIELD(_fallbackLink), WF_FIELD(_reward, ser::Replace()), WF_FIELD(_blueprint),
                    WF_FIELD(_showOtherAfterGetReward), WF_FIELD(_questTask), WF_FIELD(_startMessageCount),
                    WF_FIELD(_completeMessageCount))
};

// An ordered chain of quests given by one owner.
class QuestSequenceDescriptor {
public:
    static constexpr std::string_view KeeperPrefix = "k_";
    static constexpr std::string_view GeneratedPrefix = "g_";
    static constexpr std::string_view KeeperKeyBase = "keeper";
    static constexpr std::string_view NameKeySuffix = "_quest_sequence_name_key";
    static constexpr std::string_view DescriptionKeySuffix = "_quest_sequence_description_key";

    const std::string& Id() const { return _id; }
    QuestOwnerType OwnerType() const { return _ownerType; }
    const std::vector<std::string>& QuestsIds() const { return _quests; }
    const std::string& StartAfterMission() const { return _startAfterMission; }
    const std::string& StartAfterSequence() const { return _startAfterSequence; }

    bool IsKeeperQuest() const;
    bool IsGeneratedQuest() const;
    // Keeper sequences share the key base "keeper".
    std::string SequenceNameKey() const;
    std::string SequenceDescriptionKey() const;
    static std::string GetSequenceNameKey(std::string_view base);
    static std::string GetSequenceDescriptionKey(std::string_view base);

    bool IsFirstQuestInSequence(std::string_view questId) const;
    // Also true for an id that is not listed when the sequence is empty.
    bool IsLastQuestInSequence(std::string_view questId) const;
    bool HasStartConditions() const { return !_startAfterMission.empty() || !_startAfterSequence.empty(); }

private:
    // The index of the id in the quest list, or -1.
    int IndexOf(std::string_view questId) const;

    std::string _id;
    QuestOwnerType _ownerType = QuestOwnerType::Princess;
    std::vector<std::string> _quests;
    std::string _startAfterMission;
    std::string _startAfterSequence;

    WF_SERIALIZABLE(QuestSequenceDescriptor, WF_FIELD(_id), WF_FIELD(_ownerType), WF_FIELD(_quests),
                    WF_FIELD(_startAfterMission), WF_FIELD(_startAfterSequence))
};

// The icon shown for a quest sequence (designer data only).
class QuestSequenceContentDescriptor {
public:
    const std::string& Id() const { return _id; }
    // The image asset's key.
    const std::string& Icon() const { return _icon; }

private:
    std::string _id;
    std::string _icon;

    WF_SERIALIZABLE(QuestSequenceContentDescriptor, WF_FIELD(_id), WF_FIELD(_icon))
};

// One quest-giving character.
class NPCQuestDescriptor {
public:
    static constexpr std::string_view DefaultQuestRewardMessageKey = "quest_reward_message_key";

    const std::string& Id() const { return _id; }
    // The designer's key, or "quest_reward_message_key" when none is given.
    std::string QuestRewardMessageKey() const;
    AINPCType NpcType() const { return _npcType; }
    settings::QuestOwnerType QuestOwnerType() const { return _questOwnerType; }
    const std::string& HouseReceiverId() const { return _houseReceiverId; }
    // Seconds.
    float Timeout() const { return _timeout; }

    // The level the character stands in, named by the first "_"-separated part of its id: "Level" for
    // "Level" and "Princess", "UndergroundLevel" for "UL", else empty.
    std::string Location() const;

private:
    std::string _id;
    std::string _questRewardMessageKey;
    AINPCType _npcType = AINPCType::Princess;
    settings::QuestOwnerType _questOwnerType = settings::QuestOwnerType::Princess;
    std::string _houseReceiverId;
    float _timeout = 0.0f;

    WF_SERIALIZABLE(NPCQuestDescriptor, WF_FIELD(_id), WF_FIELD(_questRewardMessageKey), WF_FIELD(_npcType),
                    WF_FIELD(_questOwnerType), WF_FIELD(_houseReceiverId), WF_FIELD(_timeout))
};

class QuestSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(QuestSettings);

    // ---- plain reads ----
    bool QuestsEnabled() const { return _questsEnabled; }
    bool IgnoreQuestsInfo() const { return _ignoreQuestsInfo; }
    const std::string& QuestStartAfterMission() const { return _questStartAfterMission; }
    const std::string& KeeperQuestStartAfterMission() const { return _keeperQuestStartAfterMission; }
    const std::string& KeeperQuestStartAfterQuestSequence() const {
        return _keeperQuestStartAfterQuestSequence;
    }
    const std::vector<QuestMissionDescriptor>& Quests() const { return _quests; }
    const std::vector<QuestSequenceDescriptor>& QuestSequences() const { return _questSequences; }
    const std::vector<QuestSequenceContentDescriptor>& QuestSequenceContent() const {
        return _designer._questSequenceContent;
    }
    const std::vector<std::string>& QuestNpcs() const { return _questNpcs; }
    const std::vector<NPCQuestDescriptor>& Npcs() const { return _npcs; }
    const std::vector<std::string>& LocationsWithQuestTaskCardPriority() const {
        return _locationsWithQuestTaskCardPriority;
    }
    int MaxAwailableQuests() const { return _maxAwailableQuests; }
    bool EnableQuestValidation() const { return _enableQuestValidation; }
    bool QuestHintInAllLocations() const { return _questHintInAllLocations; }
    bool AllowGeneratedQuestRestart() const { return _allowGeneratedQuestRestart; }

    // ---- lookups (first match in list order) ----

    // While quests are enabled, a copy of the quest with that id; otherwise (or when there is none) an
    // empty descriptor. True when the quest found is valid.
    bool TryGetQuest(std::string_view questId, QuestMissionDescriptor& quest) const;
    // The quest tied to a blueprint, whether quests are enabled or not.
    bool TryGetQuestWithBlueprint(std::string_view blueprintId, QuestMissionDescriptor& quest) const;
    std::optional<QuestMissionDescriptor> TryGetQuestWithBlueprint(std::string_view blueprintId) const;
    // Copies of the quests whose ids are listed, in the order of the quest list.
    std::vector<QuestMissionDescriptor> GetQuests(const std::vector<std::string>& questIds) const;
    const QuestSequenceDescriptor* GetQuestSequence(std::string_view sequenceId) const;
    const QuestSequenceDescriptor* GetQuestSequenceOfQuest(std::string_view questId) const;
    // The icon's asset key, or null when the sequence has none.
    const std::string* GetQuestSequenceIcon(std::string_view sequenceId) const;
    const NPCQuestDescriptor* GetQuestQuestNPCDescriptor(std::string_view ownerId) const;
    bool IsLocationWithQuestTaskCardPriority(std::string_view levelName) const;
    // The generated ("g_") sequences, in list order.
    std::vector<const QuestSequenceDescriptor*> GeneratedQuestSequences() const;

    // The designer-only members, from the section's object of the settings asset (other keys skipped).
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<QuestSequenceContentDescriptor> _questSequenceContent;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_questSequenceContent))
    };

    bool _questsEnabled = true;
    bool _ignoreQuestsInfo = true;
    std::string _questStartAfterMission;
    std::string _keeperQuestStartAfterMission;
    std::string _keeperQuestStartAfterQuestSequence;
    std::vector<QuestMissionDescriptor> _quests;
    std::vector<QuestSequenceDescriptor> _questSequences;
    DesignerFields _designer;
    std::vector<std::string> _questNpcs;
    std::vector<NPCQuestDescriptor> _npcs;
    std::vector<std::string> _locationsWithQuestTaskCardPriority;
    int _maxAwailableQuests = 2;
    bool _enableQuestValidation = true;
    bool _questHintInAllLocations = true;
    bool _allowGeneratedQuestRestart = true;

    WF_SERIALIZABLE_OUT_OF_LINE(QuestSettings)
};

}  // namespace wf::settings

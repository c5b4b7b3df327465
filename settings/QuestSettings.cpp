/*
 * Answers questions about quests, their sequences and the characters who own them, and builds the
 * text keys and dialogue lines that belong to them. The lookups walk the lists in order and take
 * the first match. Sequences, characters and icons come back as pointers into the settings, null
 * when nothing fits, while quests are copied out. A dialogue is made from a quest's task key and a
 * line count, with its speaker looked up through the owner's id in either the loaded GameSettings
 * or a QuestSettings given by the caller.
 */
#include "settings/QuestSettings.h"

#include <algorithm>

#include "settings/GameSettings.h"

namespace wf::settings {

namespace {

// A text shorter than the prefix is compared whole and so never matches; substr from position 0
// cannot throw.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Two string views cannot be joined with + in the standards up to C++23, and the reserve keeps it
// to one allocation at most.
std::string Joined(std::string_view a, std::string_view b) {
    std::string text;
    text.reserve(a.size() + b.size());
    text.append(a).append(b);
    return text;
}

// "{base}_{i}_key" for each line, spoken by the owner's character.
std::vector<ser::RawJson> MakeDialogue(const std::string& keyBase, int count,
                                       const NPCQuestDescriptor* owner) {
    std::vector<ser::RawJson> lines;
    // Must come before the reserve below: a negative count cast to size_t would become a huge
    // number and make reserve throw.
    if (count <= 0) return lines;
    // An unknown owner does not drop the dialogue; the Princess speaks the lines instead.
    AINPCType speaker = owner ? owner->NpcType() : AINPCType::Princess;
    lines.reserve(static_cast<std::size_t>(count));
    // Numbering starts at 0, so a count of 2 with the base "q" gives "q_0_key" and "q_1_key".
    for (int i = 0; i < count; ++i)
        lines.push_back(QuestDialogueLine::Make(keyBase + "_" + std::to_string(i) + "_key", speaker));
    return lines;
}

// The owner's descriptor in the loaded settings.
const NPCQuestDescriptor* LoadedOwner(std::string_view ownerId) {
    // Without an instance the owner counts as unknown, and MakeDialogue picks the default speaker.
    const GameSettings* game = GameSettings::Instance();
    return game ? game->GetQuestQuestNPCDescriptor(ownerId) : nullptr;
}

const NPCQuestDescriptor* OwnerIn(const QuestSettings* settings, std::string_view ownerId) {
    return settings ? settings->GetQuestQuestNPCDescriptor(ownerId) : nullptr;
}

}  // namespace

// Builds the line as raw JSON with the field names of a serialized line. The speaker is stored as
// its number, so renumbering AINPCType would change who speaks.
ser::RawJson QuestDialogueLine::Make(const std::string& key, AINPCType speaker) {
    return ser::RawJson{nlohmann::json{{"_text", key},
                                       {"_npcType", static_cast<std::int32_t>(speaker)},
                                       {"_orientation", OrientationRight}}};
}

// ---- QuestReward ----

bool QuestReward::IsValid(bool skipBlueprint) const {
    // Resources or equipment are enough on their own. With skipBlueprint set, a reward that has
    // nothing but a blueprint counts as not valid.
    if (!_resources.empty()) return true;
    if (!_equipmentItems.empty()) return true;
    if (skipBlueprint) return false;
    return !_blueprint.empty();
}

// ---- QuestMissionDescriptor ----

std::string QuestMissionDescriptor::QuestTaskKey() const {
    return Joined(_questTask, TaskKeySuffix);
}

bool QuestMissionDescriptor::IsKeeperQuest() const {
    // A quest is judged by its task key, while a sequence is judged by its id.
    return StartsWith(_questTask, KeeperPrefix);
}

std::vector<ser::RawJson> QuestMissionDescriptor::GetStartMessages(std::string_view ownerId) const {
    // Uses the loaded game settings for the speaker, so the result depends on global state. The
    // overload with a settings argument avoids that.
    return MakeDialogue(Joined(_questTask, StartMessageSuffix), _startMessageCount, LoadedOwner(ownerId));
}

std::vector<ser::RawJson> QuestMissionDescriptor::GetCompleteMessages(std::string_view ownerId) const {
    return MakeDialogue(Joined(_questTask, CompleteMessageSuffix), _completeMessageCount,
                        LoadedOwner(ownerId));
}

std::vector<ser::RawJson> QuestMissionDescriptor::GetStartMessages(std::string_view ownerId,
                                                                   const QuestSettings* settings) const {
    // Takes the speaker from the given settings only. If they are null or lack the owner, it does
    // not turn to the loaded game but uses the default speaker.
    return MakeDialogue(Joined(_questTask, StartMessageSuffix), _startMessageCount,
                        OwnerIn(settings, ownerId));
}

std::vector<ser::RawJson> QuestMissionDescriptor::GetCompleteMessages(std::string_view ownerId,
                                                                      const QuestSettings* settings) const {
    return MakeDialogue(Joined(_questTask, CompleteMessageSuffix), _completeMessageCount,
                        OwnerIn(settings, ownerId));
}

// ---- QuestSequenceDescriptor ----

bool QuestSequenceDescriptor::IsKeeperQuest() const {
    return StartsWith(_id, KeeperPrefix);
}

bool QuestSequenceDescriptor::IsGeneratedQuest() const {
    return StartsWith(_id, GeneratedPrefix);
}

std::string QuestSequenceDescriptor::GetSequenceNameKey(std::string_view base) {
    return Joined(base, NameKeySuffix);
}

std::string QuestSequenceDescriptor::GetSequenceDescriptionKey(std::string_view base) {
    return Joined(base, DescriptionKeySuffix);
}

std::string QuestSequenceDescriptor::SequenceNameKey() const {
    // All keeper sequences share one name key, whatever their ids are; the others get a key of
    // their own. Both branches are views, so the id is not copied before the join.
    return GetSequenceNameKey(IsKeeperQuest() ? KeeperKeyBase : std::string_view(_id));
}

std::string QuestSequenceDescriptor::SequenceDescriptionKey() const {
    return GetSequenceDescriptionKey(IsKeeperQuest() ? KeeperKeyBase : std::string_view(_id));
}

int QuestSequenceDescriptor::IndexOf(std::string_view questId) const {
    // Gives the first position if an id is listed twice, and -1 if it is not listed.
    auto it = std::find(_quests.begin(), _quests.end(), questId);
    return it == _quests.end() ? -1 : static_cast<int>(it - _quests.begin());
}

bool QuestSequenceDescriptor::IsFirstQuestInSequence(std::string_view questId) const {
    // An unknown id gives -1 and is therefore not the first.
    return IndexOf(questId) == 0;
}

bool QuestSequenceDescriptor::IsLastQuestInSequence(std::string_view questId) const {
    // In a sequence of three quests the last one has index 2, and 2 + 1 equals the size.
    return IndexOf(questId) + 1 == static_cast<int>(_quests.size());
}

// ---- NPCQuestDescriptor ----

std::string NPCQuestDescriptor::QuestRewardMessageKey() const {
    return _questRewardMessageKey.empty() ? std::string(DefaultQuestRewardMessageKey)
                                          : _questRewardMessageKey;
}

std::string NPCQuestDescriptor::Location() const {
    // Only the part before the first underscore counts, and an id without one is used whole.
    // "Level_3" and "Princess_1" give "Level", "UL_2" gives "UndergroundLevel", and "Levels_1"
    // gives an empty string because the part must match exactly.
    std::string_view id = _id;
    std::string_view first = id.substr(0, id.find('_'));
    if (first == "Level" || first == "Princess") return "Level";
    if (first == "UL") return "UndergroundLevel";
    return {};
}

// ---- QuestSettings ----

bool QuestSettings::TryGetQuest(std::string_view questId, QuestMissionDescriptor& quest) const {
    // Clears the output first, so a caller never sees an old quest after a false result. For the
    // same reason questId must not be a view into the quest passed in.
    quest = QuestMissionDescriptor();
    if (!_questsEnabled) return false;
    auto it = std::find_if(_quests.begin(), _quests.end(),
                           [&](const QuestMissionDescriptor& q) { return q.Id() == questId; });
    if (it != _quests.end()) quest = *it;
    // A quest that was found but is not valid is still copied out, with false as the result.
    return quest.IsValid();
}

bool QuestSettings::TryGetQuestWithBlueprint(std::string_view blueprintId,
                                             QuestMissionDescriptor& quest) const {
    // Unlike TryGetQuest, this search does not look at _questsEnabled.
    auto it = std::find_if(_quests.begin(), _quests.end(),
                           [&](const QuestMissionDescriptor& q) { return q.Blueprint() == blueprintId; });
    quest = it != _quests.end() ? *it : QuestMissionDescriptor();
    return quest.IsValid();
}

std::optional<QuestMissionDescriptor> QuestSettings::TryGetQuestWithBlueprint(
    std::string_view blueprintId) const {
    auto it = std::find_if(_quests.begin(), _quests.end(),
                           [&](const QuestMissionDescriptor& q) { return q.Blueprint() == blueprintId; });
    // Having a value means only that a quest was found; IsValid is not checked here, as it is in
    // the overload with an output argument.
    if (it == _quests.end()) return std::nullopt;
    return *it;
}

std::vector<QuestMissionDescriptor> QuestSettings::GetQuests(const std::vector<std::string>& questIds) const {
    std::vector<QuestMissionDescriptor> result;
    // Walks the settings and not the request, so the result keeps the settings' order: with quests
    // a, b, c, a request for c and a returns a, c. Unknown ids are left out, and asking twice for
    // an id does not repeat its quest.
    for (const QuestMissionDescriptor& quest : _quests)
        if (std::find(questIds.begin(), questIds.end(), quest.Id()) != questIds.end())
            result.push_back(quest);
    return result;
}

const QuestSequenceDescriptor* QuestSettings::GetQuestSequence(std::string_view sequenceId) const {
    for (const QuestSequenceDescriptor& sequence : _questSequences)
        if (sequence.Id() == sequenceId) return &sequence;
    return nullptr;
}

// If several sequences list the quest, the earliest in the settings is returned.
const QuestSequenceDescriptor* QuestSettings::GetQuestSequenceOfQuest(std::string_view questId) const {
    for (const QuestSequenceDescriptor& sequence : _questSequences) {
        const auto& ids = sequence.QuestsIds();
        if (std::find(ids.begin(), ids.end(), questId) != ids.end()) return &sequence;
    }
    return nullptr;
}

const std::string* QuestSettings::GetQuestSequenceIcon(std::string_view sequenceId) const {
    // The first entry with the id decides. If its icon is empty the result is null, and later
    // entries are not tried.
    for (const QuestSequenceContentDescriptor& content : _designer._questSequenceContent)
        if (content.Id() == sequenceId) return content.Icon().empty() ? nullptr : &content.Icon();
    return nullptr;
}

const NPCQuestDescriptor* QuestSettings::GetQuestQuestNPCDescriptor(std::string_view ownerId) const {
    for (const NPCQuestDescriptor& npc : _npcs)
        if (npc.Id() == ownerId) return &npc;
    return nullptr;
}

bool QuestSettings::IsLocationWithQuestTaskCardPriority(std::string_view levelName) const {
    return std::find(_locationsWithQuestTaskCardPriority.begin(), _locationsWithQuestTaskCardPriority.end(),
                     levelName) != _locationsWithQuestTaskCardPriority.end();
}

std::vector<const QuestSequenceDescriptor*> QuestSettings::GeneratedQuestSequences() const {
    // The pointers refer to elements of _questSequences, so they must not be kept beyond a change
    // to that list.
    std::vector<const QuestSequenceDescriptor*> result;
    for (const QuestSequenceDescriptor& sequence : _questSequences)
        if (sequence.IsGeneratedQuest()) result.push_back(&sequence);
    return result;
}

void QuestSettings::ReadDesignerFields(const ser::Reader& section) {
    // Fills _designer apart from the other fields; GetQuestSequenceIcon reads its icons from
    // there.
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

}  // namespace wf::settings

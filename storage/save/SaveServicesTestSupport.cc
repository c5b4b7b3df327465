/*
 * Turns each service call into one line of text, so tests can compare what a save reported without
 * the real services. The overrides convert their arguments to strings and hand them to one private
 * method, which appends the line to a shared list; a lookup by operation reads the arguments back.
 * Localization is answered from the test's own table instead and leaves no event. The installer at
 * the end connects a recorder to the save set-up for as long as it lives.
 */
#include "storage/save/SaveServicesTestSupport.h"

#include <cstdint>
#include <stdexcept>
#include <variant>

#include "engine/serialization/Enum.h"
#include "storage/save/GameSaveDataSetup.h"

namespace wf::storage::testing {

// Returns the arguments in the order sent, without the operation's name. A call without arguments
// yields an empty string, so size() still counts calls.
std::vector<std::string> RecordingSaveServices::Events(const std::string& operation) const {
    std::vector<std::string> found;
    for (const std::string& event : _events) {
        if (event == operation)
            found.emplace_back();
        else if (event.starts_with(operation + " "))
            found.push_back(event.substr(operation.size() + 1));
    }
    return found;
}

// Arguments are joined by single spaces without escaping, so one that contains a space reads like
// two. For example, "princess_help", "ph_0" and "1" become "princess_help ph_0 1" after the
// operation.
void RecordingSaveServices::Record(const std::string& operation, const std::vector<std::string>& arguments) {
    std::string event = operation;
    for (const std::string& argument : arguments) event += " " + argument;
    _events.push_back(std::move(event));
}

void RecordingSaveServices::LevelUp() {
    Record("LevelUp", {});
}

void RecordingSaveServices::PrincessWasSaved() {
    Record("PrincessWasSaved", {});
}

void RecordingSaveServices::PortalStoneWasFound(settings::ResourceType stone) {
    Record("PortalStoneWasFound", {ser::NameOrNumber(stone)});
}

void RecordingSaveServices::TrackEnemyKill(settings::AIEnemyType enemyType) {
    Record("TrackEnemyKill", {ser::NameOrNumber(enemyType)});
}

void RecordingSaveServices::SkillUpgrade(settings::UpgradeType type, int level) {
    Record("SkillUpgrade", {ser::NameOrNumber(type), std::to_string(level)});
}

void RecordingSaveServices::ConstructionUpgrade(settings::UpgradeType type, int level) {
    Record("ConstructionUpgrade", {ser::NameOrNumber(type), std::to_string(level)});
}

// Shares its operation name with the longer overload below, so a lookup of "TrackItem" returns the
// events of both, told apart only by their arguments.
void RecordingSaveServices::TrackItem(const std::string& id) {
    Record("TrackItem", {id});
}

namespace {
// Builds the common text of item gains and losses: item, owned count, the source as its number,
// then each custom parameter as name=value in the order given.
std::vector<std::string> ItemArguments(const std::string& item, int ownedItems,
                                       platform::CorvKitItemSource source,
                                       const platform::KitEventParameters& customData) {
    std::vector<std::string> arguments{item, std::to_string(ownedItems),
                                       std::to_string(static_cast<int>(source))};
    for (const auto& parameter : customData) {
        std::string value;
        // Tries text, then integer, and takes whatever is left as a double; std::get would throw
        // for another type. Doubles get the six decimals of std::to_string, so 1.5 is recorded as
        // "1.500000".
        if (const auto* text = std::get_if<std::string>(&parameter.value))
            value = *text;
        else if (const auto* number = std::get_if<std::int64_t>(&parameter.value))
            value = std::to_string(*number);
        else
            value = std::to_string(std::get<double>(parameter.value));
        arguments.push_back(parameter.name + "=" + value);
    }
    return arguments;
}
}  // namespace

void RecordingSaveServices::TrackItem(const std::string& item, int ownedItems,
                                      platform::CorvKitItemSource source,
                                      const platform::KitEventParameters& customData) {
    Record("TrackItem", ItemArguments(item, ownedItems, source, customData));
}

void RecordingSaveServices::TrackItemLoss(const std::string& item, int ownedItems,
                                          platform::CorvKitItemSource source,
                                          const platform::KitEventParameters& customData) {
    Record("TrackItemLoss", ItemArguments(item, ownedItems, source, customData));
}

void RecordingSaveServices::TrackExtraLevelStarted(const std::string& location) {
    Record("TrackExtraLevelStarted", {location});
}

void RecordingSaveServices::TrackExtraLevelCompleted(const std::string& location) {
    Record("TrackExtraLevelCompleted", {location});
}

void RecordingSaveServices::TrackIslandEvent(GameSaveData&, const std::string& eventType) {
    Record("TrackIslandEvent", {eventType});
}

void RecordingSaveServices::TrackIslandInfoEvent(GameSaveData&) {
    Record("TrackIslandInfoEvent", {});
}

// The save is left out of the record, so a test can count these events but not see which save sent
// them.
void RecordingSaveServices::TrackIslandQuestStepEvent(GameSaveData&) {
    Record("TrackIslandQuestStepEvent", {});
}

void RecordingSaveServices::TrackTutorialQuest(const std::string& missionId) {
    Record("TrackTutorialQuest", {missionId});
}

void RecordingSaveServices::TrackSpecialQuestStarted(const std::string& sequenceId) {
    Record("TrackSpecialQuestStarted", {sequenceId});
}

void RecordingSaveServices::TrackSpecialQuestCompleted(const std::string& sequenceId) {
    Record("TrackSpecialQuestCompleted", {sequenceId});
}

// The stage is recorded exactly as received; any counting from 1 is done by the caller.
void RecordingSaveServices::TrackSpecialQuestStageStarted(const std::string& sequenceId,
                                                          const std::string& questId, int stage) {
    Record("TrackSpecialQuestStageStarted", {sequenceId, questId, std::to_string(stage)});
}

void RecordingSaveServices::TrackSpecialQuestStageCompleted(const std::string& sequenceId,
                                                            const std::string& questId, int stage) {
    Record("TrackSpecialQuestStageCompleted", {sequenceId, questId, std::to_string(stage)});
}

void RecordingSaveServices::BPSeasonStarted(const std::string& seasonId) {
    Record("BPSeasonStarted", {seasonId});
}

void RecordingSaveServices::FPSeasonStarted(const std::string& seasonId) {
    Record("FPSeasonStarted", {seasonId});
}

void RecordingSaveServices::BPSeasonPremiumPaid(const std::string& seasonId, const std::string& productId,
                                                int passIdx) {
    Record("BPSeasonPremiumPaid", {seasonId, productId, std::to_string(passIdx)});
}

void RecordingSaveServices::FPSeasonPremiumPaid(const std::string& seasonId, const std::string& productId,
                                                int passIdx, int placement) {
    Record("FPSeasonPremiumPaid", {seasonId, productId, std::to_string(passIdx), std::to_string(placement)});
}

void RecordingSaveServices::TrackMonumentBlueprintPurchase(
    const std::string& monumentId, const std::map<settings::ResourceType, int>& price) {
    std::vector<std::string> arguments{monumentId};
    // The map iterates by key, so the price parts come in the order of the resource values,
    // however the test filled it. Entries with a count of zero are recorded too.
    for (const auto& [type, count] : price)
        arguments.push_back(ser::NameOrNumber(type) + "=" + std::to_string(count));
    Record("TrackMonumentBlueprintPurchase", arguments);
}

// The three intervals are plain numbers in parameter order, so a test has to tell them apart by
// position. The flag is written as a word, giving for instance "tower 2 shop built 60 120 30".
void RecordingSaveServices::TrackMonumentBuildOrUpgrade(const std::string& monumentId, int monumentLevel,
                                                        const std::string& source, bool isBuilt,
                                                        int secondsFromPreviousUpgrade,
                                                        int secondsFromMonumentIsAvailable,
                                                        int secondsFromAnyMonumentUpgrade) {
    Record("TrackMonumentBuildOrUpgrade",
           {monumentId, std::to_string(monumentLevel), source, isBuilt ? "built" : "not-built",
            std::to_string(secondsFromPreviousUpgrade), std::to_string(secondsFromMonumentIsAvailable),
            std::to_string(secondsFromAnyMonumentUpgrade)});
}

// Readiness is checked before the table, so a known key also throws while "ready" is false, and
// with a different exception type than a missing key. The "enabled" flag plays no part here.
std::string RecordingSaveServices::GetLocalizedString(const std::string& key) const {
    if (!ready) throw std::logic_error("The localization is not yet ready.");
    const auto it = texts.find(key);
    if (it == texts.end()) throw std::out_of_range("Failed to resolve localization key '" + key + "'.");
    return it->second;
}

// Registers the address of its own member, which is already built when this body runs. The object
// must stay where it is while installed, hence the deleted copy operations.
InstalledSaveServices::InstalledSaveServices() {
    GameSaveDataSetup::SetSaveServices(&_services);
}

// The body runs before the member is destroyed, so the save set-up never holds a pointer to a dead
// recorder. It sets null instead of restoring an earlier one, so with two alive at once, the first
// to end leaves none installed.
InstalledSaveServices::~InstalledSaveServices() {
    GameSaveDataSetup::SetSaveServices(nullptr);
}

}  // namespace wf::storage::testing

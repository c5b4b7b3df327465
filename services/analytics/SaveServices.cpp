/*
 * Forwards calls made on a SaveServices object to the static functions of AnalyticsHelper and to
 * the LocalizationService instance. The analytics calls return nothing and hand their arguments on
 * as they came, apart from the enemy type, which becomes a name; the localisation calls return the
 * service's answer. The bodies use no member of the object and check nothing, so limits on values
 * and on the order of calls are set by the callees.
 */
#include "services/analytics/SaveServices.h"

#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"

namespace wf::services {

void SaveServices::LevelUp() {
    AnalyticsHelper::LevelUp();
}

void SaveServices::PrincessWasSaved() {
    AnalyticsHelper::PrincessWasSaved();
}

void SaveServices::PortalStoneWasFound(settings::ResourceType stone) {
    // The helper spells its function differently, so a search for one name misses the other.
    AnalyticsHelper::PortalStoneWasFount(stone);
}

void SaveServices::TrackEnemyKill(settings::AIEnemyType enemyType) {
    // The helper takes text here, so the enum value is turned into its name first; the resource,
    // upgrade and item source enums in the other calls go over as they are.
    AnalyticsHelper::TrackEnemyKill(AnalyticsHelper::TypeName(enemyType));
}

void SaveServices::SkillUpgrade(settings::UpgradeType type, int level) {
    AnalyticsHelper::SkillUpgrade(type, level);
}

// Has the same parameters as SkillUpgrade, so the compiler cannot tell a mix-up of the two; the
// caller's choice of method alone separates skills from constructions.
void SaveServices::ConstructionUpgrade(settings::UpgradeType type, int level) {
    AnalyticsHelper::ConstructionUpgrade(type, level);
}

void SaveServices::TrackItem(const std::string& id) {
    // This overload passes the id alone, with no owned count, source or custom data.
    AnalyticsHelper::TrackItem(id);
}

void SaveServices::TrackItem(const std::string& item, int ownedItems, platform::CorvKitItemSource source,
                             const platform::KitEventParameters& customData) {
    AnalyticsHelper::TrackItem(item, ownedItems, source, customData);
}

// Takes the same arguments as the long form of TrackItem; nothing in them marks a loss, only the
// method called does.
void SaveServices::TrackItemLoss(const std::string& item, int ownedItems, platform::CorvKitItemSource source,
                                 const platform::KitEventParameters& customData) {
    AnalyticsHelper::TrackItemLoss(item, ownedItems, source, customData);
}

void SaveServices::TrackExtraLevelStarted(const std::string& location) {
    AnalyticsHelper::TrackExtraLevelStarted(location);
}

// Nothing here ties a completed level to an earlier started one; sending the two in pairs is up to
// the caller.
void SaveServices::TrackExtraLevelCompleted(const std::string& location) {
    AnalyticsHelper::TrackExtraLevelCompleted(location);
}

// The save goes over by non-const reference, here and in the two methods below, so the helper is
// free to change it and a caller should not rely on values read before the call.
void SaveServices::TrackIslandEvent(storage::GameSaveData& save, const std::string& eventType) {
    AnalyticsHelper::TrackIslandEvent(save, eventType);
}

void SaveServices::TrackIslandInfoEvent(storage::GameSaveData& save) {
    AnalyticsHelper::TrackIslandInfoEvent(save);
}

void SaveServices::TrackIslandQuestStepEvent(storage::GameSaveData& save) {
    AnalyticsHelper::TrackIslandQuestStepEvent(save);
}

void SaveServices::TrackTutorialQuest(const std::string& missionId) {
    AnalyticsHelper::TrackTutorialQuest(missionId);
}

void SaveServices::TrackSpecialQuestStarted(const std::string& sequenceId) {
    AnalyticsHelper::TrackSpecialQuestStarted(sequenceId);
}

void SaveServices::TrackSpecialQuestCompleted(const std::string& sequenceId) {
    AnalyticsHelper::TrackSpecialQuestCompleted(sequenceId);
}

// The sequence id comes before the quest id; both are strings, so swapped arguments would compile
// and be sent the wrong way round.
void SaveServices::TrackSpecialQuestStageStarted(const std::string& sequenceId, const std::string& questId,
                                                 int stage) {
    AnalyticsHelper::TrackSpecialQuestStageStarted(sequenceId, questId, stage);
}

void SaveServices::TrackSpecialQuestStageCompleted(const std::string& sequenceId, const std::string& questId,
                                                   int stage) {
    AnalyticsHelper::TrackSpecialQuestStageCompleted(sequenceId, questId, stage);
}

void SaveServices::BPSeasonStarted(const std::string& seasonId) {
    AnalyticsHelper::BPSeasonStarted(seasonId);
}

void SaveServices::FPSeasonStarted(const std::string& seasonId) {
    AnalyticsHelper::FPSeasonStarted(seasonId);
}

void SaveServices::BPSeasonPremiumPaid(const std::string& seasonId, const std::string& productId,
                                       int passIdx) {
    AnalyticsHelper::BPSeasonPremiumPaid(seasonId, productId, passIdx);
}

// Unlike the BP form it carries a placement as well, next to passIdx and of the same type, so
// their order needs care.
void SaveServices::FPSeasonPremiumPaid(const std::string& seasonId, const std::string& productId, int passIdx,
                                       int placement) {
    AnalyticsHelper::FPSeasonPremiumPaid(seasonId, productId, passIdx, placement);
}

// The price is a map, so a resource type appears at most once, with its whole amount.
void SaveServices::TrackMonumentBlueprintPurchase(const std::string& monumentId,
                                                  const std::map<settings::ResourceType, int>& price) {
    AnalyticsHelper::TrackMonumentBlueprintPurchase(monumentId, price);
}

// The three trailing numbers are all seconds and all int: since the previous upgrade, since the
// monument became available, since the upgrade of any monument. Only their position tells them
// apart.
void SaveServices::TrackMonumentBuildOrUpgrade(const std::string& monumentId, int monumentLevel,
                                               const std::string& source, bool isBuilt,
                                               int secondsFromPreviousUpgrade,
                                               int secondsFromMonumentIsAvailable,
                                               int secondsFromAnyMonumentUpgrade) {
    AnalyticsHelper::TrackMonumentBuildOrUpgrade(monumentId, monumentLevel, source, isBuilt,
                                                 secondsFromPreviousUpgrade, secondsFromMonumentIsAvailable,
                                                 secondsFromAnyMonumentUpgrade);
}

// Ready and enabled are separate questions put to the service; this layer does not combine them,
// and the two lookups below ask neither first.
bool SaveServices::IsLocalizationReady() const {
    return LocalizationService::Instance().IsReady();
}

bool SaveServices::IsLocalizationEnabled() const {
    return LocalizationService::Instance().IsEnabled();
}

bool SaveServices::HasLocalizedString(const std::string& key) const {
    return LocalizationService::Instance().HasLocalizedString(key);
}

// Does not test for the key beforehand, so the result for an unknown key is whatever the service
// returns; a caller that must know uses HasLocalizedString. The text is returned by value and
// belongs to the caller.
std::string SaveServices::GetLocalizedString(const std::string& key) const {
    return LocalizationService::Instance().GetLocalizedString(key);
}

}  // namespace wf::services

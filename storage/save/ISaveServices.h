#pragma once
// What the save and the designer data ask of the services above them: the analytics events they send and
// the localized texts they read. The save and the designer data sit below the analytics and the
// localization (which read the save in turn), so they hold this interface and the services layer
// implements it over its analytics helper and localization service (services::SaveServices). The start-up
// installs that implementation with GameSaveData::SetServices before the save is read; the designer
// records take it as an argument where they need it. A null interface means nothing is sent and no text
// is localized.
//
// Each event operation sends the analytics event of the same name at once; the texts answer as the
// localization service does.

#include <map>
#include <string>

#include "platform/corvkit/CorvKit.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {

class GameSaveData;

class ISaveServices {
public:
    virtual ~ISaveServices() = default;

    // ---- analytics: the player's progress ----
    // The save's level index changed.
    virtual void LevelUp() = 0;
    virtual void PrincessWasSaved() = 0;
    virtual void PortalStoneWasFound(settings::ResourceType stone) = 0;
    virtual void TrackEnemyKill(settings::AIEnemyType enemyType) = 0;
    // An upgrade level was added: a skill upgrade or any other (construction) upgrade.
    virtual void SkillUpgrade(settings::UpgradeType type, int level) = 0;
    virtual void ConstructionUpgrade(settings::UpgradeType type, int level) = 0;
    // A blueprint product was bought the first time (the item id ends in "Blueprint").
    virtual void TrackItem(const std::string& id) = 0;
    // An equipment item collected / removed; ownedItems = items of that id now held.
    virtual void TrackItem(const std::string& item, int ownedItems, platform::CorvKitItemSource source,
                           const platform::KitEventParameters& customData) = 0;
    virtual void TrackItemLoss(const std::string& item, int ownedItems, platform::CorvKitItemSource source,
                               const platform::KitEventParameters& customData) = 0;

    // ---- analytics: locations, missions and quests ----
    // The current location changed to a location other than "Level" / away from one.
    virtual void TrackExtraLevelStarted(const std::string& location) = 0;
    virtual void TrackExtraLevelCompleted(const std::string& location) = 0;
    // The save's island records, sent and then cleared.
    virtual void TrackIslandEvent(GameSaveData& save, const std::string& eventType) = 0;
    virtual void TrackIslandInfoEvent(GameSaveData& save) = 0;
    virtual void TrackIslandQuestStepEvent(GameSaveData& save) = 0;
    // A mission was completed for the first time.
    virtual void TrackTutorialQuest(const std::string& missionId) = 0;
    virtual void TrackSpecialQuestStarted(const std::string& sequenceId) = 0;
    virtual void TrackSpecialQuestCompleted(const std::string& sequenceId) = 0;
    // stage: the quest's 1-based position in its sequence.
    virtual void TrackSpecialQuestStageStarted(const std::string& sequenceId, const std::string& questId,
                                               int stage) = 0;
    virtual void TrackSpecialQuestStageCompleted(const std::string& sequenceId, const std::string& questId,
                                                 int stage) = 0;
    // A battle pass / farm pass season started.
    virtual void BPSeasonStarted(const std::string& seasonId) = 0;
    virtual void FPSeasonStarted(const std::string& seasonId) = 0;
    // A season's tier was bought (passIdx 1 premium, 2 super-premium); the farm pass adds where.
    virtual void BPSeasonPremiumPaid(const std::string& seasonId, const std::string& productId,
                                     int passIdx) = 0;
    virtual void FPSeasonPremiumPaid(const std::string& seasonId, const std::string& productId, int passIdx,
                                     int placement) = 0;

    // ---- analytics: monuments ----
    virtual void TrackMonumentBlueprintPurchase(const std::string& monumentId,
                                                const std::map<settings::ResourceType, int>& price) = 0;
    virtual void TrackMonumentBuildOrUpgrade(const std::string& monumentId, int monumentLevel,
                                             const std::string& source, bool isBuilt,
                                             int secondsFromPreviousUpgrade,
                                             int secondsFromMonumentIsAvailable,
                                             int secondsFromAnyMonumentUpgrade) = 0;

    // ---- localized texts ----
    virtual bool IsLocalizationReady() const = 0;
    virtual bool IsLocalizationEnabled() const = 0;
    virtual bool HasLocalizedString(const std::string& key) const = 0;
    // Throws as the localization service does: before it is ready, or for a key without a usable text.
    virtual std::string GetLocalizedString(const std::string& key) const = 0;
};

// The interface installed with GameSaveData::SetServices, null for none; for the save's member groups,
// which reach the save without including its class.
ISaveServices* SaveServices();

}  // namespace wf::storage

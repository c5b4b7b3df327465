/*
 * Gives the save code one object for reporting progress, items, quests, seasons and monuments and
 * for reading localized texts. The reports return nothing, so a caller cannot tell from them
 * whether an event was sent. The text queries are const and depend on the state of the
 * localization service, so readiness comes first: a text asked for before then throws.
 */
#pragma once
// The save's and the designer data's services (storage::ISaveServices) over the analytics helper and the
// localization service: each event goes to the analytics helper's operation of the same name, each text
// to the localization service. Holds nothing; the start-up installs one for the process
// (storage::GameSaveData::SetServices).

#include "storage/save/ISaveServices.h"

namespace wf::services {

class SaveServices final : public storage::ISaveServices {
public:
    // Produces no kit call of its own, because the level index already travels in the context of
    // the other events.
    void LevelUp() override;
    void PrincessWasSaved() override;
    void PortalStoneWasFound(settings::ResourceType stone) override;
    void TrackEnemyKill(settings::AIEnemyType enemyType) override;
    void SkillUpgrade(settings::UpgradeType type, int level) override;
    void ConstructionUpgrade(settings::UpgradeType type, int level) override;
    void TrackItem(const std::string& id) override;
    // Both overloads reach the kit as trackItem; this one also takes the owned count, the source
    // and custom parameters.
    void TrackItem(const std::string& item, int ownedItems, platform::CorvKitItemSource source,
                   const platform::KitEventParameters& customData) override;
    void TrackItemLoss(const std::string& item, int ownedItems, platform::CorvKitItemSource source,
                       const platform::KitEventParameters& customData) override;

    void TrackExtraLevelStarted(const std::string& location) override;
    void TrackExtraLevelCompleted(const std::string& location) override;
    void TrackIslandEvent(storage::GameSaveData& save, const std::string& eventType) override;
    void TrackIslandInfoEvent(storage::GameSaveData& save) override;
    void TrackIslandQuestStepEvent(storage::GameSaveData& save) override;
    // Reaches the kit as a tutorial step: mission "boat_repair" is sent as step "boat_repair" of
    // the tutorial "tutorial_quests".
    void TrackTutorialQuest(const std::string& missionId) override;
    void TrackSpecialQuestStarted(const std::string& sequenceId) override;
    void TrackSpecialQuestCompleted(const std::string& sequenceId) override;
    // The stage goes out as eventParam1, the sequence as eventParam2 and the quest as eventParam3,
    // which is not the argument order.
    void TrackSpecialQuestStageStarted(const std::string& sequenceId, const std::string& questId,
                                       int stage) override;
    void TrackSpecialQuestStageCompleted(const std::string& sequenceId, const std::string& questId,
                                         int stage) override;
    void BPSeasonStarted(const std::string& seasonId) override;
    void FPSeasonStarted(const std::string& seasonId) override;
    void BPSeasonPremiumPaid(const std::string& seasonId, const std::string& productId, int passIdx) override;
    void FPSeasonPremiumPaid(const std::string& seasonId, const std::string& productId, int passIdx,
                             int placement) override;

    void TrackMonumentBlueprintPurchase(const std::string& monumentId,
                                        const std::map<settings::ResourceType, int>& price) override;
    // The three durations go out as eventParam1 to eventParam3 in this order; a negative one is
    // passed through, so -1 arrives as -1.
    void TrackMonumentBuildOrUpgrade(const std::string& monumentId, int monumentLevel,
                                     const std::string& source, bool isBuilt, int secondsFromPreviousUpgrade,
                                     int secondsFromMonumentIsAvailable,
                                     int secondsFromAnyMonumentUpgrade) override;

    bool IsLocalizationReady() const override;
    bool IsLocalizationEnabled() const override;
    bool HasLocalizedString(const std::string& key) const override;
    std::string GetLocalizedString(const std::string& key) const override;
};

}  // namespace wf::services

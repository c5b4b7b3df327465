#pragma once
// A recording stand-in for the services above the save (storage::ISaveServices), for the tests of the save
// and the designer data, which sit below the analytics and the localization: every event is recorded as
// "Operation argument argument ..." in the order sent, and the texts come from a table of the test's own.
// InstalledSaveServices installs one for the save class for the test's lifetime.

#include <map>
#include <string>
#include <vector>

#include "storage/save/ISaveServices.h"

namespace wf::storage::testing {

class RecordingSaveServices final : public ISaveServices {
public:
    // The events so far, and those of one operation (its arguments only).
    const std::vector<std::string>& Events() const { return _events; }
    std::vector<std::string> Events(const std::string& operation) const;
    void Clear() { _events.clear(); }

    // The localization as the texts see it: ready and enabled unless told otherwise; a key outside the
    // table throws as a missing key does.
    bool ready = true;
    bool enabled = true;
    std::map<std::string, std::string> texts;

    void LevelUp() override;
    void PrincessWasSaved() override;
    void PortalStoneWasFound(settings::ResourceType stone) override;
    void TrackEnemyKill(settings::AIEnemyType enemyType) override;
    void SkillUpgrade(settings::UpgradeType type, int level) override;
    void ConstructionUpgrade(settings::UpgradeType type, int level) override;
    void TrackItem(const std::string& id) override;
    void TrackItem(const std::string& item, int ownedItems, platform::CorvKitItemSource source,
                   const platform::KitEventParameters& customData) override;
    void TrackItemLoss(const std::string& item, int ownedItems, platform::CorvKitItemSource source,
                       const platform::KitEventParameters& customData) override;
    void TrackExtraLevelStarted(const std::string& location) override;
    void TrackExtraLevelCompleted(const std::string& location) override;
    void TrackIslandEvent(GameSaveData& save, const std::string& eventType) override;
    void TrackIslandInfoEvent(GameSaveData& save) override;
    void TrackIslandQuestStepEvent(GameSaveData& save) override;
    void TrackTutorialQuest(const std::string& missionId) override;
    void TrackSpecialQuestStarted(const std::string& sequenceId) override;
    void TrackSpecialQuestCompleted(const std::string& sequenceId) override;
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
    void TrackMonumentBuildOrUpgrade(const std::string& monumentId, int monumentLevel,
                                     const std::string& source, bool isBuilt, int secondsFromPreviousUpgrade,
                                     int secondsFromMonumentIsAvailable,
                                     int secondsFromAnyMonumentUpgrade) override;

    bool IsLocalizationReady() const override { return ready; }
    bool IsLocalizationEnabled() const override { return enabled; }
    bool HasLocalizedString(const std::string& key) const override { return texts.contains(key); }
    std::string GetLocalizedString(const std::string& key) const override;

private:
    void Record(const std::string& operation, const std::vector<std::string>& arguments);

    std::vector<std::string> _events;
};

// Installs a recording stand-in with GameSaveData::SetServices while it lives, and removes it after.
class InstalledSaveServices {
public:
    InstalledSaveServices();
    ~InstalledSaveServices();
    InstalledSaveServices(const InstalledSaveServices&) = delete;
    InstalledSaveServices& operator=(const InstalledSaveServices&) = delete;

    RecordingSaveServices& operator*() { return _services; }
    RecordingSaveServices* operator->() { return &_services; }
    const RecordingSaveServices* operator->() const { return &_services; }

private:
    RecordingSaveServices _services;
};

}  // namespace wf::storage::testing

#pragma once
// The monuments' view of the player save (settings::IMonumentProgress): the storages, completed missions,
// blueprints, used fossils, monument levels and times, and product boosts that crafting and upgrading
// read and change. It holds the save weakly: once the save is gone it reads as a player without progress
// (nothing held, no mission completed, level 0, no times) and changes nothing.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "settings/MonumentSettings.h"

namespace wf::storage {

class GameSaveData;

class SaveMonumentProgress final : public settings::IMonumentProgress {
public:
    explicit SaveMonumentProgress(std::weak_ptr<GameSaveData> save) : _save(std::move(save)) {}

    int GetResource(const std::string& storageId, settings::ResourceType type) override;
    void RemoveResource(const std::string& storageId, settings::ResourceType type, int count,
                        const std::string& placement) override;
    bool IsMissionCompleted(const std::string& missionId) const override;
    void PurchaseBlueprintProduct(const std::string& id) override;
    void AddUsedFossil(settings::ResourceType type) override;
    int GetUpgradeLevel(const std::string& id) override;
    void Upgrade(const std::string& id) override;
    void TrackMonumentsUpgradeTime(const std::string& id) override;
    std::optional<DateTime> GetMonumentLastUpgradeTime(const std::string& id) const override;
    std::optional<DateTime> GetMonumentUpgradeStartAvailableTime(const std::string& id) const override;
    std::map<std::string, DateTime> MonumentsLastUpgradeTime() const override;
    void IncrementProductBoost(const std::string& id) override;

private:
    std::weak_ptr<GameSaveData> _save;
};

}  // namespace wf::storage

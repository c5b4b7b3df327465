#pragma once
// The live upgrade descriptor, and what it reads of the player's save and of the level's missions.
//
// The save and the mission runner belong to their own subsystems: each registers itself here as the
// current one (SetCurrent) and unregisters when it goes; until then there is none, and a descriptor reads
// level 0, is not locked by a mission and has no save to listen to. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "settings/UpgradeSettings.h"

namespace wf::settings {

// What the live descriptors read of the player's save.
class IUpgradeSaveData {
public:
    virtual ~IUpgradeSaveData() = default;

    // The player's level of the type (one level per type, shared by every id).
    virtual int GetLevel(UpgradeType upgradeType) = 0;
    // Raised with the type after its level was raised by 1 or it was unlocked from level 0.
    virtual Event<UpgradeType>& UpgradeApplied() = 0;

    // The save loaded now, or null.
    static IUpgradeSaveData* Current();
    static void SetCurrent(IUpgradeSaveData* save);
};

// What the upgrade settings read of the missions: the level's mission runner and the island's upgrade
// controls.
class IUpgradeMissions {
public:
    struct Mission {
        std::string name;
        bool wasCompleted = false;
    };

    virtual ~IUpgradeMissions() = default;

    // The level whose missions the runner runs; none without a runner.
    virtual std::optional<std::string> MissionLevel() const = 0;
    // The mission template of that level and name, none when there is no such template.
    virtual std::optional<Mission> GetMissionAsset(std::string_view level, std::string_view name) const = 0;
    // The mission shown now, none when there is none.
    virtual std::optional<Mission> CurrentMission() const = 0;
    // The upgrade types of the current island's upgrade control handlers, in scene order (None for a
    // handler without one).
    virtual std::vector<UpgradeType> IslandUpgradeControlTypes() const = 0;

    static IUpgradeMissions* Current();
    static void SetCurrent(IUpgradeMissions* missions);
};

// The live upgradable property of one (type, id): the section's content and economy records for it, the
// save's level, and an event raised whenever that upgrade is applied. Made and owned by the section's
// cache; it keeps copies of the records it was bound to, so a remote configuration that replaces the
// lists changes nothing here until the re-apply binds the new ones.
class UpgradeDescriptor final : public IUpgradeDescriptor {
public:
    UpgradeDescriptor(const UpgradeSettings& settings, settings::UpgradeType upgradeType, std::string id);
    UpgradeDescriptor(const UpgradeDescriptor&) = delete;
    UpgradeDescriptor& operator=(const UpgradeDescriptor&) = delete;

    Event<>& UpgradeApplied() override { return _upgradeApplied; }
    settings::UpgradeType UpgradeType() const override { return _upgradeType; }
    const std::string& Id() const { return _id; }
    // The content record's, or "" without one.
    const std::string& Icon() const override;
    const std::string& BoostIcon() const override;
    const std::string& NameKey() const override;
    // The economy record's, or 0 without one.
    int InitialLevel() const override;
    int CurrentLevel() const override;
    int MaxLevel() const override;
    ResourceSet GetNextLevelPrice() const override;
    float GetCurrentLevelValue() const override;
    // The economy record's; 0 and a Money price of 0 without one.
    float GetValue(int level) const override;
    ResourceSet GetPrice(int level) const override;
    bool IsLockedByMission() const override;
    void UpdateDescriptors() override;
    void ApplyDescriptors() override;

    // The save the descriptor reads (the current one), or null.
    IUpgradeSaveData* GameSaveData() const { return IUpgradeSaveData::Current(); }
    bool HasContentDescriptor() const { return _contentDescriptor.has_value(); }
    bool HasEconomyDescriptor() const { return _economyDescriptor.has_value(); }

private:
    void OnSaveUpgradeApplied(settings::UpgradeType upgradeType);

    const UpgradeSettings* _settings;
    std::optional<UpgradeContentDescriptor> _contentDescriptor;
    std::optional<UpgradeEconomyDescriptor> _economyDescriptor;
    settings::UpgradeType _upgradeType;
    std::string _id;
    Event<> _upgradeApplied;
    EventConnection _saveConnection;
};

}  // namespace wf::settings

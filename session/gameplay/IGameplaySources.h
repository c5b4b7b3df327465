#pragma once
// What the live gameplay values read: the upgrade descriptors of the designer settings, the boosts of the
// save (equipped items and purchased boost products), the save's dedicated upgrade levels, the player's
// level with its health and damage increments, and the save's derived state rebuilt around each
// initialisation. GameplayData reads them through this interface so that a test can give its own.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "session/gameplay/GameplayStats.h"
#include "settings/MissionTypes.h"
#include "storage/save/SaveExperienceMembers.h"

namespace wf::settings {
class IUpgradeDescriptor;
}

namespace wf::session {

class IGameplaySources {
public:
    virtual ~IGameplaySources() = default;

    // The live descriptor of (type, id) ("" for the type-wide one); null when there are no settings.
    virtual settings::IUpgradeDescriptor* GetUpgradeDescriptor(settings::UpgradeType upgradeType,
                                                               std::string_view id) = 0;

    // (value + the stat's summed bonus values) x (1 + the stat's summed multipliers) - decrement.
    virtual float ApplyBoostStats(StatType stat, float value, float decrement) = 0;
    // Calls back whenever the boosts of the stat were recalculated; an empty connection for None.
    [[nodiscard]] virtual EventConnection SubscribeBoostRecalculationEvent(
        StatType stat, std::function<void()> callback) = 0;

    // Subscribes to the save's level record of a dedicated upgrade (made when missing): calls back at
    // once with the current level index and on every change. An empty connection, and no call, without a
    // save.
    [[nodiscard]] virtual EventConnection SubscribeDedicatedUpgradeLevel(
        const std::string& id, settings::UpgradeType type, std::function<void(std::int32_t)> callback) = 0;

    // The player's level (from 1) and the save's player-experience event (null without a save).
    virtual int PlayerXPLevel() = 0;
    virtual storage::XPUpdateEvent* PlayerXPUpdated() = 0;
    // The settings' player level boosts for a level index (player level - 1).
    virtual float GetHealthIncrement(int levelIndex) = 0;
    virtual float GetDamageIncrement(int levelIndex) = 0;

    // Before the values are computed: rebuild the product and inventory boost tables and the store
    // screen's reward step.
    virtual void RecalculateBoosts() = 0;
    // After: check the special mines and the quests, recount "PlayerStorage".
    virtual void ValidateAfterInitialize() = 0;
};

// The sources of the running game: GameSettings::Instance() and GameSaveData::Instance(), read anew on
// every call so a replaced save (cloud save, developer console) is picked up by the next Initialize.
class GameplaySaveSources final : public IGameplaySources {
public:
    settings::IUpgradeDescriptor* GetUpgradeDescriptor(settings::UpgradeType upgradeType,
                                                       std::string_view id) override;
    float ApplyBoostStats(StatType stat, float value, float decrement) override;
    EventConnection SubscribeBoostRecalculationEvent(StatType stat, std::function<void()> callback) override;
    EventConnection SubscribeDedicatedUpgradeLevel(const std::string& id, settings::UpgradeType type,
                                                   std::function<void(std::int32_t)> callback) override;
    int PlayerXPLevel() override;
    storage::XPUpdateEvent* PlayerXPUpdated() override;
    float GetHealthIncrement(int levelIndex) override;
    float GetDamageIncrement(int levelIndex) override;
    void RecalculateBoosts() override;
    void ValidateAfterInitialize() override;
};

}  // namespace wf::session

#pragma once
// The arena's log of what a run dropped (a component of the arena's location scene): the arena chest's
// contents, the equipment that enemies dropped and the boss drops are added up as they come, and when the
// hero leaves through the exit the loot screen shows them all before the level changes. The totals are
// cleared only once that screen closes.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "session/location/ICaveEnemies.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {
class EquipmentItem;
}

namespace wf::caves {

// What the loot screen is opened with.
struct LootScreenParameters {
    std::string Title;
    std::vector<std::shared_ptr<storage::EquipmentItem>> EquipmentItems;
    // In the order the types first dropped.
    std::vector<std::pair<settings::ResourceType, int>> Resources;
    // Outfit item, backpack and building skin ids; an empty outfit or skin id shows no card.
    std::vector<std::string> WardrobeItems;
    std::vector<std::string> Backpacks;
    std::vector<std::string> BuildingSkins;
    bool ShowBonusLootButton = false;
    // Resource cards of these types wear the lucky skin.
    std::vector<settings::ResourceType> LuckyResources;
    // The whole screen fades in.
    bool AnimatedRoot = true;
};

// The loot screen as the log opens it; closed runs once when it closes.
class ILootScreen {
public:
    virtual ~ILootScreen() = default;
    virtual void Show(const LootScreenParameters& parameters, std::function<void()> closed) = 0;
};

class LootLogger : public Component, public session::ILootLogger {
public:
    static constexpr const char* TitleKey = "arena_loot_title";

    void OnChestContentDropped(const std::vector<std::string>& equipment,
                               const std::map<settings::ResourceType, int>& resources);
    void OnEquipmentDropped(const std::string& id);
    void OnResourcesDropped(const std::map<settings::ResourceType, int>& resources);
    // Nothing logged: done at once. Otherwise the loot screen with the items (ids without a descriptor
    // left out) and the totals; the log is cleared and done runs when the screen closes.
    void ShowLootLog(std::function<void()> done) override;

    const std::vector<std::pair<settings::ResourceType, int>>& Resources() const { return _resources; }
    const std::vector<std::string>& Equipment() const { return _equipment; }
    // The title: the localized text of the key (the key itself without one) in the palette's loot yellow.
    static std::string Title();

    // The screen the log opens (the game's is installed by its wiring).
    void SetLootScreen(std::shared_ptr<ILootScreen> screen) { _screen = std::move(screen); }

protected:
    void Start() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Subscribe();

    std::vector<std::pair<settings::ResourceType, int>> _resources;
    std::vector<std::string> _equipment;
    std::shared_ptr<ILootScreen> _screen;
    EventConnection _chestDropped;
    EventConnection _equipmentDropped;
    EventConnection _bossDropped;

public:
    WF_SERIALIZABLE(LootLogger)
};

}  // namespace wf::caves

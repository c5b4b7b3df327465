/*
 * Collects drops from three controllers into two lists and turns them into loot screen parameters
 * on request. Start connects the handlers and OnDisable cuts them off; in between, drops reach
 * _equipment and _resources through the same two methods, whatever their source. ShowLootLog reads
 * those lists and hands control back through done, either at once or from the screen's closing
 * callback.
 */
#include "caves/LootLogger.h"

#include "app/lark/StringExtensions.h"
#include "economy/drops/ArenaDropController.h"
#include "economy/drops/EnemyDropControllers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "storage/save/EquipmentItem.h"
#include "ui/palette/Palette.h"

namespace wf::caves {

void LootLogger::Start() {
    Subscribe();
}

// Each controller is optional: a scene without one leaves that connection empty and the other
// sources still count.
void LootLogger::Subscribe() {
    if (auto* arena = economy::ArenaDropController::Instance())
        _chestDropped = arena->OnChestContentDropped.Connect(
            [this](const std::vector<std::string>& equipment,
                   const std::map<settings::ResourceType, int>& resources) {
                OnChestContentDropped(equipment, resources);
            });
    if (auto* crates = economy::ResourceEnemyDropController::Instance())
        _equipmentDropped =
            crates->OnEquipmentDropped.Connect([this](const std::string& id) { OnEquipmentDropped(id); });
    if (auto* boss = economy::BossEnemyDropController::Instance())
        _bossDropped =
            boss->OnResourcesDropped.Connect([this](const std::map<settings::ResourceType, int>& resources) {
                OnResourcesDropped(resources);
            });
}

void LootLogger::OnDisable() {
    _chestDropped.Disconnect();
    _equipmentDropped.Disconnect();
    _bossDropped.Disconnect();
}

// Goes through the two single-kind handlers, so chest contents merge with enemy drops under the
// same rules.
void LootLogger::OnChestContentDropped(const std::vector<std::string>& equipment,
                                       const std::map<settings::ResourceType, int>& resources) {
    for (const std::string& id : equipment) OnEquipmentDropped(id);
    OnResourcesDropped(resources);
}

void LootLogger::OnEquipmentDropped(const std::string& id) {
    _equipment.push_back(id);
}

void LootLogger::OnResourcesDropped(const std::map<settings::ResourceType, int>& resources) {
    for (const auto& [type, amount] : resources) {
        // A linear search over a vector keeps first-drop order, which a map would lose. Wood 3,
        // then Money 10, then Wood 4 gives Wood 7, Money 10.
        auto it = std::find_if(_resources.begin(), _resources.end(),
                               [type](const auto& entry) { return entry.first == type; });
        if (it == _resources.end())
            _resources.emplace_back(type, amount);
        else
            it->second += amount;
    }
}

std::string LootLogger::Title() {
    std::string text = TitleKey;
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (localization.HasLocalizedString(TitleKey)) text = localization.GetLocalizedString(TitleKey);
    } catch (const std::exception&) {
        // The key stands in for a text the service cannot give.
    }
    const ui::Palette* palette = ui::Palette::Instance();
    // Without a loaded palette, the yellow of a default-constructed one is used.
    return lark::ColorizeRich(text, palette ? palette->LootYellow : ui::Palette().LootYellow);
}

void LootLogger::ShowLootLog(std::function<void()> done) {
    if (_resources.empty() && _equipment.empty()) {
        if (done) done();
        return;
    }
    LootScreenParameters parameters;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    for (const std::string& id : _equipment) {
        const settings::InventoryItemEconomyDescriptor* descriptor =
            gameSettings ? gameSettings->GetEquipmentDescriptor(id) : nullptr;
        if (!descriptor) continue;
        // The log holds ids only, so the shown item is built for display with the descriptor's
        // minimum rarity and level 1.
        parameters.EquipmentItems.push_back(
            std::make_shared<storage::EquipmentItem>(id, descriptor->MinRarity(), 1));
    }
    parameters.Resources = _resources;
    parameters.Title = Title();
    parameters.ShowBonusLootButton = true;
    if (!_screen) {
        // Only a log given no screen (a bare test scene) gets here; the game's wiring gives every arena one.
        Debug::Log("Arena loot log: no loot screen to show it; the exit goes on");
        if (done) done();
        return;
    }
    // The logger may be destroyed while the screen is open. The callback then skips the clearing
    // but still runs done, so the exit is not held up.
    Ref<LootLogger> self(this);
    _screen->Show(parameters, [self, done = std::move(done)] {
        if (self) {
            // Emptied before done runs, so whatever done starts already finds an empty log.
            self->_resources.clear();
            self->_equipment.clear();
        }
        if (done) done();
    });
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::LootLogger, "LootLogger");

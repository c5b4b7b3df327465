/*
 * Pairs the tier buttons found below this object with the tier data by position, and turns presses
 * into calls of OnRarityFilterChange. Initialize rebuilds the pairs and connections; a press then
 * looks its button up in them, updates the pressed states and reports the tier.
 */
#include "screens/carried/BackPackResorceFinder.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::screens {

void BackPackResorceFinder::Initialize() {
    // The reset button's only listener: every tier unpressed, All reported.
    _reset.Disconnect();
    if (_resetAllFilters) {
        _resetAllFilters->onClick.Clear();
        _reset = _resetAllFilters->onClick.Connect([this] {
            for (const auto& [button, data] : _filterButtons)
                if (button) button->SetIsPressed(false);
            Report(All);
        });
    }
    SetupViewsData();
}

void BackPackResorceFinder::SetupViewsData() {
    // Buttons match tiers by their place in this list, so the order of the child objects decides
    // which button gets which tier.
    const std::vector<TierButton*> buttons = gameObject()->GetComponentsInChildren<TierButton>(true);
    _resourceTierViewsData.clear();
    _filterButtons.clear();
    // The old press connections go together with the old pairs, so a repeated Initialize does not
    // leave a button connected twice.
    _presses.clear();
    if (buttons.size() < _resourceViewsData.size())
        Debug::LogError("BackPackResorceFinder on '" + gameObject()->Name() +
                        "': " + std::to_string(_resourceViewsData.size()) + " tiers but " +
                        std::to_string(buttons.size()) + " tier buttons; the tiers without one get none.");
    for (std::size_t i = 0; i < _resourceViewsData.size(); ++i) {
        const TierViewData& data = _resourceViewsData[i];
        _resourceTierViewsData[data.Tier] = data;
        if (i >= buttons.size()) continue;
        TierButton* button = buttons[i];
        // A button that is switched off still uses up its position. With three tiers and the
        // second button off, the first and third tiers keep buttons 0 and 2, and the second tier
        // gets none.
        if (!button->gameObject()->ActiveSelf()) continue;
        button->SetColors(data.BackgroundColor, data.SideColor, data.TopColor);
        button->SetIsPressed(false);
        _presses.push_back(
            button->OnPressed.Connect([this](TierButton& pressed) { SetRarityFilter(pressed); }));
        _filterButtons.emplace_back(Ref<TierButton>(button), data);
    }
}

void BackPackResorceFinder::SetRarityFilter(TierButton& button) {
    const TierViewData* chosen = nullptr;
    for (const auto& [recorded, data] : _filterButtons)
        if (recorded.Get() == &button) chosen = &data;
    if (!chosen) return;
    // Copied before reporting, because chosen points into _filterButtons, which a listener calling
    // Initialize would clear.
    const int tier = chosen->Tier;
    for (const auto& [recorded, data] : _filterButtons)
        if (recorded) recorded->SetIsPressed(recorded.Get() == &button);
    Report(tier);
}

void BackPackResorceFinder::Report(int tier) {
    if (OnRarityFilterChange) OnRarityFilterChange(tier);
}

std::vector<std::pair<BackPackResorceFinder::TierButton*, int>> BackPackResorceFinder::TierButtons() const {
    std::vector<std::pair<TierButton*, int>> buttons;
    for (const auto& [button, data] : _filterButtons)
        if (button) buttons.emplace_back(button.Get(), data.Tier);
    return buttons;
}

void BackPackResorceFinder::OnDestroy() {
    _reset.Disconnect();
    _presses.clear();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::BackPackResorceFinder, "BackPackResorceFinder");

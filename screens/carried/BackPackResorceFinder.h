#pragma once
// The tier filter of the carried resources screen's resource guide: one button per tier, coloured like
// the exchanger's tiers, and a reset button for every tier. Pressing a tier keeps exactly that button
// pressed and reports its tier; the reset unpresses them all and reports All. Main thread only.

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "progression/exchange/ResourceExchangerScreen.h"
#include "ui/buttons/NimboButton.h"

namespace wf::screens {

class BackPackResorceFinder : public Component {
public:
    using TierButton = progression::ResourceExchangerFilterButton;
    using TierViewData = progression::ResourceTierViewData;
    static constexpr int All = -1;

    std::function<void(int)> OnRarityFilterChange;

    // Wires the reset button and the tier buttons; again after a change of the buttons.
    void Initialize();
    // Presses the button and reports its tier; a button the finder did not record is ignored.
    void SetRarityFilter(TierButton& button);

    // The recorded tier buttons with their tiers, in view-data order.
    std::vector<std::pair<TierButton*, int>> TierButtons() const;
    void SetViewsData(std::vector<TierViewData> data) { _resourceViewsData = std::move(data); }
    void SetResetButton(ui::NimboButton* button) { _resetAllFilters.Reset(button); }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetupViewsData();
    void Report(int tier);

    Ref<ui::NimboButton> _resetAllFilters;
    std::vector<TierViewData> _resourceViewsData;
    std::map<int, TierViewData> _resourceTierViewsData;
    std::vector<std::pair<Ref<TierButton>, TierViewData>> _filterButtons;
    EventConnection _reset;
    std::vector<EventConnection> _presses;

public:
    WF_SERIALIZABLE(BackPackResorceFinder, WF_FIELD(_resetAllFilters), WF_FIELD(_resourceViewsData))
};

}  // namespace wf::screens

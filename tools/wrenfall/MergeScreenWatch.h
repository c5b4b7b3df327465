#pragma once
// Tells what the item merge screen shows while it is open: how its panel grows in (from what scale and
// alpha, how far it overshoots, when it takes taps) and shrinks away, and each view it settles on: which
// upgrade of how many, the items in the source cards and the empty places, the result card or its empty
// place, the price, the merge button's state and the arrows.

#include <string>

#include "engine/scene/Object.h"

namespace wf::screens {
class ItemsUpgradeScreen;
}

namespace wf::tools {

class MergeScreenWatch final {
public:
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    void WatchPanel(const screens::ItemsUpgradeScreen& screen);

    Ref<screens::ItemsUpgradeScreen> _screen;
    // The view last told.
    std::string _told;
    // The panel's animation: when it began, the largest scale seen, and whether it was told.
    double _panelSince = 0;
    float _peakScale = 0;
    bool _grownTold = false;
    bool _shrinking = false;
};

}  // namespace wf::tools

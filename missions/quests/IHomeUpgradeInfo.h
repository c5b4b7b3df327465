#pragma once
// The home's information about upgrading it, as the task card sees it: the home's HUD (a layer above)
// carries a component that implements it, so while the home is loaded the card finds it in the scenes.

namespace wf::missions {

class IHomeUpgradeInfo {
public:
    virtual ~IHomeUpgradeInfo() = default;
    // Opens the small screen about upgrading the home.
    virtual void ShowHomeUpgradeScreen() = 0;
};

}  // namespace wf::missions

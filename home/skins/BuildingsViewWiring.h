#pragma once
// The game's own collaborators of the building-skins controller: the save's record, the designer settings,
// the game manager's level loads and the save's mission completions, the remote content service, the
// store's item locks, the analytics and the switch screen. The composition root hands the maker to the
// game manager before its start-up.

#include <memory>
#include <string>

#include "screens/backpacks/BackpackProduct.h"
#include "session/manager/GameManager.h"

namespace wf::home {

class BuildingsViewController;

std::shared_ptr<session::IBuildingsViewControllerMaker> MakeBuildingsViewControllerMaker();

// The controller the game manager keeps; null before its start-up built it, or without a maker.
BuildingsViewController* FindBuildingsViewController(const session::GameManager& manager);

// A building skin as a grantable product: giving it grants the skin, selecting it when asked.
class BuildingSkinProduct final : public screens::IProduct {
public:
    BuildingSkinProduct(std::string skinId, bool selectPurchasedSkin, BuildingsViewController& controller)
        : _skinId(std::move(skinId)), _selectPurchasedSkin(selectPurchasedSkin), _controller(controller) {}
    const std::string& SkinId() const { return _skinId; }
    int Amount() const override { return 1; }
    void Give(Transform* source, const std::string& placement, bool inGameSpawn) override;

private:
    std::string _skinId;
    bool _selectPurchasedSkin;
    BuildingsViewController& _controller;
};

}  // namespace wf::home

#pragma once
// Resource icons bursting out of a cell or chest in the mine view and flying to their target, over the
// UI's flying-currency effect: each set's count is split into at most the settings' icon count
// (MaxResourceIconCountInRewardVfx), the first icons taking the remainder, and each icon carries its
// share. With adding on, every share is written down in the mine's container before its icon takes off
// and added to "PlayerStorage" (forced, with the caller's placement) when it lands; what a closed view or
// an ended game kept from landing is added when the mine opens again (Container::SettleFlights). The
// icons are pooled products of MineMiniGameResourceVfxFactory, each showing its resource's icon.

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "settings/ResourceSet.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::minegame {

class MineMiniGameResourceVfxFactory;
class MineMiniGameCollectResourceCounterFactory;

class MineMiniGameResourceVfx : public scene::FactoryProduct {
public:
    // The flights' placements: cells and ancient chests; chests and depth rewards.
    static constexpr const char* CellPlacement = "MineMiniGame";
    static constexpr const char* DistanceRewardPlacement = "MineMiniGameDistanceReward";

    // One icon of the type under parent, showing the resource's icon; null (logged) without a template.
    static MineMiniGameResourceVfx* Create(MineMiniGameResourceVfxFactory& factory,
                                           settings::ResourceType type, Transform* parent);

    // Flies the sets from source to target (world positions) under space, each icon's share floating at
    // its burst point on a counter of counters (when given). With addResources, each icon's share is
    // written down in container and added on landing; without, the icons only show (tools already
    // granted). Nothing for an empty list.
    static void CreateSet(MineMiniGameResourceVfxFactory& factory, Transform& space, const Vector3& source,
                          const Vector3& target, const std::string& placement, bool addResources,
                          const std::vector<settings::ResourceSet>& sets,
                          storage::MineMiniGame::Container& container,
                          MineMiniGameCollectResourceCounterFactory* counters = nullptr);

    Image* Icon() const { return _icon.Get(); }
    void SetIcon(Image* icon) { _icon.Reset(icon); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;

public:
    WF_SERIALIZABLE(MineMiniGameResourceVfx, WF_FIELD(_icon))
};

class MineMiniGameResourceVfxFactory
    : public scene::Factory<MineMiniGameResourceVfxFactory, MineMiniGameResourceVfx> {};

}  // namespace wf::minegame

#include "screens/backpacks/BackpackProduct.h"

#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/BackpackSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::screens {

BackpackProduct::BackpackProduct(const settings::BackpackDescriptor& backpack)
    : _backpackId(backpack.Id()), _amount(backpack.CapacityBonus()) {}

bool BackpackProduct::Grant(const std::string& /*placement*/) {
    auto save = storage::SaveGroup<storage::SaveBackpackMembers>();
    if (!save) {
        Debug::LogError("BackpackProduct: no player save to give the backpack " + _backpackId + " to.");
        return false;
    }
    // Each grant is paid for: a backpack owned already still brings its bag places (the fulfilment grants no
    // store transaction twice, and a restore never grants backpacks).
    const bool added = save->TryCollectBackpack(_backpackId, true);
    save->SetPlayerBackpackEarnSpace(save->PlayerBackpackEarnSpace() + _amount);
    if (session::Location* location = session::Location::Instance())
        if (session::PlayerCharacter* hero = location->GetPlayerCharacter()) hero->UpdatePlayerBagValue();
    services::AnalyticsHelper::BackpackPurchase(_backpackId);
    return added;
}

void BackpackProduct::Give(Transform* /*source*/, const std::string& placement, bool /*inGameSpawn*/) {
    Grant(placement);
}

}  // namespace wf::screens

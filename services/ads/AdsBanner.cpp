/*
 * Works the answer out afresh on each call and keeps no state; without a GameSettings instance it
 * is false and the premium and subscription checks are not reached.
 */
#include "services/ads/AdsBanner.h"

#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::services {

bool AdsBanner::IsActive() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings && gameSettings->IsBannerEnabled() && !platform::CorvKit::IsPremium() &&
           !storage::SaveStoreMembers::HasAnySubscription();
}

}  // namespace wf::services

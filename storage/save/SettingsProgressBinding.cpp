/*
 * Wraps the given save in three progress adapters and hands them to the settings singleton, or
 * clears all three when the save is null.
 */
#include "storage/save/SettingsProgressBinding.h"

#include "settings/GameSettings.h"
#include "storage/save/SaveArenaRewardProgress.h"
#include "storage/save/SaveMonumentProgress.h"
#include "storage/save/SaveShopOfferProgress.h"

namespace wf::storage {

void BindSettingsProgress(const std::shared_ptr<GameSaveData>& save) {
    settings::GameSettings* settings = settings::GameSettings::Instance();
    // A call made before the settings exist binds nothing and has to be repeated.
    if (!settings) return;
    settings->SetMonumentProgress(save ? std::make_shared<SaveMonumentProgress>(save) : nullptr);
    settings->SetArenaRewardProgress(save ? std::make_shared<SaveArenaRewardProgress>(save) : nullptr);
    settings->SetShopOfferProgress(save ? std::make_shared<SaveShopOfferProgress>(save) : nullptr);
}

}  // namespace wf::storage

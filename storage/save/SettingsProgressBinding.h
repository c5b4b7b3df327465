#pragma once
// Installs the save's views for the designer settings' lookups that read and change the player's
// progress: the monuments' crafts and upgrades (SaveMonumentProgress), the arena draws
// (SaveArenaRewardProgress) and the shop item pickers (SaveShopOfferProgress). The save's set-up calls it
// once the save is registered; a save that replaces it later binds again, null removes the views.

#include <memory>

namespace wf::storage {

class GameSaveData;

// Into the loaded designer settings; nothing without settings.
void BindSettingsProgress(const std::shared_ptr<GameSaveData>& save);

}  // namespace wf::storage

#pragma once
// The sections of GameSettings whose records belong to later work. Each is declared here so that the
// settings object has every section from the start: most are empty records (the designer data and the
// remote configuration may hold their keys, which are skipped until the record lists them); a few carry
// the members that the settings object's own lookups and the remote configuration's examples read,
// under their exact keys and with their constructors' defaults.

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/FarmSettings.h"
#include "settings/FreePaidOfferSettings.h"
#include "settings/InventorySettings.h"
#include "settings/LevelSettings.h"
#include "settings/MonumentSettings.h"
#include "settings/ProductsSettings.h"
#include "settings/ResourceCollectorSettings.h"
#include "settings/ResourceEmitterParameters.h"
#include "settings/ResourceExchangerSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/ResourceSet.h"
#include "settings/ResourceViewSettings.h"
#include "settings/StoreSettings.h"
#include "settings/TradePortSettings.h"
#include "settings/UpgradeSettings.h"
#include "settings/VezoderuSettings.h"
#include "settings/XPSettings.h"

namespace wf::settings {

// The hero ("_playerCharacterSettings"): the revive rules per dungeon type index (0 outside a raid,
// 1 in a raid, 2 in a hero raid).
class PlayerCharacterSettings {
public:
    const std::vector<bool>& AllowRevive() const { return _allowRevive; }
    const std::vector<bool>& ReviveAdsButtonEnabled() const { return _reviveAdsButtonEnabled; }
    // Seconds the revive offer stays.
    const std::vector<float>& ReviveTimer() const { return _reviveTimer; }
    const std::vector<bool>& ReviveResourceButtonEnabled() const { return _reviveResourceButtonEnabled; }
    const std::vector<ResourceSet>& ReviveResourceButtonPrice() const { return _reviveResourceButtonPrice; }

private:
    std::vector<bool> _allowRevive;
    std::vector<bool> _reviveAdsButtonEnabled;
    std::vector<float> _reviveTimer;
    std::vector<bool> _reviveResourceButtonEnabled;
    std::vector<ResourceSet> _reviveResourceButtonPrice;

    WF_SERIALIZABLE(PlayerCharacterSettings, WF_MEMBER("_allowRevive", _allowRevive),
                    WF_MEMBER("_reviveAdsButtonEnabled", _reviveAdsButtonEnabled),
                    WF_MEMBER("_reviveTimer", _reviveTimer),
                    WF_MEMBER("_reviveResourceButtonEnabled", _reviveResourceButtonEnabled),
                    WF_MEMBER("_reviveResourceButtonPrice", _reviveResourceButtonPrice))
};

// Caves, arenas and raids ("_arenaSettings").
class ArenaSettings {
public:
    // Enemy waves per chunk in a special raid.
    int SpecialRaidWaweCount() const { return _specialRaidWaweCount; }

private:
    int _specialRaidWaweCount = 3;

    WF_SERIALIZABLE(ArenaSettings, WF_MEMBER("_specialRaidWaweCount", _specialRaidWaweCount))
};

struct RemoteOffersSettings {
    WF_SERIALIZABLE(RemoteOffersSettings)
};

struct NoAdsScreenSettings {
    WF_SERIALIZABLE(NoAdsScreenSettings)
};

struct GameEventsSettings {
    WF_SERIALIZABLE(GameEventsSettings)
};

struct ResourceOfferSettings {
    WF_SERIALIZABLE(ResourceOfferSettings)
};

struct BackpackSettings {
    WF_SERIALIZABLE(BackpackSettings)
};

struct WardrobeSettings {
    WF_SERIALIZABLE(WardrobeSettings)
};

struct BuildingsViewSettings {
    WF_SERIALIZABLE(BuildingsViewSettings)
};

struct OfferSettings {
    WF_SERIALIZABLE(OfferSettings)
};

struct PetSettings {
    WF_SERIALIZABLE(PetSettings)
};

struct ZoneSetting {
    WF_SERIALIZABLE(ZoneSetting)
};

struct HealingSettings {
    WF_SERIALIZABLE(HealingSettings)
};

struct AnimalSettings {
    WF_SERIALIZABLE(AnimalSettings)
};

struct EnemySettings {
    WF_SERIALIZABLE(EnemySettings)
};

struct HomeSettings {
    WF_SERIALIZABLE(HomeSettings)
};

struct BattlePassSettings {
    WF_SERIALIZABLE(BattlePassSettings)
};

struct FarmPassSettings {
    WF_SERIALIZABLE(FarmPassSettings)
};

struct MailSettings {
    WF_SERIALIZABLE(MailSettings)
};

struct MineMiniGameSettings {
    WF_SERIALIZABLE(MineMiniGameSettings)
};

}  // namespace wf::settings

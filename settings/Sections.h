#pragma once
// The sections of GameSettings whose records belong to later work. Each is declared here so that the
// settings object has every section from the start: most are empty records (the designer data and the
// remote configuration may hold their keys, which are skipped until the record lists them); a few carry
// the members that the settings object's own lookups, the player save and the remote configuration's
// examples read, under their exact keys and with their constructors' defaults.

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/ArenaSettings.h"
#include "settings/BackpackSettings.h"
#include "settings/EnemySettings.h"
#include "settings/FarmSettings.h"
#include "settings/FreePaidOfferSettings.h"
#include "settings/InventorySettings.h"
#include "settings/LevelSettings.h"
#include "settings/MonumentSettings.h"
#include "settings/PassSettings.h"
#include "settings/PlayerCharacterSettings.h"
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

struct WardrobeSettings {
    WF_SERIALIZABLE(WardrobeSettings)
};

struct BuildingsViewSettings {
    WF_SERIALIZABLE(BuildingsViewSettings)
};

// The content of the money or resource chest from a step of chests taken on.
class ChestResourceSet {
public:
    static ChestResourceSet Create(settings::ResourceType type, int amount, int xFactor) {
        ChestResourceSet set;
        set._set = ResourceSet::Create(type, amount);
        set._xFactor = xFactor;
        return set;
    }
    int Step() const { return _step; }
    // The stored multiplier, 1 below 2.
    int XFactor() const { return _xFactor < 2 ? 1 : _xFactor; }
    settings::ResourceType Type() const { return _set.Type(); }
    int Count() const { return _set.Count(); }

private:
    int _step = 0;
    int _xFactor = 0;
    ResourceSet _set;

    WF_SERIALIZABLE(ChestResourceSet, WF_MEMBER("_step", _step), WF_MEMBER("_xFactor", _xFactor),
                    WF_MEMBER("_set", _set))
};

// The world's offers: so far only the chest content by step.
class OfferSettings {
public:
    // The last set whose step is at most the step; without one, the money chest of the settings.
    ChestResourceSet GetChestResourceSet(int step) const {
        const ChestResourceSet* found = nullptr;
        for (const ChestResourceSet& set : _chestResourceSets)
            if (set.Step() <= step) found = &set;
        return found ? *found
                     : ChestResourceSet::Create(ResourceType::Money, _chestMoneyAmount, _chestMoneyXFactor);
    }

private:
    int _chestMoneyAmount = 50;
    int _chestMoneyXFactor = 3;
    std::vector<ChestResourceSet> _chestResourceSets;

    WF_SERIALIZABLE(OfferSettings, WF_MEMBER("_chestMoneyAmount", _chestMoneyAmount),
                    WF_MEMBER("_chestMoneyXFactor", _chestMoneyXFactor),
                    WF_MEMBER("_chestResourceSets", _chestResourceSets))
};

struct HomeSettings {
    WF_SERIALIZABLE(HomeSettings)
};

struct MailSettings {
    WF_SERIALIZABLE(MailSettings)
};

struct MineMiniGameSettings {
    WF_SERIALIZABLE(MineMiniGameSettings)
};

}  // namespace wf::settings

#pragma once
// The sections of GameSettings whose records belong to later work. Each is declared here so that the
// settings object has every section from the start: most are empty records (the designer data and the
// remote configuration may hold their keys, which are skipped until the record lists them); a few carry
// the members that the settings object's own lookups, the player save and the remote configuration's
// examples read, under their exact keys and with their constructors' defaults.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "settings/ArenaSettings.h"
#include "settings/BackpackSettings.h"
#include "settings/BuildingsViewSettings.h"
#include "settings/EnemySettings.h"
#include "settings/FarmSettings.h"
#include "settings/FreePaidOfferSettings.h"
#include "settings/GameEventsSettings.h"
#include "settings/HomeSettings.h"
#include "settings/InventorySettings.h"
#include "settings/LevelSettings.h"
#include "settings/MineMiniGameSettings.h"
#include "settings/MonumentSettings.h"
#include "settings/OfferSettings.h"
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
#include "settings/WardrobeSettings.h"
#include "settings/XPSettings.h"

namespace wf::settings {

struct RemoteOffersSettings {
    // Equipment ids no offer sells or drops, nor picks as a replacement reward.
    const std::vector<std::string>& ForbiddenToSellEquipment() const { return _forbiddenToSellEquipment; }
    bool Enabled() const { return _enabled; }
    const std::optional<std::string>& TestGroup() const { return _testGroup; }
    const std::vector<int>& OffersVersions() const { return _offersVersions; }
    float AutoUpdatePeriod() const { return _autoUpdatePeriod; }
    int HudOffersCount() const { return _hudOffersCount; }
    bool ShowLowPriorityOffers() const { return _showLowPriorityOffers; }
    int MaxShows() const { return _maxShows; }
    float OffersMissionsDelay() const { return _offersMissionsDelay; }
    float OffersPurchasesDelay() const { return _offersPurchasesDelay; }
    int MinMissionNumber() const { return _minMissionNumber; }

    std::vector<std::string> _forbiddenToSellEquipment;
    // The offers service is on; the A/B group and offer versions sent with every offers request.
    bool _enabled = true;
    std::optional<std::string> _testGroup;
    std::vector<int> _offersVersions;
    // Minutes between automatic syncs (0 or less: none); the lowest main-island mission number from which
    // offers sync; the sync delays (seconds) after a mission and after a blueprint trigger.
    float _autoUpdatePeriod = 10;
    int _minMissionNumber = 0;
    float _offersMissionsDelay = 0.5f;
    float _offersPurchasesDelay = 3;
    // The most simple offers with HUD buttons; whether a new offer that loses the fight for a HUD place
    // opens its screen instead; the most offer screens in one chain.
    int _hudOffersCount = 2;
    bool _showLowPriorityOffers = false;
    int _maxShows = 1;

    WF_SERIALIZABLE(RemoteOffersSettings, WF_FIELD(_forbiddenToSellEquipment), WF_FIELD(_enabled),
                    WF_FIELD(_testGroup, ser::OmitNull()), WF_FIELD(_offersVersions),
                    WF_FIELD(_autoUpdatePeriod), WF_FIELD(_minMissionNumber), WF_FIELD(_offersMissionsDelay),
                    WF_FIELD(_offersPurchasesDelay), WF_FIELD(_hudOffersCount),
                    WF_FIELD(_showLowPriorityOffers), WF_FIELD(_maxShows))
};

// The no-ads screen that may come before an interstitial: whether it may, its countdown (0 or less: none),
// how many times in the save's life (negative: no limit), and whether it shows the no-ads line.
struct NoAdsScreenSettings {
    bool Enabled() const { return _enabled; }
    float Duration() const { return _duration; }
    float ImpressionsLimit() const { return static_cast<float>(_impressionsLimit); }
    bool ShowNoAds() const { return _showNoAds; }

    bool _enabled = false;
    float _duration = 3;
    int _impressionsLimit = -1;
    bool _showNoAds = true;

    WF_SERIALIZABLE(NoAdsScreenSettings, WF_FIELD(_enabled), WF_FIELD(_duration), WF_FIELD(_impressionsLimit),
                    WF_FIELD(_showNoAds))
};

struct MailSettings {
    // The mail versions the publisher's letters are asked for; minutes between automatic syncs of the
    // publisher's letters (0 or less: none); whether the mail list shows the update-info letter; the days a
    // local letter without its own expiry lasts.
    std::vector<int> _versions;
    float _autoUpdatePeriod = 20;
    bool _showUpdateInfoMessage = false;
    float _letterDefaultDuraton = 30;

    const std::vector<int>& Versions() const { return _versions; }
    float AutoUpdatePeriod() const { return _autoUpdatePeriod; }
    bool ShowUpdateInfoMessage() const { return _showUpdateInfoMessage; }
    // Now (UTC) plus the default lifetime; the same for every id.
    DateTime GetLocalLetterExpirationDate(const std::string& id) const;

    WF_SERIALIZABLE(MailSettings, WF_FIELD(_versions), WF_FIELD(_autoUpdatePeriod),
                    WF_FIELD(_showUpdateInfoMessage), WF_FIELD(_letterDefaultDuraton))
};

}  // namespace wf::settings

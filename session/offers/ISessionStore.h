#pragma once
// What the play session asks of the store, the offers and the passes while a level runs: their screens
// (resource offers, store bundles, the tickets store, the free-or-paid offer, the pass screens, the no-ads
// pack, the gems offer and the store itself), which bundles the store sells by product id, and the HUD
// gems offer's state. Those subsystems sit above the session and install one implementation for the
// process (SessionOffers::SetStore). Without one nothing opens: every session action that would show a
// screen completes at once, so the level-start queue never waits on it.

#include <functional>
#include <string>

#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/StoreRecords.h"
#include "ui/buttons/BundleOfferButtonModule.h"

namespace wf::settings {
class BattlePassSet;
class FarmPassSet;
class IAPResourceOfferSettings;
enum class ResourceSpecialOfferColor : std::int32_t;
}  // namespace wf::settings

namespace wf::storage {
class BattlePassSeason;
class FarmPassSeason;
class FreePaidSessionData;
}  // namespace wf::storage

namespace wf::session {

class ISessionStore {
public:
    using Initiator = storage::ActionInitiator;
    // Called once when a purchase screen closes: whether the product was bought.
    using PurchaseClosed = std::function<void(bool purchased)>;
    using Closed = std::function<void()>;

    virtual ~ISessionStore() = default;

    // Makes the offers' 3D icons of the HUD's timed-offer button; none without the store's icons.
    virtual ui::IOfferIconMaker* OfferIcons() { return nullptr; }

    // ---- timed and mission offers ----
    virtual bool IsResourceOfferScreenOpen() const = 0;
    virtual void ShowResourceOfferScreen(const settings::IAPResourceOfferSettings& offer,
                                         const std::string& source, Initiator initiator,
                                         settings::ResourceSpecialOfferColor color,
                                         PurchaseClosed closed) = 0;
    // The store sells a bundle under this product id.
    virtual bool HasBundleForProduct(const std::string& productId) const = 0;
    virtual bool IsStoreBundleScreenOpen() const = 0;
    virtual void ShowStoreBundleScreenForProduct(const std::string& productId, const std::string& source,
                                                 Initiator initiator, PurchaseClosed closed) = 0;
    virtual void ShowStoreBundleScreen(settings::IAPStoreBundleType type, const std::string& source,
                                       Initiator initiator, Closed closed) = 0;
    virtual bool IsStoreTicketsScreenOpen() const = 0;
    virtual void ShowStoreTicketsScreen(const std::string& source, Initiator initiator, Closed closed) = 0;

    // ---- free-or-paid offer and passes ----
    // The update notice or the free-or-paid offer screen is open.
    virtual bool IsFreePaidOfferScreenOpen() const = 0;
    virtual void ShowFreePaidOfferScreen(storage::FreePaidSessionData& offer, bool isAutoShow,
                                         Closed closed) = 0;
    // The running offer may open its screen by itself.
    virtual bool CanFreePaidOfferAutoShow(const storage::FreePaidSessionData& offer) const = 0;
    virtual bool IsPassScreenOpen() const = 0;
    virtual void ShowPassScreen(const settings::BattlePassSet& set, storage::BattlePassSeason& season,
                                Closed closed) = 0;
    virtual bool IsFarmPassScreenOpen() const = 0;
    virtual void ShowFarmPassScreen(const settings::FarmPassSet& set, storage::FarmPassSeason& season,
                                    Closed closed) = 0;

    // ---- no-ads pack and gems offer ----
    virtual bool IsNoAdsButtonEnabled() const = 0;
    virtual void ShowStoreNoAdsPackScreen() = 0;
    virtual bool IsGemsOfferActive() const = 0;
    virtual bool IsGemsOfferAvailable() const = 0;
    virtual float GemsOfferSecondsLeft() const = 0;
    virtual void ShowStoreGemsOfferScreen(const std::string& source, Initiator initiator) = 0;
    // Closes an open chest offer screen unearned.
    virtual void ForceHideChestOfferScreen() = 0;

    // ---- the store ----
    // Opens the store screen; shown runs once it shows, closing once it starts closing.
    virtual void ShowStoreScreen(const std::string& snapTo, const std::string& source, Initiator initiator,
                                 Closed shown, Closed closing) = 0;
    virtual bool IsStoreScreenOpen() const = 0;
    // Closes an open store screen (purchased: it closes after a grant).
    virtual void ForceHideStoreScreen(bool purchased) = 0;
};

}  // namespace wf::session

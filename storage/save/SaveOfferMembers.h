#pragma once
// The save's offer timing and free-or-paid offers: when each resource, resource-pack, fountain and store
// bundle offer was last taken or bought, which special, timed and remote offers were shown, the levels the
// resource offers reached, the time-limited bundles, the reward overrides of remote offers, the countdown
// containers of the timed offers, and the free-or-paid offer chain with its undelivered card purchases.
// Every time is the device clock in UTC; the minimum date stands for never. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ranges>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/LevelContainers.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/Rewards.h"

namespace wf::storage {

class GameSaveData;

// Something a reward grants: a backpack, an equipment item, resources, a chest or an outfit.
class IRewardProduct {
public:
    virtual ~IRewardProduct() = default;
    virtual bool IsEquipment() const = 0;
    // Gives it to the player under the placement.
    virtual void Give(const std::string& placement) = 0;
};

// What delivering a paid-for free-or-paid card asks of the inventory, the store and the offers service.
// They install it when they are set up (SaveOfferMembers::SetFreePaidPurchaseServices); until then no card
// can be delivered and its purchase record stays listed for a later delivery.
class IFreePaidPurchaseServices {
public:
    virtual ~IFreePaidPurchaseServices() = default;
    // Collects a new equipment item made from the reward's id, rarity and level, announced to the player.
    virtual void CollectItem(const EquipmentReward& item, const std::string& placement) = 0;
    // The products of one reward bundle: backpacks, equipment, resources, chests, outfits, in that order.
    virtual std::vector<std::shared_ptr<IRewardProduct>> GetRewardProducts(const Rewards& reward) = 0;
    // Opens the content of the bought in-app product as a purchase does.
    virtual void OpenProductContent(const std::string& productId) = 0;
    // Records the purchase and what it gave in the purchases journal and uploads the entry.
    virtual void AddPurchase(const std::string& productId,
                             const std::vector<std::shared_ptr<IRewardProduct>>& products) = 0;
};

class SaveOfferMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveOfferMembers();
    ~SaveOfferMembers();

    using FreePaidOfferCallback = std::function<void(FreePaidSessionData&)>;
    static constexpr const char* FreePaidPlacementPrefix = "freepaid_offer_id_";

    // Null removes the services.
    static void SetFreePaidPurchaseServices(std::shared_ptr<IFreePaidPurchaseServices> services);

    // ---- resource-pack and resource offers (times of the last rewarded video) ----
    // The minimum date for a blank id; otherwise the stored time as UTC (an absent entry is stored as the
    // minimum date first).
    DateTime GetLastResourcePackOfferTime(const std::string& packOfferId);
    void InitializeLastResourcePackOfferTime(const std::string& packOfferId);
    // Stores the time as UTC and raises LastResourcePackOfferTimeWasChanged; a blank id does nothing.
    void SetLastResourcePackOfferTime(const std::string& packOfferId, DateTime time);
    DateTime GetLastResourceOfferTime(settings::ResourceType type);
    void InitializeLastResourceOfferTime(settings::ResourceType type);
    void SetLastResourceOfferTime(settings::ResourceType type, DateTime time);
    std::int32_t GetResourceOfferBlocker(settings::ResourceType type) const;
    // Adds the value to the type's counter, without bounds.
    void ChangeResourceOfferBlocker(settings::ResourceType type, std::int32_t value);
    ResourceLevelContainer& ResourceOffer() { return _resourceOffer; }
    ResourceLevelContainer& ResourcePackOffer() { return _resourcePackOffer; }

    // ---- fountain offers of the special traders ----
    // True for an empty guid; otherwise whether more than the designer cool-down passed since the guid's
    // last offer (a guid seen for the first time is stored as never offered).
    bool IsFountainResourceOfferAvailable(const std::string& guid);
    void UpdateLastFountainResourceOfferTime(const std::string& guid);

    // ---- shown offers ----
    // Lists a new, non-blank id and lets the store's packs section mark it new.
    void SpecialOfferWasShown(const std::string& offerID);
    void TimeOfferWasShown(const std::string& offerID);
    void MarkRemoteOfferAsShown(const std::string& offerId);
    std::vector<std::string>& SpecialOffersWereShown() { return _specialOffersWereShown; }
    std::vector<std::string>& TimeOffersWereShown() { return _timeOffersWereShown; }
    const std::vector<std::string>& ShownRemoteOffers() const { return _shownRemoteOffers; }

    // ---- store bundle purchase offers ----
    // Whether the designer cool-down of the type passed since its last purchase offer (a type seen for the
    // first time is stored as never offered).
    bool IsIAPResourceOfferAvailable(settings::IAPStoreBundleType type);
    // The minimum date when the type has none; stores nothing.
    DateTime GetIAPResourceOfferPurchaseTime(settings::IAPStoreBundleType type) const;
    void UpdateIAPResourceOfferTime(settings::IAPStoreBundleType type);
    void WasShownOnEnable(settings::IAPStoreBundleType type) { _iapResourceOfferShown.insert(type); }
    void WasShownOnEnable(const std::string& productId) { _iapResourceOfferProductShown.insert(productId); }
    bool CanShowOnEnable(settings::IAPStoreBundleType type) const {
        return !_iapResourceOfferShown.contains(type);
    }
    bool CanShowOnEnable(const std::string& productId) const {
        return !_iapResourceOfferProductShown.contains(productId);
    }

    // ---- time-limited bundles ----
    // The bundle types that have a record, as a live view.
    auto GetLimitedOffers() const { return std::views::keys(_timeLimitedOffers); }
    // A new record for a type that has none.
    void AddIAPTimeLimitedOffer(settings::IAPStoreBundleType type) { _timeLimitedOffers.try_emplace(type); }
    // The expired mark stays.
    void RemoveIAPTimeLimitedOffer(settings::IAPStoreBundleType type) { _timeLimitedOffers.erase(type); }
    // Null when the type has no record.
    IAPTimeLimitedBundleData* GetIAPTimeLimitedBundleData(settings::IAPStoreBundleType type);
    void SetIAPTimeLimitedBundleExpired(settings::IAPStoreBundleType type) {
        _timeLimitedExpiredOffers.insert(type);
    }
    bool IsIAPTimeLimitedBundleExpired(settings::IAPStoreBundleType type) const {
        return _timeLimitedExpiredOffers.contains(type);
    }

    // ---- remote offer overrides ----
    std::map<std::string, OfferRewardsOverride>& OffersEquipmentOverrides() {
        return _offersEquipmentOverrides;
    }
    void CleanOfferOverrides(const std::string& publicationOfferID) {
        _offersEquipmentOverrides.erase(publicationOfferID);
    }

    // ---- offer countdowns ----
    CharacterBackpackOfferTimeContainer& BackpackActiveOfferTimeContainer() {
        return _backpackActiveOfferTimeContainer;
    }
    CharacterBackpackOfferTimeContainer& BackpackOfferTimeContainer() { return _backpackOfferTimeContainer; }
    CharacterBackpackOfferTimeContainer& BackpackCooldownOfferTimeContainer() {
        return _backpackCooldownOfferTimeContainer;
    }
    storage::CharacterPetOfferTimeContainer& CharacterActivePetOfferTimeContainer() {
        return _characterActivePetOfferTimeContainer;
    }
    storage::CharacterPetOfferTimeContainer& CharacterPetOfferTimeContainer() {
        return _characterPetOfferTimeContainer;
    }
    storage::CharacterPetOfferTimeContainer& CharacterPetCooldownOfferTimeContainer() {
        return _characterPetCooldownOfferTimeContainer;
    }
    storage::PlayerBoostOfferTimeContainer& PlayerActiveBoostOfferTimeContainer() {
        return _playerActiveBoostOfferTimeContainer;
    }
    storage::PlayerBoostOfferTimeContainer& PlayerBoostOfferTimeContainer() {
        return _playerBoostOfferTimeContainer;
    }
    storage::PlayerBoostOfferTimeContainer& PlayerBoostCooldownOfferTimeContainer() {
        return _playerBoostCooldownOfferTimeContainer;
    }

    // ---- free-or-paid offer ----
    // Null when no offer is made.
    const std::shared_ptr<FreePaidSessionData>& FreePaidOfferSessionData() const {
        return _freePaidOfferSessionData;
    }
    void UpdateCurrentFreePaidOfferSession(std::shared_ptr<FreePaidSessionData> data) {
        _freePaidOfferSessionData = std::move(data);
    }
    DateTime NextFreePaidOfferStartTime() const { return _nextFreePaidOfferStartTime; }
    const std::vector<std::shared_ptr<FreePaidPurchaseData>>& UnCompletedFreePaidPurchases() const {
        return _uncompletedFreePaidPurchases;
    }
    // The card lists its purchase when the payment starts and removes that very record when it ends.
    void AddFreePaidLoot(std::shared_ptr<FreePaidPurchaseData> cardLoot);
    void RemoveFreePaidLoot(const std::shared_ptr<FreePaidPurchaseData>& cardLoot);

    // The offers are on, the network is reachable and the current level is none of the home, a hub, an
    // arena, a raid hub, a battle zone, the intro or a boss zone.
    bool IsGameStateValidForFreePaidOffer() const;
    // The pause after the last offer is over.
    bool IsFreePaidCanStart() const;
    // The offer is listed, its lock mission is completed and the pause is over.
    bool IsFreePaidOfferReady(const FreePaidSessionData* offer) const;
    // The current offer, made or replaced as needed (never started); when it is ready, the callback (when
    // given) is called with it and the answer is true.
    bool TryGetFreePaidOffer(const FreePaidOfferCallback& callback, bool showErrorAlert);
    // The current offer, made or replaced as needed and started when ready; the callback is called with it
    // once it runs.
    void UpdateFreePaidOfferState(const FreePaidOfferCallback& callback);
    // Delivers one card purchase of the product that was paid for but not delivered: the oldest record
    // that names a known offer and card has its rewards given under "freepaid_offer_id_<offer id>", its
    // content opened, the purchase journaled and the record removed; the running session of that offer
    // moves past the card when it was the next one to take. Other records stay listed.
    void CompleteFreePaidPurchase(const std::string& productId);

    // ---- events ----
    Event<const std::string&> LastResourcePackOfferTimeWasChanged;
    Event<settings::ResourceType> LastResourceOfferTimeWasChanged;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    // The first steps of both decisions: the current offer, made, replaced or moved on to the next one;
    // null when there is none to take.
    std::shared_ptr<FreePaidSessionData> TakeFreePaidOffer();
    // Delivers one record; false when its offer or card is unknown.
    bool DeliverFreePaidPurchase(IFreePaidPurchaseServices& services, const FreePaidPurchaseData& record,
                                 const std::string& productId);

    std::map<std::string, DateTime> _lastResourcePackOfferTimes;
    ResourceLevelContainer _resourceOffer;
    ResourceLevelContainer _resourcePackOffer;
    std::map<settings::ResourceType, DateTime> _lastResourceOfferTimes;
    std::map<settings::ResourceType, std::int32_t> _resourceOfferBlockers;
    std::map<std::string, DateTime> _lastFountainResourceOfferTimes;
    std::vector<std::string> _specialOffersWereShown;
    std::vector<std::string> _timeOffersWereShown;
    std::map<settings::IAPStoreBundleType, DateTime> _lastIAPResourceOfferTimes;
    std::set<settings::IAPStoreBundleType> _iapResourceOfferShown;
    std::set<std::string> _iapResourceOfferProductShown;
    std::map<settings::IAPStoreBundleType, IAPTimeLimitedBundleData> _timeLimitedOffers;
    std::set<settings::IAPStoreBundleType> _timeLimitedExpiredOffers;
    std::vector<std::string> _shownRemoteOffers;
    std::map<std::string, OfferRewardsOverride> _offersEquipmentOverrides;
    std::shared_ptr<FreePaidSessionData> _freePaidOfferSessionData;
    DateTime _nextFreePaidOfferStartTime = DateTime::MinValue();
    std::vector<std::shared_ptr<FreePaidPurchaseData>> _uncompletedFreePaidPurchases;
    CharacterBackpackOfferTimeContainer _backpackActiveOfferTimeContainer;
    CharacterBackpackOfferTimeContainer _backpackOfferTimeContainer;
    CharacterBackpackOfferTimeContainer _backpackCooldownOfferTimeContainer;
    storage::CharacterPetOfferTimeContainer _characterActivePetOfferTimeContainer;
    storage::CharacterPetOfferTimeContainer _characterPetOfferTimeContainer;
    storage::CharacterPetOfferTimeContainer _characterPetCooldownOfferTimeContainer;
    storage::PlayerBoostOfferTimeContainer _playerActiveBoostOfferTimeContainer;
    storage::PlayerBoostOfferTimeContainer _playerBoostOfferTimeContainer;
    storage::PlayerBoostOfferTimeContainer _playerBoostCooldownOfferTimeContainer;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveOfferMembers)
};

}  // namespace wf::storage

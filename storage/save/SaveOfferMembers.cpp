/*
 * Keeps the player's offer state: when offers were last made, which were shown, what blocks them,
 * and the chain of free-or-paid card offers. Cooldown checks store a missing time as
 * DateTime::MinValue, which reads as long past. For the card chain, TakeFreePaidOffer finds or
 * creates the session, UpdateFreePaidOfferState starts it, AddFreePaidLoot lists a purchase, and
 * CompleteFreePaidPurchase delivers it and moves the session on. Designer entries are found by
 * offer id and may be gone, so the code that needs one handles null.
 */
#include "storage/save/SaveOfferMembers.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "settings/FreePaidOfferSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/LocationKind.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::storage {

SaveOfferMembers::SaveOfferMembers() = default;
SaveOfferMembers::~SaveOfferMembers() = default;

namespace {

using settings::IAPStoreBundleType;
using settings::ResourceType;

// Returns a reference to the one shared slot, so the setter can assign through it. It is empty
// until SetFreePaidPurchaseServices fills it.
std::shared_ptr<IFreePaidPurchaseServices>& FreePaidPurchaseServicesSlot() {
    static std::shared_ptr<IFreePaidPurchaseServices> services;
    return services;
}

const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

// The designer offers; none without settings.
const std::vector<settings::FreePaidOfferEntry>& FreePaidOffers() {
    static const std::vector<settings::FreePaidOfferEntry> none;
    const auto* settings = Settings();
    return settings ? settings->FreePaidOfferSettings().Offers() : none;
}

// Blank and already listed ids are ignored, so the list keeps the order in which offers were first
// shown.
void AppendOnce(std::vector<std::string>& list, const std::string& id) {
    if (IsBlank(id) || std::find(list.begin(), list.end(), id) != list.end()) return;
    list.push_back(id);
}

// The stored time of the key, stored as never first when absent.
template <class Map, class Key>
DateTime GetOrInitialize(Map& times, const Key& key) {
    // try_emplace leaves an existing time alone. A missing key is added to the map, which is why
    // getters built on this are not const.
    return times.try_emplace(key, DateTime::MinValue()).first->second;
}

}  // namespace

// ---- the free-or-paid session ----

std::shared_ptr<FreePaidSessionData> FreePaidSessionData::CreateOffer(GameSaveData& save) {
    // Takes the first entry in designer order whose expiration mission is not completed. The
    // result replaces the save's session even when it is null, and it is not started here.
    std::shared_ptr<FreePaidSessionData> session;
    for (const settings::FreePaidOfferEntry& entry : FreePaidOffers()) {
        if (SaveGroup<SaveMissionMembers>(save).IsMissionCompleted(entry.MissionExpiration())) continue;
        session = std::make_shared<FreePaidSessionData>(entry.OfferId());
        break;
    }
    SaveGroup<SaveOfferMembers>(save).UpdateCurrentFreePaidOfferSession(session);
    return session;
}

// Gives null when the previous offer is the last one or is no longer in the settings. That null is
// stored too, so the following TakeFreePaidOffer begins again with CreateOffer.
std::shared_ptr<FreePaidSessionData> FreePaidSessionData::CreateNextOffer(
    GameSaveData& save, const FreePaidSessionData& previosSession) {
    const auto& offers = FreePaidOffers();
    auto it = std::find_if(offers.begin(), offers.end(), [&](const settings::FreePaidOfferEntry& entry) {
        return entry.OfferId() == previosSession._offerID;
    });
    std::shared_ptr<FreePaidSessionData> session;
    if (it != offers.end() && std::next(it) != offers.end())
        session = std::make_shared<FreePaidSessionData>(std::next(it)->OfferId());
    SaveGroup<SaveOfferMembers>(save).UpdateCurrentFreePaidOfferSession(session);
    return session;
}

const settings::FreePaidOfferEntry* FreePaidSessionData::FindCurrentOfferEntry() const {
    const auto* settings = Settings();
    return settings ? settings->FreePaidOfferSettings().FindOfferSettings(_offerID) : nullptr;
}

// Resets all progress and takes both times from one clock reading. Without a designer entry the
// duration is 0, so the session counts as expired at once.
void FreePaidSessionData::Start() {
    const DateTime now = DeviceClock::UtcNow();
    const settings::FreePaidOfferEntry* entry = OfferEntry();
    _startTime = now;
    _endTime = now.AddMinutes(entry ? entry->DurationMinutes() : 0);
    _firstCardIdx = 0;
    // -1 means no card taken yet, which makes card 0 the next one.
    _lastEntryPurchased = -1;
    _lastColorIndex = 0;
    _isActive = true;
    _isWasShown = false;
    _isCompleted = false;
}

// Measured from the start with the duration the settings hold now, while TimeLeft goes by the
// stored end. With 60 minutes and a start at 10:00 it turns true at 11:00 exactly. A session that
// is not running is not expired.
bool FreePaidSessionData::IsExpired() const {
    if (_isCompleted || !_isActive) return false;
    const settings::FreePaidOfferEntry* entry = OfferEntry();
    const double duration = entry ? entry->DurationMinutes() : 0.0;
    return (DeviceClock::UtcNow() - _startTime).TotalMinutes() >= duration;
}

void FreePaidSessionData::Complete() {
    // Both flags change before the event, so its handlers already see a completed session.
    _isActive = false;
    _isCompleted = true;
    OnCompleted(*this);
}

// False means the entry is missing or has too few cards to fill the window. True can also mean
// that the session was just completed, so callers check IsCompleted afterwards. With 10 cards and
// 4 visible, a stored first index of 8 would reach card 11, so it is pulled back to 6 and cards 6
// to 9 show.
bool FreePaidSessionData::ValidateIndexes() {
    const settings::FreePaidOfferEntry* entry = OfferEntry();
    if (!entry) return false;
    // Signed 64-bit, so an empty card list gives -1 and does not wrap to a huge index.
    const auto lastCard = static_cast<std::int64_t>(entry->Cards().size()) - 1;
    const std::int64_t visible = entry->MaxCardsVisible();
    if (lastCard < visible - 1) return false;
    if (_lastEntryPurchased >= lastCard) {
        _lastEntryPurchased = static_cast<std::int32_t>(lastCard);
        Complete();
        return true;
    }
    // Only designer data changed under a stored session lets the window run past the last card: it then
    // shows the last cards.
    if (_firstCardIdx + visible - 1 > lastCard)
        _firstCardIdx = static_cast<std::int32_t>(std::max<std::int64_t>(0, lastCard - visible + 1));
    return true;
}

// The first showing needs no waiting. Later ones need a running session and the entry's cooldown
// since SetShown was last called.
bool FreePaidSessionData::IsCanAutoShow() const {
    if (!_isWasShown && _isActive && !_isCompleted) return true;
    const settings::FreePaidOfferEntry* entry = OfferEntry();
    if (!entry || !_isWasShown || !_isActive) return false;
    return (DeviceClock::UtcNow() - _lastShownTime).TotalMinutes() >= entry->AutoOpenCooldownMinutes();
}

void FreePaidSessionData::SetShown() {
    _isWasShown = true;
    _lastShownTime = DeviceClock::UtcNow();
}

void FreePaidSessionData::UpdateSession(std::int32_t purchaseId, std::int32_t colorIdx,
                                        std::int32_t firstCardIndex) {
    _lastEntryPurchased = purchaseId;
    _lastColorIndex = colorIdx;
    _firstCardIdx = firstCardIndex;
    // Raised after all three values are set, so handlers never see a half-updated session.
    OnOfferUpdated();
}

// Looks at the card after the last purchased one; a blank payment key marks it as free. No entry
// or no card left gives false.
bool FreePaidSessionData::IsCurrentCardFree() const {
    const settings::FreePaidOfferEntry* entry = OfferEntry();
    if (!entry) return false;
    const std::int64_t next = static_cast<std::int64_t>(_lastEntryPurchased) + 1;
    if (next < 0 || next >= static_cast<std::int64_t>(entry->Cards().size())) return false;
    return IsBlank(entry->Cards()[static_cast<std::size_t>(next)].PaymentKey());
}

// Accepts only the card right after the last purchased one: after card 2, only 3. Repeated or
// out-of-order calls change nothing, so a card cannot advance the session twice.
void FreePaidSessionData::TakeCard(std::int32_t lootId) {
    const settings::FreePaidOfferEntry* entry = OfferEntry();
    if (!entry || !_isActive || _isCompleted || lootId != _lastEntryPurchased + 1) return;
    const auto count = static_cast<std::int64_t>(entry->Cards().size());
    if (lootId >= count - 1) {
        // The final index is stored before Complete, so completion handlers see the last card as
        // taken.
        UpdateSession(lootId, _lastColorIndex, _firstCardIdx);
        Complete();
        return;
    }
    std::int32_t first = _firstCardIdx;
    std::int32_t color = _lastColorIndex;
    // The popup reuses the taken card at the end of the window while cards lie beyond it.
    if (entry->MaxCardsVisible() + lootId - 1 < count - 1) {
        // With 10 cards and 4 visible, taking cards 0 to 5 moves the window by one each time, up
        // to first index 6. Cards 6 to 8 leave it there, as card 9 is already in view.
        ++first;
        const auto* settings = Settings();
        const settings::FreePaidOfferGraphicsStyle* style =
            settings ? settings->FreePaidOfferSettings().CardsColors(entry->CardsColorStyle()) : nullptr;
        const auto presets = style ? static_cast<std::int32_t>(style->CardsColorPresets().size()) : 0;
        // Colors go round: with 3 presets, 2 is followed by 0. The check for presets also prevents
        // a division by zero.
        color = presets > 0 ? (color + 1) % presets : 0;
    }
    UpdateSession(lootId, color, first);
}

// Negative once the end has passed.
TimeSpan FreePaidSessionData::TimeLeft() const {
    return _endTime - DeviceClock::UtcNow();
}

settings::ResourceFreePaidOfferStyle FreePaidSessionData::UIScheme() const {
    const settings::FreePaidOfferEntry* entry = OfferEntry();
    return entry ? entry->UIScheme() : settings::ResourceFreePaidOfferStyle::Default;
}

std::string FreePaidSessionData::CardsColorsPreset() const {
    const settings::FreePaidOfferEntry* entry = OfferEntry();
    return entry ? entry->CardsColorStyle() : std::string("Default");
}

// ---- the group ----

void SaveOfferMembers::SetFreePaidPurchaseServices(std::shared_ptr<IFreePaidPurchaseServices> services) {
    // Replaces the earlier services. While the slot is null, CompleteFreePaidPurchase delivers
    // nothing and keeps its records.
    FreePaidPurchaseServicesSlot() = std::move(services);
}

// ---- resource-pack and resource offers ----

DateTime SaveOfferMembers::GetLastResourcePackOfferTime(const std::string& packOfferId) {
    // A blank id gets the never time without an entry being stored for it.
    if (IsBlank(packOfferId)) return DateTime::MinValue();
    return GetOrInitialize(_lastResourcePackOfferTimes, packOfferId).ToUniversalTime();
}

void SaveOfferMembers::InitializeLastResourcePackOfferTime(const std::string& packOfferId) {
    if (!IsBlank(packOfferId)) GetOrInitialize(_lastResourcePackOfferTimes, packOfferId);
}

void SaveOfferMembers::SetLastResourcePackOfferTime(const std::string& packOfferId, DateTime time) {
    if (IsBlank(packOfferId)) return;
    // Stored as universal time before the event is raised, so a handler that asks for the time
    // gets the new one.
    _lastResourcePackOfferTimes[packOfferId] = time.ToUniversalTime();
    LastResourcePackOfferTimeWasChanged(packOfferId);
}

DateTime SaveOfferMembers::GetLastResourceOfferTime(ResourceType type) {
    return GetOrInitialize(_lastResourceOfferTimes, type).ToUniversalTime();
}

void SaveOfferMembers::InitializeLastResourceOfferTime(ResourceType type) {
    GetOrInitialize(_lastResourceOfferTimes, type);
}

void SaveOfferMembers::SetLastResourceOfferTime(ResourceType type, DateTime time) {
    _lastResourceOfferTimes[type] = time.ToUniversalTime();
    LastResourceOfferTimeWasChanged(type);
}

// Unlike the time getters this adds no entry: a type without a counter simply has 0.
std::int32_t SaveOfferMembers::GetResourceOfferBlocker(ResourceType type) const {
    auto it = _resourceOfferBlockers.find(type);
    return it == _resourceOfferBlockers.end() ? 0 : it->second;
}

// Adds to the counter and does not set it, so a blocker is lifted by passing the negative of what
// was added: 1, then -1, ends at 0.
void SaveOfferMembers::ChangeResourceOfferBlocker(ResourceType type, std::int32_t value) {
    std::int32_t& counter = _resourceOfferBlockers[type];
    // Wraps as 32-bit arithmetic does rather than overflowing.
    counter =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + static_cast<std::uint32_t>(value));
}

// ---- fountain offers ----

bool SaveOfferMembers::IsFountainResourceOfferAvailable(const std::string& guid) {
    // An offer without an id has no cooldown and leaves no record.
    if (guid.empty()) return true;
    const DateTime last = GetOrInitialize(_lastFountainResourceOfferTimes, guid);
    const auto* settings = Settings();
    const double cooldown = settings ? settings->FountainOfferCooldown() : 0.0;
    // Strictly more than the cooldown must have passed, whereas the store bundle check also
    // accepts the exact moment.
    return (DeviceClock::UtcNow() - last).TotalSeconds() > cooldown;
}

void SaveOfferMembers::UpdateLastFountainResourceOfferTime(const std::string& guid) {
    if (!guid.empty()) _lastFountainResourceOfferTimes[guid] = DeviceClock::UtcNow();
}

// ---- shown offers ----

void SaveOfferMembers::SpecialOfferWasShown(const std::string& offerID) {
    // AppendOnce does not report whether it added the id, so the size tells. The store is
    // therefore asked only on the first showing, not on repeats.
    const auto before = _specialOffersWereShown.size();
    AppendOnce(_specialOffersWereShown, offerID);
    if (_specialOffersWereShown.size() == before) return;
    if (IStoreServices* store = SaveStoreMembers::StoreServices())
        store->TryAddNewPacksOffer(offerID, Self());
}

void SaveOfferMembers::TimeOfferWasShown(const std::string& offerID) {
    AppendOnce(_timeOffersWereShown, offerID);
}

void SaveOfferMembers::MarkRemoteOfferAsShown(const std::string& offerId) {
    AppendOnce(_shownRemoteOffers, offerId);
}

// ---- store bundle purchase offers ----

bool SaveOfferMembers::IsIAPResourceOfferAvailable(IAPStoreBundleType type) {
    const DateTime last = GetOrInitialize(_lastIAPResourceOfferTimes, type);
    const auto* settings = Settings();
    const double cooldown = settings ? settings->GetIAPResourceOfferCooldown(type) : 0.0;
    return (DeviceClock::UtcNow() - last).TotalSeconds() >= cooldown;
}

// A plain lookup that adds no entry, unlike IsIAPResourceOfferAvailable.
DateTime SaveOfferMembers::GetIAPResourceOfferPurchaseTime(IAPStoreBundleType type) const {
    auto it = _lastIAPResourceOfferTimes.find(type);
    return it == _lastIAPResourceOfferTimes.end() ? DateTime::MinValue() : it->second;
}

void SaveOfferMembers::UpdateIAPResourceOfferTime(IAPStoreBundleType type) {
    _lastIAPResourceOfferTimes[type] = DeviceClock::UtcNow();
}

// ---- time-limited bundles ----

IAPTimeLimitedBundleData* SaveOfferMembers::GetIAPTimeLimitedBundleData(IAPStoreBundleType type) {
    auto it = _timeLimitedOffers.find(type);
    return it == _timeLimitedOffers.end() ? nullptr : &it->second;
}

// ---- free-or-paid offer ----

void SaveOfferMembers::AddFreePaidLoot(std::shared_ptr<FreePaidPurchaseData> cardLoot) {
    // Appending keeps the records in purchase order, which CompleteFreePaidPurchase relies on to
    // find the oldest.
    if (cardLoot) _uncompletedFreePaidPurchases.push_back(std::move(cardLoot));
}

// Compares pointers and not contents: only the very record that was added is removed, and an
// unknown one is ignored.
void SaveOfferMembers::RemoveFreePaidLoot(const std::shared_ptr<FreePaidPurchaseData>& cardLoot) {
    auto it = std::find(_uncompletedFreePaidPurchases.begin(), _uncompletedFreePaidPurchases.end(), cardLoot);
    if (it != _uncompletedFreePaidPurchases.end()) _uncompletedFreePaidPurchases.erase(it);
}

bool SaveOfferMembers::IsGameStateValidForFreePaidOffer() const {
    const auto* settings = Settings();
    if (!settings || !settings->FreePaidOfferSettings().IsEnabled()) return false;
    if (Application::InternetReachability() == NetworkReachability::NotReachable) return false;
    const std::optional<LocationKind> location = CurrentLocationKind();
    // No known location does not hold the offer back; only the kinds listed below do.
    if (!location) return true;
    return !(location->home || location->hub || location->arena || location->raidHub ||
             location->battleZone || location->introScene || location->bossZone);
}

bool SaveOfferMembers::IsFreePaidCanStart() const {
    return DeviceClock::UtcNow() >= _nextFreePaidOfferStartTime;
}

// Needs the entry's lock mission completed and the cooldown between offers over. A null offer is
// simply not ready.
bool SaveOfferMembers::IsFreePaidOfferReady(const FreePaidSessionData* offer) const {
    if (!offer) return false;
    const settings::FreePaidOfferEntry* entry = offer->OfferEntry();
    return entry && SaveGroup<SaveMissionMembers>(Self()).IsMissionCompleted(entry->MissionLock()) &&
           IsFreePaidCanStart();
}

// Returns the session the save should go on with, after replacing or skipping those that cannot be
// used. It may be neither started nor ready, so both callers check that themselves.
std::shared_ptr<FreePaidSessionData> SaveOfferMembers::TakeFreePaidOffer() {
    if (!IsGameStateValidForFreePaidOffer()) return nullptr;
    GameSaveData& save = Self();
    std::shared_ptr<FreePaidSessionData> offer = _freePaidOfferSessionData;
    if (!offer) offer = FreePaidSessionData::CreateOffer(save);
    if (!offer) return nullptr;
    // The stored session's entry has left the settings, so the chain begins again at the first
    // open offer.
    if (!offer->OfferEntry()) {
        offer = FreePaidSessionData::CreateOffer(save);
        if (!offer) return nullptr;
    }
    // An offer with fewer cards than it shows can never be shown: it is passed over for the next one,
    // so that one broken entry does not hold the chain for good.
    for (std::size_t tries = FreePaidOffers().size(); offer && !offer->ValidateIndexes();) {
        Debug::LogError("The free-or-paid offer " + offer->OfferId() +
                        " has fewer cards than it shows; it is passed over.");
        // Bounds the walk by the number of offers: with 3 offers, three failures move on and a
        // fourth gives up.
        if (tries-- == 0) return nullptr;
        offer = FreePaidSessionData::CreateNextOffer(save, *offer);
    }
    if (!offer) return nullptr;
    // Must come after ValidateIndexes, which can complete the session itself.
    if (offer->IsCompleted() || offer->IsExpired()) {
        const auto* settings = Settings();
        const double cooldown = settings ? settings->FreePaidOfferSettings().OfferCooldownMinutes() : 0.0;
        // The following offer is stored right away, but IsFreePaidCanStart holds it back. With a
        // cooldown of 60 minutes, an end noticed at 12:00 makes it ready from 13:00.
        _nextFreePaidOfferStartTime = DeviceClock::UtcNow().AddMinutes(cooldown);
        offer = FreePaidSessionData::CreateNextOffer(save, *offer);
        if (!offer) return nullptr;
    }
    return offer;
}

bool SaveOfferMembers::TryGetFreePaidOffer(const FreePaidOfferCallback& callback, bool /*showErrorAlert*/) {
    // Held here: the callback may replace the save's offer.
    const std::shared_ptr<FreePaidSessionData> offer = TakeFreePaidOffer();
    // Returns true for a ready offer even without a callback, so it also serves as a plain
    // question. It does not start the session.
    if (!IsFreePaidOfferReady(offer.get())) return false;
    if (callback) callback(*offer);
    return true;
}

void SaveOfferMembers::UpdateFreePaidOfferState(const FreePaidOfferCallback& callback) {
    const std::shared_ptr<FreePaidSessionData> offer = TakeFreePaidOffer();
    if (!offer) return;
    if (!offer->IsActive()) {
        // Start runs only when the offer is ready. The second IsActive check then keeps a waiting
        // offer from reaching the callback.
        if (IsFreePaidOfferReady(offer.get())) offer->Start();
        if (!offer->IsActive()) return;
    }
    if (callback) callback(*offer);
}

// Every false return comes before the first reward, so the caller can go on to another record
// without anything having been granted.
bool SaveOfferMembers::DeliverFreePaidPurchase(IFreePaidPurchaseServices& services,
                                               const FreePaidPurchaseData& record,
                                               const std::string& productId) {
    const settings::FreePaidOfferEntry* entry = nullptr;
    for (const settings::FreePaidOfferEntry& candidate : FreePaidOffers()) {
        if (candidate.OfferId() == record.OfferId()) {
            entry = &candidate;
            break;
        }
    }
    if (!entry) return false;
    const auto& cards = entry->Cards();
    if (record.LootId() < 0 || static_cast<std::size_t>(record.LootId()) >= cards.size()) return false;
    // A copy: giving the rewards may reach code that reloads the designer data.
    const settings::FreePaidCardData card = cards[static_cast<std::size_t>(record.LootId())];
    const std::string placement = FreePaidPlacementPrefix + record.OfferId();

    std::vector<std::shared_ptr<IRewardProduct>> products;
    for (const Rewards& reward : card.Rewards()) {
        // Equipment is handed over here, item by item. The reward's products are gathered
        // separately for the purchase entry.
        if (reward.HasEquipments())
            for (const EquipmentReward& item : *reward.Equipments()) services.CollectItem(item, placement);
        for (auto& product : services.GetRewardProducts(reward))
            if (product) products.push_back(std::move(product));
    }
    for (const auto& product : products)
        if (!product->IsEquipment()) product->Give(placement);
    services.OpenProductContent(productId);
    services.AddPurchase(productId, products);
    return true;
}

void SaveOfferMembers::CompleteFreePaidPurchase(const std::string& productId) {
    // Matching records are copied out first, because giving rewards may change the member list
    // during the loop. The copies also keep a record alive after RemoveFreePaidLoot, when its
    // offer and card are still read.
    std::vector<std::shared_ptr<FreePaidPurchaseData>> records;
    for (const auto& record : _uncompletedFreePaidPurchases)
        if (record && record->ProductId() == productId) records.push_back(record);
    if (records.empty()) return;
    const std::shared_ptr<IFreePaidPurchaseServices> services = FreePaidPurchaseServicesSlot();
    if (!services) {
        Debug::LogWarning(
            "The free-or-paid purchase of " + productId +
            " cannot be delivered before the inventory and the store are set up; it stays listed.");
        return;
    }
    // One delivered transaction pays for one card: the oldest record of the product that can be
    // delivered. Later records of the same product stay listed for their own transactions (a record left
    // by a purchase that was cancelled while the game was gone must not be granted for free).
    for (const auto& record : records) {
        // A record whose offer or card is gone from the settings is passed over and stays listed.
        if (!DeliverFreePaidPurchase(*services, *record, productId)) continue;
        // Removed only after the delivery succeeded, so a purchase that could not be delivered is
        // not lost.
        RemoveFreePaidLoot(record);
        // The card was paid for: the running session moves past it, so it is not offered again.
        if (const std::shared_ptr<FreePaidSessionData> session = _freePaidOfferSessionData;
            session && session->OfferId() == record->OfferId())
            session->TakeCard(record->LootId());
        return;
    }
}

}  // namespace wf::storage

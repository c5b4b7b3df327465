#pragma once
// The save's offer records: the state of a time-limited store bundle, the reward ids a remote offer
// replaced for this player, the countdowns of the backpack, pet and boost offers, and the free-or-paid
// offer: the running session of the chain and the card purchases paid for but not yet delivered.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {
class FreePaidOfferEntry;
enum class ResourceFreePaidOfferStyle : std::int32_t;
}  // namespace wf::settings

namespace wf::storage {

class GameSaveData;

// The state of one time-limited store bundle; the store fills and reads it.
struct IAPTimeLimitedBundleData {
    bool isActive = false;
    DateTime startOfferTime;
    std::int32_t offersCount = 0;

    bool operator==(const IAPTimeLimitedBundleData&) const = default;

    WF_SERIALIZABLE(IAPTimeLimitedBundleData, WF_FIELD(isActive), WF_FIELD(startOfferTime),
                    WF_FIELD(offersCount))
};

// One reward id of a remote offer replaced by another.
class StringOverride {
public:
    StringOverride() = default;
    StringOverride(std::string originalString, std::string newString)
        : _originalString(std::move(originalString)), _newString(std::move(newString)) {}

    const std::string& OriginalString() const { return _originalString; }
    const std::string& NewString() const { return _newString; }

    bool operator==(const StringOverride&) const = default;

private:
    std::string _originalString;
    std::string _newString;

    WF_SERIALIZABLE(StringOverride, WF_FIELD(_originalString), WF_FIELD(_newString))
};

// The reward ids of one remote offer replaced for this player.
class OfferRewardsOverride {
public:
    std::vector<StringOverride>& Overrides() { return _overrides; }
    const std::vector<StringOverride>& Overrides() const { return _overrides; }

    bool operator==(const OfferRewardsOverride&) const = default;

private:
    std::vector<StringOverride> _overrides;

    WF_SERIALIZABLE(OfferRewardsOverride, WF_FIELD(_overrides))
};

// The countdowns of the offers of one kind: seconds left per offer, counted down by the offers' controllers
// once a frame by the scaled frame time, so a countdown stops while the game is paused or closed. Only the
// map is saved ({"_activeMap": {...}}); the events, the order of creation and the scratch lists are not.
// An entry runs out on the first tick that finds it at or below 0 (the tick after the one that brought it
// there): it is removed, then Expired is raised. The tick changes the map only after its walk over it, so
// an Expired handler may create or remove entries, of this container too.
template <class Key>
class OfferTimeContainer {
public:
    OfferTimeContainer() = default;
    OfferTimeContainer(const OfferTimeContainer& other)
        : _activeMap(other._activeMap), _order(other._order) {}
    OfferTimeContainer& operator=(const OfferTimeContainer& other) {
        if (this != &other) {
            _activeMap = other._activeMap;
            _order = other._order;
        }
        return *this;
    }

    std::map<Key, float>& ActiveMap() { return _activeMap; }
    const std::map<Key, float>& ActiveMap() const { return _activeMap; }
    const std::map<Key, float>& Active() const { return _activeMap; }

    // Sets the key's seconds left (a new entry or a restart of a running one) and raises Created.
    void Create(const Key& key, float seconds) {
        if (!_activeMap.contains(key)) _order.push_back(key);
        _activeMap[key] = seconds;
        Created.Invoke(key, seconds);
    }
    void Remove(const Key& key) {
        _activeMap.erase(key);
        std::erase(_order, key);
    }
    void Clear() {
        _activeMap.clear();
        _order.clear();
    }
    float GetTime(const Key& key) const {
        auto it = _activeMap.find(key);
        return it == _activeMap.end() ? 0.0f : it->second;
    }
    bool TryGetValue(const Key& key, float& seconds) const {
        auto it = _activeMap.find(key);
        if (it == _activeMap.end()) return false;
        seconds = it->second;
        return true;
    }
    bool HasActive() const { return !_activeMap.empty(); }
    bool HasActive(const Key& key) const { return _activeMap.contains(key); }
    std::vector<Key> GetAll() const {
        std::vector<Key> keys;
        for (const auto& entry : _activeMap) keys.push_back(entry.first);
        return keys;
    }
    // The earliest created entry still running (entries restored from a save come in key order); the
    // container must not be empty.
    const Key& GetFirst() const {
        for (const Key& key : _order)
            if (_activeMap.contains(key)) return key;
        return _activeMap.begin()->first;
    }

    // One frame's tick by the given time step.
    void Update(float deltaTime) {
        _activeOffers.clear();
        _expiredOffers.clear();
        for (const auto& [key, seconds] : _activeMap)
            (seconds > 0 ? _activeOffers : _expiredOffers).push_back(key);
        for (const Key& key : _activeOffers)
            if (auto it = _activeMap.find(key); it != _activeMap.end()) it->second -= deltaTime;
        for (const Key& key : _expiredOffers) {
            Remove(key);
            Expired.Invoke(key);
        }
    }

    bool operator==(const OfferTimeContainer& other) const { return _activeMap == other._activeMap; }

    Event<Key, float> Created;
    Event<Key> Expired;

private:
    std::map<Key, float> _activeMap;
    std::vector<Key> _order;
    std::vector<Key> _activeOffers;
    std::vector<Key> _expiredOffers;

    WF_SERIALIZABLE(OfferTimeContainer, WF_FIELD(_activeMap))
};

// The key of a backpack offer's countdowns: the offered backpack's id. A value of its own, so that a
// backpack offer cannot be asked for by a pet offer's id; saved as the id's text, as a plain string key.
struct BackpackOfferId {
    std::string ID;

    auto operator<=>(const BackpackOfferId&) const = default;
    bool operator==(const BackpackOfferId&) const = default;
};

// Keyed by the backpack offer's id, by the pet offer's id, and by the boosted upgrade.
using CharacterBackpackOfferTimeContainer = OfferTimeContainer<BackpackOfferId>;
using CharacterPetOfferTimeContainer = OfferTimeContainer<std::string>;
using PlayerBoostOfferTimeContainer = OfferTimeContainer<settings::UpgradeType>;

// A card purchase of the free-or-paid offer from the moment its payment starts until the card handles the
// result. Records are told apart by identity: two purchases of the same card are two records.
class FreePaidPurchaseData {
public:
    FreePaidPurchaseData() = default;
    FreePaidPurchaseData(std::string offerId, std::int32_t lootId, std::string productId)
        : _productId(std::move(productId)), _offerId(std::move(offerId)), _lootId(lootId) {}

    // The card's in-app product.
    const std::string& ProductId() const { return _productId; }
    // The offer entry's id.
    const std::string& OfferId() const { return _offerId; }
    // The card's index in the entry.
    std::int32_t LootId() const { return _lootId; }

    bool operator==(const FreePaidPurchaseData&) const = default;

private:
    std::string _productId;
    std::string _offerId;
    std::int32_t _lootId = 0;

    WF_SERIALIZABLE(FreePaidPurchaseData, WF_FIELD(_productId), WF_FIELD(_offerId), WF_FIELD(_lootId))
};

// The session of the free-or-paid offer chain: which offer of the designer list runs, since and until
// when, and how far the player got. Every time is the device's UTC now. The offer screens read and update
// it; the save's offer decisions make, start, validate and replace it.
class FreePaidSessionData {
public:
    // A new session that has not started, for the offer with that id.
    FreePaidSessionData() = default;
    explicit FreePaidSessionData(std::string offerId) : _offerID(std::move(offerId)) {}

    // A session for the first offer whose expiry mission is not completed; stored in the save (none is
    // stored when there is no such offer) and returned.
    static std::shared_ptr<FreePaidSessionData> CreateOffer(GameSaveData& save);
    // A session for the offer after the previous session's offer in the list, whatever its missions; stored
    // in the save (none when the previous offer was the last or is no longer listed) and returned.
    static std::shared_ptr<FreePaidSessionData> CreateNextOffer(GameSaveData& save,
                                                                const FreePaidSessionData& previosSession);

    // The designer entry of the offer id, looked up each time (the remote configuration may replace the
    // list at any moment); null when the list no longer holds it.
    const settings::FreePaidOfferEntry* OfferEntry() const { return FindCurrentOfferEntry(); }

    // Runs the session from now for the offer's duration, from its first card.
    void Start();
    // Running and not completed, with the offer's duration passed since the start.
    bool IsExpired() const;
    // Every card was taken: no longer active, completed; raises OnCompleted.
    void Complete();
    // False when the offer has fewer cards than it shows (or is no longer listed); completes a session
    // whose last card was taken; moves the visible cards back inside the offer's cards.
    bool ValidateIndexes();
    // The popup may open by itself: never closed with its close button in this running session, or
    // closed at least the offer's auto-open cooldown ago.
    bool IsCanAutoShow() const;
    // The player closed the popup with its close button now.
    void SetShown();
    // Records the last card taken and the card and colour the popup shows first; raises OnOfferUpdated.
    void UpdateSession(std::int32_t purchaseId, std::int32_t colorIdx, std::int32_t firstCardIndex);
    // The card to take next exists and has no payment key (blank counts as none).
    bool IsCurrentCardFree() const;
    // Moves the session past the card as the popup does when the player takes it: the window of visible
    // cards slides on while cards lie beyond it, and taking the last card completes the session. Used
    // where a card is granted without the popup; nothing for any card but the next one to take.
    void TakeCard(std::int32_t lootId);
    // The end minus now; negative once the end has passed.
    TimeSpan TimeLeft() const;
    // The entry's popup variant and graphic style name (the defaults without an entry).
    settings::ResourceFreePaidOfferStyle UIScheme() const;
    std::string CardsColorsPreset() const;

    const std::string& OfferId() const { return _offerID; }
    bool IsActive() const { return _isActive; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsWasShown() const { return _isWasShown; }
    DateTime StartTime() const { return _startTime; }
    DateTime EndTime() const { return _endTime; }
    DateTime LastShownTime() const { return _lastShownTime; }
    std::int32_t LastEntryPurchased() const { return _lastEntryPurchased; }
    std::int32_t LastColorIndex() const { return _lastColorIndex; }
    std::int32_t FirstCardIndex() const { return _firstCardIdx; }
    const std::map<std::string, FreePaidPurchaseData>& CardPurchaseData() const { return _cardPurchaseData; }

    // Raised by Complete for whichever session completes.
    static inline Event<FreePaidSessionData&> OnCompleted;
    // Raised by UpdateSession for whichever session changes.
    static inline Event<> OnOfferUpdated;

private:
    // The settings' entry of the offer id, compared exactly; null when the list no longer holds it.
    const settings::FreePaidOfferEntry* FindCurrentOfferEntry() const;

    std::int32_t _lastEntryPurchased = -1;
    std::int32_t _lastColorIndex = 0;
    std::int32_t _firstCardIdx = 0;
    bool _isWasShown = false;
    bool _isActive = false;
    bool _isCompleted = false;
    std::map<std::string, FreePaidPurchaseData> _cardPurchaseData;
    DateTime _startTime = DateTime::MaxValue();
    DateTime _endTime = DateTime::MaxValue();
    DateTime _lastShownTime = DateTime::MinValue();
    std::string _offerID;

    WF_SERIALIZABLE(FreePaidSessionData, WF_FIELD(_lastEntryPurchased), WF_FIELD(_lastColorIndex),
                    WF_FIELD(_firstCardIdx), WF_FIELD(_isWasShown), WF_FIELD(_isActive),
                    WF_FIELD(_isCompleted), WF_FIELD(_cardPurchaseData), WF_FIELD(_startTime),
                    WF_FIELD(_endTime), WF_FIELD(_lastShownTime), WF_FIELD(_offerID))
};

}  // namespace wf::storage

namespace wf::ser::detail {

// The map-key text of the serializer (engine/serialization/Serializer.h), declared here so that the save's
// readers and writers find the backpack key's form without this header pulling the serializer in.
template <class K>
struct KeyText;

template <>
struct KeyText<storage::BackpackOfferId> {
    static std::string_view Format(const storage::BackpackOfferId& key, char*) { return key.ID; }
    static storage::BackpackOfferId Parse(std::string_view text) { return {std::string(text)}; }
    static std::string Label() { return "string"; }
};

}  // namespace wf::ser::detail

/*
 * Keeps which backpacks the player owns, wears, has seen and has yet to look at, and works out the
 * extra bag space. Missing choices are filled in from the settings on first read, so several
 * getters change the save and are not const. Ownership checks go through the inventory getter,
 * which also drops backpacks that may not be owned. Collecting, wearing and seeing a backpack each
 * update the mark lists, which have to stay in step with the inventory.
 */
#include "storage/save/SaveBackpackMembers.h"

#include <algorithm>

#include "engine/serialization/DescribeOutOfLine.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::storage {

SaveBackpackMembers::SaveBackpackMembers() = default;
SaveBackpackMembers::~SaveBackpackMembers() = default;

namespace {

// May be null; the callers here test it and carry on with an empty id, no restriction or no bonus.
const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

std::string DefaultBackpack() {
    const auto* settings = Settings();
    return settings ? settings->Backpacks().DefaultBackpack() : std::string();
}

bool CantBeOwned(const std::string& id) {
    const auto* settings = Settings();
    return settings && settings->Backpacks().CantBeOwned(id);
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// One removal is enough for the mark lists, since the code here checks for an id before adding it.
void RemoveFirst(std::vector<std::string>& list, const std::string& id) {
    if (const auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}

bool IsNoneOrEmpty(const std::optional<std::string>& value) {
    return !value || value->empty();
}

}  // namespace

const std::string& SaveBackpackMembers::GetActivePlayerBackpack() {
    // Without settings the default is an empty string, which still counts as unset, so a later
    // call tries again.
    if (IsNoneOrEmpty(_activePlayerBackpack)) _activePlayerBackpack = DefaultBackpack();
    return *_activePlayerBackpack;
}

void SaveBackpackMembers::SetActivePlayerBackpack(const std::string& value) {
    // Setting the same backpack again stops here and sends no change notice.
    if (_activePlayerBackpack && *_activePlayerBackpack == value) return;
    const std::string backpack = value.empty() ? DefaultBackpack() : value;
    _activePlayerBackpack = backpack;
    // A backpack can be worn without being owned; the last owned one is then left as it was.
    if (IsBackpackOwned(backpack)) _lastOwnedBackpack = backpack;
    ClearNewOwnedBackpackMark(value);
    PlayerCharacterBackpackChanged(backpack);
}

const std::vector<std::string>& SaveBackpackMembers::GetBackpacksInventory() {
    if (!_backpacksInventory || _backpacksInventory->empty()) {
        _backpacksInventory = std::vector<std::string>{DefaultBackpack()};
    } else {
        std::vector<std::string>& owned = *_backpacksInventory;
        // Walks from the back, so erasing an element does not shift those still to be checked.
        for (std::size_t i = owned.size(); i-- > 0;)
            if (CantBeOwned(owned[i])) owned.erase(owned.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return *_backpacksInventory;
}

bool SaveBackpackMembers::IsBackpackOwned(const std::string& id) {
    return Contains(GetBackpacksInventory(), id);
}

bool SaveBackpackMembers::TryCollectBackpack(const std::string& id, bool markAsNew) {
    // The ownership check must stay ahead of the push below: it runs the inventory getter, which
    // fills the optional list that is then dereferenced.
    if (CantBeOwned(id) || IsBackpackOwned(id)) return false;
    _backpacksInventory->push_back(id);
    _lastOwnedBackpack = id;
    // Owned backpacks count as seen without a list entry, so the seen entry is dropped along with
    // the collection mark. The mark for a newly owned one is a separate list.
    RemoveFirst(_seenBackpacks, id);
    RemoveFirst(_newBackpackInCollection, id);
    if (markAsNew && !Contains(_newBackpacks, id)) _newBackpacks.push_back(id);
    return true;
}

const std::string& SaveBackpackMembers::LastOwnedBackpack() {
    if (IsNoneOrEmpty(_lastOwnedBackpack)) _lastOwnedBackpack = DefaultBackpack();
    return *_lastOwnedBackpack;
}

// An empty stored id is turned into no value when the settings offer no order, so callers get
// either a real id or nothing.
const std::optional<std::string>& SaveBackpackMembers::CurrentAdsOfferBackpack() {
    if (IsNoneOrEmpty(_currentAdsOfferBackpack)) {
        const auto* settings = Settings();
        if (settings && !settings->Backpacks().AdsOrder().empty())
            _currentAdsOfferBackpack = settings->Backpacks().AdsOrder().front();
        else
            _currentAdsOfferBackpack.reset();
    }
    return _currentAdsOfferBackpack;
}

void SaveBackpackMembers::SwitchAdsOfferBackpack() {
    const auto* settings = Settings();
    if (!settings || settings->Backpacks().AdsOrder().empty()) return;
    _currentAdsOfferBackpack = settings->Backpacks().GetNextOfferAfter(_currentAdsOfferBackpack.value_or(""));
}

void SaveBackpackMembers::SetPlayerBackpackCapacityBonusAdsCount(std::int32_t value) {
    if (value == _newPlayerBackpackGetSkinCount) return;
    if (value > _newPlayerBackpackGetSkinCount) {
        const auto* settings = Settings();
        // Each level passed adds its own step: going from 2 to 5 adds the steps of levels 2, 3 and
        // 4. A lower value just replaces the count and takes no space back.
        for (std::int32_t level = _newPlayerBackpackGetSkinCount; level < value; ++level)
            if (settings) _playerBackpackEarnSpace += settings->Backpacks().GetExtendedCapacityStep(level);
    }
    _newPlayerBackpackGetSkinCount = value;
}

// Adds earned and bought space, then one subscription part. With 4 earned, 6 bought and 10 stored
// VIP space the result is 20 while the history setting is on; with it off, or with 0 stored, the
// size from the settings takes the place of the 10.
std::int32_t SaveBackpackMembers::CalculateFullBackpackBonus() const {
    std::int32_t bonus =
        _playerBackpackEarnSpace + SaveGroup<SaveStoreMembers>(Self()).CalculateIapExtendedBagCapacity();
    if (SaveStoreMembers::HasAnySubscription()) {
        const auto* settings = Settings();
        if (settings && settings->SaveVIPBackpackSpaceHisory() && _playerBackpackPaidSpaceVIP >= 1)
            bonus += _playerBackpackPaidSpaceVIP;
        else if (settings)
            bonus += settings->AdditionalBackpackSize();
    }
    return bonus;
}

// ---- marks ----

bool SaveBackpackMembers::IsBackpackSeen(const std::string& id) {
    return IsBackpackOwned(id) || Contains(_seenBackpacks, id);
}

void SaveBackpackMembers::MarkBackpackSeen(const std::string& id, bool markAsNew) {
    if (IsBackpackSeen(id)) return;
    _seenBackpacks.push_back(id);
    // The ownership check is skipped because an owned backpack has already returned above as seen.
    if (markAsNew) MarkBackpackNewInCollection(id, false);
}

void SaveBackpackMembers::MarkBackpackNewInCollection(const std::string& id, bool checkIfOwned) {
    if (Contains(_newBackpackInCollection, id)) return;
    if (checkIfOwned && IsBackpackOwned(id)) return;
    _newBackpackInCollection.push_back(id);
    // Raised only when an id is really added, not for a repeated or owned one.
    _haveNewBackpacksInCollection = true;
}

bool SaveBackpackMembers::IsBackpackNewInCollection(const std::string& id) const {
    return Contains(_newBackpackInCollection, id);
}

// Takes away the mark of this id alone; the flag _haveNewBackpacksInCollection keeps its value.
void SaveBackpackMembers::ClearNewInCollectionBackpackMark(const std::string& id) {
    RemoveFirst(_newBackpackInCollection, id);
}

bool SaveBackpackMembers::IsBackpackNewlyOwned(const std::string& id) const {
    return Contains(_newBackpacks, id);
}

void SaveBackpackMembers::ClearNewOwnedBackpackMark(const std::string& id) {
    RemoveFirst(_newBackpacks, id);
}

std::int32_t SaveBackpackMembers::GetAndIncreaseBackpackSeenCount(const std::string& id) {
    // An id not yet in the map starts at 0, so its first call returns 1.
    return ++_backpacksPreview[id];
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveBackpackMembers, WF_FIELD(_playerCharacterBackpack), WF_FIELD(_backpacksInventory),
                       WF_FIELD(_seenBackpacks), WF_FIELD(_newBackpacks), WF_FIELD(_newBackpackInCollection),
                       WF_FIELD(_activePlayerBackpack), WF_FIELD(_lastOwnedBackpack),
                       WF_FIELD(_currentAdsOfferBackpack), WF_FIELD(_playerBackpackGetSkinCount),
                       WF_FIELD(_newPlayerBackpackGetSkinCount), WF_FIELD(_playerBackpackEarnSpace),
                       WF_FIELD(_playerBackpackPaidSpaceVIP), WF_FIELD(_backpacksPreview),
                       WF_FIELD(_haveNewBackpacksInCollection))

}  // namespace wf::storage

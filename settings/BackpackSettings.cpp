/*
 * Answers queries on the loaded sections: how a backpack can be had and where it sorts, how fast a
 * pet moves, and how likely or large a drop is. Lookups scan the vectors in list order, so the
 * place in the data settles repeated entries. The designer reads fill the icon fields, on which
 * the icon lookups depend.
 */
#include "settings/BackpackSettings.h"

#include <algorithm>
#include <cctype>

#include "app/lark/MinMax.h"
#include "engine/serialization/Serialization.h"

namespace wf::settings {

namespace {

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

int Between(int min, int max) {
    return lark::MinMaxInt(min, max).RandomBetween();
}

// A missing key, or a value that is not an array, leaves the list as it was.
template <class T>
void ReadDesignerList(const ser::Reader& section, std::string_view key, std::vector<T>& list) {
    section.ForEachMember([&](std::string_view name, const ser::Reader& value) {
        if (name == key && value.Kind() == ser::ValueKind::Array)
            ser::Serializer<std::vector<T>>::Read(value, list);
    });
}

}  // namespace

// ---- backpacks ----

bool BackpackDescriptor::IsAvailableForPurchase(const BackpackSettings& section) const {
    return !_iap.empty() || _availableForVideo || FromADsRotation(section) || !_price.IsEmpty();
}

bool BackpackDescriptor::FromADsRotation(const BackpackSettings& section) const {
    const auto& order = section.AdsOrder();
    return std::find(order.begin(), order.end(), _id) != order.end();
}

bool BackpackDescriptor::IsMissionLocked(const MissionCompleted& isMissionCompleted) const {
    if (_missionLock.empty()) return false;
    // An empty std::function throws when called, so it is tested first; without a callback a
    // backpack with a lock stays locked.
    return !(isMissionCompleted && isMissionCompleted(_missionLock));
}

std::string BackpackDescriptor::NameKey() const {
    const std::string lower = ToLower(_id);
    // The prefix is tested on the id as written, not on the lower-cased copy: "bag_Blue" gives
    // "bag_blue_name_key", but "BAG_red" gives "bag_bag_red_name_key".
    if (std::string_view(_id).starts_with("bag_")) return lower + "_name_key";
    return "bag_" + lower + "_name_key";
}

// The pointers refer to elements of _backpacks, so they hold only while this object lives and that
// vector is unchanged.
std::vector<const BackpackDescriptor*> BackpackSettings::Descriptors() const {
    std::vector<const BackpackDescriptor*> sorted;
    for (const BackpackDescriptor& backpack : _backpacks) sorted.push_back(&backpack);
    // Unlisted backpacks tie at UnlistedOrder, and the stable sort keeps them in list order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const BackpackDescriptor* a, const BackpackDescriptor* b) {
                         return GetBackpackOrder(a->Id()) < GetBackpackOrder(b->Id());
                     });
    return sorted;
}

int BackpackSettings::GetBackpackOrder(std::string_view id) const {
    auto it = std::find(_collectionOrder.begin(), _collectionOrder.end(), id);
    return it == _collectionOrder.end() ? UnlistedOrder : static_cast<int>(it - _collectionOrder.begin());
}

const BackpackDescriptor* BackpackSettings::GetDescriptor(std::string_view id) const {
    return FirstOf(_backpacks, [&](const BackpackDescriptor& backpack) { return backpack.Id() == id; });
}

bool BackpackSettings::CantBeOwned(std::string_view id) const {
    return std::find(_cantBeOwned.begin(), _cantBeOwned.end(), id) != _cantBeOwned.end();
}

int BackpackSettings::GetExtendedCapacityStep(int level) const {
    int capacity = 0;
    // The loop does not stop at a match, so the highest step wins only if the list ascends by
    // level: with 10 at level 5 and 25 at level 10, level 7 gives 10 and level 12 gives 25.
    for (const BagLevelExtendedCapacity& step : _extendedCapacityLevels)
        if (step._level <= level) capacity = step._capacity;
    return capacity;
}

std::optional<AtlasSprite> BackpackSettings::GetIcon(std::string_view id) const {
    if (_iconsAtlas.empty()) return std::nullopt;
    return AtlasSprite{_iconsAtlas, std::string(id)};
}

std::string BackpackSettings::GetNextOfferAfter(std::string_view current) const {
    if (_adsOrder.empty()) return {};
    auto it = std::find(_adsOrder.begin(), _adsOrder.end(), current);
    // The end test must come first, since std::next of the end iterator is undefined.
    if (it == _adsOrder.end() || std::next(it) == _adsOrder.end()) return _adsOrder.front();
    return *std::next(it);
}

void BackpackSettings::ReadDesignerFields(const ser::Reader& section) {
    section.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        if (key == "_iconsAtlas" && value.Kind() == ser::ValueKind::String)
            _iconsAtlas = std::string(value.GetString());
    });
}

// ---- pets ----

const PetContentDescriptor* PetSettings::GetPetContentDescriptor(CharacterPetType type) const {
    return FirstOf(_petContentDescriptors, [&](const PetContentDescriptor& c) { return c._type == type; });
}

float PetSettings::GetPetSpeed(CharacterPetType type, bool inBattleZone,
                               const PlayerCharacterDescriptor& hero) const {
    if (type == CharacterPetType::None) return hero.PlayerSpeed();
    const PetDescriptor* pet =
        FirstOf(_petDescriptors, [&](const PetDescriptor& p) { return p._type == type; });
    // A type without a record falls through to the in-cave speed even outside a battle zone.
    if (pet && !inBattleZone) return pet->_speed;
    return _petInCaveSpeed;
}

CharacterPetType PetSettings::GetPetOverride(CharacterPetType type, int id) const {
    const PetOverride* entry = FirstOf(_petOverrides, [&](const PetOverride& o) { return o._id == id; });
    return entry ? entry->_type : type;
}

void PetSettings::ReadDesignerFields(const ser::Reader& section) {
    ReadDesignerList(section, "_petContentDescriptors", _petContentDescriptors);
}

// ---- zones ----

float ResourceSpawnChance::Chance(std::optional<float> liveDropBoost) const {
    // Rules out the empty optional before the dereference below. With a boost of 3, Wood at 0.25
    // gives 0.75, while Money at 0.5 stays 0.5.
    if (!liveDropBoost || _type == ResourceType::Money) return _chance;
    return _chance * *liveDropBoost;
}

int ResourceChestSpawnPreset::GetAmount() const {
    return Between(_minValue, _maxValue);
}

int ResourceSpawnAmount::GetAmount() const {
    return Between(_minValue, _maxValue);
}

}  // namespace wf::settings

/*
 * Answers questions about home parts, rooms and prices by scanning the section's lists on each
 * call. Pointer lookups give null when nothing matches, and the room checks build on that to treat
 * an undescribed room as closed and of default size. Sale prices all pass through one clamped
 * conversion, so a part's price, the drop limit and the upgrade price round alike.
 */
#include "settings/HomeSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/SettingsHelpers.h"

namespace wf::settings {

namespace {

// The price times the sale factor, truncated toward zero and kept inside the int range.
int SalePrice(int price, float saleFactor) {
    // Truncation drops the fraction: 99 at factor 0.5 is 49.5 and gives 49. A float holds whole
    // numbers exactly only up to 16777216, so larger prices may be rounded here.
    const float value = static_cast<float>(price) * saleFactor;
    // Casting NaN or an out-of-range float to int is undefined, so these tests must come before
    // the cast. NaN fails both comparisons below and needs its own.
    if (std::isnan(value)) return 0;
    // The bound is 2^31, since the largest int has no exact float; the next float below it,
    // 2147483520, fits.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

// ---- descriptors ----

HomePartContentDescriptor HomePartContentDescriptor::Create(std::string id) {
    HomePartContentDescriptor descriptor;
    descriptor._id = std::move(id);
    return descriptor;
}

void HomePartContentDescriptor::AssignWallType() {
    // Works one way only: a part already made a Wall stays one if its tag changes later.
    if (_tag == WallTag || _screenType == HomeScreenType::Wall) _objectType = InteriorObjectType::Wall;
}

HomePartEconomyDescriptor HomePartEconomyDescriptor::Create(std::string id, int price) {
    HomePartEconomyDescriptor descriptor;
    descriptor._id = std::move(id);
    descriptor._price = price;
    return descriptor;
}

int HomePartEconomyDescriptor::Price(float saleFactor) const {
    return SalePrice(_price, saleFactor);
}

// ---- lookups ----

const HomePartContentDescriptor* HomeSettings::GetHomePartContentDescriptor(std::string_view id) const {
    return FirstOf(HomePartContentDescriptors(),
                   [&](const HomePartContentDescriptor& part) { return part.Id() == id; });
}

std::vector<HomePartContentDescriptor> HomeSettings::GetHomePartContentDescriptors(
    HomeScreenType screenType) const {
    std::vector<HomePartContentDescriptor> parts;
    for (const HomePartContentDescriptor& part : HomePartContentDescriptors())
        if (part.ScreenType() == screenType) parts.push_back(part);
    return parts;
}

std::vector<HomePartContentDescriptor> HomeSettings::GetFirstHomePartsForShop() const {
    std::vector<HomePartContentDescriptor> parts;
    // An unknown id is logged and skipped, so the result can be shorter than the list. An id
    // listed twice gives two copies.
    for (const std::string& id : _firstHomePartsForShop) {
        if (const HomePartContentDescriptor* part = GetHomePartContentDescriptor(id))
            parts.push_back(*part);
        else
            Debug::LogError(std::string(MissingPartMessage) + id);
    }
    return parts;
}

const HomePartEconomyDescriptor* HomeSettings::GetHomePartEconomyDescriptor(std::string_view id) const {
    return FirstOf(_homePartEconomyDescriptors,
                   [&](const HomePartEconomyDescriptor& part) { return part.Id() == id; });
}

std::vector<std::string> HomeSettings::GetHomePartsForDropInHomeAndShop(float saleFactor) const {
    std::vector<std::string> ids;
    // The limit itself is excluded. With the default 2499 and factor 0.5, a base price of 4997
    // becomes 2498 and is listed, while 4998 becomes 2499 and is not.
    for (const HomePartEconomyDescriptor& part : _homePartEconomyDescriptors)
        if (part.Price(saleFactor) < _maxPriceForHomePartsForDropInHomeAndShop) ids.push_back(part.Id());
    return ids;
}

bool HomeSettings::IsHomePartForDrop(std::string_view id) const {
    // One island kind that lists the id is enough; the kind itself is not reported.
    return std::any_of(_homePartLevelDropDescriptors.begin(), _homePartLevelDropDescriptors.end(),
                       [&](const HomePartLevelDropDescriptor& drop) {
                           const auto& ids = drop.ObjectIds();
                           return std::find(ids.begin(), ids.end(), id) != ids.end();
                       });
}

const HomeShopPlaceDescriptor* HomeSettings::GetHomeShopPlaceDescriptor(std::string_view id) const {
    return FirstOf(_homeShopPlaces, [&](const HomeShopPlaceDescriptor& place) { return place.Id() == id; });
}

const HomeRoomDescriptor* HomeSettings::GetHomeRoomDescriptor(HomeRoomType type) const {
    return FirstOf(_roomDescriptors, [&](const HomeRoomDescriptor& room) { return room.Type() == type; });
}

bool HomeSettings::IsRoomAwailable(HomeRoomType type, int homeLevel) const {
    const HomeRoomDescriptor* room = GetHomeRoomDescriptor(type);
    return room && room->RequiredLevel() <= homeLevel;
}

// Never true together with IsRoomAwailable for the same level: a room requiring level 3 is for
// purchase at 2 and available from 3.
bool HomeSettings::IsRoomForPurchase(HomeRoomType type, int homeLevel) const {
    const HomeRoomDescriptor* room = GetHomeRoomDescriptor(type);
    // In 64 bits, so the home level's last value has no next one.
    return room && static_cast<long long>(room->RequiredLevel()) == static_cast<long long>(homeLevel) + 1;
}

Vector3Int HomeSettings::GetRoomSize(HomeRoomType type, int homeLevel) const {
    const HomeRoomDescriptor* room = GetHomeRoomDescriptor(type);
    // A room requiring level 3 keeps the default size at level 3 and grows at 4. The subtraction
    // runs in 64 bits, so extreme levels cannot overflow.
    if (room && static_cast<long long>(homeLevel) - room->RequiredLevel() >= 1) return _increasedRoomSize;
    return _defaultRoomSize;
}

int HomeSettings::GetHomeUpgradePrice(int currentLevel, float saleFactor) const {
    // The index is the level being left: with three prices, levels 0 to 2 have one and level 3
    // gives -1. An empty table gives -1 for every level.
    if (currentLevel < 0 || static_cast<std::size_t>(currentLevel) >= _homeUpgradePrices.size()) return -1;
    return SalePrice(_homeUpgradePrices[static_cast<std::size_t>(currentLevel)], saleFactor);
}

void HomeSettings::ReadDesignerFields(const ser::Reader& section) {
    // Fills only the designer part and leaves the other fields alone. Until it has run on a new
    // object, catalogue lookups find nothing.
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

}  // namespace wf::settings

/*
 * Keeps the home's progress in the save: level and experience, room furnishing and cleaning, and
 * the parts the player bought, placed or was offered. A part is offered by a shop place or a drop,
 * then bought, which frees its shop place, pays experience and marks it as new, and home
 * experience follows when it is first placed. The shop and the drops share the purchased and
 * presented lists, so a change to one list alters what both can offer. Prices, candidates and
 * defaults come from the game settings, which may be absent, and experience, mission and location
 * are reached through the save's other groups.
 */
#include "storage/save/SaveHomeMembers.h"

#include <algorithm>
#include <string>

#include "app/lark/ArrayExtensions.h"
#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "settings/HomeSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::storage {

// Defaulted here and not in the header, so the code that builds and destroys the group's
// containers is compiled in one place.
SaveHomeMembers::SaveHomeMembers() = default;
SaveHomeMembers::~SaveHomeMembers() = default;

namespace {

using settings::GameEventLog;
using settings::GameEventType;
using settings::HomePartContentDescriptor;
using settings::HomeRoomType;
using settings::HomeScreenType;
using settings::InteriorObjectType;

// Can be null, so callers check it and fall back to a neutral answer such as false, 0 or an empty
// result.
const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

// A linear search. The id lists are plain vectors that keep their order, so code that adds an id
// checks here first to avoid duplicates.
bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- records ----

const std::string& HomeRoomContainer::Floor() {
    // The designers' default is copied into the room on the first read and kept from then on, so a
    // later change of the default does not repaint a room that was already read.
    if (!_floor) {
        const auto* settings = Settings();
        _floor = settings ? settings->DefaultRoomFloor() : std::string();
    }
    return *_floor;
}

const std::string& HomeRoomContainer::Walls() {
    if (!_walls) {
        const auto* settings = Settings();
        _walls = settings ? settings->DefaultRoomWalls() : std::string();
    }
    return *_walls;
}

void HomeRoomContainer::SetRoomData(std::span<const PlacedObject> interiorObjects, const std::string& floor,
                                    const std::string& walls) {
    // The new set replaces the old one entirely. Objects are keyed by type id, so if a type occurs
    // twice in the input the later pose wins.
    _interiorObjects.clear();
    for (const auto& [typeId, pose] : interiorObjects) _interiorObjects[typeId] = pose;
    _floor = floor;
    _walls = walls;
}

TimeSpan HomeShopPlaceContainer::TimeoutSpan() const {
    // Gives the time left and goes negative once it has run out: with a presentation time of 3600
    // s, 600 s elapsed leaves 3000 s and 4000 s elapsed gives -400 s. The stored time is converted
    // to UTC because the clock reading it is subtracted from is UTC.
    const auto* settings = Settings();
    const double presentation = settings ? settings->HomeShopPresentationTime() : 0.0;
    const double elapsed = (DeviceClock::UtcNow() - _presentationTime.ToUniversalTime()).TotalSeconds();
    return TimeSpan::FromSeconds(presentation - elapsed);
}

float HomeShopPlaceContainer::Timeout() const {
    // Cuts the negative, overdue part off, so callers see 0 from the moment the time is up.
    return std::max(0.0f, static_cast<float>(TimeoutSpan().TotalSeconds()));
}

void HomeShopPlaceContainer::UpdatePresentationTime() {
    _presentationTime = DeviceClock::UtcNow();
}

// ---- the group ----

void SaveHomeMembers::SetHomeLevel(std::int32_t value) {
    // Besides ignoring repeats, this keeps loading quiet: the level field is read first, so the
    // property read after it finds the same value and neither logs nor raises the event.
    if (value == _homeLevel) return;
    // Logged before the assignment, so the entry carries the level being left: going from 2 to 3
    // logs 2.
    GameEventLog::Log(GameEventType::HomeRoomPurchase, std::to_string(_homeLevel), "");
    _homeLevel = value;
    HomeWasUpgraded(value);
}

bool SaveHomeMembers::IsRoomAvailable(HomeRoomType roomType) const {
    const auto* settings = Settings();
    return settings && settings->IsRoomAwailable(roomType, _homeLevel);
}

bool SaveHomeMembers::IsRoomForPurchase(HomeRoomType roomType) const {
    const auto* settings = Settings();
    return settings && settings->IsRoomForPurchase(roomType, _homeLevel);
}

void SaveHomeMembers::SetHomeXp(std::int32_t value) {
    // There is no check for an equal value, so listeners are called even when the experience did
    // not change.
    _homeXp = value;
    HomeXPUpdated(value);
}

int SaveHomeMembers::HomeXPLevel() const {
    // The level is worked out from the experience at each call and never stored, so it follows the
    // current settings.
    const auto* settings = Settings();
    return settings ? settings->GetLevelForHomeXP(_homeXp) : 0;
}

// ---- purchased, placed and new parts ----

const std::vector<std::string>& SaveHomeMembers::GetPurchasedHomeProducts() {
    // Parts the designers give for free are merged into the saved list on reading, which is why
    // this getter and the checks built on it are not const. The returned reference is the live
    // list and grows with later purchases.
    if (const auto* settings = Settings())
        for (const std::string& id : settings->PrepurchasedHomeParts())
            if (!Contains(_purchasedHomeProducts, id)) _purchasedHomeProducts.push_back(id);
    return _purchasedHomeProducts;
}

bool SaveHomeMembers::WasHomeProductPurchased(const std::string& id) {
    return Contains(GetPurchasedHomeProducts(), id);
}

void SaveHomeMembers::PurchaseHomeProduct(const std::string& id) {
    // A repeated purchase stops here, so experience is paid and the events are raised once per
    // part. Parts given for free count as purchased and stop here as well.
    if (WasHomeProductPurchased(id)) return;
    GameEventLog::Log(GameEventType::HomeProductPurchase, id, "");
    // Shop places that show the bought part are emptied and their time is restarted, so
    // GetNextShopPlaceProduct leaves them empty until the place reports that its time has come.
    for (auto& [placeId, place] : _homeShopPlaces) {
        if (place.Product() != id) continue;
        place.SetProduct("");
        place.UpdatePresentationTime();
    }
    // Recorded before the experience is paid and the event is raised, so listeners already see the
    // part as purchased.
    _purchasedHomeProducts.push_back(id);
    const auto* settings = Settings();
    const std::int32_t xp = settings ? settings->HomeProductXP() : 0;
    // While the home product mission runs, the reward goes to the separate tutorial experience and
    // leaves the normal experience alone.
    if (_homeProductMissionActive)
        SaveGroup<SaveExperienceMembers>(Self()).SetTutorialXP(
            SaveGroup<SaveExperienceMembers>(Self()).TutorialXP() + xp);
    else
        SaveGroup<SaveExperienceMembers>(Self()).SetXP(SaveGroup<SaveExperienceMembers>(Self()).XP() + xp);
    // Listeners run before the part joins the new ones; code that shows the count of new parts
    // should wait for NewHomeProductCountChange.
    HomeProductWasPurchased(id);
    AddNewPurchasedHomeProduct(id);
}

bool SaveHomeMembers::WasHomeProductPlaced(const std::string& id) const {
    return Contains(_placedHomeProducts, id);
}

void SaveHomeMembers::PlacedHomeProduct(const std::string& id) {
    // Home experience is paid below on the first placing and not on purchase, so this check also
    // keeps a part that is moved or placed again from paying twice.
    if (WasHomeProductPlaced(id)) return;
    _placedHomeProducts.push_back(id);
    if (const auto* settings = Settings()) {
        const settings::HomePartEconomyDescriptor* economy = settings->GetHomePartEconomyDescriptor(id);
        // Parts given for free, and parts without a price record, are placed without earning home
        // experience.
        if (economy && !Contains(settings->PrepurchasedHomeParts(), id)) {
            // The value is taken from the price under the sale factor of this moment, so the same
            // part can earn a different amount during a sale.
            _homeXp += settings->GetHomeXPValueByPrice(economy->Price(settings->GlobalSaleFactor()));
            HomeXPUpdated(_homeXp);
        }
    }
    GameEventLog::Log(GameEventType::HomeProductPlace, id, "");
    HomeProductWasPlaced(id);
}

bool SaveHomeMembers::WasHomeProductPresented(const std::string& id) const {
    return Contains(_presentedInShopHomeProducts, id);
}

void SaveHomeMembers::AddNewPurchasedHomeProduct(const std::string& productID) {
    if (IsBlank(productID)) return;
    const auto* settings = Settings();
    const HomePartContentDescriptor* content =
        settings ? settings->GetHomePartContentDescriptor(productID) : nullptr;
    // The content record names the screen tab that the part belongs to; without it there is no tab
    // to file the part under.
    if (!content) return;
    std::vector<std::string>& tab = _newPurchasedHomeProducts[content->ScreenType()];
    if (Contains(tab, productID)) return;
    tab.push_back(productID);
    NewHomeProductCountChange(true);
}

void SaveHomeMembers::InitializeNewPurchasedHomeProduct(HomeScreenType homeScreenType) {
    // The bare lookup is the whole work: operator[] creates an empty entry for the tab if there is
    // none and leaves an existing one as it is.
    _newPurchasedHomeProducts[homeScreenType];
}

void SaveHomeMembers::ClearNewPurchasedHomeProducts(HomeScreenType homeScreenType) {
    _newPurchasedHomeProducts.erase(homeScreenType);
    // Raised even if the tab had no entry; false tells listeners that parts were cleared, where
    // true means one was added.
    NewHomeProductCountChange(false);
}

int SaveHomeMembers::GetNewPurchasedHomeProducts(HomeScreenType homeScreenType) {
    // The lookup creates an empty entry for an unknown tab, so asking for a count can add a tab to
    // the save.
    return static_cast<int>(_newPurchasedHomeProducts[homeScreenType].size());
}

int SaveHomeMembers::NewPurchasedHomeProductsCount() const {
    std::size_t total = 0;
    for (const auto& [tab, ids] : _newPurchasedHomeProducts) total += ids.size();
    return static_cast<int>(total);
}

bool SaveHomeMembers::IsNewPurchasedHomeProduct(const std::string& productId) const {
    return std::any_of(_newPurchasedHomeProducts.begin(), _newPurchasedHomeProducts.end(),
                       [&](const auto& tab) { return Contains(tab.second, productId); });
}

bool SaveHomeMembers::NeedShowPlaceHomeProductTutorial(const std::string& tutorialHomeProduct,
                                                       const std::string& tutorialName) {
    const auto* settings = Settings();
    // The mission name is compared first, so the purchase check, which may extend the purchased
    // list, runs only during the tutorial's mission.
    return settings && SaveGroup<SaveMissionMembers>(Self()).CurrentMission() == tutorialName &&
           settings->GetHomePartEconomyDescriptor(tutorialHomeProduct) != nullptr &&
           WasHomeProductPurchased(tutorialHomeProduct) && !WasHomeProductPlaced(tutorialHomeProduct);
}

// ---- home shop ----

bool SaveHomeMembers::WasPurchasedOrPresented(const std::string& id) {
    return WasHomeProductPurchased(id) || WasHomeProductPresented(id);
}

std::string SaveHomeMembers::GetNextShopPlaceProduct(const std::string& placeId) {
    HomeShopPlaceContainer& place = GetHomeShopPlaceContainer(placeId);
    // A place that has a product keeps it, and an empty one stays empty until its time comes. Past
    // this line the place is empty and due.
    if (place.HasProduct() || !place.IsTimeToUpdatePresentation()) return place.Product();
    const auto* settings = Settings();
    const settings::HomeShopPlaceDescriptor* descriptor =
        settings ? settings->GetHomeShopPlaceDescriptor(placeId) : nullptr;
    // A place without a descriptor gets an empty type list, which the filter reads as no
    // restriction.
    const std::vector<InteriorObjectType> types =
        descriptor ? descriptor->ObjectTypes() : std::vector<InteriorObjectType>();
    place.SetProduct(GetNextProduct(types));
    if (!place.HasProduct()) {
        // Every candidate was offered once: a new cycle, without the parts other places show now.
        ResetPresentedInShopHomeProducts();
        place.SetProduct(GetNextProduct(types));
    }
    // The time starts only when a part was found, so a place left empty stays due and tries again
    // on the next call.
    if (place.HasProduct()) place.UpdatePresentationTime();
    return place.Product();
}

std::string SaveHomeMembers::GetNextProduct(const std::vector<InteriorObjectType>& objectTypes) {
    const auto* settings = Settings();
    if (!settings) return {};
    std::vector<HomePartContentDescriptor> candidates =
        RemovePurchasedAndPresentedForType(objectTypes, settings->GetFirstHomePartsForShop());
    std::string pick;
    // The designers' first parts have priority and go out in their listed order: with A, B listed
    // and A already bought, B is picked. Once none of them is left, the choice is random among all
    // remaining parts.
    if (!candidates.empty()) {
        pick = candidates.front().Id();
    } else {
        candidates = RemovePurchasedAndPresentedForType(objectTypes, settings->HomePartContentDescriptors());
        if (candidates.empty()) return {};
        pick = lark::GetRandom(candidates).Id();
    }
    // Marked as presented at once, so a second place asking later in the same cycle cannot receive
    // the same part.
    _presentedInShopHomeProducts.push_back(pick);
    return pick;
}

std::vector<HomePartContentDescriptor> SaveHomeMembers::RemovePurchasedAndPresentedForType(
    const std::vector<InteriorObjectType>& objectTypes,
    const std::vector<HomePartContentDescriptor>& descriptors) {
    std::vector<HomePartContentDescriptor> result;
    const auto* settings = Settings();
    for (const HomePartContentDescriptor& descriptor : descriptors) {
        const bool typeFits = objectTypes.empty() || std::find(objectTypes.begin(), objectTypes.end(),
                                                               descriptor.ObjectType()) != objectTypes.end();
        if (!typeFits || WasPurchasedOrPresented(descriptor.Id())) continue;
        // Parts meant for drops are kept out of the shop even if their type fits and the player
        // does not have them.
        if (settings && settings->IsHomePartForDrop(descriptor.Id())) continue;
        result.push_back(descriptor);
    }
    return result;
}

void SaveHomeMembers::ResetPresentedInShopHomeProducts() {
    // Parts still on show are put back in the list. If A and B stand in places and C was offered
    // before, the list becomes A, B, and C can be offered again.
    _presentedInShopHomeProducts.clear();
    for (const auto& [placeId, place] : _homeShopPlaces)
        if (place.HasProduct()) _presentedInShopHomeProducts.push_back(place.Product());
}

// ---- drops ----

std::vector<std::string> SaveHomeMembers::GetAvailableHomeProductIds(const std::vector<std::string>& ids) {
    std::vector<std::string> available;
    const auto* settings = Settings();
    for (const std::string& id : ids) {
        // A product standing in a room is the player's even when no purchase recorded it (the home's
        // first furniture): it is never offered again.
        if (WasPurchasedOrPresented(id) || WasHomeProductPlaced(id)) continue;
        if (settings && settings->IsHomePartForDrop(id)) continue;
        available.push_back(id);
    }
    return available;
}

std::string SaveHomeMembers::GetNextHomeProductForDropInShopAndHouse() {
    const auto* settings = Settings();
    if (!settings) return {};
    const std::vector<std::string> available =
        GetAvailableHomeProductIds(settings->GetHomePartsForDropInHomeAndShop());
    // The choice is not recorded as presented, so repeated calls may return the same part until it
    // is bought, offered in the shop or placed.
    return available.empty() ? std::string() : lark::GetRandom(available);
}

std::string SaveHomeMembers::GetNextHomeProductForDropInCave() {
    const auto* settings = Settings();
    if (!settings) return {};
    // The place of the last island visit decides which drop list applies.
    const settings::IslandMapType mapType =
        settings->GetIslandMapTypeByLevelName(SaveGroup<SaveLocationMembers>(Self()).LastIslandLocation());
    // The first list for the map type settles the result: its ids are tried in order, and if none
    // is left the answer is empty, without looking at a later list of the same type.
    for (const settings::HomePartLevelDropDescriptor& drop : settings->HomePartLevelDropDescriptors()) {
        if (drop.IslandMapType() != mapType) continue;
        for (const std::string& id : drop.ObjectIds())
            if (!WasPurchasedOrPresented(id)) return id;
        return {};
    }
    return {};
}

// ---- trash ----

void SaveHomeMembers::SetTrashCleaned(HomeRoomType roomType, int index, int total) {
    std::set<int>& trash = _homeRoomCleaningState[roomType];
    // A set, so cleaning the same piece twice counts once: with a total of 3, the indices 0, 0, 2,
    // 1 raise RoomCleaned on the fourth call. A further call with an index already in a full set
    // raises it again.
    trash.insert(index);
    if (static_cast<int>(trash.size()) == total) RoomCleaned(roomType);
}

bool SaveHomeMembers::IsRoomCleaned(HomeRoomType roomType, int total) const {
    const auto it = _homeRoomCleaningState.find(roomType);
    // A room with no record is not clean, even for a total of 0.
    return it != _homeRoomCleaningState.end() && static_cast<int>(it->second.size()) == total;
}

bool SaveHomeMembers::TryGetHomeRoomCleaningState(HomeRoomType roomType, std::set<int>& trash) const {
    const auto it = _homeRoomCleaningState.find(roomType);
    // On false the caller's set is left untouched, so it may still hold earlier contents.
    if (it == _homeRoomCleaningState.end()) return false;
    trash = it->second;
    return true;
}

bool SaveHomeMembers::IsTrashCleaned(HomeRoomType roomType, int index) const {
    const auto it = _homeRoomCleaningState.find(roomType);
    return it != _homeRoomCleaningState.end() && it->second.contains(index);
}

void SaveHomeMembers::SetRoomCleaned(HomeRoomType roomType, int total) {
    std::set<int>& trash = _homeRoomCleaningState[roomType];
    // Emptied first so that an index outside the new total cannot remain and spoil the size
    // comparison in IsRoomCleaned. A total of 3 leaves exactly 0, 1, 2, and unlike SetTrashCleaned
    // this raises no event.
    trash.clear();
    for (int index = 0; index < total; ++index) trash.insert(index);
}

// The member list, compiled here only: every other file reads and writes these members through it. The
// level is written twice, the second time through its property, which finds it already in place when read.
WF_MEMBERS_OUT_OF_LINE(SaveHomeMembers, WF_FIELD(_libraryTutorialWasShown), WF_FIELD(_museumTutorialWasShown),
                       WF_FIELD(_introWasPassed), WF_FIELD(_startWrenWasShown), WF_FIELD(_homeLevel),
                       WF_PROPERTY("HomeLevel", HomeLevel, SetHomeLevel), WF_FIELD(_homeRooms),
                       WF_FIELD(_purchasedHomeProducts), WF_FIELD(_newPurchasedHomeProducts),
                       WF_FIELD(_presentedInShopHomeProducts), WF_FIELD(_homeShopPlaces),
                       WF_FIELD(_firstHomeEntering), WF_FIELD(_placedHomeProducts),
                       WF_FIELD(_homeRoomCleaningState), WF_FIELD(_homeXp))

}  // namespace wf::storage

#pragma once
// The save's home and the opening story's flags: the home level and experience, each room's layout and
// cleaned trash, the home parts purchased, placed and new on the home screen's tabs, and what the home
// shop's places offer and when they may offer the next part (device UTC clock). Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/HomeRecords.h"

namespace wf::settings {
class HomePartContentDescriptor;
}  // namespace wf::settings

namespace wf::storage {

class GameSaveData;

class SaveHomeMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveHomeMembers();
    ~SaveHomeMembers();

    // ---- flags ----
    bool LibraryTutorialWasShown() const { return _libraryTutorialWasShown; }
    void SetLibraryTutorialWasShown(bool value) { _libraryTutorialWasShown = value; }
    bool MuseumTutorialWasShown() const { return _museumTutorialWasShown; }
    void SetMuseumTutorialWasShown(bool value) { _museumTutorialWasShown = value; }
    bool IntroWasPassed() const { return _introWasPassed; }
    void SetIntroWasPassed(bool value) { _introWasPassed = value; }
    bool StartWrenWasShown() const { return _startWrenWasShown; }
    void SetStartWrenWasShown(bool value) { _startWrenWasShown = value; }
    bool FirstHomeEntering() const { return _firstHomeEntering; }
    void SetFirstHomeEntering(bool value) { _firstHomeEntering = value; }
    // While on, purchases pay their experience into the tutorial pool; not stored.
    bool HomeProductMissionActive() const { return _homeProductMissionActive; }
    void SetHomeProductMissionActive(bool value) { _homeProductMissionActive = value; }

    // ---- level, rooms and experience ----
    std::int32_t HomeLevel() const { return _homeLevel; }
    // A different level is logged with the previous one, stored and raises HomeWasUpgraded.
    void SetHomeLevel(std::int32_t value);
    bool IsRoomAvailable(settings::HomeRoomType roomType) const;
    bool IsRoomForPurchase(settings::HomeRoomType roomType) const;
    const std::map<settings::HomeRoomType, HomeRoomContainer>& HomeRooms() const { return _homeRooms; }
    // Made and stored on first lookup.
    HomeRoomContainer& GetRoom(settings::HomeRoomType type) { return _homeRooms[type]; }
    std::int32_t HomeXp() const { return _homeXp; }
    // Stores the value and raises HomeXPUpdated, even for the same value.
    void SetHomeXp(std::int32_t value);
    int HomeXPLevel() const;

    // ---- purchased, placed and new parts ----
    // The purchased parts, with every prepurchased one the list does not hold yet appended first.
    const std::vector<std::string>& GetPurchasedHomeProducts();
    bool WasHomeProductPurchased(const std::string& id);
    // Once per part: logged, taken off the shop places offering it, paid in experience, raised, and
    // marked new on its tab.
    void PurchaseHomeProduct(const std::string& id);
    bool WasHomeProductPlaced(const std::string& id) const;
    // Once per part: recorded, paid in home experience (not for prepurchased parts), logged and raised.
    void PlacedHomeProduct(const std::string& id);
    bool WasHomeProductPresented(const std::string& id) const;
    // Marks a catalogued part new on its tab (once) and raises NewHomeProductCountChange(true).
    void AddNewPurchasedHomeProduct(const std::string& productID);
    void InitializeNewPurchasedHomeProduct(settings::HomeScreenType homeScreenType);
    // Clears the tab's new parts and always raises NewHomeProductCountChange(false).
    void ClearNewPurchasedHomeProducts(settings::HomeScreenType homeScreenType);
    int GetNewPurchasedHomeProducts(settings::HomeScreenType homeScreenType);
    int NewPurchasedHomeProductsCount() const;
    bool IsNewPurchasedHomeProduct(const std::string& productId) const;
    // The current mission is the tutorial's and the part is priced, purchased and not placed yet.
    bool NeedShowPlaceHomeProductTutorial(const std::string& tutorialHomeProduct,
                                          const std::string& tutorialName);

    // ---- home shop ----
    // Made and stored on first lookup.
    HomeShopPlaceContainer& GetHomeShopPlaceContainer(const std::string& placeId) {
        return _homeShopPlaces[placeId];
    }
    // The part the place shows: kept while it shows one or its time runs; otherwise the next part (a new
    // cycle of the shop when none is left), possibly none.
    std::string GetNextShopPlaceProduct(const std::string& placeId);
    // Picks and records the next part for a place accepting these object types (any, for none): the
    // shop's first parts in order, then a random one of the whole catalogue; none when nothing is left.
    std::string GetNextProduct(const std::vector<settings::InteriorObjectType>& objectTypes);
    // The descriptors of those object types (any, for none) neither purchased, presented nor kept for
    // cave drops, in order.
    std::vector<settings::HomePartContentDescriptor> RemovePurchasedAndPresentedForType(
        const std::vector<settings::InteriorObjectType>& objectTypes,
        const std::vector<settings::HomePartContentDescriptor>& descriptors);
    // The presented list restarts from the parts the places show now.
    void ResetPresentedInShopHomeProducts();

    // ---- drops ----
    std::vector<std::string> GetAvailableHomeProductIds(const std::vector<std::string>& ids);
    std::string GetNextHomeProductForDropInShopAndHouse();
    std::string GetNextHomeProductForDropInCave();

    // ---- trash ----
    // Adds the index; when the room then holds exactly `total`, raises RoomCleaned.
    void SetTrashCleaned(settings::HomeRoomType roomType, int index, int total);
    bool IsRoomCleaned(settings::HomeRoomType roomType, int total) const;
    bool TryGetHomeRoomCleaningState(settings::HomeRoomType roomType, std::set<int>& trash) const;
    bool IsTrashCleaned(settings::HomeRoomType roomType, int index) const;
    // The room's set becomes 0 .. total - 1, without an event.
    void SetRoomCleaned(settings::HomeRoomType roomType, int total);

    Event<bool> NewHomeProductCountChange;
    Event<const std::string&> HomeProductWasPurchased;
    Event<const std::string&> HomeProductWasPlaced;
    Event<std::int32_t> HomeWasUpgraded;
    Event<std::int32_t> HomeXPUpdated;
    Event<settings::HomeRoomType> RoomCleaned;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    bool WasPurchasedOrPresented(const std::string& id);

    bool _libraryTutorialWasShown = false;
    bool _museumTutorialWasShown = false;
    bool _introWasPassed = false;
    bool _startWrenWasShown = false;
    std::int32_t _homeLevel = 0;
    std::map<settings::HomeRoomType, HomeRoomContainer> _homeRooms;
    std::vector<std::string> _purchasedHomeProducts;
    std::map<settings::HomeScreenType, std::vector<std::string>> _newPurchasedHomeProducts;
    std::vector<std::string> _presentedInShopHomeProducts;
    std::map<std::string, HomeShopPlaceContainer> _homeShopPlaces;
    bool _firstHomeEntering = true;
    std::vector<std::string> _placedHomeProducts;
    std::map<settings::HomeRoomType, std::set<int>> _homeRoomCleaningState;
    std::int32_t _homeXp = 0;
    bool _homeProductMissionActive = false;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveHomeMembers)
};

}  // namespace wf::storage

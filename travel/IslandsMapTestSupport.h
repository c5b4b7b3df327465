#pragma once
// Shared by the islands map, island info and flag editor tests: a registered save, designer islands, the
// bundled screens, recording alerts and hint flows, and the screens opened as the game opens them. The
// set-up (IslandsMapTestSupport.cc) and the screens' Show calls (IslandsMapScreensTestSupport.cc) are
// compiled once rather than in every travel test.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/receivers/IslandReceiverRegistry.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "settings/NotEnough.h"
#include "travel/Flag.h"
#include "travel/IslandInfoScreen.h"
#include "travel/IslandsMapScreen.h"
#include "travel/VezoderuScreen.h"
#include "ui/alerts/AlertOptions.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::storage {
class FlagDataContainer;
class GameSaveData;
}  // namespace wf::storage
namespace wf::session::testing {
class TestSave;
}
namespace wf::ui {
class NimboButton;
}

namespace wf::session::travel::testing {

// The alerts the screens ask for.
class RecordingAlerts : public ui::IAlertsService {
public:
    ~RecordingAlerts() override;
    ui::IAlert* ShowAlert(const ui::AlertOptions& options) override;
    void CloseAlert(ui::IAlert*) override;
    void CloseAlert(const std::optional<std::string>&) override;
    std::vector<ui::AlertOptions> shown;
};

// The island's receivers as the map sees them: it asks for the purchase-based progress on opening.
class CountingRegistry : public economy::IslandReceiverRegistry {
public:
    ~CountingRegistry() override;
    std::vector<economy::LimitedResourceReceiverBase*> EnumerateResourceReceiversByName(
        const std::string&) override;
    std::vector<economy::LimitedResourceReceiverBase*> EnumerateResourceReceiversFrom(
        const std::vector<std::string>&) override;
    economy::LimitedResourceReceiverBase* GetResourceReceiverByMask(const std::string&) override;
    void RecalculatePurchaseBasedLevelProgress() override;
    int recalculations = 0;
};

class RecordingNotEnough : public settings::INotEnoughFlow {
public:
    struct Call {
        settings::ResourceType type;
        int count;
        std::string source;
    };
    ~RecordingNotEnough() override;
    void Something(settings::ResourceType type, int count, const std::string& source,
                   HintCallback hint) override;
    std::vector<Call> calls;
    HintCallback lastHint;
};

// Home, a winter island behind a mission, a fishing island open to all, a mystery island and a wild
// island; the map has 4 slots, so with 3 map islands one slot is coming soon... plus the mystery one.
constexpr const char* kIslands = R"({"_wildIslandSettings": {
  "_defaultIslandTripPrice": {"_type": "Money", "_count": 50},
  "_islandTripPriceOverrides": [{"_levelName": "Level_2", "_tripPrice": {"_type": "Map", "_count": 1}}],
  "_islandMapContainers": [
    {"_levelName": "Level", "_type": "Wood", "_resourcetypes": ["Wood"], "_mapResourcetypes": ["Wood", "Stone"]},
    {"_levelName": "Level_2", "_type": "Winter", "_resourcetypes": ["Wood", "Stone", "Fish"],
     "_mapResourcetypes": ["Fish"], "_requiredMissionId": "Level_1_mission_8"},
    {"_levelName": "Level_3", "_type": "Fish", "_resourcetypes": [], "_mapResourcetypes": []},
    {"_levelName": "Wild_1", "_type": "Hunt", "_islandPlaceType": "BlackHole", "_resourcetypes": ["Meat"]}
  ]}})";

class IslandsMapTest : public ui::screentesting::ScreenFixture {
protected:
    IslandsMapTest();
    ~IslandsMapTest() override;
    void SetUp() override;
    void TearDown() override;

    storage::GameSaveData& Save();

    // Presses a button as a tap does.
    static void Tap(ui::NimboButton* button);

    // The open screen of the class once it is interactable; null if it did not become so in time (made
    // for the islands map, island info and flag editor screens).
    template <class TScreen>
    TScreen* WaitInteractable();

    // Opens the map; the result lands in mapResult.
    IslandsMapScreen* OpenMap();
    IslandInfoScreen* OpenInfo(const std::string& island);
    VezoderuScreen* OpenEditor(const std::string& island);

    // The items of one row of the info popup.
    static int Children(RectTransform* row);

    wf::testing::TempDir _data;
    // Held by pointer so the tests do not include the save provider's headers.
    std::unique_ptr<session::testing::TestSave> _save;
    RecordingAlerts alerts;
    RecordingNotEnough notEnough;
    std::optional<IslandsMapScreen::Result> mapResult;
    std::optional<IslandInfoScreen::Result> infoResult;
    bool editorClosed = false;
};

// The mask's quad: texture coordinates 0 follow the sprite, 1 the mask, both over the sprite's outer UV
// rectangle; the colour in 8-bit channels.
class ExposedMaskedImage : public MaskedImage {
public:
    ~ExposedMaskedImage() override;
    using MaskedImage::OnPopulateMesh;
};

}  // namespace wf::session::travel::testing

// A flag record read and written in the tests: its description's reader and writer are compiled once
// (IslandsMapScreensTestSupport.cc) rather than in each test that stores one.
extern template void wf::ser::FromJsonText<wf::storage::FlagDataContainer>(std::string_view,
                                                                           wf::storage::FlagDataContainer&,
                                                                           wf::ser::ReadContext*);
extern template std::string wf::ser::ToJsonText<wf::storage::FlagDataContainer>(
    const wf::storage::FlagDataContainer&, int, wf::ser::WriteContext*);

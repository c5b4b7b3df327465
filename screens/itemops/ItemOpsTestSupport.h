#pragma once
// Shared by the item operation screens' tests: a registered save, designer data with a sword and a helmet
// (their boosts, level-up bands, ascension prices and destruction yields), localized stat texts, and the
// screens served as bare scenes, so that each opens through the screen framework and closes for real.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/TestSupport.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/SettingsEnums.h"
#include "storage/save/EquipmentItem.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens::testing {

// The hint as a test sees it: each request waits for the test's answer.
class RecordingSpheresHint final : public IAscensionSpheresHint {
public:
    std::vector<std::function<void(ResourceHintResult)>> requests;
    void Show(std::function<void(ResourceHintResult)> answered) override {
        requests.push_back(std::move(answered));
    }
};

class RecordingAlerts final : public ui::IAlertsService {
public:
    ui::IAlert* ShowAlert(const ui::AlertOptions& options) override;
    void CloseAlert(ui::IAlert*) override {}
    void CloseAlert(const std::optional<std::string>&) override {}
    std::vector<std::string> keys;
};

class ItemOpsTest : public ui::screentesting::ScreenFixture {
public:
    // One frame of a popup's entrance or exit as the player sees it; a frame after the screen has gone
    // reads not open.
    struct PopupFrame {
        bool open = false;
        float scale = 0;
        float alpha = 0;
        bool interactable = false;
    };
    struct Movement {
        settings::ResourceType type;
        int change;
        std::string placement;
        bool operator==(const Movement&) const = default;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // The fixture's designer settings, as JSON text.
    static std::string DefaultSettings();
    // The test's own designer settings in place of the fixture's, and the sample world's screens as the
    // scenes the screens load (the bundles read once per test process).
    void UseSettingsAndScreens(std::string_view settingsJson);
    // The sample world's palette (distinct colours per rarity) in place of the all-white stand-in.
    void UseSamplePalette();
    // The localized texts (key to English text) in place of the fixture's.
    void UseLocalizedTexts(const std::map<std::string, std::string>& texts);

    // Opens the screen and steps frames until it has loaded.
    template <class T, class... Args>
    T* Open(Args&&... args) {
        T::Show(std::forward<Args>(args)...);
        T* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<T>()) != nullptr; });
        return screen;
    }
    // Steps `frames` frames of 1/60 s and reads the screen's popup after each.
    template <class T, class Read>
    static std::vector<PopupFrame> RecordPopup(int frames, Read read) {
        std::vector<PopupFrame> record;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            T* screen = ui::UIScreenLayout::FindScreen<T>();
            record.push_back(screen ? read(*screen) : PopupFrame{});
        }
        return record;
    }
    // The first frame (counted from 1) of the record whose reading passes; 0 when none does.
    template <class Pass>
    static int FirstFrame(const std::vector<PopupFrame>& record, Pass pass) {
        for (std::size_t i = 0; i < record.size(); ++i)
            if (pass(record[i])) return static_cast<int>(i) + 1;
        return 0;
    }
    // The largest scale of the record's first `frames` frames.
    static float PeakScale(const std::vector<PopupFrame>& record, int frames);
    // What every item popup's entrance shares, on its frames recorded from the first: it takes taps from
    // 0.3 s on (frames 17 to 20), once it has overshot its size and come back to full size. Returns the
    // first frame that takes taps; 0, with a failure, when none does.
    static int ExpectEntranceTakesTapsAtFullSize(const std::vector<PopupFrame>& opening);

    template <class T>
    bool RunUntilClosed() {
        return RunUntil([] { return ui::UIScreenLayout::FindScreen<T>() == nullptr; });
    }

    // A new item collected into the save's inventory.
    std::shared_ptr<storage::EquipmentItem> AddItem(const std::string& id, settings::ItemRarity rarity,
                                                    int level);
    std::vector<std::shared_ptr<storage::EquipmentItem>>& Inventory();
    int Held(settings::ResourceType type);
    void Give(settings::ResourceType type, int amount);
    // Adds or removes what it takes for the storage to hold the amount.
    void SetHeld(settings::ResourceType type, int amount);
    void SetLimit(int limit);
    // Every change of the player's storage from now on: (type, change, placement).
    std::vector<Movement>& Movements();
    // The kit's tracked events of the name, their parameters as JSON text.
    static std::vector<std::string> Events(const std::string& name);

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
    wf::testing::TempDir _resources;
    std::vector<Movement> _movements;
    bool _watching = false;
};

}  // namespace wf::screens::testing

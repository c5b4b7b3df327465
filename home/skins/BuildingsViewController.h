#pragma once
// The one object behind building skins, for the life of the process: it downloads the skins' content
// (the switch screen's scene and the content asset), answers every question about the buildings' skins
// from the settings, the save's record and the content, grants and selects skins in the save, and raises
// the events on which world objects, the switch screen and its carousel react.
//
// The download starts at construction and again at every level load and mission completion until the
// content has loaded; a failure is only logged. Granting appends to the building's new skins each time;
// selecting reports "building_skin_selected" only when the selected skin changes. The save is written by
// the autosave. Main thread only; events are raised inside the operation that causes them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "home/skins/BuildingViewRecords.h"
#include "home/skins/ObjectViewSettings.h"
#include "settings/BuildingsViewSettings.h"

namespace wf::home {

// Where the content comes from: the switch screen's scene is put on the device, then the content asset
// is loaded; the answer comes once, later, on the main thread.
class IBuildingsViewContentLoader {
public:
    virtual ~IBuildingsViewContentLoader() = default;
    struct Result {
        std::shared_ptr<const BuildingsViewContent> content;  // null: none
        std::optional<std::string> error;                     // set when the routine failed
    };
    virtual void Load(const std::string& sceneKey, const std::string& contentKey,
                      std::function<void(Result)> done) = 0;
};

// What the controller asks of the rest of the game: the item locks, the analytics and the screen.
class IBuildingsViewServices {
public:
    virtual ~IBuildingsViewServices() = default;
    // The skin has a pass, bundle or event that grants it.
    virtual bool HasLockSource(const std::string& skinId) const = 0;
    // Its source cannot be had now (the locked set of the last refresh).
    virtual bool IsInLockedItems(const std::string& skinId) const = 0;
    virtual void UpdateLockedItems() = 0;
    virtual void TryOpenLockedSource(const std::string& skinId) = 0;
    virtual void TrackBuildingSkinSelected(const std::string& buildingId, const std::string& skinId) = 0;
    virtual void ShowSwitchScreen() = 0;
};

class BuildingsViewController {
public:
    static constexpr const char* kSwitchScreenKey = "BuildingViewSwitchScreen";
    static constexpr const char* kDownloadStarting = "Buildings Content download starting";
    static constexpr const char* kDownloadCompleted = "Buildings Content download completed";
    static constexpr const char* kDownloadFailed = "Buildings Content download failed: ";

    // The triggers of a new download attempt.
    struct Triggers {
        Event<>* levelLoaded = nullptr;
        Event<const std::string&>* missionCompleted = nullptr;
    };

    // buildings: the save's building records ("_buildingsViewData"'s "_buildings").
    BuildingsViewController(std::map<std::string, ser::RawJson>& buildings,
                            const settings::BuildingsViewSettings& settings, Triggers triggers,
                            IBuildingsViewContentLoader& loader, IBuildingsViewServices& services);
    ~BuildingsViewController();
    BuildingsViewController(const BuildingsViewController&) = delete;
    BuildingsViewController& operator=(const BuildingsViewController&) = delete;

    Event<BuildingsViewController&, const std::string&, const std::string&> BuildingViewSkinPurchased;
    Event<BuildingsViewController&, const std::string&, const std::string&> BuildingViewSkinSelected;
    Event<BuildingsViewController&, const std::string&, const std::string&> BuildingViewSkinPreviewed;
    Event<BuildingsViewController&> ContentLoaded;

    // ---- state and content ----
    bool IsEnabled() const { return _settings.IsEnabled(); }
    bool IsAvailable() const {
        return IsEnabled() && _contentDownloadingState && _contentDownloadingState->content;
    }
    bool IsDownloading() const { return _contentDownloadingState && _contentDownloadingState->downloading; }
    void TryDownloadContent();
    const BuildingsViewContent* Content() const {
        return _contentDownloadingState ? _contentDownloadingState->content.get() : nullptr;
    }

    // ---- the buildings' skins ----
    const std::vector<settings::BuildingViewSettings>& GetBuildingsViewSettings() const {
        return _settings.BuildingsSettings();
    }
    const settings::BuildingViewSettings* GetBuildingViewSettings(const std::string& buildingId) const;
    bool IsBuildingViewSkinsAvailable(const std::string& buildingId) const;
    bool IsBuildingViewContainsSkin(const std::string& buildingId, const std::string& skinId) const;
    // The skins the switch screen lists, in settings order: free, owned, or obtainable now.
    std::vector<settings::BuildingViewSkinSettings> GetBuildingViewSkinsSettings(
        const std::string& buildingId) const;
    std::vector<settings::BuildingViewSkinSettings> GetBuildingViewSkinsSettings(
        const settings::BuildingViewSettings& building) const;

    // ---- the save's record ----
    void PurchaseBuildingViewSkin(const std::string& skinId, bool selectSkin);
    void SelectBuildingViewSkin(const std::string& buildingId, const std::string& skinId);
    void PreviewBuildingViewSkin(const std::string& buildingId, const std::string& skinId);
    bool IsBuildingViewSkinPurchased(const std::string& buildingId, const std::string& skinId) const;
    bool IsBuildingViewSkinSelected(const std::string& buildingId, const std::string& skinId) const;
    std::string GetBuildingViewSelectedSkin(const std::string& buildingId) const;
    bool IsBuildingViewSkinLocked(const std::string& skinId) const;
    bool IsBuildingViewSkinLocked(const std::string& buildingId, const std::string& skinId) const;
    bool IsBuildingViewSkinLockedBySource(const std::string& skinId) const;
    void TryOpenSkinLockedSource(const std::string& skinId) { _services.TryOpenLockedSource(skinId); }
    bool IsAnyNewSkin() const { return _records.IsAnyNewBuildingViewSkin(); }
    bool IsAnyNewBuildingViewSkin(const std::string& buildingId) const;
    bool IsNewBuildingViewSkin(const std::string& skinId) const;
    const BuildingsViewRecords& Records() const { return _records; }

    // ---- content lookups (callers test IsAvailable first; none without content) ----
    const ObjectViewSkinSettings* GetBuildingViewSelectedSkinSettings(const std::string& buildingId) const;
    const ObjectViewSkinSettings* GetBuildingViewSkinSettings(const std::string& buildingId,
                                                              const std::string& skinId) const;
    std::shared_ptr<const Template> GetBuildingViewSkin3DObject(const std::string& skinId) const;
    std::shared_ptr<const Template> GetBuildingViewSkinPreview3DObject(const std::string& skinId) const;
    // The icon's sprite name; none when the content's atlas does not hold it.
    std::optional<std::string> GetBuildingViewSkinIcon(const std::string& skinId) const;

    // Refreshes the locked items, then opens the switch screen.
    void OpenBuildingViewSwitchScreen();

private:
    struct BuildingsViewContentDownloadingState {
        std::shared_ptr<const BuildingsViewContent> content;
        bool downloading = false;
    };
    std::optional<std::string> BuildingOfSkin(const std::string& skinId) const;

    BuildingsViewRecords _records;
    const settings::BuildingsViewSettings& _settings;
    IBuildingsViewContentLoader& _loader;
    IBuildingsViewServices& _services;
    std::optional<BuildingsViewContentDownloadingState> _contentDownloadingState;
    EventConnection _levelLoaded;
    EventConnection _missionCompleted;
    // Ends a pending download's answer with the controller.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace wf::home

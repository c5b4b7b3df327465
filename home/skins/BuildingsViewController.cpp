/*
 * Answers which looks a building has and which are owned, locked, new or selected, and changes
 * that state. What exists comes from the settings, what the player has from the save's records,
 * models and icons from content downloaded in the background, and locks, reports and the screen
 * from the services. Purchases and selections write the record first and raise their events
 * afterwards, so listeners read the new state; a preview raises its event and writes nothing.
 * Questions about the records can be answered before the download completes, while content lookups
 * come back empty until then.
 */
#include "home/skins/BuildingsViewController.h"

#include <algorithm>
#include <utility>

#include "engine/system/Log.h"

namespace wf::home {

// Either trigger may be null and is then skipped. The loader and services are used long after
// construction, so they must outlive the controller.
BuildingsViewController::BuildingsViewController(std::map<std::string, ser::RawJson>& buildings,
                                                 const settings::BuildingsViewSettings& settings,
                                                 Triggers triggers, IBuildingsViewContentLoader& loader,
                                                 IBuildingsViewServices& services)
    : _records(buildings), _settings(settings), _loader(loader), _services(services) {
    // Level loads and completed missions serve as retries: TryDownloadContent does nothing while a
    // download runs or once content is there, so frequent calls are harmless.
    if (triggers.levelLoaded) _levelLoaded = triggers.levelLoaded->Connect([this] { TryDownloadContent(); });
    if (triggers.missionCompleted)
        _missionCompleted =
            triggers.missionCompleted->Connect([this](const std::string&) { TryDownloadContent(); });
    TryDownloadContent();
}

// A loader may still hold the download's callback, which checks this flag before it touches the
// controller.
BuildingsViewController::~BuildingsViewController() {
    *_alive = false;
}

void BuildingsViewController::TryDownloadContent() {
    if (!IsEnabled()) return;
    if (!_contentDownloadingState) _contentDownloadingState.emplace();
    // Only a fresh state or one left by a failed download gets past this point.
    if (_contentDownloadingState->downloading || _contentDownloadingState->content) return;
    Debug::Log(kDownloadStarting);
    // Set before Load, since a loader may call back before it returns. Set afterwards, the flag
    // would stay true after such a call and block every retry.
    _contentDownloadingState->downloading = true;
    // Captured weakly, so a waiting callback does not keep the flag alive once the controller is
    // gone.
    std::weak_ptr<bool> alive = _alive;
    _loader.Load(kSwitchScreenKey, _settings.DownloadableContent(),
                 [this, alive](IBuildingsViewContentLoader::Result result) {
                     // Must come first: after destruction, this is a dangling pointer and no
                     // member may be read.
                     if (alive.expired() || !*alive.lock()) return;
                     _contentDownloadingState->downloading = false;
                     if (result.error) {
                         Debug::Log(std::string(kDownloadFailed) + *result.error);
                         // The content stays null and downloading is already false, so the next
                         // trigger tries again.
                         return;
                     }
                     Debug::Log(kDownloadCompleted);
                     // Stored before the event, so that listeners can look up models and icons at
                     // once.
                     _contentDownloadingState->content = std::move(result.content);
                     ContentLoaded.Invoke(*this);
                 });
}

// ---- the buildings' skins ----

const settings::BuildingViewSettings* BuildingsViewController::GetBuildingViewSettings(
    const std::string& buildingId) const {
    // The pointer is the settings' own entry, or null for a building without skins.
    auto it = _settings.BuildingsById().find(buildingId);
    return it == _settings.BuildingsById().end() ? nullptr : it->second;
}

bool BuildingsViewController::IsBuildingViewSkinsAvailable(const std::string& buildingId) const {
    return IsEnabled() && GetBuildingViewSettings(buildingId) != nullptr;
}

bool BuildingsViewController::IsBuildingViewContainsSkin(const std::string& buildingId,
                                                         const std::string& skinId) const {
    std::optional<std::string> building = BuildingOfSkin(skinId);
    return building && *building == buildingId;
}

std::vector<settings::BuildingViewSkinSettings> BuildingsViewController::GetBuildingViewSkinsSettings(
    const std::string& buildingId) const {
    const settings::BuildingViewSettings* building = GetBuildingViewSettings(buildingId);
    return building ? GetBuildingViewSkinsSettings(*building)
                    : std::vector<settings::BuildingViewSkinSettings>{};
}

std::vector<settings::BuildingViewSkinSettings> BuildingsViewController::GetBuildingViewSkinsSettings(
    const settings::BuildingViewSettings& building) const {
    std::vector<settings::BuildingViewSkinSettings> listed;
    for (const settings::BuildingViewSkinSettings& skin : building.SkinsSettings()) {
        const std::string& id = skin.SkinId();
        // A skin is left out only when all three hold: it has a lock source, is not owned and is
        // among the services' locked items. Take hut_gold with a source: it is listed while absent
        // from those items, hidden once among them, and listed again when bought.
        if (!_services.HasLockSource(id) || IsBuildingViewSkinPurchased(building.BuildingId(), id) ||
            !_services.IsInLockedItems(id))
            listed.push_back(skin);
    }
    return listed;
}

std::optional<std::string> BuildingsViewController::BuildingOfSkin(const std::string& skinId) const {
    auto it = _settings.BuildingIdBySkinId().find(skinId);
    if (it == _settings.BuildingIdBySkinId().end()) return std::nullopt;
    return it->second;
}

// ---- the save's record ----

void BuildingsViewController::PurchaseBuildingViewSkin(const std::string& skinId, bool selectSkin) {
    std::optional<std::string> building = BuildingOfSkin(skinId);
    if (!building) {
        // Nothing is recorded for a skin no building lists: it could never be shown or selected.
        Debug::LogError("BuildingsViewController: the skin \"" + skinId + "\" belongs to no building.");
        return;
    }
    // The new mark set here feeds the badges and lasts until SelectBuildingViewSkin removes it.
    _records.Update(*building, [&](BuildingViewData& record) {
        record.AddPurchaseSkin(skinId);
        record.AddNewSkin(skinId);
    });
    BuildingViewSkinPurchased.Invoke(*this, *building, skinId);
    // Runs after the purchase event, so listeners hear of the purchase first. Selecting also
    // clears the new mark just added.
    if (selectSkin) SelectBuildingViewSkin(*building, skinId);
}

// The id is written as given, so the caller must first have settled that the skin is owned or
// free.
void BuildingsViewController::SelectBuildingViewSkin(const std::string& buildingId,
                                                     const std::string& skinId) {
    bool changed = false;
    _records.Update(buildingId, [&](BuildingViewData& record) {
        // Compared before the assignment below, which would otherwise make the two equal each
        // time.
        changed = record.SelectedSkin != skinId;
        record.SelectedSkin = skinId;
        record.RemoveNewSkin(skinId);
    });
    if (changed) _services.TrackBuildingSkinSelected(buildingId, skinId);
    BuildingViewSkinSelected.Invoke(*this, buildingId, skinId);
    // Raised even when the selection did not change, because a preview may be showing. With hut
    // saved and hut_gold previewed, tapping hut reports nothing but still brings hut's model back.
    BuildingViewSkinPreviewed.Invoke(*this, buildingId, skinId);
}

void BuildingsViewController::PreviewBuildingViewSkin(const std::string& buildingId,
                                                      const std::string& skinId) {
    BuildingViewSkinPreviewed.Invoke(*this, buildingId, skinId);
}

bool BuildingsViewController::IsBuildingViewSkinPurchased(const std::string& buildingId,
                                                          const std::string& skinId) const {
    // Once a record exists, it alone decides. Without one, hut owns the skin hut but not hut_gold,
    // and tower does not own tower_0.
    if (std::optional<BuildingViewData> record = _records.GetBuildingData(buildingId))
        return record->IsSkinPurchased(skinId);
    // Without a record only the building's own look counts as owned.
    return skinId == buildingId;
}

bool BuildingsViewController::IsBuildingViewSkinSelected(const std::string& buildingId,
                                                         const std::string& skinId) const {
    return GetBuildingViewSelectedSkin(buildingId) == skinId;
}

std::string BuildingsViewController::GetBuildingViewSelectedSkin(const std::string& buildingId) const {
    std::optional<BuildingViewData> record = _records.GetBuildingData(buildingId);
    // A record with no selection is treated like a missing record: the building's default skin
    // applies.
    if (record && !record->SelectedSkin.empty()) return record->SelectedSkin;
    const settings::BuildingViewSettings* building = GetBuildingViewSettings(buildingId);
    return building ? building->DefaultSkinId() : std::string();
}

bool BuildingsViewController::IsBuildingViewSkinLocked(const std::string& skinId) const {
    std::optional<std::string> building = BuildingOfSkin(skinId);
    return IsBuildingViewSkinLocked(building.value_or(std::string()), skinId);
}

bool BuildingsViewController::IsBuildingViewSkinLocked(const std::string& buildingId,
                                                       const std::string& skinId) const {
    // Ownership outranks the source, so a bought skin stays unlocked while its source still
    // exists. A skin with no source is free: it is not locked even when nobody bought it.
    if (IsBuildingViewSkinPurchased(buildingId, skinId)) return false;
    return IsBuildingViewSkinLockedBySource(skinId);
}

bool BuildingsViewController::IsBuildingViewSkinLockedBySource(const std::string& skinId) const {
    return _services.HasLockSource(skinId);
}

bool BuildingsViewController::IsAnyNewBuildingViewSkin(const std::string& buildingId) const {
    std::optional<BuildingViewData> record = _records.GetBuildingData(buildingId);
    return record && record->IsAnyNewSkin();
}

bool BuildingsViewController::IsNewBuildingViewSkin(const std::string& skinId) const {
    std::optional<std::string> building = BuildingOfSkin(skinId);
    // PurchaseBuildingViewSkin refuses a skin that no building lists, so such a skin is never
    // marked new.
    if (!building) return false;
    std::optional<BuildingViewData> record = _records.GetBuildingData(*building);
    return record && record->IsSkinNew(skinId);
}

// ---- content lookups ----

const ObjectViewSkinSettings* BuildingsViewController::GetBuildingViewSelectedSkinSettings(
    const std::string& buildingId) const {
    return GetBuildingViewSkinSettings(buildingId, GetBuildingViewSelectedSkin(buildingId));
}

const ObjectViewSkinSettings* BuildingsViewController::GetBuildingViewSkinSettings(
    const std::string& buildingId, const std::string& skinId) const {
    const BuildingsViewContent* content = Content();
    // Null covers both cases: content not yet downloaded, and content without this skin.
    return content ? content->FindSkinSettings(buildingId, skinId) : nullptr;
}

std::shared_ptr<const Template> BuildingsViewController::GetBuildingViewSkin3DObject(
    const std::string& skinId) const {
    std::optional<std::string> building = BuildingOfSkin(skinId);
    const BuildingsViewContent* content = Content();
    return building && content ? content->FindSkinObject(*building, skinId) : nullptr;
}

// Follows the same path as the world model but fetches the separate preview object.
std::shared_ptr<const Template> BuildingsViewController::GetBuildingViewSkinPreview3DObject(
    const std::string& skinId) const {
    std::optional<std::string> building = BuildingOfSkin(skinId);
    const BuildingsViewContent* content = Content();
    return building && content ? content->FindPreviewSkinObject(*building, skinId) : nullptr;
}

std::optional<std::string> BuildingsViewController::GetBuildingViewSkinIcon(const std::string& skinId) const {
    const BuildingsViewContent* content = Content();
    if (!content) return std::nullopt;
    const std::vector<std::string>& atlas = content->SpriteAtlas();
    // An icon's sprite name is the skin id itself, so it is returned only when the atlas lists it;
    // otherwise the caller learns that there is no icon.
    if (std::find(atlas.begin(), atlas.end(), skinId) == atlas.end()) return std::nullopt;
    return skinId;
}

void BuildingsViewController::OpenBuildingViewSwitchScreen() {
    // Refreshed before the screen opens, because GetBuildingViewSkinsSettings filters by these
    // items and would otherwise work from the earlier set.
    _services.UpdateLockedItems();
    _services.ShowSwitchScreen();
}

}  // namespace wf::home

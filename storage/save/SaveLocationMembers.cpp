/*
 * Tracks where the player is and what the save knows of each island. SetCurrentLocation is the
 * main path: it reports the change, stores the name and passes it to SetLastIslandLocation, which
 * marks an island visited and so raises IslandVisited. The island getters and setters go through
 * GetIslandData, which folds alias names onto one record and creates it when missing, so even a
 * read can change the save. Intro, island list and default flag come from a settings object shared
 * by all saves; install it before a location is first read, or a new save settles on "Level".
 */
#include "storage/save/SaveLocationMembers.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "platform/corvkit/CorvKit.h"
#include "storage/save/BlankText.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"

namespace wf::storage {

SaveLocationMembers::SaveLocationMembers() = default;
SaveLocationMembers::~SaveLocationMembers() = default;

namespace {

// Designer data with no intro, no island map and no special distant islands.
class EmptyIslandSettings final : public IIslandSettings {
public:
    bool UseIntro() const override { return false; }
    std::string GetIntroLevel(int) const override { return SaveLocationMembers::LevelName; }
    bool IsLocationIsland(const std::string& name, bool orUnderground) const override {
        if (IsBlank(name)) return false;
        return orUnderground && name == SaveLocationMembers::UndergroundLevelName;
    }
    bool HasIslandMapContainer(const std::string&) const override { return false; }
    bool IgnorePositionForLevel(const std::string&) const override { return false; }
    FlagDataContainer DefaultFlag() const override { return {}; }
};

// The one settings object for the whole process. As a function-local static it is built on first
// use, and it is never null, since SetIslandSettings turns null into the empty data;
// IslandSettings relies on this when it dereferences the slot.
std::shared_ptr<const IIslandSettings>& IslandSettingsSlot() {
    static std::shared_ptr<const IIslandSettings> settings = std::make_shared<EmptyIslandSettings>();
    return settings;
}

template <class E>
std::string EnumName(E value) {
    auto name = ser::EnumNames<E>().NameOf(value);
    return name ? std::string(*name) : std::to_string(static_cast<std::int64_t>(value));
}

// Stored names are compared by the value they name, so either name of a value with two names counts.
template <class E>
bool ContainsValue(const std::vector<std::string>& names, E value) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        // A string that does not parse is compared with the decimal text that EnumName stores for
        // a value without a name, so such values are found again too.
        if (auto parsed = ser::EnumNames<E>().Parse(name)) return *parsed == value;
        return name == std::to_string(static_cast<std::int64_t>(value));
    });
}

template <class E>
void AddValue(std::vector<std::string>& names, E value) {
    // An entry keeps the spelling it was first stored with: adding Pattern1 to a list that holds
    // "Pattern10" changes nothing, because both names stand for one value.
    if (!ContainsValue(names, value)) names.push_back(EnumName(value));
}

void AddIfNotBlank(std::set<std::string>& set, const std::string& id) {
    if (!IsBlank(id)) set.insert(id);
}

}  // namespace

// ---- stored positions ----

void LocationPositionsConverter::Write(ser::Writer& writer, const std::map<std::string, Vector3>& positions) {
    writer.BeginObject();
    for (const auto& [name, position] : positions) {
        writer.Key(name);
        writer.BeginObject();
        writer.Key("x");
        writer.Float(position.x);
        writer.Key("y");
        writer.Float(position.y);
        writer.Key("z");
        writer.Float(position.z);
        writer.EndObject();
    }
    writer.EndObject();
}

void LocationPositionsConverter::Read(const ser::Reader& reader, std::map<std::string, Vector3>& positions) {
    // Filled aside and moved in at the end, so the map is replaced as a whole: old entries do not
    // survive, null input gives an empty map, and a read that throws leaves the previous content
    // in place.
    std::map<std::string, Vector3> fresh;
    if (!reader.IsNull()) {
        reader.ForEachMember([&](std::string_view name, const ser::Reader& value) {
            // The entry is made before the null test, so a location stored as null still exists
            // with a default position, and LocationWasVisited counts it.
            Vector3& position = fresh[std::string(name)];
            if (value.IsNull()) return;
            value.ForEachMember([&](std::string_view axis, const ser::Reader& number) {
                // Axis names match in any letter case; a missing axis keeps its default and
                // members with other names are skipped.
                if (ser::EqualsIgnoreCase(axis, "x")) position.x = number.GetFloat();
                if (ser::EqualsIgnoreCase(axis, "y")) position.y = number.GetFloat();
                if (ser::EqualsIgnoreCase(axis, "z")) position.z = number.GetFloat();
            });
        });
    }
    positions = std::move(fresh);
}

// ---- designer data and neighbours ----

void SaveLocationMembers::SetIslandSettings(std::shared_ptr<const IIslandSettings> settings) {
    IslandSettingsSlot() = settings ? std::move(settings) : std::make_shared<EmptyIslandSettings>();
}

const IIslandSettings& SaveLocationMembers::IslandSettings() {
    return *IslandSettingsSlot();
}

// ---- locations ----

const std::string& SaveLocationMembers::CurrentLocation() {
    // Unset and empty are treated alike. The choice is stored through SetCurrentLocation, so a
    // first read can send reports: "Level" is not reported as an extra level, but an intro level
    // named "Intro" is reported as started.
    if (!_currentLocation || _currentLocation->empty()) {
        std::string first = LevelName;
        if (IslandSettings().UseIntro()) {
            first = IslandSettings().GetIntroLevel(0);
            if (IsBlank(first)) {
                Debug::LogError("The intro sequence names no first level; starting on \"Level\".");
                first = LevelName;
            }
        }
        SetCurrentLocation(first);
    }
    return *_currentLocation;
}

void SaveLocationMembers::SetCurrentLocation(const std::string& value) {
    if (_currentLocation && *_currentLocation == value) return;
    // Both reports go before the store because the second needs the previous name. Moving from
    // "Hub" to "Arena" reports Arena started, then Hub completed. "Level" is no extra level, so
    // returning there from a cave sends only the completed report, and a save without a location
    // yet completes nothing.
    if (auto* services = SaveServices()) {
        if (value != LevelName) services->TrackExtraLevelStarted(value);
        if (_currentLocation && !_currentLocation->empty() && *_currentLocation != LevelName)
            services->TrackExtraLevelCompleted(*_currentLocation);
    }
    _currentLocation = value;
    SetLastIslandLocation(value);
}

void SaveLocationMembers::SetLastIslandLocation(const std::string& value) {
    // Naming the last island again stops here, so it neither raises the visited event nor sends
    // another island report.
    if (value == _lastIslandLocation || !IslandSettings().IsLocationIsland(value, true)) return;
    _lastIslandLocation = value;
    if (!IsBlank(value)) SetIslandWasVisitedValue(value, true);
    if (auto* services = SaveServices()) services->TrackIslandInfoEvent(Self());
}

// An unknown name gives 0 without adding an entry to the save.
std::int32_t SaveLocationMembers::GetLocationAnalyticsStep(const std::string& name) const {
    auto it = _locationAnalyticsSteps.find(name);
    return it == _locationAnalyticsSteps.end() ? 0 : it->second;
}

void SaveLocationMembers::SetLocationAnalyticsStep(const std::string& name, std::int32_t value) {
    _locationAnalyticsSteps[name] = value;
}

// A stored position settles the answer without touching the records. Otherwise GetIslandData may
// create a record, so this cannot be const, and "Home" or "UndergroundLevel" then answers for the
// main island.
bool SaveLocationMembers::LocationWasVisited(const std::string& name) {
    return _locationPositions.contains(name) || GetIslandWasVisitedValue(name);
}

void SaveLocationMembers::ResetCurrentIslandPosition() {
    if (!SaveGroup<SaveHomeMembers>(Self()).IntroWasPassed()) {
        // With the entry gone, GetCurrentPosition falls back to the spawn point until a position
        // is stored again.
        _locationPositions.erase(CurrentLocation());
        return;
    }
    // The mask may stand anywhere in the name, so "DistantIsland_3" stays. From "Cave G_Simple"
    // with the last island "Level_Desert", the player goes to "Level_Desert". The name is passed
    // as a copy because SetCurrentLocation hands its argument on to the method that writes
    // _lastIslandLocation.
    const std::string& current = CurrentLocation();
    if (current.find(DistantIslandMask) == std::string::npos && current != UndergroundLevelName)
        SetCurrentLocation(std::string(_lastIslandLocation));
}

// Reading can also write. With (4, 5, 6) stored, a fixed point at (7, 8, 9) returns (7, 8, 9) and
// overwrites the stored value. Once a position is stored, LocationWasVisited is true for the
// location.
Vector3 SaveLocationMembers::GetCurrentPosition(const IPlayerSpawnPoint& spawnPoint) {
    const std::string location = CurrentLocation();
    if (!spawnPoint.FixedPosition() && !IslandSettings().IgnorePositionForLevel(location)) {
        auto it = _locationPositions.find(location);
        if (it != _locationPositions.end()) return it->second;
    }
    const Vector3 position = spawnPoint.WorldPosition();
    _locationPositions[location] = position;
    return position;
}

void SaveLocationMembers::SetCurrentPosition(Vector3 position) {
    _locationPositions[CurrentLocation()] = position;
}

// ---- island records ----

std::string SaveLocationMembers::CheckLocationName(const std::string& name) {
    if (name.empty() || name == UndergroundLevelName || name == HomeName || name == HomeShopName)
        return LevelName;
    return name;
}

// The reference points into a std::map, so it stays valid while other records are added. The
// designer's default flag is given only when a record is created here; a loaded record keeps the
// flag it has.
IslandDataContainer& SaveLocationMembers::GetIslandData(const std::string& islandId) {
    const std::string key = CheckLocationName(islandId);
    auto it = _islandsData.find(key);
    if (it == _islandsData.end())
        it = _islandsData.emplace(key, IslandDataContainer(key, IslandSettings().DefaultFlag())).first;
    // A record loaded without an id takes its key, which GetIslandName needs when it compares ids.
    if (IsBlank(it->second.Id())) it->second.SetId(key);
    return it->second;
}

bool SaveLocationMembers::GetIslandWasVisitedValue(const std::string& islandId) {
    return GetIslandData(islandId).WasVisited();
}

void SaveLocationMembers::SetIslandWasVisitedValue(const std::string& islandId, bool value) {
    // The record changes first, so subscribers already read the new value. The event is raised on
    // each call, even if the value stays the same.
    GetIslandData(islandId).SetWasVisited(value);
    IslandVisited(islandId, value);
}

void SaveLocationMembers::SetIslandProgressValue(const std::string& islandId, std::int32_t value) {
    GetIslandData(islandId).SetProgress(value);
}

std::int32_t SaveLocationMembers::GetIslandProgressValue(const std::string& islandId) {
    return GetIslandData(islandId).Progress();
}

void SaveLocationMembers::SetIslandName(const std::string& islandId, std::string name) {
    GetIslandData(islandId).SetName(std::move(name));
}

// The name picked is stored in the record, so later calls return it without choosing again. In a
// fresh save "Level" gives "Wrenfall"; an unknown "Nowhere" asked next gives "Wrenfall" too, as
// the last name shown.
std::string SaveLocationMembers::GetIslandName(const std::string& islandId) {
    IslandDataContainer& island = GetIslandData(islandId);
    if (IsBlank(island.StoredName())) {
        const std::string& id = island.Id();
        // The record's id is compared, not islandId, so "Home" also gets the main island's name.
        if (id == LevelName) {
            island.SetName(MainIslandDefaultName);
        } else if (id == HubName) {
            const ISaveServices* texts = SaveServices();
            if (texts && texts->IsLocalizationReady() && texts->IsLocalizationEnabled()) {
                try {
                    island.SetName(texts->GetLocalizedString(HubNameKey));
                } catch (const std::exception& e) {
                    Debug::LogError(std::string("The hub's name could not be localized: ") + e.what());
                }
            }
        } else if (IslandSettings().HasIslandMapContainer(id)) {
            island.SetName(MysteryIslandDefaultName);
        }
        // If no name has been shown yet, the record stays blank and the next call chooses again.
        if (IsBlank(island.StoredName()) && !IsBlank(_lastIslandName)) island.SetName(_lastIslandName);
    }
    if (!IsBlank(island.StoredName())) _lastIslandName = island.StoredName();
    return island.StoredName();
}

void SaveLocationMembers::SetIslandFlagData(const std::string& islandId, FlagDataContainer flag) {
    GetIslandData(islandId).SetFlagData(flag);
}

// The caller can edit the flag in place through this reference; FlagUpdated is raised only by
// FlagUpdateEvent.
FlagDataContainer& SaveLocationMembers::GetIslandFlagData(const std::string& islandId) {
    return GetIslandData(islandId).FlagData();
}

void SaveLocationMembers::SetIslandCaveGiftWasDroppedValue(const std::string& islandId, bool value) {
    GetIslandData(islandId).SetCaveGiftWasDropped(value);
}

bool SaveLocationMembers::GetIslandCaveGiftWasDroppedValue(const std::string& islandId) {
    return GetIslandData(islandId).CaveGiftWasDropped();
}

// ---- island sets and names ----

void SaveLocationMembers::IslandWasCompleted(const std::string& id) {
    // A repeat leaves _lastCompletedIsland alone and sends no step. "Level" is still reported the
    // first time, because it starts outside the set even though WasIslandCompleted is already true
    // for it.
    if (IsBlank(id) || _completedIslands.contains(id)) return;
    _completedIslands.insert(id);
    _lastCompletedIsland = id;
    platform::CorvKit::TrackTutorialStep("island_complete", id);
}

bool SaveLocationMembers::WasIslandCompleted(const std::string& islandId) const {
    return islandId == LevelName || _completedIslands.contains(islandId);
}

void SaveLocationMembers::MysteryIslandWasOpened(const std::string& id) {
    AddIfNotBlank(_openedMysteryIslands, id);
}
void SaveLocationMembers::IslandWasOpenedOnMap(const std::string& id) {
    AddIfNotBlank(_openedOnMapIslands, id);
}
void SaveLocationMembers::MysteryIslandWasAppeared(const std::string& id) {
    AddIfNotBlank(_appearedMysteryIslands, id);
}

bool SaveLocationMembers::IsCurrentWildIslandExist() const {
    return !IsBlank(_currentWildIsland);
}

// ---- premium flag parts ----

void SaveLocationMembers::SetPremiumColorUnlocked(VezoderuColorType color) {
    AddValue(_unlockedPremiumColors, color);
}
void SaveLocationMembers::SetPremiumEmblemUnlocked(VezoderuEmblemType emblemType) {
    AddValue(_unlockedPremiumEmblems, emblemType);
}
void SaveLocationMembers::SetPremiumPatternUnlocked(VezoderuPatternType patternType) {
    AddValue(_unlockedPremiumPatterns, patternType);
}
bool SaveLocationMembers::IsPremiumColorUnlocked(VezoderuColorType color) const {
    return ContainsValue(_unlockedPremiumColors, color);
}
bool SaveLocationMembers::IsPremiumEmblemUnlocked(VezoderuEmblemType emblemType) const {
    return ContainsValue(_unlockedPremiumEmblems, emblemType);
}
bool SaveLocationMembers::IsPremiumPatternUnlocked(VezoderuPatternType patternType) const {
    return ContainsValue(_unlockedPremiumPatterns, patternType);
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveLocationMembers, WF_FIELD(_currentLocation), WF_FIELD(_lastIslandLocation),
                       WF_FIELD(_locationPositions, ::wf::ser::Converter<LocationPositionsConverter>()),
                       WF_FIELD(_locationAnalyticsSteps), WF_FIELD(_unlockedPremiumColors),
                       WF_FIELD(_unlockedPremiumEmblems), WF_FIELD(_unlockedPremiumPatterns),
                       WF_FIELD(_lastIslandName), WF_FIELD(_lastCompletedIsland), WF_FIELD(_completedIslands),
                       WF_FIELD(_openedMysteryIslands), WF_FIELD(_openedOnMapIslands),
                       WF_FIELD(_appearedMysteryIslands), WF_FIELD(_islandsData),
                       WF_FIELD(_currentWildIsland), WF_GETTER("LastIslandName", LastIslandName))

}  // namespace wf::storage

// The data-version migrations of the save: each release that changed the shape of stored data added a
// step here, guarded by the version the data had when it was read.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/serialization/ShownKey.h"
#include "engine/system/Log.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/MissionsMigrationHelper.h"
#include "storage/save/SaveMigrations13To16.h"

namespace wf::storage {
namespace {

using settings::ItemRarity;
using settings::ResourceType;

constexpr const char* PlayerStorage = "PlayerStorage";
// Currencies are looked up by plain integer, so the enumerator is converted once here.
constexpr int MoneyCurrency = static_cast<int>(ResourceType::Money);

// The order in which the old game handed out its backpacks.
constexpr std::array<BackpackType, 16> OldBackpackOrder = {
    BackpackType::Unicorn, BackpackType::Panda,    BackpackType::Heart,    BackpackType::NASA,
    BackpackType::Avacado, BackpackType::MadMax,   BackpackType::Kitty_02, BackpackType::Forester,
    BackpackType::Kitty,   BackpackType::Aqualang, BackpackType::Shark,    BackpackType::Chacker,
    BackpackType::Fox,     BackpackType::Modern,   BackpackType::Tourist,  BackpackType::Hipster,
};

// The designer settings a step reads; a step that needs them and finds none says so and is skipped.
const settings::GameSettings* SettingsFor(const char* step) {
    // Callers test the returned pointer and carry on with the remaining steps when it is null.
    // DoMigrations still stores the new version at the end, so a step skipped this way is not
    // tried again on a later load.
    const auto* settings = settings::GameSettings::NullableInstance();
    if (!settings)
        Debug::LogError(std::string("Save migration '") + step +
                        "' skipped: the game settings are not loaded.");
    return settings;
}

// A 64-bit result held to an int32's range, so that a step's arithmetic on stored values saturates
// rather than overflows.
std::int32_t Saturated(std::int64_t value) {
    // The clamp comes before the cast: 3,000,000,000 becomes 2,147,483,647. Callers must do their
    // arithmetic in 64 bits before passing the result, or it could overflow before it gets here.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The mission record an old tutorial entry moves into, made when missing; none (with a logged error) for
// an id no record can carry: an empty one, or one holding a NUL character that no save format can store
// as a key. The step then drops that entry rather than follow a missing record.
MissionData* GameSaveData::MigratedTutorialRecord(const std::string& id) {
    // The NUL test comes first, so GetMissionData is not asked to create a record under such an
    // id.
    MissionData* mission = id.find('\0') == std::string::npos ? GetMissionData(id, true) : nullptr;
    if (!mission)
        Debug::LogError("Save migration 'tutorials to missions' dropped the tutorial entry \"" +
                        ser::ShownKey(id) + "\": it is no mission id.");
    return mission;
}

// Maps the old enum to the string ids that backpacks are collected and activated by. The id does
// not always follow the enumerator's spelling: Chacker gives "bag_checker" and Avacado
// "bag_avocado". Every type in OldBackpackOrder has a case here, and one added there needs its
// own, or it would turn into the default bag.
std::string GameSaveData::GetNewBackpackName(BackpackType type) {
    switch (type) {
        case BackpackType::Aqualang:
            return "bag_aqualang";
        case BackpackType::Unicorn:
            return "bag_unicorn";
        case BackpackType::Chacker:
            return "bag_checker";
        case BackpackType::Forester:
            return "bag_forester";
        case BackpackType::Heart:
            return "bag_heart";
        case BackpackType::Hipster:
            return "bag_hipster";
        case BackpackType::MadMax:
            return "bag_madmax";
        case BackpackType::NASA:
            return "bag_nasa";
        case BackpackType::Panda:
            return "bag_panda";
        case BackpackType::Tourist:
            return "bag_tourist";
        case BackpackType::Avacado:
            return "bag_avocado";
        case BackpackType::Fox:
            return "bag_fox";
        case BackpackType::Kitty:
            return "bag_kitty";
        case BackpackType::Kitty_02:
            return "bag_kitty_02";
        case BackpackType::Modern:
            return "bag_modern";
        case BackpackType::Shark:
            return "bag_shark";
        // Also catches a stored number that matches no enumerator.
        default:
            return "bag_default";
    }
}

// Brings a save from the version it was read with up to StructureVersion in one pass. Steps run in
// ascending order and build on each other. With v = 10, for example, the steps up to "v < 10" are
// skipped, and those from "v < 11" on run, as do the calls without a version test.
void GameSaveData::DoMigrations() {
    // Every guard compares the version as read; DataVersion itself moves only at the end.
    const std::int32_t v = DataVersion();
    // A current save leaves here, so the steps without a version test do not run for it either.
    if (v == StructureVersion) return;

    // An original version equal to the current one is replaced by the version as read. The flags
    // lower it to 8 or 11, the last versions before the steps that set them (v < 9 and v < 12).
    // With v = 14 and the first flag set, the result is min(14, 8) = 8. If both flags are set, the
    // first one decides.
    if (OriginalDataVersion() == StructureVersion) {
        // An older release's migration left these flags; the player keeps its special-mine settings.
        std::int32_t original = v;
        if (IsUserWithOldSpecialMineSettings())
            original = std::min(v, 8);
        else if (IsUserWithOldSpecialMineSettings2())
            original = std::min(v, 11);
        SetOriginalDataVersion(original);
    }
    // Must follow the block above, because it copies the original version that was just settled
    // there.
    if (SpecialMineDataVersion() == StructureVersion) SetSpecialMineDataVersion(OriginalDataVersion());

    // Data newer than this code is left at its own version and no conversion step touches it.
    if (v > StructureVersion) {
        Debug::LogWarning(
            "Version of saved data is more than version of class. It may cause unexpected behaviour.");
        return;
    }

    if (v < 2) ConvertInventoryWithItemsRarity();
    if (v < 3) {
        SetPrePurchasedTrees(true);
        _emittersToReviveTimeLeftMap2.clear();
    }
    if (v < 4) {
        auto& storage = GetStorage(PlayerStorage);
        storage.MigrateResourceToCurrency(ResourceType::Gold, *this);
        storage.MigrateResourceToCurrency(ResourceType::Scroll, *this);
    }
    if (v < 5) GetStorage(PlayerStorage).RecalculateResources();
    if (v < 6) {
        _upgradeLevels[settings::UpgradeType::HuntTool] = 0;
        GetStorage(PlayerStorage).RecalculateResources();
        auto& workers = GetSettlementWorkerContainer(LevelName);
        // The old fields are moved only when they hold something, so an empty one does not
        // overwrite what the container already has. Clearing them afterwards leaves one copy of
        // the data.
        if (!_settlementWorkers.empty()) {
            workers.SetWorkers(_settlementWorkers);
            _settlementWorkers.clear();
        }
        if (!_resourceCollectorToHouseLinks.empty()) {
            workers.SetHouseLinks(_resourceCollectorToHouseLinks);
            _resourceCollectorToHouseLinks.clear();
        }
        // Island experience onto the new curve, keeping what was gathered above the level's threshold.
        if (const auto* settings = SettingsFor("island experience")) {
            // Swaps the old threshold for the new one and keeps the surplus. If a level began at
            // 100 and now begins at 250, 130 experience becomes 130 - 100 + 250 = 280. The sum
            // starts from a 64-bit value, so the whole expression is calculated in 64 bits before
            // Saturated narrows it.
            const int level = settings->GetIslandLevelForXP_Legacy(_xp);
            _xp = Saturated(std::int64_t{_xp} - settings->GetXPForIslandLevel_Legacy(level - 1) +
                            settings->GetXPForIslandLevel(level - 1));
        }
    }
    if (v <= 6 && CurrentMission() == "DI_48_Collect_Corn12") SetMissionCompleted("DI_48_Collect_Corn12");
    if (v < 9) {
        // Moves three rarities up one rank. The switch reads each item's rarity once, so an
        // Uncommon item becomes Rare and is not carried on to Epic. Other rarities stay as they
        // are.
        for (const ItemPtr& item : GetInventory()) {
            if (!item) continue;
            switch (item->Rarity()) {
                case ItemRarity::Epic:
                    item->InjectRarity(ItemRarity::Legendary);
                    break;
                case ItemRarity::Rare:
                    item->InjectRarity(ItemRarity::Epic);
                    break;
                case ItemRarity::Uncommon:
                    item->InjectRarity(ItemRarity::Rare);
                    break;
                default:
                    break;
            }
        }
        if (const auto* settings = SettingsFor("player level")) {
            const int oldLevel = settings->GetPlayerLevelForXP_1_0_20(_playerXp);
            const int newLevel = settings->MigratePlayerLevel_1_0_21(oldLevel);
            // When the level number changes, experience is set to the new level's threshold and
            // progress within the old level is dropped. When it stays the same, experience is not
            // touched.
            if (oldLevel != newLevel) _playerXp = settings->GetXPForPlayerLevel(newLevel);
        }
        // Read near the top of this function on a later migration, where it limits the original
        // version to 8.
        SetIsUserWithOldSpecialMineSettings(true);
        if (IsCloudSaveActivated()) {
            SetIsCloudSaveFirstSyncRequired(false);
            SetIsCloudSaveChangedManually(true);
        }
    }
    if (v < 10) _locationPositions.clear();

    // These two have no version test and rely on their own stored markers to do the work once.
    MigrateFishTypes();
    MigrateResourceMinesGrades();

    if (v < 11) {
        // States are applied after the completed and tracked marks, so for an id found in several
        // collections the state calls come last. Each collection is cleared only after its loop,
        // since clearing it inside would invalidate the iteration. The block runs before the v <
        // 13 merge, which then sees the migrated missions.
        for (const std::string& id : CompletedTutorials())
            if (MissionData* mission = MigratedTutorialRecord(id)) mission->SetCompleted(true);
        CompletedTutorials().clear();
        for (const std::string& id : TrackedTutorials())
            if (MissionData* mission = MigratedTutorialRecord(id)) mission->SetTracked(true);
        TrackedTutorials().clear();
        for (const auto& [id, state] : TutorialStates())
            if (MissionData* mission = MigratedTutorialRecord(id)) mission->SetState(state);
        TutorialStates().clear();
        for (const auto& [id, state] : TutorialAdditionalStates())
            if (MissionData* mission = MigratedTutorialRecord(id)) mission->SetAdditionalState(state);
        TutorialAdditionalStates().clear();
    }
    if (v < 12) MigrateBackpacks();
    if (v < 13) MissionsMigrationHelper::MergeTrackingData(_missions);

    if (v <= 13) MigrateDedicatedUpgradesAndFarms(*this);
    if (v < 16) MigrateGameUpdateScreenFlag(*this);
    MigrateEventHatsAndStorageKeys(*this);

    // Comes after the steps that can move resources into currencies, so it checks the final
    // balance. A negative one becomes 2,147,483,647, while 0 is left alone.
    if (GetCurrency(MoneyCurrency) < 0)
        SetCurrency(MoneyCurrency, std::numeric_limits<std::int32_t>::max(), "negative_money_fix");

    // Stays last: if a step throws, the old version is still in place and the migration is not
    // recorded as done.
    SetDataVersion(StructureVersion);
}

// An inventory that already has items is taken as converted, which prevents duplicates. Items are
// collected before any are equipped, because equipping looks them up in the inventory by id and
// Common rarity. An equipped id that is not found there is skipped.
void GameSaveData::ConvertInventoryWithItemsRarity() {
    if (!GetInventory().empty()) return;
    for (const auto& [id, count] : CollectedItems())
        CollectItem(std::make_shared<EquipmentItem>(id, ItemRarity::Common, 1), "migration", false);
    for (const auto& [slot, id] : EquippedItems()) {
        if (ItemPtr item = GetItemFromInventory(id, ItemRarity::Common)) EquipItem(item);
    }
}

// Folds Fish2 and Fish3 into Fish in every resource storage. The completion flag is set after the
// loop and turns later calls into no-ops.
void GameSaveData::MigrateFishTypes() {
    if (FishMigrationCompleted()) return;
    for (auto& [id, storage] : _resourceStorages) {
        storage.ConvertResource(ResourceType::Fish2, ResourceType::Fish, "save_migration");
        storage.ConvertResource(ResourceType::Fish3, ResourceType::Fish, "save_migration");
    }
    SetFishMigrationCompleted(true);
}

// Spreads one old running grade count over separate records per gem and property. Values below 1
// have nothing to spread, which includes the -1 written at the end to mark the work as done.
void GameSaveData::MigrateResourceMinesGrades() {
    if (ResourceMinesGradesLevel() < 1) return;
    constexpr std::array<ResourceType, 4> types = {ResourceType::Crystal, ResourceType::Ruby,
                                                   ResourceType::Emerald, ResourceType::Sapphire};
    std::array<ResourceLevelContainer*, 3> records = {&SpecialMineProduction(), &SpecialMineSpeed(),
                                                      &SpecialMineCapacity()};
    // The replay below adds single steps, so the records have to start from 0 for the result to
    // match the old count.
    for (ResourceType type : types)
        for (ResourceLevelContainer* record : records) record->SetLevelIndex(type, 0);
    // Four gems with nine grades each make 36. The cap also keeps i / 9 within the types array,
    // since the highest i, 35, gives index 3.
    const std::int32_t grades = std::min(ResourceMinesGradesLevel(), 36);
    SetResourceMinesGradesLevel(grades);
    // Nine grades go to one gem before the next begins, taking production, speed and capacity in
    // turn. A count of 14 gives Crystal 3 in each record, then Ruby 2 in production, 2 in speed
    // and 1 in capacity.
    for (std::int32_t i = 0; i < grades; ++i) records[i % 3]->IncreaseLevelIndex(types[i / 9]);
    SetResourceMinesGradesLevel(-1);
}

// Rebuilds the collection of owned backpacks from the one worn and two stored counts. The worn one
// is collected before it is made active.
void GameSaveData::MigrateBackpacks() {
    const BackpackType current = _playerCharacterBackpack;
    const std::string id = GetNewBackpackName(current);
    TryCollectBackpack(id, false);
    SetActivePlayerBackpack(id);

    constexpr int all = static_cast<int>(OldBackpackOrder.size());
    // With both counts below 16, the player gets the worn backpack and those handed out just
    // before it. If either count has reached 16, the whole list is given.
    if (_newPlayerBackpackGetSkinCount < all && _playerBackpackGetSkinCount < all) {
        const auto found = std::find(OldBackpackOrder.begin(), OldBackpackOrder.end(), current);
        const int position =
            found == OldBackpackOrder.end() ? -1 : static_cast<int>(found - OldBackpackOrder.begin());
        // Counts are stored values: a negative one takes nothing earlier (and never overflows the step).
        const std::int64_t earlier =
            std::int64_t{std::max(_newPlayerBackpackGetSkinCount, _playerBackpackGetSkinCount)} - 1;
        for (int p = position - 1, taken = 0; p >= 0 && taken < earlier; --p, ++taken)
            TryCollectBackpack(GetNewBackpackName(OldBackpackOrder[p]), false);
    } else {
        for (BackpackType type : OldBackpackOrder) TryCollectBackpack(GetNewBackpackName(type), false);
    }

    // Depends on the active backpack set above, because the next offer is chosen relative to it.
    if (const auto* settings = SettingsFor("backpack offer"))
        _currentAdsOfferBackpack = settings->Backpacks().GetNextOfferAfter(GetActivePlayerBackpack());
    SetForceWardrobeOffers(true);
    for (const ItemPtr& item : GetInventory())
        if (item) item->Validate();
    // Lets a later migration limit the original version to 11, the last version before this step.
    SetIsUserWithOldSpecialMineSettings2(true);
}

}  // namespace wf::storage

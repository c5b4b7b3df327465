/*
 * Builds the world in which the item operation screens are tested: a temporary save, designer
 * settings, bare scenes, texts and a palette. SetUp installs all of it and TearDown drops it
 * again, since settings, palette, localization and resources are process-wide and would otherwise
 * leak into the next test. The helpers then work directly on the installed save, record storage
 * changes and alerts, and read analytics back from the kit's file. A test that wants other
 * settings, texts or colours calls the matching Use method after SetUp, before opening its screen.
 */
#include "screens/itemops/ItemOpsTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "engine/core/Culture.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/alerts/AlertOptions.h"
#include "ui/palette/Palette.h"
#include "ui/screens/BuiltInScreenManager.h"

namespace wf::screens::testing {

namespace {

// A sword (additive attack of 6 at Common level 1, growing a third a level at Rare, so 10 at Rare level 3
// and 12 at level 4) and a helmet.
constexpr const char* kSettings = R"({
  "_inventorySettings": {
    "_inventoryItemEconomyDescriptors": [
      {"_id": "sword", "_type": "Weapon", "_tier": 1, "_rarityBoosts": [
        {"_rarity": "Common", "_boost": {"_boostType": "AttackPowerBonus", "_valueToAdd": 6, "_valueToMul": 1}},
        {"_rarity": "Epic", "_boost": {"_boostType": "HealthBonus", "_valueToAdd": 5, "_valueToMul": 1}},
        {"_rarity": "Uncommon", "_boost": {"_boostType": "HealthBonus", "_valueToAdd": 2, "_valueToMul": 1}}]},
      {"_id": "helmet", "_type": "Helmet", "_tier": 1, "_rarityBoosts": [
        {"_rarity": "Common", "_boost": {"_boostType": "HealthBonus", "_valueToAdd": 0, "_valueToMul": 1.5}}]}],
    "_itemsRarityMultipliers": [1, 1, 1, 1, 1, 1, 1, 1],
    "_itemsRarityLevelMultipliers": [0.5, 0.5, 0.33333334, 0.5, 0.5, 0.5, 0.5, 0.5],
    "_rarityLevelCaps": [{"_type": "Common", "_value": 10}, {"_type": "Uncommon", "_value": 10},
                         {"_type": "Rare", "_value": 20}, {"_type": "Epic", "_value": 20}],
    "_importantResources": ["RuneWeaponSword", "OrbUncommon", "OrbRare", "OrbEpic", "Money", "Wood"],
    "_weaponLevelUpPrices": [{"_maxLevel": 4, "_runes": 2, "_prices": [{"_type": "Money", "_amount": 100},
                                                                       {"_type": "Wood", "_amount": 1}]},
                             {"_maxLevel": 30, "_runes": 2, "_prices": [{"_type": "Money", "_amount": 200}]}],
    "_equipmentLevelUpPrices": [{"_maxLevel": 30, "_runes": 1, "_prices": [{"_type": "Money", "_amount": 50}]}],
    "_weaponDestructionRunes": 10,
    "_equipmentDestructionRunes": 7,
    "_weaponAscensionPrices": [{"_damageType": "Default", "_prices": [
      {"_rarity": "Uncommon", "_prices": [{"_type": "OrbUncommon", "_amount": 1}, {"_type": "RuneWeaponSword", "_amount": 3}]},
      {"_rarity": "Rare", "_prices": [{"_type": "OrbRare", "_amount": 1}, {"_type": "Stone", "_amount": 4}]},
      {"_rarity": "Epic", "_prices": [{"_type": "OrbEpic", "_amount": 2}, {"_type": "RuneWeaponSword", "_amount": 5}]}]}],
    "_boostTypeDescriptor": [{"_type": "AttackPowerBonus", "_descriptionKey": "attack_key"},
                             {"_type": "HealthBonus", "_descriptionKey": "health_key"}]
  },
  "_playerCharacterSettings": {"_weaponDescriptors": [{"_id": "sword", "_abilityAttackType": "None", "_weaponType": "Sword"}]},
  "_arenaSettings": {"_defaultWeapon": "sword",
    "_spheresMergeData": [{"Type": "OrbUncommon", "Value": 3}, {"Type": "OrbRare", "Value": 4}, {"Type": "OrbEpic", "Value": 5}],
    "_fakeSpheresFromShardsOdds": [0.7, 0.25, 0.05]}
})";

// SetUp makes one bare scene for each of these names. A screen missing from the list finds no
// scene under the fixture's own scene source, so a new screen has to be added here.
constexpr const char* kScreens[] = {
    "ItemInfoScreen",        "ItemsAscensionScreen",        "ItemsUpgradeScreen",
    "ItemsDescensionScreen", "AscensionSpheresMergeScreen", "AscensionOrbOddsScreen"};

}  // namespace

// Records the key instead of the localized text, so tests do not depend on the wording. The null
// result means that callers get no alert object to work with.
ui::IAlert* RecordingAlerts::ShowAlert(const ui::AlertOptions& options) {
    keys.push_back(options.LocalizationKey);
    return nullptr;
}

std::string ItemOpsTest::DefaultSettings() {
    return kSettings;
}

void ItemOpsTest::UseSettingsAndScreens(std::string_view settingsJson) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can read it. Opening it truncates the settings that SetUp wrote.
    std::ofstream(_resources.Path() / "GameSettings.json") << settingsJson;
    Resources::SetRoot(_resources.Path());
    app::NimboGameSettings<>::ResetForTests();
    // Drops the instance that may have been built from the previous file, so that the new settings
    // are the ones in use.
    settings::GameSettings::DestroyInstance();
    ServeBundledScreens();
}

void ItemOpsTest::SetUp() {
    ScreenFixture::SetUp();
    // The save comes before anything that reads or changes it; the inventory and storage helpers
    // below all go through it.
    _save.Install(_data.Path());
    app::NimboGameSettings<>::ResetForTests();
    settings::GameSettings::DestroyInstance();
    ui::Palette::ResetForTests();
    std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
    Resources::SetRoot(_resources.Path());
    std::map<std::string, nlohmann::json> scenes;
    for (const char* name : kScreens) scenes[name] = ui::screentesting::ScreenScene(name, name);
    // The map is captured by value because the source outlives this function. An unknown name
    // answers nullopt rather than an empty scene.
    SceneManager::SetSceneSource([scenes](const std::string& name) -> std::optional<nlohmann::json> {
        auto found = scenes.find(name);
        if (found == scenes.end()) return std::nullopt;
        return found->second;
    });
    ui::UIScreenLayout::SetScreenManager(std::make_shared<ui::BuiltInScreenManager>());

    UseLocalizedTexts({{"attack_key", "Attack {0}"},
                       {"health_key", "Health {0}"},
                       {"firering_abname_key", "Fire ring"},
                       {"firering_abdesc_key", "Burns the enemies around"}});
    // Events reads the whole file, so calls left over from an earlier test would be counted in
    // this one. Removing a file that does not exist is not an error.
    std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
}

void ItemOpsTest::UseSamplePalette() {
    // Overwriting lets a test call this more than once. The palette is reset after the copy, so
    // that one read earlier does not stay in use.
    std::filesystem::copy_file(wf::testing::DataRoot() / "builtin" / "Palette.json",
                               _resources.Path() / "Palette.json",
                               std::filesystem::copy_options::overwrite_existing);
    ui::Palette::ResetForTests();
}

void ItemOpsTest::UseLocalizedTexts(const std::map<std::string, std::string>& texts) {
    // Starts from a fresh service, so the table replaces the earlier one instead of adding to it:
    // a test that still needs "attack_key" has to pass it again.
    services::LocalizationService::ResetForTests();
    auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
    provider->SetLocalizedStrings(
        "en-US", services::InMemoryLocalizationProvider::StringTable(texts.begin(), texts.end()));
    auto config = std::make_shared<services::LocalizationServiceConfig>();
    config->LanguageSettings().Add(std::make_shared<services::LanguageSettings>("en-US"));
    config->SetLocalizationProvider(provider);
    config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
    // The provider, language and culture are all set on the config before the service receives it
    // and runs.
    services::LocalizationService::Instance().SetConfig(config, nullptr);
    services::LocalizationService::Instance().Run();
}

void ItemOpsTest::TearDown() {
    // The services and settings are dropped while the save is still installed; the save goes next,
    // and the base fixture, which was set up first, is torn down last.
    services::LocalizationService::ResetForTests();
    settings::GameSettings::DestroyInstance();
    app::NimboGameSettings<>::ResetForTests();
    ui::Palette::ResetForTests();
    Resources::Reset();
    _save.Uninstall();
    ScreenFixture::TearDown();
}

std::shared_ptr<storage::EquipmentItem> ItemOpsTest::AddItem(const std::string& id,
                                                             settings::ItemRarity rarity, int level) {
    // The test and the inventory share one object, so a rarity changed by a screen shows in the
    // returned item. It is pushed straight into the list, without going through CollectItem.
    auto item = std::make_shared<storage::EquipmentItem>(id, rarity, level);
    Inventory().push_back(item);
    return item;
}

std::vector<std::shared_ptr<storage::EquipmentItem>>& ItemOpsTest::Inventory() {
    // A reference to the save's own list: adding or erasing here changes what the screens see.
    return session::testing::TestSave::SaveOf<storage::SaveInventoryMembers>().GetInventory();
}

int ItemOpsTest::Held(settings::ResourceType type) {
    return session::testing::TestSave::SaveOf<storage::SaveStorageMembers>().GetResource(kPlayerStorage,
                                                                                         type);
}

void ItemOpsTest::Give(settings::ResourceType type, int amount) {
    session::testing::TestSave::SaveOf<storage::SaveStorageMembers>().AddResource(kPlayerStorage, type,
                                                                                  amount, "test", true);
}

void ItemOpsTest::SetHeld(settings::ResourceType type, int amount) {
    auto& storages = session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    // Read once, so at most one of the two branches runs: going from 3 to 10 adds 7, from 10 to 3
    // removes 7, and an equal amount makes no change and so no movement.
    const int held = storages.GetResource(kPlayerStorage, type);
    if (held > amount) storages.RemoveResource(kPlayerStorage, type, held - amount, "test");
    if (held < amount) storages.AddResource(kPlayerStorage, type, amount - held, "test", true);
}

void ItemOpsTest::SetLimit(int limit) {
    session::testing::TestSave::SaveOf<storage::SaveStorageMembers>().SetResourcesLimit(kPlayerStorage,
                                                                                        limit);
}

std::vector<ItemOpsTest::Movement>& ItemOpsTest::Movements() {
    // Subscribes on the first call only, so later calls do not record each change twice. Changes
    // made before that call are not recorded, so a test calls this once before the action it wants
    // to watch.
    if (!_watching) {
        _watching = true;
        session::testing::TestSave::SaveOf<storage::SaveStorageMembers>().SubscribeResourceUpdatedEvent(
            kPlayerStorage,
            [this](settings::ResourceType type, int count, int previous, const std::string& placement) {
                // Stores the difference, not the new amount: a drop from 5 to 2 is recorded as -3.
                _movements.push_back({type, count - previous, placement});
            });
    }
    return _movements;
}

float ItemOpsTest::PeakScale(const std::vector<PopupFrame>& record, int frames) {
    float peak = 0;
    // Stops at the shorter of the two lengths, so asking for more frames than were recorded is
    // allowed. No frames at all give 0.
    for (int i = 0; i < frames && i < static_cast<int>(record.size()); ++i)
        peak = std::max(peak, record[static_cast<std::size_t>(i)].scale);
    return peak;
}

int ItemOpsTest::ExpectEntranceTakesTapsAtFullSize(const std::vector<PopupFrame>& opening) {
    // Frames count from 1 and last 1/60 s, so 0.3 s is 18 frames; the range 17 to 20 leaves room
    // for rounding and for the frame on which the callback runs.
    const int taps = FirstFrame(opening, [](const PopupFrame& f) { return f.interactable; });
    EXPECT_GE(taps, 17) << "not before 0.3 s";
    EXPECT_LE(taps, 20);
    // Returns before the checks below, which would otherwise index the record at -1.
    if (taps <= 0) {
        ADD_FAILURE() << "the popup never takes taps";
        return 0;
    }
    EXPECT_GT(PeakScale(opening, taps), 1.03f) << "OutBack overshoots";
    // Turns the count into an index: if taps start on frame 18, the reading is opening[17], the
    // same frame.
    EXPECT_FLOAT_EQ(opening[static_cast<std::size_t>(taps - 1)].scale, 1.0f)
        << "full size when it takes taps";
    return taps;
}

std::vector<std::string> ItemOpsTest::Events(const std::string& name) {
    std::vector<std::string> events;
    // If no analytics have been written yet, the stream fails to open, the loop does not run and
    // the list comes back empty.
    std::ifstream file(platform::CorvKit::AnalyticsFilePath());
    for (std::string line; std::getline(file, line);) {
        // Each line has to be a complete JSON object; a malformed one throws and so fails the
        // test.
        const nlohmann::json call = nlohmann::json::parse(line);
        if (call.value("call", "") == "trackEvent" && call.value("name", "") == name)
            events.push_back(call["params"].dump());
    }
    return events;
}

}  // namespace wf::screens::testing

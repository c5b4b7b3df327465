/*
 * Builds the JSON snapshot of the player's missions, resources and purchases that goes with offer
 * requests, reads an offer's display data, and sets up OffersService and asks it for syncs. The
 * snapshot is made anew on each request: the callback in Shared calls CreateData, which reads the
 * missions manager, settings and registered save, and ToJson turns the result into text. CanSync
 * gates the syncs asked for on mission updates and is also handed to the providers as their
 * predicate. Settings, save and current mission may all be absent, and the code then falls back or
 * yields nothing.
 */
#include "mailoffers/offers/OffersServiceHelper.h"

#include <algorithm>
#include <cctype>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "mailoffers/offers/TestOffersProvider.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "missions/MissionsManager.h"
#include "screens/backpacks/BackpackProduct.h"
#include "services/kit/CorvKitLogger.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "settings/Sections.h"
#include "storage/save/PurchasesJournal.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/remoteoffers/RemoteOffer.h"
#include "store/remoteoffers/RemoteOffersManager.h"

namespace wf::mailoffers {

namespace {

// Null while there are no game settings, so each caller picks its own default: the service counts
// as enabled, the minimum mission number is 0, and the provider keeps its configuration's
// defaults.
const settings::RemoteOffersSettings* OffersSettings() {
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    return game ? &game->RemoteOffers() : nullptr;
}

// Unset fields are left out rather than written as null, so a reader can tell "not known" from a
// real value: an IsAvailable that is missing differs from one that is false.
nlohmann::ordered_json MissionJson(const UserDataProvider::MissionModel& model) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (model.Id) json["Id"] = *model.Id;
    if (model.Number) json["Number"] = *model.Number;
    if (model.LevelName) json["LevelName"] = *model.LevelName;
    if (model.IsMissionPurchaseAvailable) json["IsAvailable"] = *model.IsMissionPurchaseAvailable;
    return json;
}

}  // namespace

// ---- user data ----

bool UserDataProvider::CanCreateData() {
    // The same condition under which CreateData returns data; keep the two in step, since CanSync
    // relies on this cheaper test, which builds nothing and touches no scene object.
    missions::MissionsManager* manager = missions::MissionsManager::Instance();
    return manager && manager->CurrentMission();
}

// Finds the first mission in list order that is not completed, even if later ones are. Numbers
// start at 1: with three missions and the first one done the result is the second id and Number 2;
// with all three done it is "END" and 4. An empty list gives "END" and 1. Without a save nothing
// counts as completed, so the first mission is returned.
UserDataProvider::MissionModel UserDataProvider::GetLastMission(const std::string& levelName) {
    MissionModel model;
    model.LevelName = levelName;
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    const settings::MissionsList* list = game ? game->GetMissionsListFor(levelName) : nullptr;
    // No list for the level: nothing of it is done yet, so the player stands at its first mission.
    const std::vector<std::string> none;
    const std::vector<std::string>& ids = list ? list->Missions() : none;
    auto save = storage::RegisteredSave();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const bool completed =
            save && storage::SaveGroup<storage::SaveMissionMembers>(*save).IsMissionCompleted(ids[i]);
        if (!completed) {
            model.Id = ids[i];
            model.Number = static_cast<int>(i) + 1;
            return model;
        }
    }
    model.Id = "END";
    model.Number = static_cast<int>(ids.size()) + 1;
    return model;
}

std::optional<int> UserDataProvider::GetLastMissionNumber() {
    return GetLastMission(missions::MissionsManager::MainLevel).Number;
}

// Three answers: none when the mission has no link or no resource receiver in the scene, false
// when its target is hidden or still needs its blueprint, true otherwise. Asking is not free of
// side effects, because the false case puts a trigger on the target's object.
std::optional<bool> UserDataProvider::GetMissionTargetAvailability(const missions::Mission& mission) {
    missions::IslandMissionsSet* set = missions::IslandMissionsSet::Instance();
    if (!set) return std::nullopt;
    missions::IslandMissionLink* link = set->GetLink(mission.Id());
    if (!link) return std::nullopt;
    auto* receiver = link->GetInteractableComponent<economy::LimitedResourceReceiverBase>();
    if (!receiver) return std::nullopt;
    if (!receiver->GetGameObject().ActiveInHierarchy() ||
        (receiver->IsBlueprintRequired() && !receiver->WasBlueprintUsed())) {
        // A sync once the target shows and needs no blueprint tells the back end it can be bought.
        GameObject& object = receiver->GetGameObject();
        // An existing trigger is reused and initialised again, so repeated snapshots of the same
        // mission don't pile up components on the object.
        store::RemoteOffersTrigger* trigger = object.GetComponent<store::RemoteOffersTrigger>();
        if (!trigger) trigger = object.AddComponent<store::RemoteOffersTrigger>();
        trigger->Init(receiver);
        return false;
    }
    return true;
}

// Reads the amount from the player's storage and records it if positive. A resource at zero is
// therefore absent from the snapshot, and without a save nothing is recorded.
void UserDataProvider::PlayerModel::SetResource(settings::ResourceType type) {
    auto save = storage::RegisteredSave();
    if (!save) return;
    const int amount =
        storage::SaveGroup<storage::SaveStorageMembers>(*save).GetResource("PlayerStorage", type);
    if (amount > 0) SetResource(type, amount);
}

void UserDataProvider::PlayerModel::SetResource(settings::ResourceType type, int amount) {
    // The map is made on the first recorded amount, so a player with none of the resources keeps
    // it unset, which ToJson writes as null and not as an empty object.
    if (!Resources) Resources.emplace();
    (*Resources)[type] = amount;
}

nlohmann::ordered_json UserDataProvider::GameDataModel::ToJson() const {
    // Starts as null and becomes an object on the first keyed write, as the JSON library does for
    // a null value.
    nlohmann::ordered_json resources = nullptr;
    if (Player.Resources)
        for (const auto& [type, amount] : *Player.Resources) resources[ser::NameOrNumber(type)] = amount;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["Mission"] = MissionJson(MissionInLevel);
    data["MissionInHub"] = MissionJson(MissionInHub);
    data["CurrentMission"] = MissionJson(CurrentMission);
    data["Player"] = {{"Resources", resources}};
    // Without a save the key is missing; with a save whose journal is empty it is an empty object.
    if (Purchases) data["Purchases"] = JournalJson(*Purchases);
    return data;
}

// Gives none without a current mission. The sender's name is accepted to fit the callback but has
// no influence on the data.
std::optional<UserDataProvider::GameDataModel> UserDataProvider::CreateData(const std::string&) {
    missions::MissionsManager* manager = missions::MissionsManager::Instance();
    missions::Mission* mission = manager ? manager->CurrentMission() : nullptr;
    if (!mission) return std::nullopt;
    GameDataModel data;
    data.CurrentMission.Number = mission->LevelNumber();
    data.CurrentMission.LevelName = mission->LevelName();
    data.CurrentMission.IsMissionPurchaseAvailable = GetMissionTargetAvailability(*mission);

    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    data.MissionInLevel = GetLastMission(missions::MissionsManager::MainLevel);
    data.MissionInHub = GetLastMission(game ? game->RaidHub() : std::string());
    // For these two progress entries the number alone is sent. Clearing the other fields makes
    // MissionJson skip them, so a finished level shows as its mission count plus one and the "END"
    // id never leaves this code.
    data.MissionInLevel.Id.reset();
    data.MissionInLevel.LevelName.reset();
    data.MissionInHub.Id.reset();
    data.MissionInHub.LevelName.reset();

    using settings::ResourceType;
    for (ResourceType type :
         {ResourceType::Money, ResourceType::Scroll, ResourceType::Gold, ResourceType::Ticket,
          ResourceType::Sapphire, ResourceType::Emerald, ResourceType::Ruby, ResourceType::Crystal})
        data.Player.SetResource(type);
    // Points into the save's journal instead of copying it, so the model has to be turned into
    // JSON while that save still exists, as Shared does at once.
    if (auto save = storage::RegisteredSave())
        data.Purchases = &storage::SaveGroup<storage::SaveCoreMembers>(*save).PurchasesJournal();
    return data;
}

// An entry without a purchase date gets LastDate 0, and one without resources has no "Resources"
// key. Dates are Unix time in seconds.
nlohmann::ordered_json UserDataProvider::JournalJson(const storage::PurchasesJournal& journal) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (journal.Products().empty()) return json;
    nlohmann::ordered_json products = nlohmann::ordered_json::object();
    for (const auto& [id, entry] : journal.Products()) {
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        item["LastDate"] = entry.LastPurchaseDate() ? entry.LastPurchaseDate()->ToUnixTimeSeconds() : 0;
        item["Count"] = entry.Count();
        item["IsRemoteOffer"] = entry.IsRemoteOffer();
        if (!entry.Resources().empty()) {
            nlohmann::ordered_json resources = nlohmann::ordered_json::object();
            for (const auto& [type, amount] : entry.Resources()) resources[ser::NameOrNumber(type)] = amount;
            item["Resources"] = resources;
        }
        products[id] = item;
    }
    json["Products"] = products;
    return json;
}

// Made on first use and then shared for the life of the process. Both callbacks look up their
// source when called, so a client or mission that appears later is picked up without making the
// provider again.
const std::shared_ptr<online::StorageUserDataProvider>& UserDataProvider::Shared() {
    static const auto shared = std::make_shared<online::StorageUserDataProvider>(
        [](const std::string& sender) -> std::optional<std::string> {
            std::optional<GameDataModel> data = CreateData(sender);
            if (!data) return std::nullopt;
            return data->ToJson().dump();
        },
        []() -> std::shared_ptr<online::INakamaClient> { return online::NakamaClient::Instance(); });
    return shared;
}

// ---- display data ----

namespace {
// Gives a pointer into the object, or null when the member is missing or holds JSON null, so
// callers treat both as "keep the default". The search ends at the first name that matches. The
// value passed must be an object, which FromJson checks beforehand.
const nlohmann::json* MemberIgnoringCase(const nlohmann::json& object, std::string_view name) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                // The casts are needed because std::tolower has undefined behaviour for negative
                // values, which a plain char may hold for non-ASCII bytes.
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return it->is_null() ? nullptr : &*it;
    }
    return nullptr;
}

// The position is the colour's number, so the order must not change: "Jade" is 6. ColorOf and
// ColorName repeat the length 10, and a new name needs both adjusted.
constexpr const char* kColorNames[] = {"Blue",   "Green", "Violet", "Orange",      "Maroon",
                                       "Purple", "Jade",  "Ming",   "LightPurple", "DarkBlue"};

// Accepts a number from 0 to 9 or a name in any letter case, so 3 and "orange" both give 3.
// Anything else throws.
int ColorOf(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const int color = value.get<int>();
        if (color >= 0 && color < 10) return color;
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        for (int i = 0; i < 10; ++i)
            if (ser::EqualsIgnoreCase(text, kColorNames[i])) return i;
    }
    throw std::invalid_argument("The offer's colour is not a known colour: " + value.dump());
}
}  // namespace

// Unlike ColorOf, an unknown number doesn't throw here but falls back to the first colour.
const char* ColorName(int color) {
    return color >= 0 && color < 10 ? kColorNames[color] : "Blue";
}

// None when there is no data or it isn't an object; missing members keep their defaults. A member
// of the wrong type, such as a text for OpenOnReceive, throws std::invalid_argument, so callers
// have one exception type to handle for bad content.
std::optional<RemoteOfferData> RemoteOfferData::FromJson(const std::optional<nlohmann::json>& data) {
    if (!data || !data->is_object()) return std::nullopt;
    RemoteOfferData result;
    try {
        if (auto* open = MemberIgnoringCase(*data, "OpenOnReceive")) result.OpenOnReceive = open->get<bool>();
        if (auto* color = MemberIgnoringCase(*data, "Color")) result.Color = ColorOf(*color);
        if (auto* key = MemberIgnoringCase(*data, "LocalizationKey"))
            result.LocalizationKey = key->get<std::string>();
        if (auto* key = MemberIgnoringCase(*data, "LocalizationKey2"))
            result.LocalizationKey2 = key->get<std::string>();
        // An icon that is not an object is ignored, while a bad Index or Options inside a proper
        // one fails the whole offer's data.
        if (auto* icon = MemberIgnoringCase(*data, "IconData"); icon && icon->is_object()) {
            IconData iconData;
            if (auto* index = MemberIgnoringCase(*icon, "Index")) iconData.Index = index->get<int>();
            if (auto* options = MemberIgnoringCase(*icon, "Options"))
                iconData.Options = options->get<std::vector<int>>();
            result.Icon = iconData;
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("The offer's display data is malformed: ") + e.what());
    }
    return result;
}

// ---- the set-up ----

bool OffersServiceHelper::ShouldEnableService() {
    const settings::RemoteOffersSettings* offers = OffersSettings();
    return !offers || offers->Enabled();
}

// Needs a save with the intro passed, a current mission and enough progress on the main level. The
// number is that of the first unfinished mission: with a minimum of 5, the player qualifies once
// missions 1 to 4 are done.
bool OffersServiceHelper::CanSync() {
    auto save = storage::RegisteredSave();
    if (!save || !storage::SaveGroup<storage::SaveHomeMembers>(*save).IntroWasPassed()) return false;
    if (!UserDataProvider::CanCreateData()) return false;
    const std::optional<int> number = UserDataProvider::GetLastMissionNumber();
    const settings::RemoteOffersSettings* offers = OffersSettings();
    return number && *number >= (offers ? offers->MinMissionNumber() : 0);
}

std::shared_ptr<IOffersProvider> OffersServiceHelper::CreateCorvGamesOffersProvider(
    std::shared_ptr<online::ICorvGamesServicesClient> client) {
    CorvGamesOffersProviderConfig config;
    config.OffersFactory = &store::CreateRemoteOffer;
    config.UserDataProvider = UserDataProvider::Shared();
    config.IapProductIdResolver = &store::IapServiceHelper::ResolveProductId;
    config.CanSyncPredicate = &CanSync;
    config.AutoSync = true;
    if (const settings::RemoteOffersSettings* offers = OffersSettings()) {
        config.Group = offers->TestGroup();
        // A period of zero or less means no period at all, not a period of zero minutes.
        config.AutoSyncPeriod = offers->AutoUpdatePeriod() > 0
                                    ? std::optional<std::chrono::minutes>(
                                          std::chrono::minutes(static_cast<int>(offers->AutoUpdatePeriod())))
                                    : std::nullopt;
        config.AddVersions(offers->OffersVersions());
    }
    return std::make_shared<CorvGamesOffersProvider>(config, std::move(client));
}

// Shares the factory, product id resolver and CanSync test with the back-end provider, but sets no
// user data source, automatic sync or values from the settings.
std::shared_ptr<IOffersProvider> OffersServiceHelper::CreateCorvGamesTestOffersProvider() {
    CorvGamesOffersProviderConfig config;
    config.OffersFactory = &store::CreateRemoteOffer;
    config.IapProductIdResolver = &store::IapServiceHelper::ResolveProductId;
    config.CanSyncPredicate = &CanSync;
    return std::make_shared<TestOffersProvider>(config);
}

// Appends to the providers and loggers already in the configuration, so entries added earlier by
// the caller stay. The enabled flag is overwritten.
void OffersServiceHelper::Configure(OffersServiceConfig& config,
                                    std::shared_ptr<online::ICorvGamesServicesClient> client) {
    config.Enabled = ShouldEnableService();
    // The offers come from the publisher's back end only; a run without a game server has no source of
    // offers (the on-device test offers are for development builds that choose them, never a fallback).
    if (client)
        config.Providers.push_back(CreateCorvGamesOffersProvider(std::move(client)));
    else
        Debug::Log("Offers: no game-server client in this run; the offers service has no provider");
    config.Loggers.push_back(std::make_shared<app::ConsoleLogger>(app::LogLevel::Error));
    config.Loggers.push_back(
        std::make_shared<services::CorvKitLogger>("offers_service", app::LogLevel::Information));
}

void OffersServiceHelper::UpdateOffersForCurrentMission(float delaySeconds) {
    if (CanSync()) OffersService::Instance().SyncOffers(delaySeconds);
}

void OffersServiceHelper::OnMissionsLoaded() {
    if (store::RemoteOffersManager* manager = store::RemoteOffersManager::Instance())
        manager->SetSyncAllowed(true);
    // The flag is set when the sync is asked for, not when it ends, so later loads don't ask again
    // whatever its result. If CanSync refuses, the flag stays clear and the next load tries once
    // more.
    if (!_firstSyncCompleted && CanSync()) {
        _firstSyncCompleted = true;
        OffersService::Instance().SyncOffers();
    }
}

void OffersServiceHelper::AddPurchase(const std::string& productId) {
    // The vector type is spelled out because a bare {} would choose the overload taking a single
    // reward pointer.
    AddPurchase(productId, std::vector<const screens::IProduct*>{});
}

void OffersServiceHelper::AddPurchase(const std::string& productId, const screens::IProduct* reward) {
    AddPurchase(productId, std::vector<const screens::IProduct*>{reward});
}

// Without a save nothing is recorded and no sync is asked for. Null rewards are skipped, and a
// purchase with no rewards is still committed. Rewards go into the entry before the commit.
void OffersServiceHelper::AddPurchase(const std::string& productId,
                                      const std::vector<const screens::IProduct*>& rewards) {
    auto save = storage::RegisteredSave();
    if (!save) return;
    storage::PurchaseJournalProductData& entry =
        storage::SaveGroup<storage::SaveCoreMembers>(*save).PurchasesJournal().GetProductData(productId);
    for (const screens::IProduct* reward : rewards)
        if (reward) reward->AddToPurchasesJournal(entry);
    CommitPurchaseAndUpload(entry);
}

void OffersServiceHelper::CommitPurchaseAndUpload(storage::PurchaseJournalProductData& data) {
    // The commit comes before the sync request so that the snapshot taken for it can include this
    // purchase. The service keeps the largest delay it was ever asked for, so after one purchase
    // later syncs also wait at least 3 seconds.
    data.CommitPurchase(DeviceClock::UtcNow());
    OffersService::Instance().SyncOffers(3);
}

void OffersServiceHelper::ResetForTests() {
    _firstSyncCompleted = false;
}

}  // namespace wf::mailoffers

#pragma once
// The game's glue around the offers service: its configuration at start-up (the publisher provider over
// the game-server client, or the on-device test provider when no server is configured, and two loggers),
// when offers may sync at all, the syncs the game asks for (the first missions load, after a mission,
// after a real-money purchase) and the purchases journal every real-money purchase is recorded in. Also
// the user data written before each sync and the display data of a server offer.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mailoffers/offers/OffersService.h"
#include "mailoffers/publisher/CorvGamesOffersProvider.h"
#include "session/manager/IMissionOffers.h"
#include "settings/SettingsEnums.h"

namespace wf::missions {
class Mission;
}
namespace wf::screens {
class IProduct;
}
namespace wf::storage {
class PurchaseJournalProductData;
class PurchasesJournal;
}  // namespace wf::storage

namespace wf::mailoffers {

// The user data the publisher's back end reads: mission progress, the currencies and the journal.
namespace UserDataProvider {
struct MissionModel {
    std::optional<std::string> Id;
    std::optional<int> Number;
    std::optional<std::string> LevelName;
    std::optional<bool> IsMissionPurchaseAvailable;
};
// The player's currency and gem amounts; none while no amount was added.
struct PlayerModel {
    std::optional<std::map<settings::ResourceType, int>> Resources;
    // Adds the save's amount of that type in "PlayerStorage" when it is above 0.
    void SetResource(settings::ResourceType type);
    void SetResource(settings::ResourceType type, int amount);
};
struct GameDataModel {
    MissionModel MissionInLevel;
    MissionModel MissionInHub;
    MissionModel CurrentMission;
    PlayerModel Player;
    const storage::PurchasesJournal* Purchases = nullptr;
    // "Mission", "MissionInHub", "CurrentMission", "Player" and, with a journal, "Purchases"; a mission's
    // members without a value are left out.
    nlohmann::ordered_json ToJson() const;
};
// Whether the missions manager has a current mission.
bool CanCreateData();
// The first mission of the level's list the save has not completed (1-based), or "END" and count + 1.
MissionModel GetLastMission(const std::string& levelName);
std::optional<int> GetLastMissionNumber();
// Whether the mission's target can be bought now; none when the mission has no purchasable target.
std::optional<bool> GetMissionTargetAvailability(const missions::Mission& mission);
// None without a current mission; the journal it names is the registered save's.
std::optional<GameDataModel> CreateData(const std::string& senderId);
// The journal as the back end reads it: "Products" by id with "LastDate", "Count", "IsRemoteOffer" and
// "Resources" (by name).
nlohmann::ordered_json JournalJson(const storage::PurchasesJournal& journal);
// The provider the offers provider writes through, over the registered publisher-services client.
const std::shared_ptr<online::StorageUserDataProvider>& Shared();
}  // namespace UserDataProvider

// The display data of a server offer, read from its "Data" (member names without regard to case; the
// colour by number or name).
struct IconData {
    int Index = 0;
    std::optional<std::vector<int>> Options;
};
struct RemoteOfferData {
    bool OpenOnReceive = true;
    int Color = 0;  // Blue 0, Green 1, Violet 2, Orange 3, Maroon 4, Purple 5, Jade 6, Ming 7, ...
    std::optional<std::string> LocalizationKey;
    std::optional<std::string> LocalizationKey2;
    std::optional<IconData> Icon;
    // None for an offer without data; a member of the wrong kind: std::invalid_argument.
    static std::optional<RemoteOfferData> FromJson(const std::optional<nlohmann::json>& data);
};
const char* ColorName(int color);

class OffersServiceHelper {
public:
    static bool ShouldEnableService();
    // Intro passed, a current mission, and the main island's mission number at least the designer minimum.
    static bool CanSync();
    // The configure callback of the offers module. `client`: the publisher-services client, none when the
    // run has no game server (the service then has no provider and switches itself off).
    static void Configure(OffersServiceConfig& config,
                          std::shared_ptr<online::ICorvGamesServicesClient> client);
    static void UpdateOffersForCurrentMission(float delaySeconds = 0);
    // Records a completed real-money purchase (with what its rewards add) and asks for a sync in 3 s.
    static void AddPurchase(const std::string& productId);
    static void AddPurchase(const std::string& productId, const screens::IProduct* reward);
    static void AddPurchase(const std::string& productId,
                            const std::vector<const screens::IProduct*>& rewards);
    static void CommitPurchaseAndUpload(storage::PurchaseJournalProductData& data);
    static void OnMissionsLoaded();
    static std::shared_ptr<IOffersProvider> CreateCorvGamesOffersProvider(
        std::shared_ptr<online::ICorvGamesServicesClient> client);
    static std::shared_ptr<IOffersProvider> CreateCorvGamesTestOffersProvider();
    // For tests: the one-time first sync may be requested again.
    static void ResetForTests();

private:
    // Whether this process has asked for its one sync after the first missions load; only ever set.
    static inline bool _firstSyncCompleted = false;
};

// What the missions ask the offers set-up, installed on the game manager by the composition root.
class MissionOffers final : public session::IMissionOffers {
public:
    void OnMissionsLoaded() override { OffersServiceHelper::OnMissionsLoaded(); }
    void UpdateOffersForCurrentMission(float delaySeconds) override {
        OffersServiceHelper::UpdateOffersForCurrentMission(delaySeconds);
    }
};

}  // namespace wf::mailoffers

#pragma once
// The game's start of the cloud-save service: the policy (CloudSavesHelper) with the running game's
// collaborators, added after the game-server client, over it. A run without a game-server client starts
// no service and its start-up log says why.

#include <memory>
#include <optional>
#include <string>

#include "app/core/BuildInfoData.h"
#include "boot/online/CloudSavesHelper.h"
#include "storage/save/SaveExperienceMembers.h"
#include "store/fulfilment/PurchaseFulfilment.h"

namespace wf::app {

// The cloud save's version against the application's: usable when its major is lower, or the majors
// are equal and its minor is lower, or both are equal and its build is not higher (a missing build
// counts as -1; the revision is ignored). A refusal tells the player through the alert.
class AppVersionCloudSaveCheck final : public ICloudSaveVersionCheck {
public:
    explicit AppVersionCloudSaveCheck(std::optional<VersionNumber> appVersion) : _appVersion(appVersion) {}
    bool CheckGameVersion(const std::string& version) override;
    static bool IsUsable(const VersionNumber& cloud, const VersionNumber& app);

private:
    std::optional<VersionNumber> _appVersion;
};

class CloudSaveStartup {
public:
    static constexpr const char* kNoClientLine =
        "Cloud save: no game-server client in this run; the cloud-save service is not started";

    // The policy over the process's cloud-save service, the registered save and the designer settings.
    static std::shared_ptr<CloudSavesHelper> MakePolicy();
    // The policy as the save's level changes and the store's purchases reach it.
    static std::shared_ptr<storage::IProgressionServices> MakeProgressionServices(
        std::shared_ptr<CloudSavesHelper> policy);
    static std::shared_ptr<store::IPurchaseCloudSave> MakePurchaseCloudSave(
        std::shared_ptr<CloudSavesHelper> policy);
    // After the game manager's initialisation: the automatic sync starts, and the missions' completions
    // reach the automatic switch-on.
    static void RunPolicy(const std::shared_ptr<CloudSavesHelper>& policy);
};

}  // namespace wf::app

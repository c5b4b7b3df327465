#pragma once
// The game's start of the cloud-save service: the policy (CloudSavesHelper) with the running game's
// collaborators, added after the game-server client, over it. A run without a game-server client starts
// no service and its start-up log says why.

#include <memory>
#include <optional>
#include <string>

#include "app/core/BuildInfoData.h"
#include "boot/online/CloudSavesHelper.h"
#include "online/version/CloudSaveVersionCheck.h"
#include "screens/cloudsave/CloudSavesSocialButtonController.h"
#include "storage/save/SaveExperienceMembers.h"
#include "store/fulfilment/PurchaseFulfilment.h"

namespace wf::app {

// The cloud save's version against the application's, by the game's one rule (online's
// CloudSaveVersionCheck): a save of a newer game is refused and the alert tells the player.
class AppVersionCloudSaveCheck final : public ICloudSaveVersionCheck {
public:
    explicit AppVersionCloudSaveCheck(online::CloudSaveVersionCheck check) : _check(std::move(check)) {}
    bool CheckGameVersion(const std::string& version) override { return _check.CheckGameVersion(version); }

private:
    online::CloudSaveVersionCheck _check;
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
    // The settings' sign-in button's switch over the policy.
    static std::shared_ptr<screens::ICloudSavesSwitch> MakeCloudSavesSwitch(
        std::shared_ptr<CloudSavesHelper> policy);
    static void RunPolicy(const std::shared_ptr<CloudSavesHelper>& policy);
};

}  // namespace wf::app

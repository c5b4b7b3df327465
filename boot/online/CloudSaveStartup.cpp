/*
 * Builds the cloud-save policy from the running game's parts and offers it to progression, the
 * store and the settings through their own small interfaces. MakePolicy wires the collaborators,
 * many of them lambdas that look up their singleton at each call, so the save, the settings or the
 * game manager may appear or change after the policy is made. The adapters share ownership of the
 * policy they are given and pass calls on to it. RunPolicy belongs after that wiring: it starts
 * the automatic sync and lets completed missions reach the policy.
 */
#include "boot/online/CloudSaveStartup.h"

#include <stdexcept>
#include <utility>

#include "app/core/BuildInfo.h"
#include "app/host/AppCancellationTokenSource.h"
#include "app/save/NimboGameSaveData.h"
#include "boot/online/GameVersionStartup.h"
#include "boot/online/NakamaClientHelper.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "missions/Mission.h"
#include "missions/MissionsManager.h"
#include "online/client/CorvGamesServicesClient.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/social/PlayGamesPlatform.h"
#include "screens/cloudsave/SaveSelectionScreen.h"
#include "screens/levelup/LevelUpScreen.h"
#include "session/manager/GameManager.h"
#include "settings/GameSettings.h"
#include "settings/NakamaSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/service/IDataProvider.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"

namespace wf::app {

namespace {

// Asks the platform to sign its local user in and waits for the answer; the answer's own success flag
// is not trusted, the local user's state is.
Task<bool> AuthenticateSocialAsync(CancellationToken token) {
    // Shared with the callback, so the flag outlives this coroutine if the wait is cancelled and
    // the platform answers later.
    auto done = std::make_shared<bool>(false);
    platform::Social::LocalUserAuthenticate([done](bool) { *done = true; });
    while (!*done) {
        co_await Yield();
        // Checked after each yielded frame. If the answer arrives before the first test of the
        // flag, the loop is skipped and the token is not looked at.
        token.ThrowIfCancellationRequested();
    }
    co_return platform::Social::LocalUserAuthenticated();
}

// Turns the client's outcome into a plain yes or no: a missing client or a std::exception gives
// false, so EnableCloudSavesAsync can treat a failed login as an ordinary answer.
Task<bool> NakamaCallAsync(bool login) {
    auto client = online::NakamaClient::Instance();
    if (!client) co_return false;
    bool ok = true;
    try {
        Task<void> call = login ? client->LoginAsync() : client->LogoutAsync();
        co_await call;
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string(login ? "Cloud save: login failed: " : "Cloud save: logout failed: ") +
                          e.what());
        ok = false;
    }
    co_return ok;
}

// The selection screen without a transit shade or callbacks; its result handler only passes the choice on.
class SaveSelectionScreenAdapter final : public ISaveSelectionScreen {
public:
    void Show(SavePreviewData cloud, SavePreviewData local, std::function<void(bool)> done) override {
        screens::SaveSelectionInput input;
        // The third value marks the side, true for the cloud save and false for the local one. It
        // is fixed here, not copied from the preview.
        input.CloudSave = {cloud.IslandLevel, cloud.Time, true};
        input.LocalSave = {local.IslandLevel, local.Time, false};
        screens::SaveSelectionScreen::Show(std::move(input), std::move(done));
    }
};

void StoreSave(std::shared_ptr<storage::GameSaveData> save) {
    // The cast gives null both when no provider is registered and when the provider cannot be
    // changed, so the function throws before anything has been replaced.
    auto provider = std::dynamic_pointer_cast<storage::IDataProviderMutable<NimboGameSaveData>>(
        NimboGameSaveData::DataProvider());
    if (!provider) throw std::runtime_error("The game save's provider cannot take a downloaded save.");
    // The save as its framework base, sharing its ownership.
    std::shared_ptr<NimboGameSaveData> base;
    // The aliasing constructor points at the group inside the save but counts references on the
    // whole object, so the full save lives as long as the provider holds this pointer. A null save
    // is passed on as a null base.
    if (save) base = std::shared_ptr<NimboGameSaveData>(save, &storage::SaveGroup<NimboGameSaveData>(*save));
    // The data goes in before Save is called, so that what gets written is the downloaded save and
    // not the old one.
    provider->SetData(std::move(base));
    NimboGameSaveData::Save();
}

class PolicyProgressionServices final : public storage::IProgressionServices {
public:
    explicit PolicyProgressionServices(std::shared_ptr<CloudSavesHelper> policy)
        : _policy(std::move(policy)), _levelUp(screens::MakeGameLevelUpPlace()) {}
    void UploadGameSave(storage::CloudSaveTriggers trigger, std::int32_t delay) override {
        // Storage and settings have separate trigger enums and the value crosses by number, so the
        // two must keep the same numbering.
        _policy->UploadGameSave(settings::CloudSaveTriggers(static_cast<std::int32_t>(trigger)), delay);
    }
    void ShowLevelUpScreen() override { _levelUp.Show(); }

private:
    std::shared_ptr<CloudSavesHelper> _policy;
    screens::LevelUpScreenOpener _levelUp;
};

class PolicyPurchaseCloudSave final : public store::IPurchaseCloudSave {
public:
    explicit PolicyPurchaseCloudSave(std::shared_ptr<CloudSavesHelper> policy) : _policy(std::move(policy)) {}
    // The trigger and the delay are chosen inside the policy, which keeps the store free of both.
    void UploadAfterPurchase() override { _policy->UploadAfterPurchase(); }

private:
    std::shared_ptr<CloudSavesHelper> _policy;
};

// The settings' sign-in button over the policy: its switches, and the id the settings show (the
// game-server account's when the designer data asks for it, else the platform's local user's).
class PolicyCloudSavesSwitch final : public screens::ICloudSavesSwitch {
public:
    explicit PolicyCloudSavesSwitch(std::shared_ptr<CloudSavesHelper> policy) : _policy(std::move(policy)) {}
    void EnableCloudSaves(std::function<void(bool)> done) override {
        _policy->EnableCloudSaves(std::move(done));
    }
    void DisableCloudSaves(std::function<void()> done) override {
        _policy->DisableCloudSaves(std::move(done));
    }
    std::string UserId() const override {
        // Settings may be missing, and then the platform's id is shown. When the game-server id is
        // asked for but absent, the result is an empty string, not the platform's id.
        const settings::GameSettings* game = settings::GameSettings::NullableInstance();
        if (game && game->NakamaSettings().ShowUserIdInSettings())
            return NakamaClientHelper::UserId().value_or(std::string());
        return platform::Social::LocalUserId();
    }

private:
    std::shared_ptr<CloudSavesHelper> _policy;
};

}  // namespace

std::shared_ptr<screens::ICloudSavesSwitch> CloudSaveStartup::MakeCloudSavesSwitch(
    std::shared_ptr<CloudSavesHelper> policy) {
    return std::make_shared<PolicyCloudSavesSwitch>(std::move(policy));
}

std::shared_ptr<storage::IProgressionServices> CloudSaveStartup::MakeProgressionServices(
    std::shared_ptr<CloudSavesHelper> policy) {
    return std::make_shared<PolicyProgressionServices>(std::move(policy));
}

std::shared_ptr<store::IPurchaseCloudSave> CloudSaveStartup::MakePurchaseCloudSave(
    std::shared_ptr<CloudSavesHelper> policy) {
    return std::make_shared<PolicyPurchaseCloudSave>(std::move(policy));
}

// Does nothing without a policy or before the service is ready. Each call adds another mission
// subscription, so call it once for a policy.
void CloudSaveStartup::RunPolicy(const std::shared_ptr<CloudSavesHelper>& policy) {
    if (!policy || !online::CloudSaveService::Instance().IsReady()) return;
    policy->Run();
    if (missions::MissionsManager* missions = missions::MissionsManager::Instance()) {
        // The handler holds the policy weakly, so the missions manager does not keep it alive;
        // once the policy is gone, a completed mission is ignored.
        std::weak_ptr<CloudSavesHelper> weak = policy;
        missions->MissionCompleted.Subscribe([weak](missions::Mission& mission) {
            if (auto alive = weak.lock())
                alive->OnMissionCompleted(mission.LevelNumber(), mission.LevelName());
        });
    }
}

std::shared_ptr<CloudSavesHelper> CloudSaveStartup::MakePolicy() {
    CloudSavesHelper::Collaborators c;
    c.service = std::make_shared<CloudSaveServiceControl>(online::CloudSaveService::Instance());
    c.save = [] { return storage::RegisteredSave(); };
    // Null is an accepted answer here: the policy then works with its own default settings.
    c.settings = []() -> const settings::CloudSaveSettings* {
        const settings::GameSettings* game = settings::GameSettings::NullableInstance();
        return game ? &game->CloudSaveSettings() : nullptr;
    };
    c.selectionScreen = std::make_shared<SaveSelectionScreenAdapter>();
    c.versionCheck =
        std::make_shared<AppVersionCloudSaveCheck>(GameVersionStartup::MakeCloudSaveVersionCheck());
    // Called once the download is complete and before the level restarts, so the restart works
    // from the stored cloud save.
    c.storeSave = &StoreSave;
    c.reapplyAndRestartLevel = [] {
        session::GameManager* manager = session::GameManager::Instance();
        // Throwing makes the policy show its failure hint and fail the sync. The downloaded save
        // has already been stored by then.
        if (!manager) throw std::runtime_error("There is no game manager to restart the level.");
        manager->ReapplyGameSaveAndRestartLevel();
    };
    c.showHint = [](const std::string& message, const std::string& key) {
        // Without an alerts service the hint is dropped, so a failure in the policy does not turn
        // into a second one here.
        if (auto alerts = ui::AlertsService::Instance())
            ui::AlertsServiceExtensions::ShowHint(*alerts, message, key);
    };
    c.internetReachable = [] {
        return Application::InternetReachability() != NetworkReachability::NotReachable;
    };
    c.authenticateSocial = &AuthenticateSocialAsync;
    // Neither call takes a token, so cancelling the policy's operation does not stop a login or
    // logout already under way.
    c.nakamaLogin = [] { return NakamaCallAsync(true); };
    c.nakamaLogout = [] { return NakamaCallAsync(false); };
    c.isPremium = [] { return platform::CorvKit::IsPremium(); };
    // Two clocks for two uses: UTC stamps uploads, and local time is what the selection screen
    // shows for the local save.
    c.utcNow = [] { return DeviceClock::UtcNow(); };
    c.localNow = [] { return DeviceClock::Now(); };
    c.globalToken = [] { return AppCancellationTokenSource::GlobalToken(); };
    // The delay collaborator is left unset, so delayed uploads wait with the policy's fallback,
    // Delay.
    return std::make_shared<CloudSavesHelper>(std::move(c));
}

}  // namespace wf::app

#include "boot/online/GameVersionStartup.h"

#include "app/core/BuildInfo.h"
#include "engine/system/Log.h"
#include "screens/version/GameVersionScreens.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"

namespace wf::app {

void GameVersionStartup::Configure(online::GameVersionServiceConfig& config) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) {
        Debug::LogError("Game version: no designer settings, so the version lock is off.");
        config.Enabled = false;
        return;
    }
    config.Enabled = online::RunEndpoints().Online() && settings->IsGameVersionServiceEnabled();
}

std::string GameVersionStartup::PublisherBaseUrl(const online::OnlineEndpoints& endpoints) {
    if (!endpoints.Online()) return {};
    std::string error;
    auto address = endpoints.PublisherApiAddress(&error);
    if (!address) {
        Debug::LogError("Game version: the publisher's address cannot be used: " + error);
        return {};
    }
    return address->ToString() + "/api/" + settings::CorvKitApp::APP_KEY_ANDROID;
}

online::CloudSaveVersionCheck GameVersionStartup::MakeCloudSaveVersionCheck() {
    return online::CloudSaveVersionCheck(BuildInfo::Version(),
                                         std::make_shared<screens::CloudSaveAlertView>());
}

}  // namespace wf::app

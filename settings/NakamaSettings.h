#pragma once
// How the game-server client connects at start-up and what the settings screen shows of the account
// (section "_nakamaSettings" of GameSettings).

#include <cstdint>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"

namespace wf::settings {

enum class StartupConnectionMode : std::int32_t { None = 0, Open = 1, Login = 2 };
WF_ENUM_NAMES(StartupConnectionMode, None, Open, Login)

class NakamaSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(NakamaSettings);

    // The settings screen shows the game-server user id; otherwise the platform's social user id.
    bool ShowUserIdInSettings() const { return _showUserIdInSettings; }
    // The client signs in at start-up when cloud save is in use.
    bool DependsOnCloudSave() const { return _dependsOnCloudSave; }
    // The client signs in at start-up when remote offers are in use.
    bool DependsOnRemoteOffers() const { return _dependsOnRemoteOffers; }
    // How the client connects at start-up when nothing above asks for a sign-in.
    settings::StartupConnectionMode StartupConnectionMode() const { return _startupConnectionMode; }

    // The start-up sign-in mode of the game-server client: Login when a service that depends on the
    // account is about to be enabled (cloud save, remote offers) or a forced login to the publisher's
    // services is pending; otherwise the designer's start-up mode.
    settings::StartupConnectionMode GetStartupConnectionMode(bool cloudSaveToBeEnabled,
                                                             bool remoteOffersToBeEnabled,
                                                             bool forcedLoginPending) const;

private:
    bool _showUserIdInSettings = true;
    bool _dependsOnCloudSave = true;
    bool _dependsOnRemoteOffers = false;
    settings::StartupConnectionMode _startupConnectionMode = settings::StartupConnectionMode::Open;

    WF_SERIALIZABLE_OUT_OF_LINE(NakamaSettings)
};

inline settings::StartupConnectionMode NakamaSettings::GetStartupConnectionMode(
    bool cloudSaveToBeEnabled, bool remoteOffersToBeEnabled, bool forcedLoginPending) const {
    if ((_dependsOnCloudSave && cloudSaveToBeEnabled) ||
        (_dependsOnRemoteOffers && remoteOffersToBeEnabled) || forcedLoginPending)
        return settings::StartupConnectionMode::Login;
    return _startupConnectionMode;
}

}  // namespace wf::settings

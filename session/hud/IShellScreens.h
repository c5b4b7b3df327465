#pragma once
// The application shell's screens the HUD's buttons open (the mail list, the settings screen in its two
// modes, the leaderboard). The screens live above the session; the composition root hands the HUD manager an opener.

#include "session/hud/SettingsScreenMode.h"

namespace wf::session {

class IShellScreens {
public:
    virtual ~IShellScreens() = default;
    // The mail list with the mail service's current letters.
    virtual void ShowMailList() = 0;
    virtual void ShowSettings(SettingsScreenMode mode) = 0;
    virtual void ShowLeaderboard() = 0;
};

}  // namespace wf::session

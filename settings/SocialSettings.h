#pragma once
// Links to the game's social pages, opened in the system browser from the settings screen (section
// "_socialSettings" of GameSettings).

#include <string>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"

namespace wf::settings {

class SocialSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(SocialSettings);

    // The settings screen shows the social buttons.
    bool IsSocialEnabled() const { return _isSocialEnabled; }
    const std::string& FacebookLink() const { return _facebookLink; }
    const std::string& DiscordLink() const { return _discordLink; }

private:
    bool _isSocialEnabled = true;
    std::string _facebookLink = "https://www.facebook.com/wrenfallgame";
    std::string _discordLink = "https://discord.gg/wrenfall";

    WF_SERIALIZABLE_OUT_OF_LINE(SocialSettings)
};

}  // namespace wf::settings

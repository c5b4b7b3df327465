#pragma once
// The icon tip over the hero about an upgrade it lacks. The tip handler lives with the economy above the
// session, on one of the hero's objects; the session's world (the closed water) reaches it only through
// this.

#include "settings/MissionTypes.h"

namespace wf::session {

class IUpgradeTip {
public:
    virtual ~IUpgradeTip() = default;
    // The upgrade's icon, with the level's text from level 2 on; nothing while a tip is shown.
    virtual void ShowUpgradeTip(settings::UpgradeType type, int level) = 0;
    virtual void HideUpgradeTip() = 0;
};

}  // namespace wf::session

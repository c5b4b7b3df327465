#pragma once
// Greets the player who comes back to the running level after time away: for an absence of at least
// `_minAwaySeconds` (and at most `_maxAwaySeconds`: a longer one is greeted by the daily gifts, the mail and
// the event screens) it opens the welcome-back screen with each of `_rewards` earned per hour of the
// absence (whole amounts; those under 1 left out). The time away is read on the device clock from the
// moment the game went to the background. Main thread.

#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "screens/welcomeback/WelcomeBackScreen.h"
#include "settings/SettingsEnums.h"

namespace wf::screens {

class WelcomeBackTrigger : public Component {
public:
    struct Earning {
        settings::ResourceType _type = settings::ResourceType::None;
        float _perHour = 0;

        WF_SERIALIZABLE(Earning, WF_FIELD(_type), WF_FIELD(_perHour))
    };

    // What an absence of `awaySeconds` earns under the designer data; empty outside the absence window.
    std::vector<WelcomeBackData> Earned(double awaySeconds) const;

protected:
    void OnApplicationPause(bool paused) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    double _minAwaySeconds = 3600;
    double _maxAwaySeconds = 43200;
    std::vector<Earning> _rewards;

    bool _away = false;
    DateTime _leftAt;

public:
    WF_SERIALIZABLE(WelcomeBackTrigger, WF_FIELD(_minAwaySeconds), WF_FIELD(_maxAwaySeconds),
                    WF_FIELD(_rewards))
};

}  // namespace wf::screens

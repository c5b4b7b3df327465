#pragma once
// Tells a play's game-version screens as the player sees them: the lock that this build must be updated,
// with its message and where it stands among the screens, and the alert that a cloud save needs a newer
// game; and when either closes. A lock that never closes is the lock holding: back presses do not end it.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::screens {
class GameVersionLockScreen;
class CloudSaveAlertScreen;
}  // namespace wf::screens

namespace wf::tools {

class VersionWatch {
public:
    // Called once a frame while a play runs with the screens' objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    std::vector<Ref<screens::GameVersionLockScreen>> _locks;
    Ref<screens::GameVersionLockScreen> _lock;
    bool _lockTold = false;
    std::vector<Ref<screens::CloudSaveAlertScreen>> _alerts;
    Ref<screens::CloudSaveAlertScreen> _alert;
    bool _alertTold = false;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools

#pragma once
// Tells the in-play screens as the player sees them: the pause's still picture, the result, welcome-back,
// quick-earning, fail and no-internet screens, and what each gives when it closes; and the device's
// internet connection as it goes and comes back.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::screens {
class PausedGameScreen;
class ResultScreen;
class WelcomeBackScreen;
class QuickEarningScreen;
class FailScreen;
class NoInternetConnectionScreen;
}  // namespace wf::screens

namespace wf::tools {

class InPlayWatch final {
public:
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void WatchPause();
    void WatchResult();
    void WatchWelcomeBack();
    void WatchQuickEarning();
    void WatchFail();
    void WatchNoInternet();
    void WatchConnection();

    std::vector<Ref<screens::PausedGameScreen>> _pauses;
    bool _paused = false;
    std::vector<Ref<screens::ResultScreen>> _results;
    Ref<screens::ResultScreen> _result;
    std::vector<Ref<screens::WelcomeBackScreen>> _welcomes;
    Ref<screens::WelcomeBackScreen> _welcome;
    std::vector<Ref<screens::QuickEarningScreen>> _quicks;
    Ref<screens::QuickEarningScreen> _quick;
    std::vector<Ref<screens::FailScreen>> _fails;
    Ref<screens::FailScreen> _fail;
    std::vector<Ref<screens::NoInternetConnectionScreen>> _noInternets;
    Ref<screens::NoInternetConnectionScreen> _noInternet;
    bool _online = true;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools

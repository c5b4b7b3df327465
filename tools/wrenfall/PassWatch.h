#pragma once
// What the player sees of the battle pass during a play: the pass screen opening with its season, the days
// reached and each reward button's state, a button's state changing (a claim, a tier bought), the message a
// press on a locked or claimed reward shows, the unlock popup for a day ahead of time, and the screens
// closing. It only looks at the open screens.

#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace wf::events {
class PassScreen;
class PassUnlockScreen;
}  // namespace wf::events

namespace wf::tools {

class PassWatch {
public:
    // Called once a frame.
    void Watch();
    void Clear();

private:
    Ref<events::PassScreen> _screen;
    Ref<events::PassUnlockScreen> _unlock;
    bool _screenShown = false;
    bool _unlockShown = false;
    // Per reward button of the open screen, in row order: its state and messages shown last frame.
    std::vector<std::string> _states;
    std::vector<int> _messages;
    std::vector<bool> _shining;
    // Whether the premium and super-premium cells showed their crown last frame.
    bool _crowns[2] = {false, false};
};

}  // namespace wf::tools

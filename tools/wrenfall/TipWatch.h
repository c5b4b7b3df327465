#pragma once
// What the player sees of the floating tips and bubbles during a play: an info tip showing over its anchor
// with the text it reads, the tip gone again, a speech bubble popping in, and the bubble's text typed out
// letter by letter (how many steps, over how long), and the HUD's enemy alert: the alert button's mark
// coming and going with the enemies, and the edge arrow showing (pointing toward the nearest enemy) or
// fading while that enemy is in view, and where a tip's button points the camera. It only looks at the
// markers' factories, the tips' camera moves and the alert's views.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::session {
class Message;
class MessageInfo;
class UIAlertButton;
class UIAlertIcon;
class MessageFactory;
class MessageInfoFactory;
}  // namespace wf::session

namespace wf::missions {
class FocusCameraInfoAction;
}

namespace wf::tools {

class TipWatch {
public:
    // Called once a frame with the objects that appeared since the last (every active one the first time).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Tip {
        Ref<session::MessageInfo> tip;
        std::string anchor;
    };
    struct Bubble {
        Ref<session::Message> bubble;
        std::string anchor;
        std::string lastText;
        int steps = 0;
        double startedAt = -1;
        bool typed = false;
    };
    void WatchTips();
    void WatchBubbles();
    void WatchAlerts();
    void WatchFocus();

    std::vector<Tip> _tips;
    std::vector<Bubble> _bubbles;
    // The camera moves a tip's button can start, looked up when a tip with a button shows, and whether
    // each was flying last frame.
    std::vector<std::pair<Ref<missions::FocusCameraInfoAction>, bool>> _focusActions;
    Ref<session::UIAlertButton> _alertButton;
    Ref<session::UIAlertIcon> _alertIcon;
    // Every alert view and factory that appeared: while none of one kind stands active, a search for one
    // (the factories' Instance() too) has nothing to find.
    std::vector<Ref<session::UIAlertButton>> _alertButtons;
    std::vector<Ref<session::UIAlertIcon>> _alertIcons;
    std::vector<Ref<session::MessageInfoFactory>> _infoFactories;
    std::vector<Ref<session::MessageFactory>> _bubbleFactories;
    Ref<session::MessageInfoFactory> _infoFactory;
    Ref<session::MessageFactory> _bubbleFactory;
    int _markShown = -1;   // -1: not seen yet
    int _arrowShown = -1;  // -1: not seen yet
};

}  // namespace wf::tools

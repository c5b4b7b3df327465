#pragma once
// What the player sees of the floating tips and bubbles during a play: an info tip showing over its anchor
// with the text it reads, the tip gone again, a speech bubble popping in, and the bubble's text typed out
// letter by letter (how many steps, over how long). It only looks at the markers' factories.

#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace wf::session {
class Message;
class MessageInfo;
}  // namespace wf::session

namespace wf::tools {

class TipWatch {
public:
    // Called once a frame.
    void Watch();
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

    std::vector<Tip> _tips;
    std::vector<Bubble> _bubbles;
};

}  // namespace wf::tools

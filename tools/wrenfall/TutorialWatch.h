#pragma once
// What a player sees of the mission's task card and the tutorial's tapping hand during a play: the card
// popping in with its task text and progress, its progress changing, its bar once it comes to rest (counter
// and fill), its reward view with the claim button, the card going away, and the hand appearing over a
// control or going away.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::missions {
class BaseTaskCard;
class TutorialMessage;
}  // namespace wf::missions

namespace wf::tools {

class TutorialWatch {
public:
    // Called once a frame while a play runs, with the objects that appeared since the last call (every
    // active one on the first); tells what changed since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void WatchCard();
    void WatchCardBar(const missions::BaseTaskCard& card);
    void WatchHand();
    void WatchMessages(const FrameObjects& appeared);

    struct CardState {
        bool shown = false;
        bool reward = false;
        std::string text;
        int current = 0;
        int target = 0;
        friend bool operator==(const CardState&, const CardState&) = default;
    };
    Ref<Object> _card;
    std::optional<CardState> _cardState;
    // What the card's bar last showed at rest: its counter and fill.
    // The counter text and rounded fill last told of the card's bar.
    std::optional<std::pair<std::string, int>> _barShown;
    // The object the hand points at while shown; empty while hidden.
    std::optional<std::string> _handTarget;
    // The texts of the tutorial messages shown, in the order they appeared.
    std::vector<std::string> _messages;
    // Every tutorial message that appeared so far: those shown now are among them.
    std::vector<Ref<missions::TutorialMessage>> _messageViews;
};

}  // namespace wf::tools

#pragma once
// The mystery-map screen as the session sees it when a map piece comes in. The screen belongs to the
// screens above the session; the composition root gives it to the session (GameSession::SetMysteryMapScreen).

#include <functional>

namespace wf::session {

class IMysteryMapScreen {
public:
    virtual ~IMysteryMapScreen() = default;
    // Opens the screen with the merge of the newest piece; `mapCompleted` when the pieces made a whole map.
    // `closed` runs once the screen has closed (at once when it cannot open).
    virtual void Show(bool animateMerge, bool mapCompleted, std::function<void()> closed) = 0;
};

}  // namespace wf::session

#pragma once
// The decorative pattern inside an event screen tab: it follows the screen's own pattern (same width, same
// place on the screen), so the pattern looks continuous across the tab and the background.

#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"

namespace wf::events {

class GameEventScreenTabPatternLayout : public Component {
public:
    // Follows `root` from now on and lays the pattern out at once.
    void SetRootPatternTransform(RectTransform* root);
    // Takes the root's width and its place on the screen, through the UI camera; nothing without a root.
    void Handle();
    RectTransform* RootPatternTransform() const { return _rootPatternTransform.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<RectTransform> _rootPatternTransform;

public:
    WF_SERIALIZABLE(GameEventScreenTabPatternLayout, WF_FIELD(_rootPatternTransform))
};

}  // namespace wf::events

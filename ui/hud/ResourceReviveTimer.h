#pragma once
// A radial countdown image over a world object (a regrowing tree, a mine, a healing fountain): its caller
// drives Progress frame by frame; the image fills by it (or empties, reversed). Showing and hiding fade the
// canvas group; hiding leaves the object active.

#include "engine/scene/Component.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace wf::ui {

class ResourceReviveTimer : public Component {
public:
    float Progress() const { return _progress; }
    // Stores the value; the image's fill becomes it (1 - it when reversed), clamped to 0..1.
    void SetProgress(float progress);

    // Activates the timer's object and fades the group in over 0.2 s.
    void ShowTimer();
    // Fades the group out over 0.2 s; the object stays active.
    void HideTimer();

    // Designer data for objects built in code.
    void SetParts(CanvasGroup* canvas, Image* timer, bool reversedFill) {
        _canvas.Reset(canvas);
        _timer.Reset(timer);
        _reversedFill = reversedFill;
    }

    // Whether the last call was a show.
    bool IsShown() const { return _shown; }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _canvas;
    Ref<Image> _timer;
    bool _reversedFill = false;
    float _progress = 0;
    bool _shown = false;

public:
    WF_SERIALIZABLE(ResourceReviveTimer, WF_FIELD(_canvas), WF_FIELD(_timer), WF_FIELD(_reversedFill),
                    WF_FIELD(_progress))
};

}  // namespace wf::ui

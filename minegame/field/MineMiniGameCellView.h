#pragma once
// The highlight over one cell of the mine's window: shown in the active colours over a cell the held tool
// would break, in the wrong colours over one it would not (or when the tool is not held), and hidden
// otherwise. Hidden when it wakes.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace wf::minegame {

class MineMiniGameCellView : public Component {
public:
    enum class State { Active = 0, Wrong = 1, Hiden = 2 };

    void SetState(State state);
    State CurrentState() const { return _state; }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _outline;
    Ref<Image> _light;
    Color _activeCellColor{0, 1, 0, 1};
    Color _activeCellLightColor{0, 1, 0, 1};
    Color _wrongCellColor{1, 0, 0, 1};
    Color _wrongCellLightColor{1, 0, 0, 1};
    State _state = State::Hiden;

public:
    WF_SERIALIZABLE(MineMiniGameCellView, WF_FIELD(_canvasGroup), WF_FIELD(_outline), WF_FIELD(_light),
                    WF_FIELD(_activeCellColor), WF_FIELD(_activeCellLightColor), WF_FIELD(_wrongCellColor),
                    WF_FIELD(_wrongCellLightColor))
};

}  // namespace wf::minegame

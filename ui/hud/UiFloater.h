#pragma once
// Lets a UI element drift gently around its resting place while it is enabled: the local x position moves
// to the x of a random point on a circle, then to the next point's, one movement after the other; the
// local y position follows the same points, starting 0.2 x the movement time later (in game time).

#include <optional>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf::ui {

class UiFloater : public Component {
public:
    static constexpr float Pi2 = 6.2831855f;

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    // Whether the delayed start of the vertical movement is still pending.
    bool IsVerticalStartPending() const { return _delayed && _delayed->IsRunning(); }
    // The point most recently picked by the horizontal movement.
    Vector2 CurrentPoint() const { return _point; }

protected:
    void OnEnable() override;
    // Kills the movements where they stand and stops the pending vertical start.
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void MoveHorizontally();
    void MoveVertically();

    float _radius = 7;
    float _time = 2;
    std::optional<RoutineHandle> _delayed;
    Vector2 _point{};

public:
    WF_SERIALIZABLE(UiFloater, WF_FIELD(_radius), WF_FIELD(_time))
};

}  // namespace wf::ui

/*
 * Runs two tween loops on the local position, each restarting itself on completion. The x loop
 * picks a new random point for every move; the y loop reads whichever point is stored when its own
 * move starts.
 */
#include "ui/hud/UiFloater.h"

#include <cmath>

#include "app/lark/EngineClassesExtensions.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/TransformTweens.h"

namespace wf::ui {

void UiFloater::OnEnable() {
    MoveHorizontally();
    _delayed = lark::EngineClassesExtensions::Delayed(
        *this,
        [this] {
            // Drops the handle of the finished wait, so that OnDisable has nothing to stop.
            _delayed.reset();
            MoveVertically();
        },
        _time * 0.2f);
}

void UiFloater::OnDisable() {
    // Both axes go by the transform's id; a killed move does not complete, so neither loop
    // restarts.
    Tweening::Kill(TweenId(&GetTransform()));
    if (_delayed) {
        StopRoutine(*_delayed);
        _delayed.reset();
    }
}

// Each movement runs on real time, as UI animations do; only the vertical start waits in game time.
void UiFloater::MoveHorizontally() {
    const float angle = Random::Range(0.0f, Pi2);
    _point = Vector2{std::cos(angle), std::sin(angle)} * _radius;
    DOLocalMoveX(GetTransform(), _point.x, _time).SetEase(Ease::InOutSine).SetUpdate(true).OnComplete([this] {
        MoveHorizontally();
    });
}

void UiFloater::MoveVertically() {
    DOLocalMoveY(GetTransform(), _point.y, _time).SetEase(Ease::InOutSine).SetUpdate(true).OnComplete([this] {
        MoveVertically();
    });
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UiFloater, "UiFloater");

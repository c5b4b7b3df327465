#include "tools/wrenfall/HudWatch.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "session/manager/GameSession.h"
#include "ui/scheduler/CanvasElementShowingAction.h"
#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::tools {

void HudWatch::Clear() {
    _connection = {};
    _scheduler.Reset(nullptr);
}

void HudWatch::Watch() {
    session::GameSession* session = session::GameSession::Instance();
    ui::ElementsActionScheduler* scheduler = session ? session->ElementsActionScheduler() : nullptr;
    if (scheduler == _scheduler.Get()) return;
    _scheduler.Reset(scheduler);
    _connection = {};
    if (!scheduler) return;
    _connection = scheduler->ActionStarted.Connect([](ui::ElementActionBase& action) {
        auto* showing = dynamic_cast<ui::CanvasElementShowingAction*>(&action);
        const std::string what =
            showing && showing->Element()
                ? showing->Element()->GetGameObject().Name() + " pops in"
                : Format(CultureInfo::Invariant(), "an element of order {0} shows", action.Order());
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: {1}",
                          Time::RealtimeSinceStartup(), what));
    });
}

}  // namespace wf::tools

#include "tools/wrenfall/HudWatch.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "session/manager/GameSession.h"
#include "tools/wrenfall/RichText.h"
#include "ui/hud/UIInventoryButton.h"
#include "ui/scheduler/CanvasElementShowingAction.h"
#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::tools {

void HudWatch::Clear() {
    _connection = {};
    _scheduler.Reset(nullptr);
    _bagText.clear();
    _bagFullShake = false;
}

void HudWatch::WatchBag() {
    ui::UIInventoryButton* bag = ui::UIInventoryButton::Instance();
    const Text* counter = bag ? bag->Counter() : nullptr;
    if (!counter) return;
    const std::string& text = counter->GetText();
    if (text != _bagText) {
        _bagText = text;
        const std::string shown = StripRichText(text);
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: the bag button reads {1}{2}",
                          Time::RealtimeSinceStartup(), shown,
                          shown != text ? " (full: the total highlighted)" : ""));
    }
    const bool fullShake = bag->IsFullShakeStarted();
    if (fullShake && !_bagFullShake)
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: the bag button shakes: no room",
                          Time::RealtimeSinceStartup()));
    _bagFullShake = fullShake;
}

void HudWatch::Watch() {
    WatchBag();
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

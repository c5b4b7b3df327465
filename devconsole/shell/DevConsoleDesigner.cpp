/*
 * Passes page and view requests on to its console and queues initialize actions until the
 * console's Init runs them as its last step.
 */
#include "devconsole/shell/DevConsoleDesigner.h"

#include <string>
#include <utility>

#include "app/core/Exceptions.h"
#include "devconsole/shell/DevConsole.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"

namespace wf::devconsole {

IConsoleDashboardDesigner* DevConsoleDesigner::Dashboard() const {
    return _console->Dashboard();
}

Component* DevConsoleDesigner::RoutinesExecutor() const {
    // The view itself serves as the component, so this is null while the console has no view.
    return _console->View();
}

IConsoleOverlayDesigner* DevConsoleDesigner::Overlay() const {
    return _console->Overlay();
}

void DevConsoleDesigner::AddPage(IConsolePage* page) {
    if (page) _console->AddPage(page);
}

void DevConsoleDesigner::AddInitializeAction(ConsoleInitializeAction action) {
    if (action) _pending.push_back(std::move(action));
}

void DevConsoleDesigner::InvokeInitializeActions() {
    for (int pass = 0; pass < kMaxInitializePasses && !_pending.empty(); ++pass) {
        // The queue is moved into a local because a running action may add to _pending, which
        // could reallocate the vector being looped over.
        std::vector<ConsoleInitializeAction> actions = std::move(_pending);
        _pending.clear();
        for (ConsoleInitializeAction& action : actions) action(*this);
    }
    // An action that adds itself again runs 512 times, once a pass, and then fails here with "(1
    // pending)"; a queue emptied by the last pass is accepted.
    if (!_pending.empty()) {
        std::string pending = "Action<IDevConsoleDesigner> (" + std::to_string(_pending.size()) + " pending)";
        throw app::InvalidOperationException(
            Format(CultureInfo::Invariant(), kInvokationCycleDetectedFormat, pending));
    }
}

}  // namespace wf::devconsole

#pragma once
// The designer of one console, handed to its hooks and triggers: adds pages and collects the initialize
// actions that finish set-up once every page exists.

#include <vector>

#include "devconsole/shell/IDevConsole.h"

namespace wf::devconsole {

class DevConsole;

// "Invokation cycle detected. {0}" with the still-pending action.
inline constexpr const char* kInvokationCycleDetectedFormat = "Invokation cycle detected. {0}";

class DevConsoleDesigner final : public IDevConsoleDesigner {
public:
    // Passes of initialize actions after which pending actions count as a cycle.
    static constexpr int kMaxInitializePasses = 512;

    explicit DevConsoleDesigner(DevConsole& console) : _console(&console) {}

    IConsoleDashboardDesigner* Dashboard() const override;
    IConsoleOverlayDesigner* Overlay() const override;
    // Nothing for a null page.
    void AddPage(IConsolePage* page) override;
    // Nothing for an empty action.
    void AddInitializeAction(ConsoleInitializeAction action) override;
    Component* RoutinesExecutor() const override;

    // Runs the pending actions in passes: each pass takes everything pending and runs it in order;
    // actions added meanwhile form the next pass. InvalidOperationException
    // (kInvokationCycleDetectedFormat) when actions are still pending after the last allowed pass.
    void InvokeInitializeActions();
    bool HasPendingActions() const { return !_pending.empty(); }
    DevConsole& Console() const { return *_console; }

private:
    DevConsole* _console;
    std::vector<ConsoleInitializeAction> _pending;
};

}  // namespace wf::devconsole

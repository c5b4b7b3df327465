#pragma once
// The developer console object: the host creates it as a service (the game derives its own console
// class), initialises it once with the module's configuration, and it lives for the whole process. It
// tells its pages and widgets about initialisation, opening and closing, and binds the openers.
//
// Its view (the canvas with the paged dashboard and the overlay layer) is made at initialisation and kept
// across scene loads; the pages the designer adds go on the dashboard, and the console keeps its own list
// of them for the walks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devconsole/shell/DevConsoleConfig.h"
#include "devconsole/shell/IDevConsole.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace wf::devconsole {

class ConsoleView;
class DevConsoleDesigner;

inline constexpr const char* kDevConsoleNotInitedMessage = "Dev console is not inited yet.";

class DevConsole : public IDevConsole {
public:
    DevConsole();
    ~DevConsole() override;
    DevConsole(const DevConsole&) = delete;
    DevConsole& operator=(const DevConsole&) = delete;

    // True when the view exists and its dashboard is open.
    bool IsOpen() const override;
    // InvalidOperationException (kDevConsoleNotInitedMessage) until Init has completed.
    void Open() override;
    void Close() override;

    // Hooks for the game's console; empty here.
    virtual void OnInitialize(IDevConsoleDesigner& console);
    virtual void OnConsoleOpening();
    virtual void OnConsoleClosed();

    // Runs the whole set-up: the game's OnInitialize, the initialize broadcast, the openers (the
    // defaults when the list is empty, appended to the configuration) and the pending initialize
    // actions. A failure anywhere leaves the console uninitialised.
    void Init(DevConsoleConfig& config);
    bool IsInited() const { return _inited; }

    // The overlay layer's own active state; false, and the setter ignored, while there is no view.
    bool IsOverlayVisible() const;
    void SetIsOverlayVisible(bool visible);
    // The view's dashboard and overlay; null while there is no view.
    IConsoleDashboardDesigner* Dashboard() const;
    IConsoleOverlayDesigner* Overlay() const;
    // Shows that page on the dashboard; nothing while there is no view.
    void MoveToPage(int index);
    void MoveToPage(IConsolePage* page);

    // The pages added through the designer, in the order added (pages that were engine objects and have
    // been destroyed since are left out).
    std::vector<IConsolePage*> Pages() const;

    // The broadcasts around the dashboard's opening and closing, for the view: the console's own
    // OnConsoleOpening, then OnConsoleOpening on every page and widget in forward order; and
    // OnConsoleClosed on every page and widget in backward order, then the console's own.
    void NotifyOpening();
    void NotifyClosed();

    // The view; null before Init and once it was destroyed.
    ConsoleView* View() const { return _view.Get(); }

private:
    friend class DevConsoleDesigner;

    struct PageEntry {
        IConsolePage* page = nullptr;
        // Set when the page is an engine object, so a destroyed page is skipped.
        std::shared_ptr<ObjectHandle> handle;
    };

    void AddPage(IConsolePage* page);

    std::vector<PageEntry> _pages;
    Ref<ConsoleView> _view;
    EventConnection _opening;
    EventConnection _closed;
    std::unique_ptr<DevConsoleDesigner> _designer;
    bool _inited = false;
};

// Walks over pages and their widgets (containers are entered). Forward: each page first to last, the
// page itself before its widgets, each widget before the widgets it contains. Backward: the exact mirror,
// so every page and container is visited after everything it holds, last page first.
void WalkForward(const std::vector<IConsolePage*>& pages, const std::function<void(IConsoleWidget&)>& visit);
void WalkBackward(const std::vector<IConsolePage*>& pages, const std::function<void(IConsoleWidget&)>& visit);

}  // namespace wf::devconsole

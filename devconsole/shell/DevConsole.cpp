/*
 * Builds the console's view, runs the set-up steps in a fixed order and passes the view's opening
 * and closing events on to the pages and their widgets. Pages come in through the designer to
 * AddPage, which hands them to the dashboard and also records them in the list that the walks read
 * through Pages(). Init has to finish before Open or Close may be called, while the other calls
 * that need the view fall back to false, null or nothing when there is none.
 */
#include "devconsole/shell/DevConsole.h"

#include "app/core/Exceptions.h"
#include "devconsole/shell/DevConsoleDesigner.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/shell/triggers/HotKeyTrigger.h"
#include "devconsole/shell/triggers/OverlayButtonTrigger.h"
#include "devconsole/shell/triggers/ThreeFingersTapTrigger.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace wf::devconsole {

namespace {

void WalkWidgetsForward(const std::vector<IConsoleWidget*>& widgets,
                        const std::function<void(IConsoleWidget&)>& visit) {
    for (IConsoleWidget* widget : widgets) {
        if (!widget) continue;
        visit(*widget);
        // The interfaces inherit IConsoleWidget virtually, so a static_cast down to the container
        // would not compile; the dynamic_cast also tells containers from plain widgets.
        if (auto* container = dynamic_cast<IConsoleContainerWidget*>(widget))
            WalkWidgetsForward(container->Widgets(), visit);
    }
}

// Enters a container before visiting it and runs each list from its end. For a container A holding
// B and C, followed by D, the forward walk gives A, B, C, D and this one D, C, B, A.
void WalkWidgetsBackward(const std::vector<IConsoleWidget*>& widgets,
                         const std::function<void(IConsoleWidget&)>& visit) {
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        IConsoleWidget* widget = *it;
        if (!widget) continue;
        if (auto* container = dynamic_cast<IConsoleContainerWidget*>(widget))
            WalkWidgetsBackward(container->Widgets(), visit);
        visit(*widget);
    }
}

}  // namespace

void WalkForward(const std::vector<IConsolePage*>& pages, const std::function<void(IConsoleWidget&)>& visit) {
    for (IConsolePage* page : pages) {
        if (!page) continue;
        visit(*page);
        WalkWidgetsForward(page->Widgets(), visit);
    }
}

void WalkBackward(const std::vector<IConsolePage*>& pages,
                  const std::function<void(IConsoleWidget&)>& visit) {
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        IConsolePage* page = *it;
        if (!page) continue;
        WalkWidgetsBackward(page->Widgets(), visit);
        visit(*page);
    }
}

DevConsole::DevConsole() = default;
DevConsole::~DevConsole() = default;

bool DevConsole::IsOpen() const {
    return _view && _view->IsDashboardOpen();
}

void DevConsole::Open() {
    if (!_inited) throw app::InvalidOperationException(kDevConsoleNotInitedMessage);
    if (_view) _view->Open();
}

void DevConsole::Close() {
    if (!_inited) throw app::InvalidOperationException(kDevConsoleNotInitedMessage);
    if (_view) _view->Close();
}

void DevConsole::OnInitialize(IDevConsoleDesigner&) {}
void DevConsole::OnConsoleOpening() {}
void DevConsole::OnConsoleClosed() {}

void DevConsole::Init(DevConsoleConfig& config) {
    // Cleared first and set again on the last line, so an exception from any step between leaves
    // Open and Close throwing.
    _inited = false;
    _pages.clear();
    // A view still alive from an earlier Init is kept with its two connections; connecting again
    // would be needed only for a new view.
    if (!_view) {
        ConsoleView* view = ConsoleView::Create();
        SceneManager::DontDestroyOnLoad(&view->GetGameObject());
        _view.Reset(view);
        _opening = view->ConsoleOpening.Connect([this] { NotifyOpening(); });
        _closed = view->ConsoleClosed.Connect([this] { NotifyClosed(); });
    }
    _designer = std::make_unique<DevConsoleDesigner>(*this);
    _view->Init(config);
    OnInitialize(*_designer);
    _view->BroadcastConsoleInitialize(*_designer);

    // The defaults go into the caller's own list, so another Init with the same configuration
    // finds three entries and adds no second set. A list holding just a null pointer is not empty
    // either: it gets no defaults and binds nothing.
    if (config.ConsoleTriggers.empty()) {
        config.ConsoleTriggers.push_back(std::make_shared<HotKeyTrigger>(Key::D, KeyModifiers::Ctrl));
        config.ConsoleTriggers.push_back(std::make_shared<ThreeFingersTapTrigger>());
        config.ConsoleTriggers.push_back(std::make_shared<OverlayButtonTrigger>());
    }
    for (const std::shared_ptr<IDevConsoleTrigger>& trigger : config.ConsoleTriggers) {
        if (trigger) trigger->BindToDevConsole(*_designer, *this);
    }

    // Runs after the hook, the broadcast and the triggers, so actions queued by any of them are
    // carried out before the console counts as initialised.
    _designer->InvokeInitializeActions();
    _inited = true;
}

bool DevConsole::IsOverlayVisible() const {
    return _view && _view->IsOverlayVisible();
}

void DevConsole::SetIsOverlayVisible(bool visible) {
    if (_view) _view->SetIsOverlayVisible(visible);
}

IConsoleDashboardDesigner* DevConsole::Dashboard() const {
    return _view ? _view->Dashboard() : nullptr;
}

IConsoleOverlayDesigner* DevConsole::Overlay() const {
    return _view ? _view->Overlay() : nullptr;
}

void DevConsole::MoveToPage(int index) {
    if (ConsoleDashboard* dashboard = _view ? _view->Dashboard() : nullptr)
        dashboard->MoveToPage(index, dashboard->IsOpen());
}

void DevConsole::MoveToPage(IConsolePage* page) {
    if (ConsoleDashboard* dashboard = _view ? _view->Dashboard() : nullptr)
        dashboard->MoveToPage(page, dashboard->IsOpen());
}

void DevConsole::AddPage(IConsolePage* page) {
    if (ConsoleDashboard* dashboard = _view ? _view->Dashboard() : nullptr) dashboard->AddPage(page);
    PageEntry entry;
    entry.page = page;
    // The handle is taken now, while the page is alive, because the raw page pointer cannot be
    // asked later whether its object still exists.
    if (auto* object = dynamic_cast<Object*>(page)) entry.handle = object->Handle();
    _pages.push_back(std::move(entry));
}

std::vector<IConsolePage*> DevConsole::Pages() const {
    std::vector<IConsolePage*> pages;
    pages.reserve(_pages.size());
    for (const PageEntry& entry : _pages) {
        // A page without a handle is not an engine object and stays in the list, so its owner must
        // keep it alive as long as the console may walk it.
        if (entry.handle && !entry.handle->object) continue;
        pages.push_back(entry.page);
    }
    return pages;
}

void DevConsole::NotifyOpening() {
    OnConsoleOpening();
    // Pages() returns a copy, so a page added by a handler during this walk is first visited by
    // the next one. Widgets without the handler interface are passed over, but their children are
    // still reached.
    WalkForward(Pages(), [](IConsoleWidget& widget) {
        if (auto* handler = dynamic_cast<IConsoleOpeningHandler*>(&widget)) handler->OnConsoleOpening();
    });
}

void DevConsole::NotifyClosed() {
    WalkBackward(Pages(), [](IConsoleWidget& widget) {
        if (auto* handler = dynamic_cast<IConsoleClosedHandler*>(&widget)) handler->OnConsoleClosed();
    });
    OnConsoleClosed();
}

}  // namespace wf::devconsole

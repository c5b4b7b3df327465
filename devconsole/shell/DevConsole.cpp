#include "devconsole/shell/DevConsole.h"

#include "app/core/Exceptions.h"
#include "devconsole/shell/DevConsoleDesigner.h"
#include "devconsole/shell/triggers/HotKeyTrigger.h"
#include "devconsole/shell/triggers/OverlayButtonTrigger.h"
#include "devconsole/shell/triggers/ThreeFingersTapTrigger.h"
#include "engine/input/Keyboard.h"

namespace wf::devconsole {

namespace {

void WalkWidgetsForward(const std::vector<IConsoleWidget*>& widgets,
                        const std::function<void(IConsoleWidget&)>& visit) {
    for (IConsoleWidget* widget : widgets) {
        if (!widget) continue;
        visit(*widget);
        if (auto* container = dynamic_cast<IConsoleContainerWidget*>(widget))
            WalkWidgetsForward(container->Widgets(), visit);
    }
}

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
    // Open means the view's dashboard is open; there is no view in this build.
    return false;
}

void DevConsole::Open() {
    if (!_inited) throw app::InvalidOperationException(kDevConsoleNotInitedMessage);
    // Forwarded to the view's Open, which is not built; without a view this does nothing.
}

void DevConsole::Close() {
    if (!_inited) throw app::InvalidOperationException(kDevConsoleNotInitedMessage);
    // Forwarded to the view's Close, which is not built; without a view this does nothing.
}

void DevConsole::OnInitialize(IDevConsoleDesigner&) {}
void DevConsole::OnConsoleOpening() {}
void DevConsole::OnConsoleClosed() {}

void DevConsole::Init(DevConsoleConfig& config) {
    _inited = false;
    _pages.clear();
    // The view would be created here (ConsoleView.Create), its opening and closed events wired to
    // NotifyOpening/NotifyClosed, kept across scene loads and made the routine executor: not built.
    _designer = std::make_unique<DevConsoleDesigner>(*this);
    // view.Init(config) would set the canvas sorting order and wire the close buttons: not built.
    OnInitialize(*_designer);
    BroadcastInitialize(*_designer);

    if (config.ConsoleTriggers.empty()) {
        config.ConsoleTriggers.push_back(std::make_shared<HotKeyTrigger>(Key::D, KeyModifiers::Ctrl));
        config.ConsoleTriggers.push_back(std::make_shared<ThreeFingersTapTrigger>());
        config.ConsoleTriggers.push_back(std::make_shared<OverlayButtonTrigger>());
    }
    for (const std::shared_ptr<IDevConsoleTrigger>& trigger : config.ConsoleTriggers) {
        if (trigger) trigger->BindToDevConsole(*_designer, *this);
    }

    _designer->InvokeInitializeActions();
    _inited = true;
}

bool DevConsole::IsOverlayVisible() const {
    return false;  // the overlay layer belongs to the view, which is not built
}

void DevConsole::SetIsOverlayVisible(bool) {
    // Shows or hides the view's overlay layer; ignored without a view.
}

IConsoleDashboardDesigner* DevConsole::Dashboard() const {
    return nullptr;  // the view's dashboard; no view in this build
}

IConsoleOverlayDesigner* DevConsole::Overlay() const {
    return nullptr;  // the view's overlay; no view in this build
}

void DevConsole::MoveToPage(int) {
    // Forwarded to the view's dashboard (animated when open); nothing without a view.
}

void DevConsole::MoveToPage(IConsolePage*) {
    // Forwarded to the view's dashboard (animated when open); nothing without a view.
}

void DevConsole::AddPage(IConsolePage* page) {
    // The dashboard of the view owns the pages; until it exists the console keeps the list itself.
    PageEntry entry;
    entry.page = page;
    if (auto* object = dynamic_cast<Object*>(page)) entry.handle = object->Handle();
    _pages.push_back(std::move(entry));
}

std::vector<IConsolePage*> DevConsole::Pages() const {
    std::vector<IConsolePage*> pages;
    pages.reserve(_pages.size());
    for (const PageEntry& entry : _pages) {
        if (entry.handle && !entry.handle->object) continue;
        pages.push_back(entry.page);
    }
    return pages;
}

void DevConsole::BroadcastInitialize(IDevConsoleDesigner& designer) {
    WalkForward(Pages(), [&](IConsoleWidget& widget) {
        if (auto* handler = dynamic_cast<IConsoleInitializeHandler*>(&widget))
            handler->OnConsoleInitialize(designer);
    });
}

void DevConsole::NotifyOpening() {
    OnConsoleOpening();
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

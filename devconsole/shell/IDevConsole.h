#pragma once
// The console object as the rest of the program sees it, the designer handed to its hooks and triggers,
// the openers of the console, and the hooks through which pages and widgets learn that the console was
// initialised, is opening or has closed. A page or widget receives a hook only by implementing its
// handler interface.

#include <functional>
#include <memory>

#include "devconsole/shell/ConsoleWidgets.h"

namespace wf {
class Component;
}

namespace wf::devconsole {

class IDevConsoleDesigner;

// Triggers keep weak references to the console they open, so the console is always held by a shared
// pointer (the dependency container holds the game's one).
class IDevConsole : public std::enable_shared_from_this<IDevConsole> {
public:
    virtual ~IDevConsole() = default;
    virtual bool IsOpen() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

using ConsoleInitializeAction = std::function<void(IDevConsoleDesigner&)>;

class IDevConsoleDesigner {
public:
    virtual ~IDevConsoleDesigner() = default;
    // Null while the console has no view.
    virtual IConsoleDashboardDesigner* Dashboard() const = 0;
    virtual IConsoleOverlayDesigner* Overlay() const = 0;
    virtual void AddPage(IConsolePage* page) = 0;
    // Runs once every page exists, after the console's own initialisation; actions run in the order added.
    virtual void AddInitializeAction(ConsoleInitializeAction action) = 0;
    // The component that runs the console's resumable routines: the console's view, which lives across
    // scene loads and stays active while the dashboard is hidden; none without one.
    virtual Component* RoutinesExecutor() const { return nullptr; }
};

// An empty refinement of the designer; nothing in the console uses it.
class IDevConsolePagesContainer : public IDevConsoleDesigner {};

// An opener of the console, bound once when the console initialises.
class IDevConsoleTrigger {
public:
    virtual ~IDevConsoleTrigger() = default;
    virtual void BindToDevConsole(IDevConsoleDesigner& designer, IDevConsole& console) = 0;
};

class IConsoleInitializeHandler {
public:
    virtual ~IConsoleInitializeHandler() = default;
    virtual void OnConsoleInitialize(IDevConsoleDesigner& console) = 0;
};

class IConsoleOpeningHandler {
public:
    virtual ~IConsoleOpeningHandler() = default;
    virtual void OnConsoleOpening() = 0;
};

class IConsoleClosedHandler {
public:
    virtual ~IConsoleClosedHandler() = default;
    virtual void OnConsoleClosed() = 0;
};

}  // namespace wf::devconsole

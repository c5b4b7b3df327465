#pragma once
// The widget vocabulary of the developer console: what a widget, a container of widgets and a page are
// to the console, and what the dashboard and the overlay let pages add to them. The console reaches
// every widget through these interfaces only; the concrete widgets are built on the engine's UI.

#include <string>
#include <vector>

namespace wf {
class RectTransform;
}

namespace wf::devconsole {

class IConsoleWidget {
public:
    virtual ~IConsoleWidget() = default;
    // The widget's rectangle in the scene, through which containers place it.
    virtual wf::RectTransform* RectTransform() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

class IConsoleInteractableWidget : public virtual IConsoleWidget {
public:
    // Whether the user can operate the widget.
    virtual bool Interactable() const = 0;
    virtual void SetInteractable(bool interactable) = 0;
};

class IConsoleContainerWidget : public virtual IConsoleWidget, public virtual IConsoleInteractableWidget {
public:
    // The widgets added, in the order added.
    virtual const std::vector<IConsoleWidget*>& Widgets() const = 0;
    virtual void AddWidget(IConsoleWidget* widget) = 0;
};

class IConsolePage : public virtual IConsoleContainerWidget,
                     public virtual IConsoleWidget,
                     public virtual IConsoleInteractableWidget {
public:
    virtual std::string Title() const = 0;
};

// A widget on the dashboard's toolbar.
class IConsoleDashboardWidget {
public:
    virtual ~IConsoleDashboardWidget() = default;
    virtual wf::RectTransform* RectTransform() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

// A widget on the always-on overlay layer.
class IConsoleOverlayWidget {
public:
    virtual ~IConsoleOverlayWidget() = default;
    virtual wf::RectTransform* RectTransform() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

class IConsoleDashboardDesigner {
public:
    virtual ~IConsoleDashboardDesigner() = default;
    virtual void AddToolbarWidget(IConsoleDashboardWidget* widget) = 0;
};

class IConsoleOverlayDesigner {
public:
    virtual ~IConsoleOverlayDesigner() = default;
    virtual void AddWidget(IConsoleOverlayWidget* widget) = 0;
};

}  // namespace wf::devconsole

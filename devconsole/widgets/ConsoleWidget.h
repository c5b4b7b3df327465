#pragma once
// The console's widget toolkit without its view: every widget keeps what the console and the game's
// windows read and set (visibility, whether it can be used, its rows and values) and takes the user's
// clicks as calls, but nothing draws it and it has no rectangle in a scene. Containers own the widgets
// their Add operations create; a widget knows the container it was added to, so a container that cannot
// be used (a window made non-interactable) stops every widget below it, as a view's canvas group does.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devconsole/shell/ConsoleWidgets.h"

namespace wf::devconsole {

class ConsoleContainer;

class ConsoleWidget : public virtual IConsoleInteractableWidget {
public:
    // Headless: no rectangle.
    wf::RectTransform* RectTransform() const override { return nullptr; }
    bool Visible() const override { return _visible; }
    void SetVisible(bool visible) override { _visible = visible; }
    bool Interactable() const override { return _interactable; }
    void SetInteractable(bool interactable) override { _interactable = interactable; }

    // The toolkit container it was added to; null before that, and for pages.
    ConsoleContainer* Parent() const { return _parent; }
    // Every container above it can be used.
    bool GetParentsAllowInteractions() const;
    // A user's click reaches it: it and every container above it can be used.
    bool IsUsable() const { return _interactable && GetParentsAllowInteractions(); }

private:
    friend class ConsoleContainer;

    ConsoleContainer* _parent = nullptr;
    bool _visible = true;
    bool _interactable = true;
};

class ConsoleContainer : public ConsoleWidget, public virtual IConsoleContainerWidget {
public:
    ConsoleContainer() = default;
    ConsoleContainer(const ConsoleContainer&) = delete;
    ConsoleContainer& operator=(const ConsoleContainer&) = delete;

    const std::vector<IConsoleWidget*>& Widgets() const override { return _widgets; }
    // Appends the widget (which stays its caller's); a toolkit widget learns that this is its container.
    void AddWidget(IConsoleWidget* widget) override;

    // Creates a widget owned by this container, adds it and returns it.
    template <class W, class... Args>
    W& Add(Args&&... args) {
        auto widget = std::make_shared<W>(std::forward<Args>(args)...);
        W& added = *widget;
        _owned.push_back(std::move(widget));
        AddWidget(&added);
        return added;
    }

private:
    std::vector<IConsoleWidget*> _widgets;
    std::vector<std::shared_ptr<IConsoleWidget>> _owned;
};

// A row with a title; the property operations add their widget to it.
class ConsolePropertyLayout : public ConsoleContainer {
public:
    explicit ConsolePropertyLayout(std::string title) : _title(std::move(title)) {}
    const std::string& Title() const { return _title; }

private:
    std::string _title;
};

// A space that takes the room left in a row, pushing what follows it to the row's end.
class ConsoleFlexibleSpace : public ConsoleWidget {};

// A page of the console's dashboard.
class ConsolePage : public ConsoleContainer, public IConsolePage {
public:
    explicit ConsolePage(std::string title = {}) : _title(std::move(title)) {}
    std::string Title() const override { return _title; }

private:
    std::string _title;
};

// The base of the windows game code adds to the console: a container with a caption. A derived window
// builds its content in its constructor with the Add operations on itself and is then added to a page.
class CustomConsoleWindow : public ConsoleContainer {
public:
    const std::string& Caption() const { return _caption; }
    void SetCaption(std::string caption) { _caption = std::move(caption); }

protected:
    CustomConsoleWindow() = default;

private:
    std::string _caption;
};

namespace ConsoleLayoutExtensions {
// Adds a row titled title to the container and returns it.
ConsolePropertyLayout& AddPropertyLayout(ConsoleContainer& container, std::string title);
ConsoleFlexibleSpace& AddFlexibleSpace(ConsoleContainer& container);
}  // namespace ConsoleLayoutExtensions

namespace InteractableWidgetExtensions {
// Sets whether the widget can be used and returns it.
template <class W>
W& SetInteractable(W& widget, bool interactable) {
    widget.SetInteractable(interactable);
    return widget;
}
}  // namespace InteractableWidgetExtensions

}  // namespace wf::devconsole

#pragma once
// The console's widget toolkit: widgets are components on copies of the console's templates
// ("Cygnet.DevConsole/Controls/..."), laid out by the engine's layout groups, or plain objects that own
// such views (windows, property rows, titles, splitters). Every Add operation creates one widget in a
// container and returns it typed as its own class; every Set operation changes one property and returns
// the same widget, so windows are written as chains.
//
// A plain-object widget is kept alive by its view's object (a keeper component on it), so it lives as long
// as the view does; containers keep plain references in their widget lists. Nothing removes a widget.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "devconsole/shell/ConsoleWidgets.h"
#include "devconsole/shell/IDevConsole.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextAnchor.h"

namespace wf::devconsole {

// The shape of a strip: a horizontal one runs across the width, a vertical one down the height.
enum class LayoutOrientation { Horizontal = 0, Vertical = 1 };

// ---- layout properties (-1: not set, as in the engine's layout element) ----

class ILayoutWidthApi {
public:
    virtual ~ILayoutWidthApi() = default;
    virtual float MinWidth() const = 0;
    virtual void SetMinWidth(float value) = 0;
    virtual float PreferredWidth() const = 0;
    virtual void SetPreferredWidth(float value) = 0;
    virtual float FlexibleWidth() const = 0;
    virtual void SetFlexibleWidth(float value) = 0;
};

class ILayoutHeightApi {
public:
    virtual ~ILayoutHeightApi() = default;
    virtual float MinHeight() const = 0;
    virtual void SetMinHeight(float value) = 0;
    virtual float PreferredHeight() const = 0;
    virtual void SetPreferredHeight(float value) = 0;
    virtual float FlexibleHeight() const = 0;
    virtual void SetFlexibleHeight(float value) = 0;
};

// Both size interfaces, kept by the layout element of a control's view (none yet: every size reads -1
// and a setting is dropped). A control derives from it in place of the two interfaces.
class LayoutElementSizes : public ILayoutWidthApi, public ILayoutHeightApi {
public:
    float MinWidth() const final { return SizedElement() ? SizedElement()->MinWidth() : -1; }
    void SetMinWidth(float value) final {
        if (SizedElement()) SizedElement()->SetMinWidth(value);
    }
    float PreferredWidth() const final { return SizedElement() ? SizedElement()->PreferredWidth() : -1; }
    void SetPreferredWidth(float value) final {
        if (SizedElement()) SizedElement()->SetPreferredWidth(value);
    }
    float FlexibleWidth() const final { return SizedElement() ? SizedElement()->FlexibleWidth() : -1; }
    void SetFlexibleWidth(float value) final {
        if (SizedElement()) SizedElement()->SetFlexibleWidth(value);
    }
    float MinHeight() const final { return SizedElement() ? SizedElement()->MinHeight() : -1; }
    void SetMinHeight(float value) final {
        if (SizedElement()) SizedElement()->SetMinHeight(value);
    }
    float PreferredHeight() const final { return SizedElement() ? SizedElement()->PreferredHeight() : -1; }
    void SetPreferredHeight(float value) final {
        if (SizedElement()) SizedElement()->SetPreferredHeight(value);
    }
    float FlexibleHeight() const final { return SizedElement() ? SizedElement()->FlexibleHeight() : -1; }
    void SetFlexibleHeight(float value) final {
        if (SizedElement()) SizedElement()->SetFlexibleHeight(value);
    }

protected:
    virtual wf::LayoutElement* SizedElement() const = 0;
};

class ILayoutSpacingApi {
public:
    virtual ~ILayoutSpacingApi() = default;
    virtual float Spacing() const = 0;
    virtual void SetSpacing(float value) = 0;
};

class ILayoutPaddingApi {
public:
    virtual ~ILayoutPaddingApi() = default;
    // The record itself: a side changed through it is the layout's.
    virtual RectOffset& Padding() = 0;
    virtual void SetPadding(const RectOffset& padding) = 0;
};

class ILayoutAlignmentApi {
public:
    virtual ~ILayoutAlignmentApi() = default;
    virtual TextAnchor Alignment() const = 0;
    virtual void SetAlignment(TextAnchor alignment) = 0;
};

class ILayoutChildControlApi {
public:
    virtual ~ILayoutChildControlApi() = default;
    virtual bool ControlChildWidth() const = 0;
    virtual void SetControlChildWidth(bool value) = 0;
    virtual bool ControlChildHeight() const = 0;
    virtual void SetControlChildHeight(bool value) = 0;
    virtual bool ExpandChildWidth() const = 0;
    virtual void SetExpandChildWidth(bool value) = 0;
    virtual bool ExpandChildHeight() const = 0;
    virtual void SetExpandChildHeight(bool value) = 0;
};

// ---- values ----

template <class TValue>
class IValueApi {
public:
    virtual ~IValueApi() = default;
    virtual TValue Value() const = 0;
    virtual void SetValue(TValue value) = 0;
};

// Raised with the widget itself when the user changed its value.
template <class TSelf>
class IValueChangedApi {
public:
    virtual ~IValueChangedApi() = default;
    virtual Event<TSelf&>& ValueChanged() = 0;
};

// Raised with the widget itself when the user finished an edit that changed its value.
template <class TSelf>
class IEndEditChangedApi {
public:
    virtual ~IEndEditChangedApi() = default;
    virtual Event<TSelf&>& EndEdit() = 0;
};

// ---- base classes ----

// The base of every widget that is itself a component.
class BaseWidgetView : public UIBehaviour, public virtual IConsoleWidget {
public:
    wf::RectTransform* RectTransform() const final;
    // The object's own active flag, whatever its parents'.
    bool Visible() const final;
    void SetVisible(bool visible) final;

protected:
    // Whether every canvas group from this object up allows interaction, stopping after a level that
    // holds a group which does not, or which ignores its parents. A disabled group counts too.
    bool GetParentsAllowInteractions() const;
    bool WantsFrameCallbacks() const override { return false; }

    Ref<wf::RectTransform> _rectTransform;

public:
    WF_SERIALIZABLE(BaseWidgetView, WF_FIELD(_rectTransform))
};

// The base of the containers that are components: children go under the content rectangle and its
// canvas group is the container's Interactable.
class BaseContainerView : public BaseWidgetView, public virtual IConsoleContainerWidget {
public:
    const std::vector<IConsoleWidget*>& Widgets() const final { return _widgets; }
    // Appends the widget and puts its rectangle under the content (world position kept, scale 1).
    void AddWidget(IConsoleWidget* widget) override;
    bool Interactable() const final;
    void SetInteractable(bool interactable) final;
    wf::RectTransform* Content() const;
    CanvasGroup* Group() const { return _canvasGroup.Get(); }

protected:
    Ref<wf::RectTransform> _content;
    Ref<CanvasGroup> _canvasGroup;

private:
    std::vector<IConsoleWidget*> _widgets;

public:
    WF_SERIALIZABLE_DERIVED(BaseContainerView, BaseWidgetView, WF_FIELD(_content), WF_FIELD(_canvasGroup))
};

// Holds plain-object widgets for as long as the view object it sits on lives.
class ConsoleWidgetKeeper : public Component {
public:
    void Keep(std::shared_ptr<void> widget) { _kept.push_back(std::move(widget)); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<std::shared_ptr<void>> _kept;
};

// Ties a plain-object widget to the object of its view (rect) and returns it.
template <class W>
W& KeepWithView(std::shared_ptr<W> widget, wf::RectTransform* rect) {
    W& kept = *widget;
    if (rect) {
        GameObject& object = rect->GetGameObject();
        auto* keeper = object.GetComponent<ConsoleWidgetKeeper>();
        if (!keeper) keeper = object.AddComponent<ConsoleWidgetKeeper>();
        keeper->Keep(std::move(widget));
    }
    return kept;
}

// A framed window with a caption bar that shows only while the caption is not empty.
class ConsoleWindow final : public BaseContainerView, public ILayoutSpacingApi, public ILayoutPaddingApi {
public:
    static constexpr const char* kTemplate = "Controls/ConsoleWindow";
    static ConsoleWindow* Create();

    float Spacing() const override;
    void SetSpacing(float value) override;
    RectOffset& Padding() override;
    void SetPadding(const RectOffset& padding) override;
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool CaptionShown() const;

private:
    Ref<GameObject> _captionRoot;
    Ref<Text> _captionText;
    Ref<VerticalLayoutGroup> _layout;
    // Standing in for the layout group's record when the template has none.
    RectOffset _padding;

public:
    WF_SERIALIZABLE_DERIVED(ConsoleWindow, BaseContainerView, WF_FIELD(_captionRoot), WF_FIELD(_captionText),
                            WF_FIELD(_layout))
};

// The base of the windows game code adds to the console: a plain object over a ConsoleWindow. A derived
// window builds its content in its constructor with the Add operations on itself, and reacts to the
// console's life through the shell's hook interfaces.
class CustomConsoleWindow : public virtual IConsoleContainerWidget,
                            public ILayoutSpacingApi,
                            public ILayoutPaddingApi {
public:
    ~CustomConsoleWindow() override = default;
    CustomConsoleWindow(const CustomConsoleWindow&) = delete;
    CustomConsoleWindow& operator=(const CustomConsoleWindow&) = delete;

    const std::vector<IConsoleWidget*>& Widgets() const final;
    void AddWidget(IConsoleWidget* widget) final;
    wf::RectTransform* RectTransform() const final;
    bool Visible() const final;
    void SetVisible(bool visible) final;
    bool Interactable() const final;
    void SetInteractable(bool interactable) final;
    float Spacing() const final;
    void SetSpacing(float value) final;
    RectOffset& Padding() final;
    void SetPadding(const RectOffset& padding) final;
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    ConsoleWindow& Window() const { return *_window; }

protected:
    CustomConsoleWindow();

private:
    Ref<ConsoleWindow> _window;
    std::vector<IConsoleWidget*> _none;
    RectOffset _padding;
};

// A page of the console's dashboard: a component whose content rectangle receives the windows.
class ConsolePage : public BaseContainerView, public IConsolePage {
public:
    static constexpr const char* kTemplate = "Pages/EmptyPage";
    // A page whose windows scroll when they are taller than the page.
    static constexpr const char* kScrollableTemplate = "Pages/ScrollableEmptyPage";
    static ConsolePage* Create(std::string title, bool scrollable = false);

    std::string Title() const override { return _title; }
    void SetTitle(std::string title) { _title = std::move(title); }

private:
    std::string _title;

public:
    WF_SERIALIZABLE_DERIVED(ConsolePage, BaseContainerView, WF_FIELD(_title))
};

namespace ConsolePageExtensions {
// Makes a page titled title (may be empty) from its template (the scrollable page's with scrollable),
// adds it to the console and returns it.
ConsolePage& AddPage(IDevConsoleDesigner& designer, std::string title, bool scrollable = false);
}  // namespace ConsolePageExtensions

namespace ConsoleWindowExtensions {
// A window under the page; without a caption (or with an empty one) it has no caption bar.
ConsoleWindow& AddWindow(IConsolePage& page, const std::string& caption = {});
}  // namespace ConsoleWindowExtensions

// Adds a plain-object window (constructed here with args) to the container and returns it; the window
// lives as long as its view.
template <class W, class... Args>
W& AddCustomWindow(IConsoleContainerWidget& container, Args&&... args) {
    static_assert(std::is_base_of_v<CustomConsoleWindow, W>);
    auto window = std::make_shared<W>(std::forward<Args>(args)...);
    container.AddWidget(window.get());
    wf::RectTransform* rect = window->RectTransform();
    return KeepWithView(std::move(window), rect);
}

// ---- fluent setters ----

namespace LayoutWidthApiExtensions {
template <class W>
W& SetMinWidth(W& widget, float value) {
    static_cast<ILayoutWidthApi&>(widget).SetMinWidth(value);
    return widget;
}
template <class W>
W& SetPreferredWidth(W& widget, float value) {
    static_cast<ILayoutWidthApi&>(widget).SetPreferredWidth(value);
    return widget;
}
template <class W>
W& SetFlexibleWidth(W& widget, float value) {
    static_cast<ILayoutWidthApi&>(widget).SetFlexibleWidth(value);
    return widget;
}
// Not flexible, exactly value wide.
template <class W>
W& SetFixedWidth(W& widget, float value) {
    ILayoutWidthApi& api = widget;
    api.SetFlexibleWidth(-1);
    api.SetMinWidth(value);
    api.SetPreferredWidth(value);
    return widget;
}
}  // namespace LayoutWidthApiExtensions

namespace LayoutHeightApiExtensions {
template <class W>
W& SetMinHeight(W& widget, float value) {
    static_cast<ILayoutHeightApi&>(widget).SetMinHeight(value);
    return widget;
}
template <class W>
W& SetPreferredHeight(W& widget, float value) {
    static_cast<ILayoutHeightApi&>(widget).SetPreferredHeight(value);
    return widget;
}
template <class W>
W& SetFlexibleHeight(W& widget, float value) {
    static_cast<ILayoutHeightApi&>(widget).SetFlexibleHeight(value);
    return widget;
}
template <class W>
W& SetFixedHeight(W& widget, float value) {
    ILayoutHeightApi& api = widget;
    api.SetFlexibleHeight(-1);
    api.SetMinHeight(value);
    api.SetPreferredHeight(value);
    return widget;
}
}  // namespace LayoutHeightApiExtensions

namespace LayoutSpacingApiExtensions {
template <class W>
W& SetSpacing(W& widget, float value) {
    static_cast<ILayoutSpacingApi&>(widget).SetSpacing(value);
    return widget;
}
}  // namespace LayoutSpacingApiExtensions

namespace LayoutPaddingApiExtensions {
template <class W>
W& SetPadding(W& widget, const RectOffset& padding) {
    static_cast<ILayoutPaddingApi&>(widget).SetPadding(padding);
    return widget;
}
// The one side changes in the current record; the others stay as they are.
template <class W>
W& SetLeftPadding(W& widget, int value) {
    static_cast<ILayoutPaddingApi&>(widget).Padding().left = value;
    return widget;
}
template <class W>
W& SetRightPadding(W& widget, int value) {
    static_cast<ILayoutPaddingApi&>(widget).Padding().right = value;
    return widget;
}
template <class W>
W& SetTopPadding(W& widget, int value) {
    static_cast<ILayoutPaddingApi&>(widget).Padding().top = value;
    return widget;
}
template <class W>
W& SetBottomPadding(W& widget, int value) {
    static_cast<ILayoutPaddingApi&>(widget).Padding().bottom = value;
    return widget;
}
}  // namespace LayoutPaddingApiExtensions

namespace LayoutAlignmentApiExtensions {
template <class W>
W& SetAlignment(W& widget, TextAnchor alignment) {
    static_cast<ILayoutAlignmentApi&>(widget).SetAlignment(alignment);
    return widget;
}
}  // namespace LayoutAlignmentApiExtensions

namespace LayoutChildControlApiExtensions {
template <class W>
W& SetControlChildWidth(W& widget, bool value) {
    static_cast<ILayoutChildControlApi&>(widget).SetControlChildWidth(value);
    return widget;
}
template <class W>
W& SetControlChildHeight(W& widget, bool value) {
    static_cast<ILayoutChildControlApi&>(widget).SetControlChildHeight(value);
    return widget;
}
template <class W>
W& SetExpandChildWidth(W& widget, bool value) {
    static_cast<ILayoutChildControlApi&>(widget).SetExpandChildWidth(value);
    return widget;
}
template <class W>
W& SetExpandChildHeight(W& widget, bool value) {
    static_cast<ILayoutChildControlApi&>(widget).SetExpandChildHeight(value);
    return widget;
}
}  // namespace LayoutChildControlApiExtensions

namespace InteractableWidgetExtensions {
template <class W>
W& SetInteractable(W& widget, bool interactable) {
    static_cast<IConsoleInteractableWidget&>(widget).SetInteractable(interactable);
    return widget;
}
}  // namespace InteractableWidgetExtensions

namespace ValueApiExtensions {
// Shows the value without raising ValueChanged and returns the widget.
template <class W, class V>
W& SetValue(W& widget, V value) {
    widget.SetValue(value);
    return widget;
}
}  // namespace ValueApiExtensions

namespace ValueChangedApiExtensions {
// Subscribes the handler (not run now; added twice, it runs twice) and returns the widget.
template <class W, class F>
W& AddValueChangedHandler(W& widget, F&& handler) {
    static_cast<IValueChangedApi<W>&>(widget).ValueChanged().Subscribe(
        std::function<void(W&)>(std::forward<F>(handler)));
    return widget;
}
}  // namespace ValueChangedApiExtensions

namespace EndEditChangedApiExtensions {
// Subscribes the handler to EndEdit (not run now) and returns the widget.
template <class W, class F>
W& AddEndEditHandler(W& widget, F&& handler) {
    static_cast<IEndEditChangedApi<W>&>(widget).EndEdit().Subscribe(
        std::function<void(W&)>(std::forward<F>(handler)));
    return widget;
}
}  // namespace EndEditChangedApiExtensions

}  // namespace wf::devconsole

#pragma once
// The console's layout widgets: rows and columns over the engine's layout groups, the property row (a
// title on the left, controls after it, the title dimmed while none of its controls can be used), fixed
// and flexible spaces, and thin splitter lines.

#include <memory>
#include <string>
#include <vector>

#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/ui/Layout.h"

namespace wf::devconsole {

class ConsoleText;

// A row or a column: each property is that of the engine's layout group under the content.
class HorizontalOrVerticalLayout : public BaseContainerView,
                                   public ILayoutSpacingApi,
                                   public ILayoutPaddingApi,
                                   public ILayoutAlignmentApi,
                                   public ILayoutChildControlApi {
public:
    float Spacing() const final;
    void SetSpacing(float value) final;
    RectOffset& Padding() final;
    void SetPadding(const RectOffset& padding) final;
    TextAnchor Alignment() const final;
    void SetAlignment(TextAnchor alignment) final;
    bool ControlChildWidth() const final;
    void SetControlChildWidth(bool value) final;
    bool ControlChildHeight() const final;
    void SetControlChildHeight(bool value) final;
    bool ExpandChildWidth() const final;
    void SetExpandChildWidth(bool value) final;
    bool ExpandChildHeight() const final;
    void SetExpandChildHeight(bool value) final;

protected:
    HorizontalOrVerticalLayoutGroup& EngineGroup();
    const HorizontalOrVerticalLayoutGroup& EngineGroup() const;

    // The group that stands in when the template has none.
    virtual HorizontalOrVerticalLayoutGroup* AddFallbackGroup(GameObject& object) const = 0;

    Ref<HorizontalOrVerticalLayoutGroup> _layout;

public:
    WF_SERIALIZABLE_DERIVED(HorizontalOrVerticalLayout, BaseContainerView, WF_FIELD(_layout))
};

class ConsoleHorizontalLayout : public HorizontalOrVerticalLayout {
public:
    static constexpr const char* kTemplate = "Controls/ConsoleHorizontalLayout";
    static ConsoleHorizontalLayout* Create();

    // Raised once a frame, after the frame's updates, while the row's object is active.
    Event<> FrameUpdate;

protected:
    bool WantsFrameCallbacks() const override { return true; }
    void LateUpdate() override { FrameUpdate.Invoke(); }
    HorizontalOrVerticalLayoutGroup* AddFallbackGroup(GameObject& object) const override {
        return object.AddComponent<HorizontalLayoutGroup>();
    }

public:
    WF_SERIALIZABLE_DERIVED(ConsoleHorizontalLayout, HorizontalOrVerticalLayout)
};

class ConsoleVertictalLayout : public HorizontalOrVerticalLayout {
public:
    static constexpr const char* kTemplate = "Controls/ConsoleVerticalLayout";
    static ConsoleVertictalLayout* Create();

protected:
    HorizontalOrVerticalLayoutGroup* AddFallbackGroup(GameObject& object) const override {
        return object.AddComponent<VerticalLayoutGroup>();
    }

public:
    WF_SERIALIZABLE_DERIVED(ConsoleVertictalLayout, HorizontalOrVerticalLayout)
};

// The caption of a property row: a text at least 200 and preferably 420 wide.
class ConsolePropertyTitle : public virtual IConsoleWidget {
public:
    static constexpr float DefaultWidth = 420;
    static constexpr float MinWidth = 200;

    explicit ConsolePropertyTitle(const std::string& title);

    wf::RectTransform* RectTransform() const override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool Enabled() const;
    void SetEnabled(bool enabled);
    ConsoleText& View() const { return *_view; }

private:
    Ref<ConsoleText> _view;
};

// A row: the title, then the widgets added to it. Its title follows its controls: it dims on the frame
// after every control that can be switched off is switched off, and lights up again when one is on.
class ConsolePropertyLayout : public virtual IConsoleContainerWidget {
public:
    explicit ConsolePropertyLayout(const std::string& title);
    // A row kept by its view, not added anywhere.
    static ConsolePropertyLayout& Create(const std::string& title);

    // The controls, without the title.
    const std::vector<IConsoleWidget*>& Widgets() const override { return _widgets; }
    void AddWidget(IConsoleWidget* widget) override;
    wf::RectTransform* RectTransform() const override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool Interactable() const override;
    void SetInteractable(bool interactable) override;

    ConsolePropertyTitle& Title() const { return *_title; }
    ConsoleHorizontalLayout& Row() const { return *_container; }

private:
    void CheckTitle();

    Ref<ConsoleHorizontalLayout> _container;
    ConsolePropertyTitle* _title = nullptr;
    std::vector<IConsoleWidget*> _widgets;
    std::unique_ptr<std::vector<IConsoleInteractableWidget*>> _interactableWidgets;
    EventConnection _frameUpdate;
};

// A space of fixed thickness along one axis that stretches along the other.
class ConsoleSpace : public BaseWidgetView {
public:
    static constexpr const char* kTemplate = "Controls/ConsoleSpace";
    static constexpr float DefaultSpace = 10;
    static ConsoleSpace* Create();

    LayoutOrientation Orientation() const { return _orientation; }
    void SetOrientation(LayoutOrientation orientation);
    float Space() const { return _space; }
    // Negative: DefaultSpace.
    void SetSpace(float space);
    LayoutElement* Element() const { return _layoutElement.Get(); }
    // Stores both (a negative space: DefaultSpace), then sizes the layout element once.
    void Setup(LayoutOrientation orientation, float space);

private:
    void Refresh();

    Ref<LayoutElement> _layoutElement;
    LayoutOrientation _orientation = LayoutOrientation::Horizontal;
    float _space = DefaultSpace;

public:
    WF_SERIALIZABLE_DERIVED(ConsoleSpace, BaseWidgetView, WF_FIELD(_layoutElement))
};

// Takes the spare room of its layout (its template's layout element is flexible).
class ConsoleFlexibleSpace : public BaseWidgetView {
public:
    static constexpr const char* kTemplate = "Controls/ConsoleFlexibleSpace";
    static ConsoleFlexibleSpace* Create();

    WF_SERIALIZABLE_DERIVED(ConsoleFlexibleSpace, BaseWidgetView)
};

// The line's view; its thickness is the template's preferred height, read when the view is made.
class SplitterView : public BaseWidgetView {
public:
    static constexpr const char* kTemplate = "Controls/SplitterView";
    static SplitterView* Create();

    LayoutOrientation Orientation() const { return _orientation; }
    // Nothing changes for the orientation it has (a new view keeps its template's sizes).
    void SetOrientation(LayoutOrientation orientation);
    float LineWidth() const { return _lineWidth; }
    LayoutElement* Element() const { return _layoutElement.Get(); }

protected:
    void Awake() override;

private:
    Ref<LayoutElement> _layoutElement;
    LayoutOrientation _orientation = LayoutOrientation::Horizontal;
    float _lineWidth = 1;

public:
    WF_SERIALIZABLE_DERIVED(SplitterView, BaseWidgetView, WF_FIELD(_layoutElement))
};

class Splitter : public virtual IConsoleWidget {
public:
    explicit Splitter(LayoutOrientation orientation);
    wf::RectTransform* RectTransform() const override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    SplitterView& View() const { return *_view; }

private:
    Ref<SplitterView> _view;
};

// How a space or a splitter lies in a container: across a row it is a vertical strip, elsewhere a
// horizontal one.
LayoutOrientation OrientationIn(const IConsoleContainerWidget& container);

namespace ConsoleHorizontalLayoutExtensions {
ConsoleHorizontalLayout& AddHorizontalLayout(IConsoleContainerWidget& container);
}
namespace ConsoleVertictalLayoutExtensions {
ConsoleVertictalLayout& AddVerticalLayout(IConsoleContainerWidget& container);
}
namespace ConsolePropertyLayoutExtensions {
ConsolePropertyLayout& AddPropertyLayout(IConsoleContainerWidget& container, const std::string& title);
}
namespace ConsolePropertyTitleExtensions {
ConsolePropertyTitle& AddPropertyTitle(IConsoleContainerWidget& container, const std::string& title);
}
namespace ConsoleSpaceExtensions {
// space < 0: DefaultSpace.
ConsoleSpace& AddSpace(IConsoleContainerWidget& container, float space = -1);
}  // namespace ConsoleSpaceExtensions
namespace ConsoleFlexibleSpaceExtensions {
ConsoleFlexibleSpace& AddFlexibleSpace(IConsoleContainerWidget& container);
}
namespace SplitterExtensions {
Splitter& AddSplitter(IConsoleContainerWidget& container, LayoutOrientation orientation);
Splitter& AddSplitter(IConsoleContainerWidget& container);
Splitter& AddHorizontalSplitter(IConsoleContainerWidget& container);
Splitter& AddVerticalSplitter(IConsoleContainerWidget& container);
}  // namespace SplitterExtensions

}  // namespace wf::devconsole

#pragma once
// Opens the console with a movable button on the console's overlay layer (it only opens; the dashboard
// closes itself). The button's toolbar toggle shows or hides it; visibility and position are saved.

#include "devconsole/shell/ConsoleParts.h"
#include "devconsole/shell/ConsoleWidgets.h"
#include "devconsole/shell/IDevConsole.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace wf::devconsole {

class OverlayButtonTrigger;

class OverlayButtonTriggerView : public Component,
                                 public IConsoleOverlayWidget,
                                 public IPointerClickHandler,
                                 public IPointerDownHandler,
                                 public IPointerUpHandler {
public:
    static constexpr const char* kTemplate = "Triggers/OverlayButtonTrigger";
    static constexpr const char* kVisibleKey = "OverlayButtonTrigger.Visible";
    static constexpr const char* kPositionKey = "OverlayButtonTrigger.Position";

    static OverlayButtonTriggerView* Create();

    wf::RectTransform* RectTransform() const override { return GetComponent<wf::RectTransform>(); }
    bool Visible() const override { return GetGameObject().ActiveSelf(); }
    void SetVisible(bool visible) override { SetVisible(visible, false); }
    void SetVisible(bool visible, bool keep);
    Vector2 Position() const;
    void SetPosition(Vector2 position, Vector2 anchor, bool keep);
    void SetPosition(Vector2 position, bool keep) { SetPosition(position, {0.5f, 0.5f}, keep); }

    void Init(IDevConsoleDesigner& designer, const OverlayButtonTrigger& trigger);

    UiMovableObject* Movable() const { return _movable.Get(); }
    ToolbarToggleButton* ToolbarToggle() const { return _toolbarToggle.Get(); }

    // A click opens the console unless it ends a drag.
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    Event<> Clicked;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    UiMovableObject& EnsureMovable();

    Ref<UiMovableObject> _movable;
    Ref<ToolbarToggleButton> _toolbarToggle;
    // The picture of its toolbar toggle (set in the template).
    std::shared_ptr<Sprite> _toolbarIcon;
    EventConnection _dragEnded;
    EventConnection _toggleChanged;

    WF_SERIALIZABLE(OverlayButtonTriggerView, WF_FIELD(_toolbarIcon), WF_FIELD(_movable))
};

class OverlayButtonTrigger final : public IDevConsoleTrigger {
public:
    bool VisibleByDefault() const { return _visibleByDefault; }
    Vector2 DefaultPosition() const { return _defaultPosition; }
    Vector2 DefaultAnchor() const { return _defaultAnchor; }
    OverlayButtonTrigger& SetVisibleByDefault(bool visible);
    OverlayButtonTrigger& SetDefaultPosition(Vector2 position, Vector2 anchor);
    OverlayButtonTrigger& SetDefaultPosition(Vector2 position) {
        return SetDefaultPosition(position, {0.5f, 0.5f});
    }

    // Puts the button on the overlay, its click opening the console, and initialises it once every page
    // exists.
    void BindToDevConsole(IDevConsoleDesigner& designer, IDevConsole& console) override;
    OverlayButtonTriggerView* View() const { return _view.Get(); }

private:
    bool _visibleByDefault = true;
    Vector2 _defaultPosition{-100, 100};
    Vector2 _defaultAnchor{1, 0};
    Ref<OverlayButtonTriggerView> _view;
    EventConnection _clicked;
};

}  // namespace wf::devconsole

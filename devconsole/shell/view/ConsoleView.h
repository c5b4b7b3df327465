#pragma once
// The console's view: one object made from the "ConsoleView" template, holding the dashboard (the full
// console, hidden while closed: a toolbar and a row of pages paged by dragging or by the arrow buttons)
// and the overlay layer (small widgets shown over the game even while the console is closed).

#include <memory>
#include <vector>

#include "devconsole/shell/ConsoleWidgets.h"
#include "devconsole/shell/DevConsoleConfig.h"
#include "devconsole/shell/IDevConsole.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventSystem.h"

namespace wf::devconsole {

// The paged scroll of the dashboard: the pages are the cells of a one-row grid, and the content glides
// to a cell with an exponential ease-out on unscaled time.
class ConsoleDashboardScroll : public Component,
                               public IBeginDragHandler,
                               public IDragHandler,
                               public IEndDragHandler {
public:
    static constexpr float kOvershoot = 50;

    struct Cell {
        int column = -1;
        int row = -1;
        friend bool operator==(Cell a, Cell b) { return a.column == b.column && a.row == b.row; }
    };

    float Inertia() const { return _inertia; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // The grid: cell size, spacing and the content's paddings (left + right, top + bottom); a grid laid out
    // already is laid out again.
    void SetGrid(Vector2 cellSize, Vector2 spacing, Vector2 padding = {});
    Vector2 Pitch() const { return _cellSize + _spacing; }
    Vector2 CellSize() const { return _cellSize; }
    // Sizes the content and recomputes the grid's columns and rows from that size.
    void SetContentSize(Vector2 size);
    // The content was resized by the layout: the grid's columns and rows follow its new size.
    void OnContentDimensionsChanged(Vector2 size);
    Vector2 ContentSize() const { return _contentSize; }
    // Sizes the content to one row of that many cells.
    void LayOutCells(int columns);
    Cell GridDimensions() const { return _grid; }
    void SetViewportSize(Vector2 size) { _viewportSize = size; }

    Vector2 ContentPosition() const;
    // Sets the content's position; with resetActions also stops a glide.
    void SetContentPosition(Vector2 position, bool resetActions);
    bool IsGliding() const { return _progress < 1; }
    float GlideSpeed() const { return _glideSpeed; }

    // The cell under a content position, halves rounded to even; (-1, -1) without a positive pitch.
    Cell GetCellIndex(Vector2 position) const;
    Vector2 GetNearestContentPosition(Vector2 position) const;
    // Clamps the cell into the grid (50 units of overshoot past either end, gliding at three times the
    // speed) and snaps there; (-1, -1) and nothing without a positive pitch and grid.
    Cell SnapToCell(Cell cell, bool animate);
    // Without animation sets the position at once; with it glides there at speed (the scroll's own
    // speed when not positive).
    void SnapToPosition(Vector2 target, float speed, bool animate);
    void CancelSnapping() { _progress = 1; }

    // A drag of the content by the user, in the scroll's local points: the content follows the pointer;
    // the release glides on to the nearest page past the last step times the inertia.
    void BeginDrag(Vector2 localPoint);
    void Drag(Vector2 localPoint);
    void EndDrag(Vector2 localPoint);

    // The same from the pointer's drag notifications (the pointer's screen point in the scroll's rectangle).
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    Event<> ContentPositionChanged;

    // Moves the glide one frame on (the engine calls it after the updates).
    void LateUpdate() override;

private:
    Ref<wf::RectTransform> _content;
    float _inertia = 5;
    float _speed = 2;
    Vector2 _cellSize;
    Vector2 _spacing;
    Vector2 _padding;
    Vector2 _contentSize;
    Vector2 _viewportSize;
    Cell _grid{0, 0};
    int _cells = -1;    // the cells last laid out, -1 before
    Vector2 _position;  // the content's position when the template gives no content rectangle
    Vector2 _lastPosition;
    Vector2 _lastTouch;
    Vector2 _dragFrom;
    Vector2 _start;
    Vector2 _delta;
    float _progress = 1;
    float _glideSpeed = 1;

    WF_SERIALIZABLE(ConsoleDashboardScroll, WF_FIELD(_content), WF_FIELD(_inertia), WF_FIELD(_speed),
                    WF_FIELD(_cellSize), WF_FIELD(_spacing))
};

// On the pages root: reports every change of the pages' size to the dashboard's scroll, so the grid
// follows whatever resizes the pages (the dashboard's own layout or the engine's).
class ConsoleDashboardScrollContent : public UIBehaviour {
public:
    ConsoleDashboardScroll* Scroll() const { return _scroll.Get(); }
    void SetScroll(ConsoleDashboardScroll* scroll) { _scroll.Reset(scroll); }
    void OnRectTransformDimensionsChange() override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ConsoleDashboardScroll> _scroll;

    WF_SERIALIZABLE(ConsoleDashboardScrollContent, WF_FIELD(_scroll))
};

class ConsoleDashboard : public Component, public IConsoleDashboardDesigner {
public:
    void AddPage(IConsolePage* page);
    void AddToolbarWidget(IConsoleDashboardWidget* widget) override;
    const std::vector<IConsolePage*>& Pages() const { return _pages; }
    // The pages without those that were engine objects and have been destroyed since.
    std::vector<IConsolePage*> LivePages() const;
    const std::vector<IConsoleDashboardWidget*>& ToolbarWidgets() const { return _toolbar; }

    int SelectedPageIndex() const { return _selectedPageIndex; }
    bool IsOpen() const { return _isOpen; }
    // Whether the arrow buttons show: only with more than one page.
    bool ArrowsShown() const { return _arrowsShown; }
    ConsoleDashboardScroll* Scroll() const { return _scroll.Get(); }

    void Open();
    void Close();
    // Open: glides (or jumps) to the page; closed: remembered for the first opening.
    void MoveToPage(int index, bool animate);
    // Nothing for a page the dashboard does not hold.
    void MoveToPage(const IConsolePage* page, bool animate);

    // The buttons: the arrows page left and right (animated); either close button asks to close.
    void PressLeftArrow() { MoveToPage(_selectedPageIndex - 1, true); }
    void PressRightArrow() { MoveToPage(_selectedPageIndex + 1, true); }
    void PressClose() { CloseConsoleTriggered.Invoke(); }

    Event<> CloseConsoleTriggered;

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ConsoleDashboardScroll& EnsureScroll();
    void LayOutPages();

    Ref<ConsoleDashboardScroll> _scroll;
    Ref<wf::RectTransform> _toolbarRoot;
    Ref<wf::RectTransform> _pagesRoot;
    Ref<GameObject> _pageLeft;
    Ref<GameObject> _pageRight;
    Ref<GameObject> _closeButton;
    Ref<GameObject> _secondCloseButton;
    std::vector<IConsolePage*> _pages;
    // Beside each page: its engine object's handle (null for a page that is no engine object).
    std::vector<std::shared_ptr<ObjectHandle>> _pageHandles;
    std::vector<IConsoleDashboardWidget*> _toolbar;
    int _selectedPageIndex = 0;
    bool _firstOpen = true;
    bool _isOpen = false;
    bool _arrowsShown = false;
    EventConnection _positionChanged;
    std::vector<EventConnection> _buttons;

    WF_SERIALIZABLE(ConsoleDashboard, WF_FIELD(_scroll), WF_FIELD(_toolbarRoot), WF_FIELD(_pagesRoot),
                    WF_FIELD(_pageLeft), WF_FIELD(_pageRight), WF_FIELD(_closeButton),
                    WF_FIELD(_secondCloseButton))
};

class ConsoleOverlay : public Component, public IConsoleOverlayDesigner {
public:
    // Puts the widget's rectangle under the overlay (keeping its local layout).
    void AddWidget(IConsoleOverlayWidget* widget) override;
    const std::vector<IConsoleOverlayWidget*>& Widgets() const { return _widgets; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<IConsoleOverlayWidget*> _widgets;
};

class ConsoleView : public Component {
public:
    static constexpr const char* kObjectName = "DevConsole";

    // A copy of the view's template (named by InternalResources) named "DevConsole", its dashboard closed.
    static ConsoleView* Create();

    void Init(const DevConsoleConfig& config);
    // Opening: ConsoleOpening, then the dashboard opens; closing: the dashboard closes, then
    // ConsoleClosed. Each does nothing when the dashboard is in that state already.
    void Open();
    void Close();
    // The initialize broadcast: OnConsoleInitialize on every page and widget that handles it, in the
    // console's forward walk.
    void BroadcastConsoleInitialize(IDevConsoleDesigner& designer);
    bool IsDashboardOpen() const;
    bool IsOverlayVisible() const;
    void SetIsOverlayVisible(bool visible);
    int SortingOrder() const { return _sortingOrder; }

    ConsoleDashboard* Dashboard() const { return _dashboard.Get(); }
    ConsoleOverlay* Overlay() const { return _overlay.Get(); }

    Event<> ConsoleOpening;
    Event<> ConsoleClosed;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void EnsureParts();

    Ref<ConsoleDashboard> _dashboard;
    Ref<ConsoleOverlay> _overlay;
    int _sortingOrder = 0;
    EventConnection _closeTriggered;

    WF_SERIALIZABLE(ConsoleView, WF_FIELD(_dashboard), WF_FIELD(_overlay))
};

}  // namespace wf::devconsole

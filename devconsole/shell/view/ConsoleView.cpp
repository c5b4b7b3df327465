/*
 * Shows the console's pages in a row that snaps from page to page, and opens and closes the whole.
 * ConsoleView owns the open and close sequence and its events; the dashboard holds the pages and
 * passes page changes to its scroll as cell indices. The scroll turns a cell into a content
 * position, glides there in LateUpdate and reports the movement, and the dashboard derives its
 * selected page from that report. So the selected index follows the content's real position,
 * whether a drag, an arrow or a call moved it.
 */
#include "devconsole/shell/view/ConsoleView.h"

#include <algorithm>
#include <cmath>

#include "devconsole/shell/DevConsole.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/shell/NestedScrollRect.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"

namespace wf::devconsole {

namespace {

// Rounds halves to the even integer (the default floating-point rounding mode).
int RoundToEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// Puts a widget's rectangle under root, keeping its local layout values.
void Reparent(wf::RectTransform* rect, Component& root) {
    if (!rect) return;
    rect->GetGameObject().SetParent(&root.GetGameObject(), false);
    rect->GetTransform().SetLocalScale({1, 1, 1});
}

}  // namespace

// ---- the dashboard's scroll ----

void ConsoleDashboardScroll::SetGrid(Vector2 cellSize, Vector2 spacing, Vector2 padding) {
    _cellSize = cellSize;
    _spacing = spacing;
    _padding = padding;
    // Once cells were laid out, the content's size depends on the cell size and is computed anew;
    // before that the size stays and only the grid is recomputed.
    if (_cells >= 0) {
        LayOutCells(_cells);
    } else {
        SetContentSize(_contentSize);
    }
}

void ConsoleDashboardScroll::SetContentSize(Vector2 size) {
    if (_content) _content->SetSizeDelta(size);
    // Called directly so that the grid is right even when there is no content rectangle to report
    // the new size.
    OnContentDimensionsChanged(size);
}

void ConsoleDashboardScroll::OnContentDimensionsChanged(Vector2 size) {
    _contentSize = size;
    const Vector2 pitch = Pitch();
    // An empty grid makes SnapToCell refuse, and the return keeps the divisions below away from a
    // zero pitch.
    if (_cellSize.x <= 0 || _cellSize.y <= 0 || pitch.x <= 0 || pitch.y <= 0) {
        _grid = {0, 0};
        return;
    }
    const float width = size.x - _padding.x;
    // Three cells of 800 with spacing 20 and no padding are 2440 wide. The pitch is 820, so the
    // floor gives 2, and the 800 left over is just enough for the third column.
    int columns = static_cast<int>(std::floor(width / pitch.x));
    // The last cell needs no spacing after it.
    if (width - static_cast<float>(columns) * pitch.x >= _cellSize.x) ++columns;
    // Rounding up makes up for the missing spacing after the last row: a height of 600 with a
    // pitch of 620 gives one row.
    const int rows = static_cast<int>(std::ceil((size.y - _padding.y) / pitch.y));
    _grid = {std::max(columns, 0), std::max(rows, 0)};
}

void ConsoleDashboardScroll::LayOutCells(int columns) {
    // A grid sized to its cells: the paddings, the cells and the spacing between them.
    _cells = columns;
    const float count = static_cast<float>(std::max(columns, 0));
    // Without cells only the padding is left; the general formula would subtract one spacing.
    const float width = count > 0 ? _padding.x + count * _cellSize.x + (count - 1) * _spacing.x : _padding.x;
    SetContentSize({width, _padding.y + _cellSize.y});
}

Vector2 ConsoleDashboardScroll::ContentPosition() const {
    return _content ? _content->AnchoredPosition() : _position;
}

void ConsoleDashboardScroll::SetContentPosition(Vector2 position, bool resetActions) {
    if (_content) _content->SetAnchoredPosition(position);
    _position = position;
    // Drag and LateUpdate pass false; if LateUpdate cancelled here, a glide would end after its
    // first step.
    if (resetActions) CancelSnapping();
}

ConsoleDashboardScroll::Cell ConsoleDashboardScroll::GetCellIndex(Vector2 position) const {
    const Vector2 pitch = Pitch();
    if (pitch.x <= 0 || pitch.y <= 0) return {-1, -1};
    // The content moves to negative x as later pages come into view, hence the sign: with a pitch
    // of 820, x = -1640 is column 2. The result is not clamped to the grid.
    return {RoundToEven(-position.x / pitch.x), RoundToEven(-position.y / pitch.y)};
}

Vector2 ConsoleDashboardScroll::GetNearestContentPosition(Vector2 position) const {
    const Vector2 pitch = Pitch();
    if (pitch.x <= 0 || pitch.y <= 0) return position;
    return {static_cast<float>(RoundToEven(position.x / pitch.x)) * pitch.x,
            static_cast<float>(RoundToEven(position.y / pitch.y)) * pitch.y};
}

ConsoleDashboardScroll::Cell ConsoleDashboardScroll::SnapToCell(Cell cell, bool animate) {
    const Vector2 pitch = Pitch();
    if (pitch.x <= 0 || pitch.y <= 0 || _grid.column <= 0 || _grid.row <= 0) return {-1, -1};
    Vector2 overshoot;
    // Brings an index outside the grid back to the first or last cell and records which way to
    // push the target, so the caller gets the clamped cell and not the one it asked for.
    auto clamp = [](int& index, int count, float& push) {
        if (index < 0) {
            index = 0;
            push = kOvershoot;
        } else if (index > count - 1) {
            index = count - 1;
            push = -kOvershoot;
        }
    };
    clamp(cell.column, _grid.column, overshoot.x);
    clamp(cell.row, _grid.row, overshoot.y);
    // With a pitch of 820 and three columns, column 1 gives x = -820; column 3 is clamped to 2 and
    // gives -1640 - 50 = -1690.
    const Vector2 target{overshoot.x - static_cast<float>(cell.column) * pitch.x,
                         overshoot.y - static_cast<float>(cell.row) * pitch.y};
    const bool overshot = overshoot.x != 0 || overshoot.y != 0;
    SnapToPosition(target, overshot ? 3 * _speed : _speed, animate);
    return cell;
}

void ConsoleDashboardScroll::SnapToPosition(Vector2 target, float speed, bool animate) {
    if (!animate) {
        SetContentPosition(target, true);
        return;
    }
    _glideSpeed = speed > 0 ? speed : _speed;
    // Starting from the current position lets a new snap take over from a running glide without a
    // jump. Setting the progress to 0 is what starts the glide; LateUpdate does the moving.
    _start = ContentPosition();
    _delta = target - _start;
    _progress = 0;
}

void ConsoleDashboardScroll::BeginDrag(Vector2 localPoint) {
    // A glide left running would overwrite the dragged position in the next LateUpdate.
    CancelSnapping();
    _lastTouch = localPoint;
    _dragFrom = localPoint;
}

void ConsoleDashboardScroll::Drag(Vector2 localPoint) {
    // The engine's scroll view moves the content with the pointer along the row.
    SetContentPosition(ContentPosition() + Vector2{localPoint.x - _dragFrom.x, 0}, false);
    // Moving the reference point on makes the next call add only the new step, not the whole
    // distance since the drag began.
    _dragFrom = localPoint;
    _lastTouch = localPoint;
}

void ConsoleDashboardScroll::EndDrag(Vector2 localPoint) {
    const Vector2 current = ContentPosition();
    // The step since the last drag point, times the inertia, can tip the choice of page. With
    // pitch 820, inertia 5 and the content at -350, a last step of -20 gives -450, which rounds to
    // page 1 at -820; without it -350 would return to page 0.
    Vector2 target = GetNearestContentPosition(current + (localPoint - _lastTouch) * _inertia);
    const Vector2 room = _contentSize - _viewportSize;
    // Content 2440 wide in a viewport of 800 may move between -1640 and 0. The inner max keeps the
    // lower bound from rising above the upper one, which std::clamp requires, when the content is
    // smaller than the viewport.
    target.x = std::clamp(target.x, -std::max(room.x, 0.0f), 0.0f);
    target.y = std::clamp(target.y, -std::max(room.y, 0.0f), 0.0f);
    SnapToPosition(target, _speed, true);
}

namespace {

// The pointer's screen point in the scroll's own rectangle; the screen point itself without one.
Vector2 LocalPoint(const Component& scroll, const PointerEventData& eventData) {
    Vector2 local = eventData.position;
    if (auto* rect = scroll.GetComponent<wf::RectTransform>())
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, nullptr, local);
    return local;
}

}  // namespace

void ConsoleDashboardScroll::OnBeginDrag(PointerEventData& eventData) {
    BeginDrag(LocalPoint(*this, eventData));
}

void ConsoleDashboardScroll::OnDrag(PointerEventData& eventData) {
    Drag(LocalPoint(*this, eventData));
}

void ConsoleDashboardScroll::OnEndDrag(PointerEventData& eventData) {
    EndDrag(LocalPoint(*this, eventData));
}

void ConsoleDashboardScroll::LateUpdate() {
    if (_progress < 1) {
        // Progress runs from 0 to 1, so a speed of 2 makes a glide last half a second. Unscaled
        // time keeps it moving while the game's time is slowed or stopped.
        _progress += Time::UnscaledDeltaTime() * _glideSpeed;
        if (_progress >= 1) {
            _progress = 1;
            // The easing curve comes close to 1 but does not reach it, so the last step sets the
            // exact target.
            SetContentPosition(_start + _delta, false);
        } else {
            // Half the distance is covered at progress 0.1 and about 97 percent at 0.5.
            SetContentPosition(_start + _delta * (1 - std::pow(2.0f, -10 * _progress)), false);
        }
    }
    // Comparing positions once a frame catches moves from glides, drags and direct calls alike,
    // and raises the event at most once per frame. The threshold is a squared distance, so it
    // stands for 0.00001 units.
    const Vector2 now = ContentPosition();
    if ((now - _lastPosition).SqrMagnitude() > 1e-10f) {
        _lastPosition = now;
        ContentPositionChanged.Invoke();
    }
}

void ConsoleDashboardScrollContent::OnRectTransformDimensionsChange() {
    wf::RectTransform* rect = GetComponent<wf::RectTransform>();
    if (_scroll && rect) _scroll->OnContentDimensionsChanged(rect->Size());
}

// ---- the dashboard ----

void ConsoleDashboard::Awake() {
    ConsoleDashboardScroll& scroll = EnsureScroll();
    if (_pagesRoot) {
        auto* content = _pagesRoot->GetComponent<ConsoleDashboardScrollContent>();
        if (!content) content = _pagesRoot->GetGameObject().AddComponent<ConsoleDashboardScrollContent>();
        // A scroll already set on the component is kept.
        if (!content->Scroll()) content->SetScroll(&scroll);
    }
    Ref<ConsoleDashboard> self(this);
    auto arrow = [&](const Ref<GameObject>& object, int step) {
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button) return;
        // The step counts from the page selected at the time of the click, which during a glide is
        // the one nearest to the content's position. A step past either end is left to SnapToCell
        // to clamp.
        _buttons.push_back(button->onClick.Connect([self, step] {
            if (self) self->MoveToPage(self->_selectedPageIndex + step, true);
        }));
    };
    arrow(_pageLeft, -1);
    arrow(_pageRight, 1);
    for (const Ref<GameObject>* object : {&_closeButton, &_secondCloseButton}) {
        Button* button = *object ? (*object)->GetComponent<Button>() : nullptr;
        if (!button) continue;
        _buttons.push_back(button->onClick.Connect([self] {
            if (self) self->PressClose();
        }));
    }
}

ConsoleDashboardScroll& ConsoleDashboard::EnsureScroll() {
    if (!_scroll) {
        ConsoleDashboardScroll* scroll = GetComponent<ConsoleDashboardScroll>();
        if (!scroll) scroll = GetGameObject().AddComponent<ConsoleDashboardScroll>();
        _scroll.Reset(scroll);
    }
    // Checked apart from the scroll itself, because a scroll set in the template still needs the
    // connection, and repeated calls must not connect twice.
    if (!_positionChanged.IsConnected()) {
        _positionChanged = _scroll->ContentPositionChanged.Connect([this] {
            const ConsoleDashboardScroll::Cell cell = _scroll->GetCellIndex(_scroll->ContentPosition());
            _selectedPageIndex = cell.column;
        });
    }
    return *_scroll;
}

void ConsoleDashboard::AddPage(IConsolePage* page) {
    if (!page) return;
    _pages.push_back(page);
    // The handle tells LivePages later whether the page still exists. Both vectors must grow
    // together, since they are matched by index.
    auto* object = dynamic_cast<Object*>(page);
    _pageHandles.push_back(object ? object->Handle() : nullptr);
    Reparent(page->RectTransform(), _pagesRoot ? static_cast<Component&>(*_pagesRoot) : *this);
    // The page's own scroll views hand their sideways drags to the dashboard, which pages.
    if (wf::RectTransform* rect = page->RectTransform()) {
        for (NestedScrollRect* nested : rect->GetGameObject().GetComponentsInChildren<NestedScrollRect>(true))
            if (!nested->HasLinkedComponents()) nested->SetLinkedComponents({&EnsureScroll()});
    }
    LayOutPages();
}

std::vector<IConsolePage*> ConsoleDashboard::LivePages() const {
    std::vector<IConsolePage*> pages;
    for (std::size_t i = 0; i < _pages.size(); ++i)
        if (!_pageHandles[i] || _pageHandles[i]->object) pages.push_back(_pages[i]);
    return pages;
}

void ConsoleDashboard::AddToolbarWidget(IConsoleDashboardWidget* widget) {
    if (!widget) return;
    _toolbar.push_back(widget);
    Reparent(widget->RectTransform(), _toolbarRoot ? static_cast<Component&>(*_toolbarRoot) : *this);
}

void ConsoleDashboard::LayOutPages() {
    ConsoleDashboardScroll& scroll = EnsureScroll();
    // Sizes the content and grid first, because SnapToCell depends on the grid's column count.
    scroll.LayOutCells(static_cast<int>(_pages.size()));
    // Each page fills its cell of the row, from the content's top-left corner.
    const Vector2 pitch = scroll.Pitch();
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        wf::RectTransform* rect = _pages[i]->RectTransform();
        if (!rect) continue;
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta(scroll.CellSize());
        // Page i starts at i times the pitch and SnapToCell moves the content by minus the same
        // amount, so both must use one pitch for the page to line up.
        rect->SetAnchoredPosition({static_cast<float>(i) * pitch.x, 0});
    }
}

void ConsoleDashboard::Open() {
    _arrowsShown = _pages.size() > 1;
    if (_pageLeft) _pageLeft->SetActive(_arrowsShown);
    if (_pageRight) _pageRight->SetActive(_arrowsShown);
    GetGameObject().SetActive(true);
    _isOpen = true;
    // Only the first opening lays out the pages and jumps to the remembered one; later openings
    // leave the content where it was.
    if (_firstOpen) {
        _firstOpen = false;
        LayOutPages();
        EnsureScroll().SnapToCell({_selectedPageIndex, 0}, false);
    }
}

void ConsoleDashboard::Close() {
    _isOpen = false;
    GetGameObject().SetActive(false);
}

void ConsoleDashboard::MoveToPage(int index, bool animate) {
    if (_isOpen) {
        EnsureScroll().SnapToCell({index, 0}, animate);
    } else {
        // Stored as given; the first Open passes it through SnapToCell, which clamps it.
        _selectedPageIndex = index;
    }
}

void ConsoleDashboard::MoveToPage(const IConsolePage* page, bool animate) {
    auto it = std::find(_pages.begin(), _pages.end(), page);
    if (it == _pages.end()) return;
    MoveToPage(static_cast<int>(it - _pages.begin()), animate);
}

// ---- the overlay ----

void ConsoleOverlay::AddWidget(IConsoleOverlayWidget* widget) {
    if (!widget) return;
    _widgets.push_back(widget);
    Reparent(widget->RectTransform(), *this);
}

// ---- the view ----

ConsoleView* ConsoleView::Create() {
    ConsoleView* view = InternalResources::CreateFromResource<ConsoleView>(
        InternalResources::Instance().ConsoleView, kObjectName);
    // Must come before Close, which needs a dashboard even when the template has none.
    view->EnsureParts();
    view->_dashboard->Close();
    return view;
}

void ConsoleView::EnsureParts() {
    if (!_dashboard) {
        GameObject* object = GameObject::Create("Dashboard", &GetTransform());
        object->AddComponent<wf::RectTransform>();
        _dashboard.Reset(object->AddComponent<ConsoleDashboard>());
    }
    if (!_overlay) {
        GameObject* object = GameObject::Create("Overlay", &GetTransform());
        object->AddComponent<wf::RectTransform>();
        _overlay.Reset(object->AddComponent<ConsoleOverlay>());
    }
}

void ConsoleView::Init(const DevConsoleConfig& config) {
    _sortingOrder = config.Canvas.SortingOrder;
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetSortingOrder(_sortingOrder);
    EnsureParts();
    // Routes the close buttons through the view's Close, so that they raise ConsoleClosed as well.
    _closeTriggered = _dashboard->CloseConsoleTriggered.Connect([this] { Close(); });
}

void ConsoleView::Open() {
    if (!_dashboard || _dashboard->IsOpen()) return;
    ConsoleOpening.Invoke();
    // Checked again because the ConsoleOpening handlers have run in between and may have destroyed
    // the dashboard.
    if (_dashboard) _dashboard->Open();
}

void ConsoleView::Close() {
    if (!_dashboard || !_dashboard->IsOpen()) return;
    // Closing first means that ConsoleClosed handlers find the console closed, and a Close called
    // from one of them returns at once.
    _dashboard->Close();
    ConsoleClosed.Invoke();
}

void ConsoleView::BroadcastConsoleInitialize(IDevConsoleDesigner& designer) {
    if (!_dashboard) return;
    // LivePages returns a copy without destroyed pages, so a handler that adds a page does not
    // disturb the list being walked.
    WalkForward(_dashboard->LivePages(), [&](IConsoleWidget& widget) {
        if (auto* handler = dynamic_cast<IConsoleInitializeHandler*>(&widget))
            handler->OnConsoleInitialize(designer);
    });
}

bool ConsoleView::IsDashboardOpen() const {
    return _dashboard && _dashboard->IsOpen();
}

bool ConsoleView::IsOverlayVisible() const {
    return _overlay && _overlay->GetGameObject().ActiveSelf();
}

void ConsoleView::SetIsOverlayVisible(bool visible) {
    if (_overlay) _overlay->GetGameObject().SetActive(visible);
}

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::ConsoleDashboardScroll, "ConsoleDashboardScroll");
WF_COMPONENT(wf::devconsole::ConsoleDashboard, "ConsoleDashboard");
WF_COMPONENT(wf::devconsole::ConsoleOverlay, "ConsoleOverlay");
WF_COMPONENT(wf::devconsole::ConsoleView, "ConsoleView");
WF_COMPONENT(wf::devconsole::ConsoleDashboardScrollContent, "ConsoleDashboardScrollContent");

/*
 * Keeps a grid of cell objects and a depth label in step with the mine container. A change in the
 * container starts a single coroutine, which waits a frame, redraws the whole grid and then, for
 * as long as the container reports a way down, removes a line, slides the camera and redraws
 * again. SetFactories has to come before Initialize, because Initialize creates the cells from
 * those factories. Until a container is bound, the drawing methods return without effect.
 */
#include "minegame/field/MineMiniGameFieldView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "minegame/field/MineMiniGameField.h"

namespace wf::minegame {

namespace Mine = storage::MineMiniGame;

std::string MineMiniGameFieldView::DepthText(int depth) {
    return std::to_string(std::max(depth, Mine::MinDepth)) + " m";
}

void MineMiniGameFieldView::SetFactories(MineMiniGameCellFactory* cells,
                                         const MineMiniGameCellPartFactories& parts) {
    _cellFactory.Reset(cells);
    _centerPartFactory.Reset(parts.center);
    _sidePartFactory.Reset(parts.side);
    _roomFactory.Reset(parts.room);
    _resourceFactory.Reset(parts.resource);
    _specialContentFactory.Reset(parts.specialContent);
    _backgroundFactory.Reset(parts.background);
}

MineMiniGameCellPartFactories MineMiniGameFieldView::PartFactories() const {
    return {_centerPartFactory.Get(), _sidePartFactory.Get(),       _roomFactory.Get(),
            _resourceFactory.Get(),   _specialContentFactory.Get(), _backgroundFactory.Get()};
}

void MineMiniGameFieldView::Initialize(Mine::Container& container, MineMiniGameField* field) {
    // Set before the shared overload runs, since that may start the routine that locks this field.
    _field.Reset(field);
    Initialize(container);
}

void MineMiniGameFieldView::Initialize(Mine::Container& container) {
    _container = &container;
    _scrolls = 0;
    _cellChanged =
        container.CellChanged.Connect([this](int x, int y, Mine::Cell data) { UpdateCell(x, y, data); });
    CreateCells();
    // A saved window may already stand over an open bottom row.
    if (container.HasWayDown()) _updateCellsRoutine = StartRoutine(UpdateCellsRoutine());
}

void MineMiniGameFieldView::OnDestroy() {
    // The subscribed callback captures this view, so the connection is given up before the
    // component goes.
    _cellChanged = EventConnection();
    Component::OnDestroy();
}

void MineMiniGameFieldView::CreateCells() {
    if (!_cellFactory) Debug::LogError("The mine's cell view has no cell factory: the cells are not drawn");
    // A repeated Initialize reuses the cell objects already in the grid and only gives them new
    // data.
    ForEachCell(false, [this](int x, int y, const Mine::Cell& data, bool softFog) {
        if (_cellGrid[x][y])
            SetCellData(x, y, data, softFog);
        else
            CreateCell(x, y, data, softFog);
    });
    UpdateDepthLabel();
}

void MineMiniGameFieldView::ForEachCell(bool softFog, const CellAction& action) {
    if (!_container) return;
    // A short buffer (designer data missing) draws the rows it holds.
    const int rows = std::min(Rows, static_cast<int>(_container->GetLines().size()));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < Mine::Width; ++x) action(x, y, _container->GetCell(x, y), softFog);
}

// The fog flag has no effect on a cell being created; it matters only to SetData on an existing
// one.
void MineMiniGameFieldView::CreateCell(int x, int y, const Mine::Cell& data, bool) {
    if (!_cellFactory || !_container) return;
    _cellGrid[x][y].Reset(MineMiniGameCell::Create(*_cellFactory, PartFactories(), x, y, data, *_container));
}

void MineMiniGameFieldView::SetCellData(int x, int y, const Mine::Cell& data, bool softFog) {
    if (!_container || x < 0 || x >= Mine::Width || y < 0 || y >= Rows) return;
    if (MineMiniGameCell* cell = _cellGrid[x][y].Get())
        cell->SetData(x, y, data, *_container, softFog);
    else
        CreateCell(x, y, data, softFog);
}

void MineMiniGameFieldView::SetCellsData(bool softFog) {
    ForEachCell(softFog,
                [this](int x, int y, const Mine::Cell& data, bool soft) { SetCellData(x, y, data, soft); });
    UpdateDepthLabel();
}

// The position and data are ignored because the routine redraws every row held. A burst of changes
// in one frame starts one routine, and its redraw after the first wait covers them all.
void MineMiniGameFieldView::UpdateCell(int, int, const Mine::Cell&) {
    if (!_updateCellsRoutine.IsRunning()) _updateCellsRoutine = StartRoutine(UpdateCellsRoutine());
}

MineMiniGameCell* MineMiniGameFieldView::CellAt(int x, int y) const {
    if (x < 0 || x >= Mine::Width || y < 0 || y >= Rows) return nullptr;
    return _cellGrid[x][y].Get();
}

Color MineMiniGameFieldView::CellFog(int x, int y) const {
    const MineMiniGameCell* cell = CellAt(x, y);
    // Transparent black, so a missing cell reads the same as one without shade.
    return cell ? cell->FogColor() : Color(0, 0, 0, 0);
}

void MineMiniGameFieldView::SetCameraOffset(float offset) {
    // Overwrites the whole local position, so the root must rest at its parent's origin. One unit
    // of offset is one row.
    if (_cameraRoot) _cameraRoot->SetLocalPosition(Vector3(0, 0, -offset));
}

void MineMiniGameFieldView::UpdateDepthLabel() {
    if (!_container) return;
    // Stored even without a label, so DepthLabel() still has an answer.
    _depth = DepthText(_container->Distance());
    if (!_depthLabel) return;
    _depthLabel->SetText(_depth);
    // The label's frame fits the text at once, not on the next layout pass.
    if (GameObject* parent = _depthLabel->GetGameObject().Parent())
        if (auto* rect = parent->GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

Routine MineMiniGameFieldView::UpdateCellsRoutine() {
    if (_field) _field->LockActions(true);
    co_await NextFrame{};
    SetCellsData(true);
    while (_container && _container->HasWayDown()) {
        // The cells keep showing the old rows during the slide, as nothing redraws them until it
        // ends.
        _container->RemoveLine();
        ++_scrolls;
        if (_camera) _camera->StartShake(_transitionTime, 0.025f);
        float t = 0;
        while (t < 1) {
            // Unscaled time keeps the slide going while the game is paused. The floor prevents
            // division by zero: with a transition time of 0, a frame of 1/60 s adds about 16.7 and
            // ends the slide at once.
            t += Time::UnscaledDeltaTime() / std::max(_transitionTime, 0.001f);
            SetCameraOffset(t);
            co_await NextFrame{};
        }
        // Redrawing one row further on and resetting the offset happen in the same frame, so the
        // two jumps cancel out on screen.
        SetCellsData(false);
        SetCameraOffset(0);
        co_await NextFrame{};
    }
    if (_field) _field->LockActions(false);
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameFieldView, "MineMiniGameFieldView");

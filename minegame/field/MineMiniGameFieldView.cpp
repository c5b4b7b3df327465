#include "minegame/field/MineMiniGameFieldView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "minegame/field/MineMiniGameField.h"
#include "settings/GameSettings.h"
#include "settings/MineMiniGameSettings.h"

namespace wf::minegame {

namespace Mine = storage::MineMiniGame;

std::string MineMiniGameFieldView::DepthText(int depth) {
    return std::to_string(std::max(depth, Mine::MinDepth)) + " m";
}

void MineMiniGameFieldView::Initialize(Mine::Container& container, MineMiniGameField* field) {
    _container = &container;
    _field = field;
    _scrolls = 0;
    _cellChanged = container.CellChanged.Connect([this](int, int, Mine::Cell) {
        if (!_updating) StartRoutine(UpdateCellsRoutine());
    });
    SetCellsData(false);
    UpdateDepthLabel();
    // A saved window may already stand over an open bottom row.
    if (container.HasWayDown()) StartRoutine(UpdateCellsRoutine());
}

void MineMiniGameFieldView::OnDestroy() {
    _cellChanged = EventConnection();
    Component::OnDestroy();
}

void MineMiniGameFieldView::SetCellsData(bool softFog) {
    if (!_container) return;
    const settings::GameSettings* game = settings::GameSettings::Instance();
    // The view draws rows 0 to 7; a short buffer (designer data missing) draws what it holds.
    const int rows = std::min(Mine::Height + 1, static_cast<int>(_container->GetLines().size()));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < Mine::Width; ++x) {
            const Mine::Cell cell = _container->GetCell(x, y);
            const int full = game ? game->GetMineMiniGameSettings().GetCellHealth(cell.Type) : 1;
            _parts[y * Mine::Width + x] =
                MineMiniGameCellParts::Of(cell, full, _container->CalculateCellSides(x, y));
        }
    for (int y = 0; y < Mine::Height; ++y)
        for (int x = 0; x < Mine::Width; ++x) {
            const Color target = _container->IsAvailable(x, y) ? Color(0, 0, 0, 0) : _shadeColor;
            _fogFrom[Index(x, y)] = softFog ? _fog[Index(x, y)] : target;
            _fogTo[Index(x, y)] = target;
            if (!softFog) _fog[Index(x, y)] = target;
        }
    _fogT = softFog ? 0 : 1;
}

void MineMiniGameFieldView::Update() {
    if (_fogT >= 1) return;
    _fogT = std::min(1.0f, _fogT + Time::UnscaledDeltaTime() / FogTime);
    for (std::size_t i = 0; i < _fog.size(); ++i) _fog[i] = Color::Lerp(_fogFrom[i], _fogTo[i], _fogT);
}

void MineMiniGameFieldView::UpdateDepthLabel() {
    if (!_container) return;
    _depth = DepthText(_container->Distance());
    if (_depthLabel) _depthLabel->SetText(_depth);
}

Routine MineMiniGameFieldView::UpdateCellsRoutine() {
    _updating = true;
    if (_field) _field->LockActions(true);
    co_await NextFrame{};
    SetCellsData(true);
    while (_container && _container->HasWayDown()) {
        _container->RemoveLine();
        ++_scrolls;
        UpdateDepthLabel();
        if (_camera) _camera->StartShake(_transitionTime, 0.025f);
        float t = 0;
        while (t < 1) {
            t += Time::UnscaledDeltaTime() / std::max(_transitionTime, 0.001f);
            co_await NextFrame{};
        }
        SetCellsData(false);
        co_await NextFrame{};
    }
    if (_field) _field->LockActions(false);
    _updating = false;
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameFieldView, "MineMiniGameFieldView");

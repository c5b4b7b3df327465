#pragma once
// The cell view of the mine: one cell object per position of the window plus the row below it, redrawn
// when a cell changes; while an available open cell lies in the bottom row it removes the top line, slides
// the camera root down a row and redraws, one row per slide, locking the field's tool actions meanwhile.
// Shows the depth ("{0} m", never less than 6 m). Cells the player cannot reach are shaded, fading to the
// shade in half a second after a change and at once at the first drawing.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "minegame/field/MineMiniGameCamera.h"
#include "minegame/field/MineMiniGameCell.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::minegame {

class MineMiniGameField;

class MineMiniGameFieldView : public Component {
public:
    // The rows drawn: the window and the row below it.
    static constexpr int Rows = storage::MineMiniGame::Height + 1;

    // "{0} m" with the larger of the depth and the smallest depth shown.
    static std::string DepthText(int depth);

    // Binds the mine state and draws every cell; the field set in the scene is locked while the view works.
    void Initialize(storage::MineMiniGame::Container& container);
    void Initialize(storage::MineMiniGame::Container& container, MineMiniGameField* field);
    bool UpdateCellsRoutineActive() const { return _updateCellsRoutine.IsRunning(); }
    // Redraws one cell (x, y), rows 0 to 7.
    void SetCellData(int x, int y, const storage::MineMiniGame::Cell& data, bool softFog);
    void SetCameraOffset(float offset);

    // Rows the window moved down since it was initialised.
    int Scrolls() const { return _scrolls; }
    // The cell drawn at (x, y) of rows 0 to 7; none before it was created.
    MineMiniGameCell* CellAt(int x, int y) const;
    // The shade over cell (x, y) as drawn now.
    Color CellFog(int x, int y) const;
    std::string DepthLabel() const { return _depthLabel ? _depthLabel->GetText() : _depth; }

    // Scene content set up in code.
    void SetFactories(MineMiniGameCellFactory* cells, const MineMiniGameCellPartFactories& parts);
    void SetCameraRoot(Transform* root) { _cameraRoot.Reset(root); }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    using CellAction =
        std::function<void(int x, int y, const storage::MineMiniGame::Cell& data, bool softFog)>;

    void CreateCells();
    void ForEachCell(bool softFog, const CellAction& action);
    void CreateCell(int x, int y, const storage::MineMiniGame::Cell& data, bool softFog);
    void SetCellsData(bool softFog);
    void UpdateCell(int x, int y, const storage::MineMiniGame::Cell& data);
    void UpdateDepthLabel();
    MineMiniGameCellPartFactories PartFactories() const;
    Routine UpdateCellsRoutine();

    Ref<Transform> _cameraRoot;
    Ref<Text> _depthLabel;
    Ref<MineMiniGameCamera> _camera;
    float _transitionTime = 1;
    Ref<MineMiniGameField> _field;
    Ref<MineMiniGameCellFactory> _cellFactory;
    Ref<MineMiniGameCellCenterPartFactory> _centerPartFactory;
    Ref<MineMiniGameCellSidePartFactory> _sidePartFactory;
    Ref<MineMiniGameCellRoomFactory> _roomFactory;
    Ref<MineMiniGameCellResourceFactory> _resourceFactory;
    Ref<MineMiniGameCellSpecialContentFactory> _specialContentFactory;
    Ref<MineMiniGameCellBackgroundFactory> _backgroundFactory;

    // [column][row].
    std::array<std::array<Ref<MineMiniGameCell>, Rows>, storage::MineMiniGame::Width> _cellGrid{};
    storage::MineMiniGame::Container* _container = nullptr;
    RoutineHandle _updateCellsRoutine;
    EventConnection _cellChanged;
    int _scrolls = 0;
    std::string _depth;

public:
    WF_SERIALIZABLE(MineMiniGameFieldView, WF_FIELD(_cameraRoot), WF_FIELD(_depthLabel), WF_FIELD(_camera),
                    WF_FIELD(_transitionTime), WF_FIELD(_field), WF_FIELD(_cellFactory),
                    WF_FIELD(_centerPartFactory), WF_FIELD(_sidePartFactory), WF_FIELD(_roomFactory),
                    WF_FIELD(_resourceFactory), WF_FIELD(_specialContentFactory),
                    WF_FIELD(_backgroundFactory))
};

}  // namespace wf::minegame

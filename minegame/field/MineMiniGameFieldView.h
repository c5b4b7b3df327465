#pragma once
// The cell view of the mine: redraws the window when a cell changes and scrolls it down while an
// available open cell lies in the bottom row, one row per slide, locking the field's tool actions meanwhile;
// shows the depth ("{0} m", never less than 6 m); shades the cells the player cannot reach, fading to the
// shade in half a second after a change and at once at the first drawing.

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "minegame/field/MineMiniGameCamera.h"
#include "minegame/field/MineMiniGameCellParts.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::minegame {

class MineMiniGameField;

class MineMiniGameFieldView : public Component {
public:
    static constexpr float FogTime = 0.5f;

    // "{0} m" with the larger of the depth and the smallest depth shown.
    static std::string DepthText(int depth);

    void Initialize(storage::MineMiniGame::Container& container, MineMiniGameField* field);
    bool UpdateCellsRoutineActive() const { return _updating; }
    // Rows the window moved down since it was initialised.
    int Scrolls() const { return _scrolls; }
    // The shade over cell (x, y) of the window as drawn now.
    Color CellFog(int x, int y) const { return _fog[Index(x, y)]; }
    std::string DepthLabel() const { return _depthLabel ? _depthLabel->GetText() : _depth; }
    // The parts cell (x, y) of the window (rows 0 to 7) is drawn from, as last drawn.
    const MineMiniGameCellParts& Parts(int x, int y) const {
        return _parts[y * storage::MineMiniGame::Width + x];
    }

protected:
    void OnDestroy() override;
    void Update() override;

private:
    static int Index(int x, int y) { return y * storage::MineMiniGame::Width + x; }
    Routine UpdateCellsRoutine();
    // Redraws every cell; softFog fades the shade instead of setting it.
    void SetCellsData(bool softFog);
    void UpdateDepthLabel();

    Ref<Text> _depthLabel;
    Ref<MineMiniGameCamera> _camera;
    float _transitionTime = 0.3f;
    Color _shadeColor{0, 0, 0, 0.6f};

    storage::MineMiniGame::Container* _container = nullptr;
    MineMiniGameField* _field = nullptr;
    EventConnection _cellChanged;
    bool _updating = false;
    int _scrolls = 0;
    std::string _depth;
    std::array<Color, storage::MineMiniGame::Width * storage::MineMiniGame::Height> _fog{};
    std::array<Color, storage::MineMiniGame::Width * storage::MineMiniGame::Height> _fogFrom{};
    std::array<Color, storage::MineMiniGame::Width * storage::MineMiniGame::Height> _fogTo{};
    float _fogT = 1;
    std::array<MineMiniGameCellParts, storage::MineMiniGame::Width*(storage::MineMiniGame::Height + 1)>
        _parts{};

public:
    WF_SERIALIZABLE(MineMiniGameFieldView, WF_FIELD(_depthLabel), WF_FIELD(_camera),
                    WF_FIELD(_transitionTime), WF_FIELD(_shadeColor))
};

}  // namespace wf::minegame

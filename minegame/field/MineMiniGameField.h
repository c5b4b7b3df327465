#pragma once
// The field controller of the mine screen: turns the player's touches on the 6 x 7 window into tool uses
// and collections. A release on a cell applies the selected tool when it is held and the field is not
// locked, else collects what the cell holds, else asks for tools. Each tool use runs as a routine that
// plays its opening effect, spends one tool and then damages the cells it selected; dynamite boxes hit on
// the way explode in a chain, each with a routine of its own.
//
// Every selection refills the field's one list of selected cells, and every tool routine takes its own
// copy of that list as it starts: several may run at once (a drill's pauses, a chain of boxes), and
// reading the shared list later would let one routine apply another's selection. Collected resources
// fly to their target through MineMiniGameResourceVfx, written down in the mine state until they land.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/events/EventSystem.h"
#include "minegame/field/MineMiniGameCamera.h"
#include "minegame/field/MineMiniGameCellView.h"
#include "minegame/field/MineMiniGameCollectResourceCounter.h"
#include "minegame/field/MineMiniGameResourceVfx.h"
#include "minegame/field/MineMiniGameToolButton.h"
#include "minegame/field/MineMiniGameVfx.h"
#include "minegame/screen/MineMiniGameChestScreens.h"
#include "settings/MineMiniGameSettings.h"
#include "settings/SettingsEnums.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::storage {
class GameSaveData;
}

namespace wf::minegame {

class MineMiniGameFieldView;

class MineMiniGameField : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IDragHandler {
public:
    static constexpr const char* Placement = "MineMiniGame";
    // The size of one cell in the field rectangle's units.
    static constexpr int GridSize = 135;

    // [column][row] of the window.
    using ImageGrid = std::array<std::array<Ref<MineMiniGameCellView>, storage::MineMiniGame::Height>,
                                 storage::MineMiniGame::Width>;
    // The highlights in reading order rearranged as [column][row]: element i is [i mod 6][i div 6].
    static ImageGrid CreateImageGrid(const std::vector<Ref<MineMiniGameCellView>>& grid);

    // The cell under a local point of a field rectangle of that size: column (w/2 + x)/135, row
    // (h/2 - y)/135, truncated toward zero; false (and (0, 0)) off the window.
    static bool LocalPointToCell(Vector2 size, Vector2 local, int& x, int& y);

    // What a collected resource pays: a common fossil becomes the fossil the player can still find, or
    // coins when there is none (-1).
    static settings::ResourceType CollectedType(settings::ResourceType type,
                                                settings::ResourceType fossilForDrop);

    // Binds the mine state and the save the tools are spent from; the pickaxe is selected, the highlights
    // hidden and the tool buttons count the save's tools.
    void Initialize(storage::MineMiniGame::Container& container, std::shared_ptr<storage::GameSaveData> save);
    // Lets go of the save: the buttons stop counting it.
    void Unbind();

    settings::ResourceType SelectedTool() const { return _selectedTool; }
    bool HasSelectedTool() const;
    bool ToolActionsLocked() const { return _applyToolActions > 0 || _lockActions; }
    void LockActions(bool value) { _lockActions = value; }
    int RunningToolActions() const { return _applyToolActions; }
    void OnToolSelected(settings::ResourceType tool);

    // A touch pressed or dragged over the field highlights what the selected tool would touch there.
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // A touch released on the field: the cell under it, through the field's rectangle.
    void OnPointerUp(PointerEventData& data) override;
    // The highlights of the pointed cell (x, y), as a press or drag shows them.
    void UpdateGridSelection(int x, int y);
    void DeselectAll();
    // Shows the highlight of cell (x, y) active, or wrong when result is false.
    void SelectCell(int x, int y, bool result);
    // The cells the last selection listed.
    const std::vector<storage::MineMiniGame::CellSelection>& SelectedCells() const { return _selectedCells; }
    // The highlight of cell (x, y), or none.
    MineMiniGameCellView* CellView(int x, int y) const;
    MineMiniGameToolButton* ToolButton(settings::ResourceType tool) const;
    const std::vector<Ref<MineMiniGameToolButton>>& ToolButtons() const { return _toolButtons; }
    // Asks for more of a tool the player lacks.
    void ShowNotEnoughScreen(settings::ResourceType tool);
    // A display-only flight of a set already credited, from a world point to the tool button of its type;
    // false (nothing shown) without such a button or the effects.
    bool ShowFlightToToolButton(const Vector3& source, const settings::ResourceSet& set,
                                const std::string& placement);
    // A release of the pointer on cell (x, y): applies, collects or asks for tools.
    void OnPointerUp(int x, int y);
    // Selects the cells the tool would touch and starts its routine; false when it would affect nothing.
    bool TryApplyTool(settings::ResourceType tool, int x, int y, bool dynamiteBox);
    // Starts the collect routine when the cell has content to collect.
    bool TryCollect(int x, int y);

    // Collected resources that are tools fly to their button; the rest to this target.
    Transform* ResourceTarget() const { return _resourceTarget.Get(); }
    MineMiniGameCamera* Camera() const { return _camera.Get(); }
    void SetResourceTarget(Transform* target) { _resourceTarget.Reset(target); }
    void SetFactories(MineMiniGameVfxFactory* vfx, MineMiniGameResourceVfxFactory* resources) {
        _vfxFactory.Reset(vfx);
        _resourceFactory.Reset(resources);
    }

    // Scene content set up in code: the 42 highlights in reading order, the tool buttons.
    void SetViews(const std::vector<MineMiniGameCellView*>& grid,
                  const std::vector<MineMiniGameToolButton*>& buttons) {
        _grid.assign(grid.begin(), grid.end());
        _toolButtons.assign(buttons.begin(), buttons.end());
        _selectionGrid = CreateImageGrid(_grid);
    }
    // The cell view that redraws a cell the field empties as its row leaves.
    void SetView(MineMiniGameFieldView* view) { _view.Reset(view); }
    // How chests are shown; the game's screens unless set here.
    void SetChestScreens(MineMiniGameChestScreens* screens) { _chestScreens = screens; }

    void ExplosionShake();
    void DrillShake();

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool ScreenPointToGridPoint(const PointerEventData& data, int& x, int& y) const;

    using Selection = std::vector<storage::MineMiniGame::CellSelection>;

    Routine TryApplyToolRoutine(settings::ResourceType tool, int x, int y, bool dynamiteBox);
    Routine TryCollectRoutine(int x, int y);
    void PlayToolUseFeedback(settings::ResourceType tool, int x, int y,
                             const storage::MineMiniGame::Cell& cell, bool result);
    // Flies the cell's resource (a fossil becomes a fossil the player can still find, or coins) to its
    // target, written down in the mine state until it lands.
    void CollectResource(const storage::MineMiniGame::Cell& cell, int x, int y);
    MineMiniGameChestScreens& ChestScreens() const;
    // The designer record of a chest kind and what its reward chest holds; none (logged, the chest stays
    // in its cell) when the designer data misses the chest or it would give nothing.
    const settings::SpecialContentChest* ChestContent(settings::MineMiniGame::SpecialContentType kind,
                                                      std::vector<settings::ResourceSet>& sets);
    // A plain chest: written down at once, revealed, and credited as its loot screen closes.
    void ShowChestLoot(int x, int y, const std::vector<settings::ResourceSet>& sets);
    void OnLineRemoveStarted();
    void FlySets(int x, int y, const char* placement, const std::vector<settings::ResourceSet>& sets);
    // The effect of that type at the cell; its life time (0 without a factory or template).
    float CreateVfx(int type, int x, int y);

    std::vector<Ref<MineMiniGameCellView>> _grid;
    std::vector<Ref<MineMiniGameToolButton>> _toolButtons;
    Ref<Transform> _resourceTarget;
    Ref<MineMiniGameCamera> _camera;
    Ref<MineMiniGameFieldView> _view;
    Ref<MineMiniGameVfxFactory> _vfxFactory;
    Ref<MineMiniGameResourceVfxFactory> _resourceFactory;
    Ref<MineMiniGameCollectResourceCounterFactory> _counterFactory;

    MineMiniGameChestScreens* _chestScreens = nullptr;
    storage::MineMiniGame::Container* _container = nullptr;
    storage::GameSaveData* _save = nullptr;
    EventConnection _lineRemoved;
    std::vector<EventConnection> _buttonEvents;
    ImageGrid _selectionGrid{};
    Selection _selectedCells;
    int _applyToolActions = 0;
    bool _lockActions = false;
    settings::ResourceType _selectedTool = storage::MineMiniGame::Pickaxe;

public:
    WF_SERIALIZABLE(MineMiniGameField, WF_FIELD(_grid), WF_FIELD(_toolButtons), WF_FIELD(_resourceTarget),
                    WF_FIELD(_camera), WF_FIELD(_view), WF_FIELD(_vfxFactory), WF_FIELD(_resourceFactory),
                    WF_FIELD(_counterFactory))
};

}  // namespace wf::minegame

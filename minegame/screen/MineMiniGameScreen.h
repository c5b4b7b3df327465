#pragma once
// The screen of the mine mini-game: binds the field controller and the cell view to a mine state (the
// parameters' own, for a test play, else the player's), shows the progress towards the next depth reward,
// pays a reached depth reward, and runs the pickaxe regeneration with its countdown while it is open.
// Closing credits the resources still in flight, so nothing collected is lost with the view.
//
// The depth reward paid is the entry reached, captured when the mine state raises it: the state moves on
// to the next entry right after raising, and a later read would pay the following one.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "minegame/core/MineMiniGameDataSource.h"
#include "minegame/field/MineMiniGameField.h"
#include "minegame/field/MineMiniGameFieldView.h"
#include "minegame/screen/MineMiniGameChestScreens.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::storage {
class GameSaveData;
}

namespace wf::minegame {

struct MineMiniGameScreenParameters {
    // The mine state to play; none plays the player's own.
    storage::MineMiniGame::Container* Container = nullptr;
    // The save the tools are spent from and the rewards added to; none is the game's save. The screen
    // keeps it (and with it the mine state it plays) while it is open, whatever replaces the game's save.
    std::shared_ptr<storage::GameSaveData> Save;
    // Hides (false) and shows again (true) the level's HUD canvas.
    std::function<void(bool)> SetLevelCanvasVisible;
};

class MineMiniGameScreen : public ui::UIScreen<MineMiniGameScreen, MineMiniGameScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "MineMiniGame.MineMiniGameScreen";

    void Close() { Close(Result{}); }
    void Close(Result result) override;

    bool IsLoaded() const { return _container != nullptr; }
    storage::MineMiniGame::Container* MineContainer() const { return _container; }
    MineMiniGameField* Field() const { return _field.Get(); }
    MineMiniGameFieldView* FieldView() const { return _fieldView.Get(); }
    // At least the limit of pickaxes is held.
    bool IsToolsLimit() const;
    void UpdateRewardProgressBar();
    // The depth progress changed: the bar follows once the cell view's scroll has finished.
    void OnRewardDistanceUpdated();
    // A depth reward was reached: its chest and loot follow once the cell view's scroll has finished.
    void OnDistanceRewardAchieved();
    std::string ProgressText() const { return _progressText; }
    float ProgressFill() const { return _progressFill; }
    // The countdown as shown; empty while hidden.
    std::string Countdown() const { return _countdown; }
    // The depth rewards reached while open, as paid.
    int PaidRewards() const { return _paidRewards; }
    // Pops the treasures hint: in after 0.15 s, out again 3 s later.
    void ShowTreasuresHint();
    bool IsTreasuresHintShown() const { return _bubbleShown; }
    // How the chest reveal and the loot are shown; the game's screens unless set here.
    void SetChestScreens(MineMiniGameChestScreens* screens) { _chestScreens = screens; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    // Binds the mine: the state, the field and the view, the regeneration and the reward handlers.
    void Bind(Parameters parameters);
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ToolsRoutine();
    Routine ProgressRoutine();
    Routine TreasuresHintRoutine();
    Routine PunchCounterRoutine();
    Routine DistanceRewardRoutine(std::vector<settings::ResourceSet> reward);
    void SetCountdown(std::string text);
    void Teardown();
    int HeldPickaxes() const;

    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _infoButton;
    Ref<ui::NimboButton> _counterButton;
    Ref<ui::NimboButton> _progressBarButton;
    Ref<CanvasGroup> _treasuresMessageBubble;
    RoutineHandle _bubbleRoutine;
    RoutineHandle _punchRoutine;
    bool _bubbleShown = false;
    Ref<MineMiniGameField> _field;
    Ref<MineMiniGameFieldView> _fieldView;
    Ref<Text> _timer;
    Ref<Image> _rewardProgressBar;
    Ref<Text> _rewardProgressText;
    Ref<GameObject> _rewardChest;
    MineMiniGameChestScreens* _chestScreens = nullptr;

    std::optional<MineMiniGameDataSource> _dataSource;
    storage::MineMiniGame::Container* _container = nullptr;
    storage::GameSaveData* _save = nullptr;
    std::shared_ptr<storage::GameSaveData> _saveOwner;
    std::function<void(bool)> _setLevelCanvasVisible;
    RoutineHandle _mineToolsRoutine;
    EventConnection _rewardDistanceUpdated;
    EventConnection _distanceRewardAchieved;
    std::string _progressText;
    float _progressFill = 0;
    std::string _countdown;
    int _paidRewards = 0;
    bool _closed = false;

public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_infoButton), WF_FIELD(_counterButton), WF_FIELD(_progressBarButton),
                            WF_FIELD(_treasuresMessageBubble), WF_FIELD(_field), WF_FIELD(_fieldView),
                            WF_FIELD(_timer), WF_FIELD(_rewardProgressBar), WF_FIELD(_rewardProgressText),
                            WF_FIELD(_rewardChest))
};

}  // namespace wf::minegame

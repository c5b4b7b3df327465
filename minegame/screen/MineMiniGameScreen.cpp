/*
 * Runs an open mine: loading binds a save, its mine state, the field and the cell view, and starts
 * the pickaxe regeneration loop. Events of the mine state then start routines that wait for the
 * view's scroll before they move the progress bar or show a reward. A depth reward is booked as
 * flights in the mine state first and landed when the loot closes, so the teardown can settle
 * whatever is still open. Closing and destruction both go through that teardown, which acts once.
 */
#include "minegame/screen/MineMiniGameScreen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "minegame/screen/MineMiniGameInfoScreen.h"
#include "minegame/screen/MineMiniGameModal.h"
#include "settings/GameSettings.h"
#include "settings/MineMiniGameSettings.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/timers/OfferTimeFormatter.h"

namespace wf::minegame {

namespace Mine = storage::MineMiniGame;

void MineMiniGameScreen::Awake() {
    if (_closeButton) _closeButton->AddOnClick([this] { Close(); });
    if (_infoButton) _infoButton->AddOnClick([] { MineMiniGameInfoScreen::Show(); });
    if (_progressBarButton) _progressBarButton->AddOnClick([this] { ShowTreasuresHint(); });
    if (_counterButton)
        _counterButton->AddOnClick([this] {
            // A second tap replaces the running swell; two routines would otherwise write the same
            // scale in each frame.
            if (_punchRoutine.IsRunning()) StopRoutine(_punchRoutine);
            _punchRoutine = StartRoutine(PunchCounterRoutine());
        });
    if (_treasuresMessageBubble) {
        _treasuresMessageBubble->SetAlpha(0);
        _treasuresMessageBubble->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    }
}

void MineMiniGameScreen::OnLoaded(Parameters parameters) {
    // The screen keeps the order the screens stack at: at order 0 it ties the level's world canvas, and a tap
    // on the mine's close button went to a building site's button behind it.
    UIScreen::OnLoaded(parameters);
    // The base gets its copy first: Bind moves the save and the callback out of the parameters.
    Bind(std::move(parameters));
}

void MineMiniGameScreen::Bind(Parameters parameters) {
    _setLevelCanvasVisible = std::move(parameters.SetLevelCanvasVisible);
    // Hidden before the save is checked; the teardown shows the canvas again even when the binding
    // stops at the missing save.
    if (_setLevelCanvasVisible) _setLevelCanvasVisible(false);
    _saveOwner = parameters.Save ? std::move(parameters.Save) : storage::RegisteredSave();
    _save = _saveOwner.get();
    if (!_save) {
        Debug::LogError("The mine screen opened without a save: nothing to play");
        return;
    }
    // A mine state taken from the save lives inside it, so _saveOwner has to be held as long as
    // _container is used.
    _container = parameters.Container
                     ? parameters.Container
                     : &storage::SaveGroup<storage::SavePatrolMembers>(*_save).GetMineMiniGameContainer();
    _dataSource = MineMiniGameDataSource::Load();
    // Without the designer chunks the saved rows still play; the buffer only cannot grow.
    _container->SetDataSource(_dataSource ? &*_dataSource : nullptr);
    if (_field) _field->Initialize(*_container, _saveOwner);
    if (_fieldView) _fieldView->Initialize(*_container, _field.Get());
    if (_field) _field->SetView(_fieldView.Get());
    _mineToolsRoutine = StartRoutine(ToolsRoutine());
    _rewardDistanceUpdated = _container->RewardDistanceUpdated.Connect([this] { OnRewardDistanceUpdated(); });
    _distanceRewardAchieved =
        _container->DistanceRewardAchieved.Connect([this] { OnDistanceRewardAchieved(); });
    // No event has been raised yet, so the bar is filled once by hand from the saved depth.
    UpdateRewardProgressBar();
}

// Reached from Close and again from OnDestroy; _closed lets the second call pass without crediting
// or showing the HUD twice. The handlers are let go before the flights are settled, so the
// crediting cannot start new routines on a closing screen. A screen that was never bound has null
// pointers here and skips each step.
void MineMiniGameScreen::Teardown() {
    if (_closed) return;
    _closed = true;
    _rewardDistanceUpdated = EventConnection();
    _distanceRewardAchieved = EventConnection();
    if (_mineToolsRoutine.IsRunning()) StopRoutine(_mineToolsRoutine);
    if (_field) _field->Unbind();
    // The icons go with the view: what they still carry is credited now.
    if (_container) _container->SettleFlights();
    // The mine state outlives the screen, but the data source is a member of the screen, so the
    // pointer to it must not stay behind.
    if (_container) _container->SetDataSource(nullptr);
    if (_setLevelCanvasVisible) _setLevelCanvasVisible(true);
}

void MineMiniGameScreen::Close(Result result) {
    Teardown();
    UIScreen::Close(result);
}

void MineMiniGameScreen::OnDestroy() {
    Teardown();
    UIScreen::OnDestroy();
}

int MineMiniGameScreen::HeldPickaxes() const {
    if (!_save) return 0;
    return storage::SaveGroup<storage::SaveStorageMembers>(*_save).GetResource(
        std::string(storage::ResourceStorageContainer::Placement), Mine::Pickaxe);
}

// A stock above the limit counts as full too: 120 held with a limit of 100 is true. Without game
// settings there is no limit.
bool MineMiniGameScreen::IsToolsLimit() const {
    const settings::GameSettings* game = settings::GameSettings::Instance();
    return game && HeldPickaxes() >= game->GetMineMiniGameSettings().PickaxeToolCountLimit();
}

// The fill counts within the current entry, the text from the surface. With 10 m dug, 0 m into a
// 25 m entry, the fill is 0 and the text "10/35" (10 + 25 - 0). An entry of length 0 gives an
// empty bar instead of a division by zero.
void MineMiniGameScreen::UpdateRewardProgressBar() {
    if (!_container) return;
    const settings::MineMiniGameDistanceReward& reward = _container->Reward();
    const int distance = reward.Distance();
    _progressFill = distance > 0 ? static_cast<float>(_container->RewardDistance()) / distance : 0;
    _progressText = std::to_string(_container->Distance()) + "/" +
                    std::to_string(_container->Distance() + distance - _container->RewardDistance());
    if (_rewardProgressBar) _rewardProgressBar->SetFillAmount(_progressFill);
    if (_rewardProgressText) _rewardProgressText->SetText(_progressText);
}

void MineMiniGameScreen::OnRewardDistanceUpdated() {
    StartRoutine(ProgressRoutine());
}

void MineMiniGameScreen::OnDistanceRewardAchieved() {
    if (!_container) return;
    // Taken now: right after raising, the state moves on to the next entry.
    StartRoutine(DistanceRewardRoutine(_container->Reward().Reward()));
}

// The values are read after the wait, so several updates during one scroll all end in the same,
// latest state. Without a cell view there is nothing to wait for.
Routine MineMiniGameScreen::ProgressRoutine() {
    while (_fieldView && _fieldView->UpdateCellsRoutineActive()) co_await NextFrame{};
    UpdateRewardProgressBar();
}

// The reward is taken by value because the routine sleeps over frames in which the mine state has
// already moved on.
Routine MineMiniGameScreen::DistanceRewardRoutine(std::vector<settings::ResourceSet> reward) {
    // The chest appears after the scroll that reached the depth, never inside the state's own raise.
    co_await NextFrame{};
    while (_fieldView && _fieldView->UpdateCellsRoutineActive()) co_await NextFrame{};
    if (!_container) co_return;
    // A later set of a type replaces an earlier one.
    std::map<settings::ResourceType, int> amounts;
    // Wood 3 followed by Wood 5 gives 5, not 8.
    for (const settings::ResourceSet& set : reward) amounts[set.Type()] = set.Count();
    // Written down now and credited when the loot screen closes: a mine closed before that still pays.
    auto flights = std::make_shared<std::vector<int>>();
    for (const auto& [type, amount] : amounts)
        if (amount > 0)
            flights->push_back(
                _container->BeginFlight(MineMiniGameResourceVfx::DistanceRewardPlacement, type, amount));
    // The reveal callback keeps this object by reference, so screens set from outside must live
    // until the reveal is over.
    MineMiniGameChestScreens& screens = _chestScreens ? *_chestScreens : MineMiniGameChestScreens::Game();
    // Empty once the screen is destroyed; a loot screen closed later then credits nothing, as the
    // teardown has already settled the flights.
    Ref<MineMiniGameScreen> self(this);
    Ref<GameObject> chest = _rewardChest;
    if (chest) chest->SetActive(false);
    screens.ShowRewardChest(
        chest.Get(),
        [self, &screens, amounts, flights] {
            screens.ShowLoot(amounts, [self, flights] {
                if (!self || !self->_container) return;
                for (int id : *flights) self->_container->LandFlight(id);
                ++self->_paidRewards;
                self->UpdateRewardProgressBar();
            });
        },
        [chest] {
            if (chest) chest->SetActive(true);
        });
}

void MineMiniGameScreen::ShowTreasuresHint() {
    if (_bubbleRoutine.IsRunning()) StopRoutine(_bubbleRoutine);
    _bubbleRoutine = StartRoutine(TreasuresHintRoutine());
}

Routine MineMiniGameScreen::TreasuresHintRoutine() {
    CanvasGroup* bubble = _treasuresMessageBubble.Get();
    // Only the opacity is capped at 1; the scale may go above it, which gives the pop its
    // overshoot.
    auto set = [bubble](float t) {
        if (!bubble) return;
        bubble->SetAlpha(std::clamp(t, 0.0f, 1.0f));
        const float scale = std::max(0.0f, t);
        bubble->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    };
    // A restarted hint grows on from the opacity it had: with from = 0.5 the curve below starts at
    // 0.5 and still ends at 0.5 + (1 - 0.5) = 1.
    const float from = bubble ? bubble->Alpha() : 0;
    co_await WaitForSecondsRealtime{0.15f};
    _bubbleShown = true;
    Routine in = AnimateRealtime(0.15f, [set, from](float t) { set(from + (OutBack(t) - from * t)); });
    co_await std::move(in);
    co_await WaitForSecondsRealtime{3.0f};
    // In-back: a small swell before it shrinks away.
    Routine out =
        AnimateRealtime(0.15f, [set](float t) { set(1 - (2.70158f * t * t * t - 1.70158f * t * t)); });
    // At t = 0.4 the curve gives 1 - (0.173 - 0.272), about 1.1; at t = 1 it reaches 0.
    co_await std::move(out);
    set(0);
    _bubbleShown = false;
}

Routine MineMiniGameScreen::PunchCounterRoutine() {
    Transform* timer = _timer ? &_timer->GetTransform() : nullptr;
    Routine punch = AnimateRealtime(0.3f, [timer](float t) {
        // Half a sine wave: scale 1 at the start, 1.2 after 0.15 s, and back to 1 at the end.
        const float swell = 1 + 0.2f * std::sin(t * 3.14159265f);
        if (timer) timer->SetLocalScale(Vector3(swell, swell, swell));
    });
    co_await std::move(punch);
}

// An empty text hides the timer. The text is kept even without a timer object, so Countdown()
// still answers.
void MineMiniGameScreen::SetCountdown(std::string text) {
    _countdown = std::move(text);
    if (_timer) {
        _timer->SetText(_countdown);
        _timer->gameObject()->SetActive(!_countdown.empty());
    }
}

Routine MineMiniGameScreen::ToolsRoutine() {
    if (!_container) co_return;
    // Grants what was mined while the screen was closed, before the first countdown is worked out.
    _container->UpdateToolRewards();
    for (;;) {
        SetCountdown({});
        // Time spent with a full stock must not count: with a three-minute setting, a pickaxe
        // spent after ten minutes at the limit starts at 03:00.
        if (IsToolsLimit()) _container->StopBackgroundToolMiningTime();
        while (IsToolsLimit()) co_await NextFrame{};
        const settings::GameSettings* game = settings::GameSettings::Instance();
        const int minutes = game ? game->GetMineMiniGameSettings().PickaxeToolMineTimeInMinutes() : 0;
        // Elapsed time is measured from the stored start on the game clock, not summed from the
        // waits, so a slow frame or a clock jump cannot make the countdown drift.
        TimeSpan elapsed =
            storage::ResourceMineContainer::GameClockNow() - _container->StartBackgroundToolMiningTime();
        TimeSpan target = TimeSpan::FromMinutes(minutes);
        while (elapsed < target) {
            float period = 0;
            SetCountdown(ui::OfferTimeFormatter::ToTimerShortFormat(target - elapsed, period));
            co_await WaitForSeconds{0.2f};
            elapsed =
                storage::ResourceMineContainer::GameClockNow() - _container->StartBackgroundToolMiningTime();
            target = TimeSpan::FromMinutes(minutes);
        }
        _container->UpdateToolRewards();
        // With no interval the inner loop is skipped; without this wait the outer loop would spin
        // below the limit and never give the frame back.
        if (minutes <= 0) co_await WaitForSeconds{0.2f};
    }
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameScreen, "MineMiniGameScreen");

#include "minegame/screen/MineMiniGameScreen.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "minegame/screen/MineMiniGameInfoScreen.h"
#include "settings/GameSettings.h"
#include "settings/MineMiniGameSettings.h"
#include "storage/save/GameSaveData.h"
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
}

void MineMiniGameScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    Bind(std::move(parameters));
}

void MineMiniGameScreen::Bind(Parameters parameters) {
    _setLevelCanvasVisible = std::move(parameters.SetLevelCanvasVisible);
    if (_setLevelCanvasVisible) _setLevelCanvasVisible(false);
    _saveOwner = parameters.Save ? std::move(parameters.Save) : storage::GameSaveData::Instance();
    _save = _saveOwner.get();
    if (!_save) {
        Debug::LogError("The mine screen opened without a save: nothing to play");
        return;
    }
    _container = parameters.Container
                     ? parameters.Container
                     : &storage::SaveGroup<storage::SavePatrolMembers>(*_save).GetMineMiniGameContainer();
    _dataSource = MineMiniGameDataSource::Load();
    // Without the designer chunks the saved rows still play; the buffer only cannot grow.
    _container->SetDataSource(_dataSource ? &*_dataSource : nullptr);
    if (_field) _field->Initialize(*_container, *_save);
    if (_fieldView) _fieldView->Initialize(*_container, _field.Get());
    _toolsRoutine = StartRoutine(ToolsRoutine());
    _rewardDistanceUpdated =
        _container->RewardDistanceUpdated.Connect([this] { StartRoutine(ProgressRoutine()); });
    _distanceRewardAchieved = _container->DistanceRewardAchieved.Connect([this] {
        // Captured now: right after raising, the state moves on to the next entry.
        StartRoutine(DistanceRewardRoutine(_container->Reward().Reward()));
    });
    UpdateRewardProgressBar();
}

void MineMiniGameScreen::Teardown() {
    if (_closed) return;
    _closed = true;
    _rewardDistanceUpdated = EventConnection();
    _distanceRewardAchieved = EventConnection();
    if (_toolsRoutine.IsRunning()) StopRoutine(_toolsRoutine);
    if (_field) _field->Unbind();
    // The icons go with the view: what they still carry is credited now.
    if (_container) _container->SettleFlights();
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

bool MineMiniGameScreen::IsToolsLimit() const {
    const settings::GameSettings* game = settings::GameSettings::Instance();
    return game && HeldPickaxes() >= game->GetMineMiniGameSettings().PickaxeToolCountLimit();
}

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

Routine MineMiniGameScreen::ProgressRoutine() {
    while (_fieldView && _fieldView->UpdateCellsRoutineActive()) co_await NextFrame{};
    UpdateRewardProgressBar();
}

Routine MineMiniGameScreen::DistanceRewardRoutine(std::vector<settings::ResourceSet> reward) {
    // The chest appears after the scroll that reached the depth, never inside the state's own raise.
    co_await NextFrame{};
    while (_fieldView && _fieldView->UpdateCellsRoutineActive()) co_await NextFrame{};
    if (!_container) co_return;
    // A later set of a type replaces an earlier one.
    std::map<settings::ResourceType, int> amounts;
    for (const settings::ResourceSet& set : reward) amounts[set.Type()] = set.Count();
    // Written down now and credited when the loot screen closes: a mine closed before that still pays.
    auto flights = std::make_shared<std::vector<int>>();
    for (const auto& [type, amount] : amounts)
        if (amount > 0)
            flights->push_back(
                _container->BeginFlight(MineMiniGameResourceVfx::DistanceRewardPlacement, type, amount));
    MineMiniGameChestScreens& screens = _chestScreens ? *_chestScreens : MineMiniGameChestScreens::Game();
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

void MineMiniGameScreen::SetCountdown(std::string text) {
    _countdown = std::move(text);
    if (_timer) {
        _timer->SetText(_countdown);
        _timer->gameObject()->SetActive(!_countdown.empty());
    }
}

Routine MineMiniGameScreen::ToolsRoutine() {
    if (!_container) co_return;
    _container->UpdateToolRewards();
    for (;;) {
        SetCountdown({});
        if (IsToolsLimit()) _container->StopBackgroundToolMiningTime();
        while (IsToolsLimit()) co_await NextFrame{};
        const settings::GameSettings* game = settings::GameSettings::Instance();
        const int minutes = game ? game->GetMineMiniGameSettings().PickaxeToolMineTimeInMinutes() : 0;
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
        if (minutes <= 0) co_await WaitForSeconds{0.2f};
    }
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameScreen, "MineMiniGameScreen");

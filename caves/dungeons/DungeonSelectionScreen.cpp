/*
 * Runs the dungeon carousel: it builds one entry per arena level plus a random one, orders them by
 * lock, and shows either the free or the paid enter button for the entry in focus. StartUp
 * connects the inputs, waits for the scroll and fills it; after that, focus changes, timer ticks
 * and unlocks keep buttons and price up to date. Moving blocks the enter buttons until the next
 * focus event frees them. Entering resolves the random entry to a real arena, records the choice
 * and hands the name to the selector; the screen closes once the transition splash covers it.
 */
#include "caves/dungeons/DungeonSelectionScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "missions/MissionsManager.h"
#include "session/manager/GameManager.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/ResourcePairs.h"
#include "ui/hud/HudManager.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::caves {

namespace {

// Null while there are no game settings; the callers then fall back to resource type None and the
// default amount.
const settings::ArenaSkipTimeSettings* Timing() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? &settings->ArenaSkipTimerSettings() : nullptr;
}

bool IsRandom(const DungeonPreviewModel& model) {
    return model.ArenaName == DungeonConstants::RandomDungeonName;
}

// Touches the object only when its state differs, so repeated updates cause no needless
// activation.
void ShowButton(ui::NimboButton* button, bool shown) {
    if (button && button->gameObject()->ActiveSelf() != shown) button->gameObject()->SetActive(shown);
}

}  // namespace

bool DungeonSelectionScreen::DungeonSelectionAvailable() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings || !settings->IsDungeonSelectionAvailable()) return false;
    const missions::MissionsManager* missions = missions::MissionsManager::Instance();
    // No unlock mission means that the settings switch alone decides. With one named, a missing
    // missions manager counts as not completed.
    if (settings->DungeonSelectionUnlockMission().empty()) return true;
    return missions && missions->IsMissionCompleted(settings->DungeonSelectionUnlockMission(), true);
}

void DungeonSelectionScreen::Start() {
    StartRoutine(StartUp());
}

// A routine because the scroll may need several frames before it can take items. The inputs are
// connected before that wait, so their handlers must cope with a scroll that has no focused
// preview yet.
Routine DungeonSelectionScreen::StartUp() {
    if (_btnEnterForResource)
        _enterResourceModule.Reset(
            _btnEnterForResource->gameObject()->GetComponent<ui::ResourceButtonModule>());
    if (_btnEnterDungeon)
        _connections.push_back(_btnEnterDungeon->onClick.Connect([this] { EnterDungeon(false); }));
    if (_btnClose) _connections.push_back(_btnClose->onClick.Connect([this] { Close(); }));
    if (_enterResourceModule) {
        // The paid way in: the dungeon is entered only when the module reports a successful
        // purchase, never on the button's click itself.
        _connections.push_back(_enterResourceModule->SuccessPurchase.Connect([this] { EnterDungeon(true); }));
        const settings::ArenaSkipTimeSettings* timing = Timing();
        // The default amount only holds the place until SubscribeToTimer or a tick sets the price
        // of the entry in focus.
        _enterResourceModule->Initialize(timing ? timing->GetResourceType() : settings::ResourceType::None,
                                         DefaultResourceAmount, Placement);
        _connections.push_back(
            _enterResourceModule->NotEnough.Connect([](settings::ResourceType type, int missing) {
                settings::NotEnough::Something(type, missing, Placement, {});
            }));
    }
    if (_btnLeft) _connections.push_back(_btnLeft->onClick.Connect([this] { SelectPreviousElement(); }));
    if (_btnRight) _connections.push_back(_btnRight->onClick.Connect([this] { SelectNextElement(); }));
    if (_scrollSwipe)
        _connections.push_back(_scrollSwipe->OnSwipeDetected.Connect([this](Vector2 direction) {
            // A swipe to the right brings back the entry on the left; a direction with x of
            // exactly 0 counts as next.
            if (direction.x > 0)
                SelectPreviousElement();
            else
                SelectNextElement();
        }));
    if (_previewScroll)
        _connections.push_back(_previewScroll->OnItemFocused.Connect([this] {
            UpdateButtonsState();
            SubscribeToTimer();
        }));

    while (_previewScroll && !_previewScroll->IsInitialized()) co_await NextFrame{};

    // The entries must exist before the buttons are updated, since the buttons depend on the
    // focused preview's timer.
    SetupDungeonPreviews();
    UpdateButtonsState();
    if (_previewScroll)
        _anyUnlocked = _previewScroll->OnAnyUnlocked.Connect(
            [this](DungeonPreview& preview) { OnAnyDungeonUnlocked(preview); });
    if (session::GameManager* manager = session::GameManager::Instance())
        _splashCover = manager->OnTransitSplashFullCover.Connect([this] { OnTransitSplashFullCover(); });
    // Lifted only now, when the entries and buttons are in place.
    ui::HudManager::Instance().HideTransitShadow();
    _setUp = true;
}

// The handlers capture this, and the game manager's splash event can outlive the screen, so the
// connections are dropped before the base class tears down.
void DungeonSelectionScreen::OnDestroy() {
    _connections.clear();
    _timerTick = {};
    _anyUnlocked = {};
    _splashCover = {};
    UIScreen::OnDestroy();
}

// ---- entries ----

void DungeonSelectionScreen::SetupDungeonPreviews() {
    // Starting from an empty list lets a repeated call rebuild the entries without doubling them.
    _dungeonModels.clear();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (settings && _dataProvider)
        for (const settings::ArenaLevel& level : settings->ArenaLevelList()) {
            const std::string& scene = level._sceneName;
            _dungeonModels.emplace_back(level._localizationKey, _dataProvider->GetPreviewSprite(scene),
                                        _dataProvider->GetPreviewsByArenaName(scene),
                                        _dataProvider->GetBlockTime(scene),
                                        _dataProvider->GetUnblockTime(scene), scene,
                                        _dataProvider->GetEnemyMissionTargetState(scene));
            if (_settingHelper)
                _settingHelper->AddSetting(scene, _dataProvider->GetSettingTemplateForArena(scene));
        }
    // Comes after the arenas because it reads their lock windows, and before the ordering, which
    // puts it last.
    AddRandomDungeon();
    SetupDungeonOrder();
    if (_previewScroll) _previewScroll->SetItems(_dungeonModels);
    SubscribeToTimer();
}

// Gives the random entry a lock of its own: open while at least one arena is open, otherwise
// locked exactly as long as the arena that opens first. At 12:00, with arenas locked until 12:20
// and 12:05, it takes the window ending at 12:05.
void DungeonSelectionScreen::AddRandomDungeon() {
    const DateTime now = storage::ResourceMineContainer::GameClockNow();
    // A window that began and ended a day ago reads as open. It also stays in place when there are
    // no arenas.
    DateTime block = now.AddDays(-1);
    DateTime unblock = block;
    const bool anyUnlocked =
        std::any_of(_dungeonModels.begin(), _dungeonModels.end(),
                    [&](const DungeonPreviewModel& model) { return model.UnblockTime < now; });
    if (!anyUnlocked && !_dungeonModels.empty()) {
        const DungeonPreviewModel* first = &_dungeonModels.front();
        // The strict comparison keeps the earlier of two arenas with the same unblock time. The
        // dates are then copied out, as the push_back below may move the list and leave the
        // pointer dangling.
        for (const DungeonPreviewModel& model : _dungeonModels)
            if (model.UnblockTime < first->UnblockTime) first = &model;
        block = first->BlockTime;
        unblock = first->UnblockTime;
    }
    std::shared_ptr<Sprite> icon = _dataProvider ? _dataProvider->RandomEnemyPreview() : nullptr;
    // Icons and target flags get the same count, because flag i belongs to icon i; the random
    // entry marks no targets.
    DungeonPreviewModel random(_dataProvider ? _dataProvider->RandomDungeonNameKey() : std::string(),
                               _dataProvider ? _dataProvider->RandomPreviewSprite() : nullptr,
                               std::vector<std::shared_ptr<Sprite>>(RandomEnemyCount, icon), block, unblock,
                               DungeonConstants::RandomDungeonName,
                               std::vector<bool>(RandomEnemyCount, false));
    if (_settingHelper && _dataProvider)
        _settingHelper->AddSetting(
            DungeonConstants::RandomDungeonName,
            _dataProvider->GetSettingTemplateForArena(DungeonConstants::RandomDungeonName));
    _dungeonModels.push_back(std::move(random));
}

// Puts open arenas first in settings order, then locked ones by the shortest wait, then the random
// entry. With A locked for 20 minutes, B open and C locked for 5, the result is B, C, A, random.
void DungeonSelectionScreen::SetupDungeonOrder() {
    const DateTime now = storage::ResourceMineContainer::GameClockNow();
    std::vector<DungeonPreviewModel> ordered;
    std::vector<DungeonPreviewModel> locked;
    std::vector<DungeonPreviewModel> random;
    for (DungeonPreviewModel& model : _dungeonModels) {
        if (IsRandom(model))
            random.push_back(std::move(model));
        else if (model.UnblockTime <= now)
            ordered.push_back(std::move(model));
        else
            locked.push_back(std::move(model));
    }
    // Stable, so arenas that unlock at the same moment keep their settings order.
    std::stable_sort(locked.begin(), locked.end(),
                     [&](const DungeonPreviewModel& a, const DungeonPreviewModel& b) {
                         return (a.UnblockTime - now) < (b.UnblockTime - now);
                     });
    for (DungeonPreviewModel& model : locked) ordered.push_back(std::move(model));
    for (DungeonPreviewModel& model : random) ordered.push_back(std::move(model));
    // The old list holds only moved-from models by now and must be replaced as a whole.
    _dungeonModels = std::move(ordered);
}

// ---- moving ----

void DungeonSelectionScreen::SelectPreviousElement() {
    // Blocks both enter buttons while the carousel moves, so no tap enters or pays for an entry on
    // its way out. OnItemFocused enables them again through UpdateButtonsState.
    SetButtonInteractableState(false);
    UnsubscribeFromTimer();
    if (_previewScroll) _previewScroll->ToPreviousElement();
}

void DungeonSelectionScreen::SelectNextElement() {
    SetButtonInteractableState(false);
    // Without this, a tick of the entry being left could still change the price.
    UnsubscribeFromTimer();
    if (_previewScroll) _previewScroll->ToNextElement();
}

// ---- buttons and price ----

void DungeonSelectionScreen::SetButtonInteractableState(bool state) {
    if (_btnEnterDungeon) _btnEnterDungeon->SetInteractable(state);
    if (_btnEnterForResource) _btnEnterForResource->SetInteractable(state);
}

void DungeonSelectionScreen::UpdateButtonsState() {
    DungeonPreview* focused = _previewScroll ? _previewScroll->GetFocusedDungeonPreview() : nullptr;
    // The lock is judged by the preview's running timer, not by the model's dates. With nothing in
    // focus the entry counts as open and the free button shows.
    const bool locked = focused && focused->Timer() && focused->Timer()->IsActive();
    ShowButton(_btnEnterForResource.Get(), locked);
    ShowButton(_btnEnterDungeon.Get(), !locked);
    if (!locked && focused) focused->UpdateTintState();
    SetButtonInteractableState(true);
}

void DungeonSelectionScreen::OnAnyDungeonUnlocked(DungeonPreview& preview) {
    // An unlock elsewhere in the carousel changes nothing here, as the buttons describe only the
    // focused entry.
    if (_previewScroll && _previewScroll->GetFocusedDungeonPreview() == &preview) UpdateButtonsState();
}

void DungeonSelectionScreen::SubscribeToTimer() {
    DungeonPreview* focused = _previewScroll ? _previewScroll->GetFocusedDungeonPreview() : nullptr;
    if (!focused) return;
    // Assigning replaces the former connection, so only one preview at a time drives the price.
    _timerTick = focused->OnTimerTick(
        [this](int maxTime, int currentTime) { OnActivePreviewTimerTick(maxTime, currentTime); });
    // The price follows the entry now in focus at once: waiting for its next tick would leave the
    // previous entry's price (or the default) on the button, and a payment then would charge it.
    if (focused->Timer() && focused->Timer()->IsActive() && _enterResourceModule) {
        // Clamped at 0 for a timer that is still active just after its unblock time has passed.
        const double left =
            (focused->Model().UnblockTime - storage::ResourceMineContainer::GameClockNow()).TotalSeconds();
        _enterResourceModule->UpdateAmount(GetResourceAmountByTime(static_cast<int>(std::max(0.0, left))));
    }
}

void DungeonSelectionScreen::UnsubscribeFromTimer() {
    _timerTick = {};
}

void DungeonSelectionScreen::OnActivePreviewTimerTick(int, int currentTime) {
    if (_enterResourceModule) _enterResourceModule->UpdateAmount(GetResourceAmountByTime(currentTime));
}

// Charges each started time step in full, up to the maximum price. With a step of 60 s, 2 per step
// and a maximum of 10, 90 s left gives 2 steps and a price of 4, while 600 s gives 20, cut to 10.
int DungeonSelectionScreen::GetResourceAmountByTime(int currentTime) const {
    const settings::ArenaSkipTimeSettings* timing = Timing();
    if (!timing) return DefaultResourceAmount;
    const int step = timing->PriceTimeStep();
    if (step != 0) {
        // Divides as floats: an integer division would drop the started step before ceil could
        // round it up.
        const float steps = std::ceil(static_cast<float>(currentTime) / static_cast<float>(step));
        const float price = std::min(steps * static_cast<float>(timing->PricePerTimeStep()),
                                     static_cast<float>(timing->MaxSkipCooldownPrice()));
        return static_cast<int>(price);
    }
    // A step of 0 can't divide the time, so the price is flat: the step price times the step
    // count, at least 1.
    return std::max(1, timing->PricePerTimeStep() * timing->MaxSteps());
}

// ---- entering ----

void DungeonSelectionScreen::EnterDungeon(bool isSkipped) {
    // An empty list must end here, since the clamp below would otherwise get an upper bound of -1,
    // under its lower bound.
    if (!_previewScroll || _previewScroll->Items().empty()) return;
    const std::vector<DungeonPreviewModel>& items = _previewScroll->Items();
    const int index =
        std::clamp(_previewScroll->GetFocusedElementModelIndex(), 0, static_cast<int>(items.size()) - 1);
    const DungeonPreviewModel& focused = items[static_cast<std::size_t>(index)];
    const DateTime now = storage::ResourceMineContainer::GameClockNow();
    const DungeonPreviewModel* chosen = &focused;
    const bool random = IsRandom(focused);
    if (random) {
        std::vector<const DungeonPreviewModel*> candidates;
        // Checked against the clock at this moment, so an arena that opened while the screen was
        // up takes part in the draw.
        for (const DungeonPreviewModel& model : items)
            if (!IsRandom(model) && model.UnblockTime < now) candidates.push_back(&model);
        chosen = nullptr;
        if (!candidates.empty()) {
            chosen =
                candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
        } else {
            // With every arena locked, the random entry carries the window of the first to open,
            // so an equal unblock time finds that arena again. This is the case in which a random
            // entry is paid for.
            for (const DungeonPreviewModel& model : items)
                if (!IsRandom(model) && model.UnblockTime == focused.UnblockTime) {
                    chosen = &model;
                    break;
                }
        }
        // Reached when there is no arena to stand in for the random entry; nothing is recorded or
        // loaded.
        if (!chosen) return;
    }
    // The wait still left on the arena really entered, 0 once it is open.
    const float skipTime = static_cast<float>(std::max(0.0, (chosen->UnblockTime - now).TotalSeconds()));
    const float price =
        isSkipped && _enterResourceModule ? static_cast<float>(_enterResourceModule->Amount()) : 0.0f;
    // A copy of the name, since chosen points into the scroll's own list.
    const std::string arena = chosen->ArenaName;
    DungeonSelectionAnalytics::UpdateData(isSkipped, skipTime, price, random);
    if (_dungeonSelector) _dungeonSelector->LoadDungeonByName(arena);
}

// ---- closing ----

void DungeonSelectionScreen::OnTransitSplashFullCover() {
    Close();
}

void DungeonSelectionScreen::Close(ui::NoValue result) {
    // The close button, the back button and the splash can each ask to close; only the first
    // request with a live screen handle goes through.
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    UIScreen::Close(result);
}

void DungeonSelectionScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // While the screen isn't interactable the press is suppressed instead of closing it.
    if (Interactable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::DungeonSelectionScreen, "DungeonSelectionScreen");

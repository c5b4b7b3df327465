// The session's HUD: hidden while the level loads and shown on the first move, its buttons popping in one
// after another through the HUD element scheduler as their features open, the hints on the hero button,
// the screens the buttons open, the home shortcut and the available-quests hint; and the session's entries
// into its offers and the daily store products.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdsBanner.h"
#include "services/gamepad/ControllerNimboBinding.h"
#include "session/camera/GameplayCamera.h"
#include "session/dailyproducts/DailyStoreProducts.h"
#include "session/hud/GameHudManager.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/offers/FreePaidOfferButton.h"
#include "session/offers/IRemoteOffersHud.h"
#include "session/offers/SessionOffers.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "settings/LevelSettings.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/buttons/BundleOfferButtonModule.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/IGameEventButton.h"
#include "ui/hud/UIInventoryButton.h"
#include "ui/prices/OfferButtonModule.h"
#include "ui/scheduler/CanvasElementShowingAction.h"
#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::session {

namespace {

// The free-or-paid offer button's place in the HUD queue.
constexpr int kFreePaidButtonOrder = 7;

// The slot is a function-local static returned by reference, so SetHeroScreen writes straight into
// it and ShowHeroAction reads it. It is created empty on first use and belongs to the process, not
// to one session, so an installed screen outlives the session that was running.
std::shared_ptr<IHeroScreen>& HeroScreenSlot() {
    static std::shared_ptr<IHeroScreen> screen;
    return screen;
}

// Works like the hero slot: one per process and empty until SetBackpackResourcesScreen fills it,
// which is why ShowInventory has to test what it gets.
std::shared_ptr<IBackpackResourcesScreen>& BackpackResourcesScreenSlot() {
    static std::shared_ptr<IBackpackResourcesScreen> screen;
    return screen;
}

// A missing button is skipped, so callers can pass a reference's Get() without testing it first.
void SetActive(ui::NimboButton* button, bool active) {
    if (button) button->GetGameObject().SetActive(active);
}

// False means either inactive or missing. Callers that go on to use the button must test for it
// separately, as the two pass-button updates do.
bool IsActive(const ui::NimboButton* button) {
    return button && button->GetGameObject().ActiveSelf();
}

CanvasGroup* GroupOf(ui::NimboButton* button) {
    return button ? button->Group() : nullptr;
}

// A pending pass-button step is replaced only once it has completed; until then the season is only asked
// for again and handed to it.
template <class Action, class AskSeason>
void QueuePassButton(ui::ElementsActionScheduler* scheduler, std::shared_ptr<Action>& pending, int order,
                     float duration, typename Action::ShowingCallback showing, const AskSeason& askSeason) {
    // The step is queued before the season is asked for, and the answer fills it in later. With a
    // step still pending, a second call adds nothing to the scheduler and just repeats the
    // request.
    if (!pending || pending->IsCompleted()) {
        pending = std::make_shared<Action>(order, std::move(showing), duration, 0.0f);
        if (scheduler) scheduler->AddAction(pending);
    }
    auto passes = storage::SaveGroup<storage::SavePassMembers>();
    if (!passes) return;
    // The answer may come after the session has dropped or replaced the step. A weak pointer lets
    // a late answer do nothing instead of keeping the old step alive.
    std::weak_ptr<Action> weak = pending;
    askSeason(*passes, [weak](const auto* set, auto* season) {
        if (auto action = weak.lock()) {
            // Both values are written before the step is marked as synced, so whatever waits for
            // that mark finds them in place. The season may be null; the show handlers test for
            // it.
            action->PassSeason = season;
            action->PassSeasonSettings = set;
            action->SetSeasonSynced();
        }
    });
}

// The store is looked up after the wait, so the coroutine holds no pointer across it and copes
// with a store that went away or was replaced meanwhile.
Routine CloseScreensForHeroHint(float seconds) {
    co_await WaitForSeconds{seconds};
    if (ISessionStore* store = SessionOffers::Store()) {
        if (store->IsStoreScreenOpen()) store->ForceHideStoreScreen(false);
        store->ForceHideChestOfferScreen();
    }
}

// The remote offers of the HUD, put on it by the game manager's factory the first time.
IRemoteOffersHud* RemoteOffersOf(GameObject& hud) {
    // Looking for an existing component first keeps the factory from attaching a second one:
    // set-up and each later button update both come through here. The result is null when there is
    // no manager or no factory, so callers test it.
    if (IRemoteOffersHud* remote = hud.GetComponentInChildren<IRemoteOffersHud>(true)) return remote;
    GameManager* manager = GameManager::Instance();
    IRemoteOffersHudFactory* factory = manager ? manager->RemoteOffersHud() : nullptr;
    return factory ? factory->Attach(hud) : nullptr;
}

}  // namespace

// The options are worked out anew on each call, so they follow the save's current location.
// Without settings or a save, the default-constructed options apply.
settings::LevelCanvasSettings GameSession::LevelOptions() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (gameSettings && save) return gameSettings->GetLevelCanvasSettings(save->CurrentLocation());
    return settings::LevelCanvasSettings();
}

ui::IGameEventButton* GameSession::GameEventButton() const {
    return _gameEventButton ? _gameEventButton->GetComponent<ui::IGameEventButton>() : nullptr;
}

// ---- set-up ----

void GameSession::SetUpHudButtons() {
    // Missing buttons are skipped, so a HUD without some of them still sets up. Each call adds
    // another click handler, so running the set-up twice would make one click act twice.
    const auto bind = [this](ui::NimboButton* button, void (GameSession::*handler)()) {
        if (button) button->AddOnClick([this, handler] { (this->*handler)(); });
    };
    bind(_inventoryButton.Get(), &GameSession::ShowInventory);
    bind(_heroButton.Get(), &GameSession::ShowHero);
    // The cast names the overload without arguments, which opens the store as a user action with
    // the store button's own source.
    bind(_storeButton.Get(), static_cast<void (GameSession::*)()>(&GameSession::ShowStore));
    // The store button wears the running game event's look.
    if (_storeButton)
        if (auto* store = _storeButton->GetGameObject().GetComponent<ui::StoreButton>())
            store->SetGameEvents([]() -> ui::IGameEventsState* {
                // The manager is looked up whenever the button asks, not once at set-up, so the
                // lookup holds no pointer that could go stale.
                GameManager* manager = GameManager::Instance();
                return manager ? manager->GameEventResources() : nullptr;
            });
    bind(_leaderboardButton.Get(), &GameSession::ShowLeaderboard);
    bind(_seasonPassButton.Get(), &GameSession::OnSeasonPassButtonClick);
    bind(_farmPassButton.Get(), &GameSession::OnFarmPassButtonClick);
    bind(_freePaidButton.Get(), &GameSession::ShowFreePaidOffer);
    // These groups start transparent because their buttons are activated before or as they fade
    // in. The free-or-paid button is not in the list: ShowFreePaidOfferButton sets its alpha to 1
    // directly.
    for (ui::NimboButton* button : {_inventoryButton.Get(), _storeButton.Get(), _heroButton.Get(),
                                    _leaderboardButton.Get(), _seasonPassButton.Get(), _farmPassButton.Get()})
        if (CanvasGroup* group = GroupOf(button)) group->SetAlpha(0);
    if (ui::IGameEventButton* eventButton = GameEventButton()) {
        eventButton->HideImmediate();
        if (GameManager* manager = GameManager::Instance())
            if (IGameEventResources* events = manager->GameEventResources())
                eventButton->SetSource(events->HudSource());
    }
    // The update methods for the hero, store and pass buttons read an active button as one already
    // queued or shown. All must therefore be inactive before ShowUI runs, or those buttons would
    // be passed over.
    for (ui::NimboButton* button :
         {_storeButton.Get(), _inventoryButton.Get(), _heroButton.Get(), _leaderboardButton.Get(),
          _seasonPassButton.Get(), _farmPassButton.Get(), _freePaidButton.Get()})
        SetActive(button, false);
    const settings::LevelCanvasSettings options = LevelOptions();
    if (_homeEditorButton) _homeEditorButton->SetActive(options.UseHomeEditor());
    if (_wardrobeButton) _wardrobeButton->SetActive(options.UseHomeWardrobe());
    // The building views' HUD button (home/skins) follows _useHomeBuildingsView itself.
    if (options.UseHomeCanvasGroup()) {
        // The size test guards the fixed index 5: a list of five groups or fewer has no such
        // entry, and an entry may also be null.
        if (_canvasGroups.size() > 5 && _canvasGroups[5]) _canvasGroups[5]->GetGameObject().SetActive(true);
        if (RectTransform* cards = _taskCardsRoot.Get()) {
            // The shift is relative to the current position: cards at y = -20 end at y = -110.
            // Running it again would lower them by another 90.
            Vector2 at = cards->AnchoredPosition();
            cards->SetAnchoredPosition(Vector2(at.x, at.y - 90));
        }
    }
    // A banner ad takes the screen's bottom: the buttons root's bottom edge and the battle buttons go up
    // above it.
    if (services::AdsBanner::IsActive()) {
        if (RectTransform* buttons = _buttonsRoot.Get()) {
            // Moving the lower edge alone makes the root shorter while its top stays put. The
            // battle buttons below are moved as a whole instead.
            const Vector2 bottom = buttons->OffsetMin();
            buttons->SetOffsetMin(Vector2(bottom.x, bottom.y + kBannerHeight));
        }
        if (RectTransform* battle = _battleButtonsRoot.Get()) {
            const Vector2 at = battle->AnchoredPosition();
            battle->SetAnchoredPosition(Vector2(at.x, at.y + kBannerHeight));
        }
    }
    // The offers object is used without a null test here and in the click handlers below, so it
    // must exist before the HUD is set up.
    _offers->SetupGemsOffer(_gemsOfferButton.Get());
    if (IRemoteOffersHud* remote = RemoteOffersOf(GetGameObject())) remote->InitRemoteOffers();
    if (ui::BundleOfferButtonModule* timed = _bundleOfferButton.Get()) {
        _offers->SetTimedOfferButton(timed);
        if (ui::NimboButton* button = timed->Button())
            button->AddOnClick([this] { _offers->OnIapOfferButtonClick(); });
    }
    if (ui::OfferButtonModule* gems = _gemsOfferButton.Get())
        if (ui::NimboButton* button = gems->Button())
            button->AddOnClick([this] { _offers->OnGemsOfferButtonClick(); });
    // The farm-pass button's badge shows while the pass holds a reward to claim or missions worth a look.
    if (GameManager* manager = GameManager::Instance())
        if (IGameStore* gameStore = manager->GameStore())
            _farmPassBadge = gameStore->FarmPassStateChanged().Connect([this](bool rewards, bool missions) {
                // Either reason is enough: rewards false and missions true still shows the badge.
                // The view is fetched when the signal arrives, so a view that has gone by then is
                // skipped.
                if (ui::ButtonWithBadgeExtended* view = _farmPassButtonView.Get())
                    view->SetBadgeActive(rewards || missions, true);
            });
}

// ---- showing the HUD ----

void GameSession::ShowUI() {
    // One reading of the options serves the whole pass. A level that shows no UI leaves here
    // before the canvas groups are touched, so their alpha stays as it was.
    const settings::LevelCanvasSettings level = LevelOptions();
    if (level.DontShowUI()) return;
    // The groups become visible even in an intro scene; the return just below keeps the task cards
    // and buttons out of it.
    SetCanvasGroupsAlpha(1);
    const Location* location = Location::Instance();
    if (location && location->IsIntroScene()) return;
    float delay = 0.0f;
    ShowTaskCards(delay);
    // The button is tested here because QueueButtonShow takes a reference. The hero and store
    // updates do that test themselves.
    if (_inventoryButton && !level.HideInventoryButton()) {
        QueueButtonShow(*_inventoryButton, kInventoryButtonOrder, kHudButtonShowDuration, delay);
        delay += kHudButtonShowDuration;
        if (ui::UIInventoryButton* inventory = ui::UIInventoryButton::Instance()) inventory->RefreshCounter();
    }
    // From here on, each update checks its own conditions and does nothing for a feature that is
    // not open yet. The same methods can be called again later, when the feature opens, so their
    // results are not needed here.
    if (!level.HideHeroButton()) UpdateHeroButton(kHudButtonShowDuration);
    if (!level.HideStoreButton()) UpdateStoreButton(kHudButtonShowDuration);
    UpdateSeasonPassButton(kHudButtonShowDuration);
    UpdateFarmPassButton(kHudButtonShowDuration);
    UpdateFreePaidOfferButton(kHudButtonShowDuration);
    if (ui::IGameEventButton* eventButton = GameEventButton()) {
        // The scheduler is handed over before the visibility is set, so the event button already
        // has it when it is told to show.
        eventButton->SetActionScheduler(_elementsActionScheduler.Get());
        eventButton->SetIsVisible(!level.HideEventButton());
    }
    if (ui::OfferButtonModule* gems = _gemsOfferButton.Get();
        gems && gems->IsActive() && _elementsActionScheduler)
        _elementsActionScheduler->AddAction(std::make_shared<ui::CanvasElementShowingAction>(
            kGemsOfferButtonOrder, gems->GetCanvasGroup(), kHudButtonShowDuration, 0.0f));
    UpdateRemoteOfferButtons(kHudButtonShowDuration);
    // Execution is enabled last, after this pass has added its steps, so the first button does not
    // start before the others are in the queue.
    if (_elementsActionScheduler) _elementsActionScheduler->SetIsExecuteActionsEnabled();
}

// The remote offer buttons, placed after the free-or-paid button.
void GameSession::UpdateRemoteOfferButtons(float shift) {
    if (IRemoteOffersHud* remote = RemoteOffersOf(GetGameObject())) {
        // Visibility is read from the active flag, which ShowFreePaidOfferButton sets when its
        // step runs. A button whose first step is still waiting therefore counts as not visible.
        const bool freePaidVisible = _freePaidButton && _freePaidButton->GetGameObject().ActiveSelf();
        remote->ShowButtons(_elementsActionScheduler.Get(), shift, freePaidVisible,
                            _freePaidButton ? &_freePaidButton->GetTransform() : nullptr);
    }
}

// The button is activated at once, before its turn comes, and stays unseen because set-up left its
// alpha at 0. The active flag thus marks it as queued, which stops the hero and store updates from
// queuing it twice.
void GameSession::QueueButtonShow(ui::NimboButton& button, int order, float duration, float delay) {
    button.GetGameObject().SetActive(true);
    if (!_elementsActionScheduler) {
        Debug::LogError("GameSession: the session has no HUD element scheduler; the button shows at once.");
        // With no step to fade it in, the button would otherwise stay active but fully
        // transparent.
        if (CanvasGroup* group = button.Group()) group->SetAlpha(1);
        return;
    }
    _elementsActionScheduler->AddAction(
        std::make_shared<ui::CanvasElementShowingAction>(order, button.Group(), duration, delay));
}

// Returns true when this call queued the button. A hint can still be shown when the result is
// false, because the button may have been on screen already.
bool GameSession::UpdateHeroButton(float actionDuration) {
    if (!_isRunning || !_heroButton) return false;
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // Until the first equipped item has been collected, there is neither a hero button nor a hint.
    if (!inventory || !inventory->IsFirstEquippedItemWasCollected()) return false;
    bool started = false;
    if (!_heroButton->GetGameObject().ActiveSelf()) {
        QueueButtonShow(*_heroButton, kHeroButtonOrder, actionDuration, 0);
        started = true;
    }
    // At most one hint is shown per call, and its step is saved so that it does not repeat. With
    // both steps at 0, the first call leaves 1 and 0, the second leaves 1 and 1, and a third shows
    // nothing.
    if (inventory->FirstEquippedItemTutorialStep() == 0) {
        ShowHeroButtonTutorial();
        inventory->SetFirstEquippedItemTutorialStep(inventory->FirstEquippedItemTutorialStep() + 1);
    } else if (inventory->FirstSwordTutorialStep() == 0) {
        ShowHeroButtonTutorial();
        inventory->SetFirstSwordTutorialStep(inventory->FirstSwordTutorialStep() + 1);
    }
    return started;
}

void GameSession::ShowHeroButtonTutorial() {
    // The routine waits before closing the store screens, while the hint below is put up right
    // away.
    StartRoutine(CloseScreensForHeroHint(kHeroHintScreensCloseDelay));
    RectTransform* rect = HeroButtonRect();
    if (_hudHints && rect) _hudHints->ShowButtonHint(*rect, kHeroHintOffset);
}

bool GameSession::UpdateStoreButton(float actionDuration) {
    // An active button was queued or shown earlier, so the call ends here and repeated calls are
    // harmless.
    if (!_isRunning || !_storeButton || _storeButton->GetGameObject().ActiveSelf()) return false;
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // The save, the game settings and the purchases switch must all allow the store. If one does
    // not, the button stays inactive, so a later call can try again.
    if (!store || !store->IsStoreAvailable() || !gameSettings || !gameSettings->IapStoreAvailable() ||
        !settings::CorvKitApp::purchasesEnabled)
        return false;
    QueueButtonShow(*_storeButton, kStoreButtonOrder, actionDuration, 0);
    // The flag is recorded when the button is first queued. Unlike the hero button, no hint is
    // shown here.
    if (!store->StoreTutorialWasShown()) store->SetStoreTutorialWasShown(true);
    return true;
}

// True means that a season was asked for, not that the button is visible. The button stays
// inactive until ShowSeasonPassButton gets a season, so further calls pass this test and rely on
// QueuePassButton to keep a single pending step.
bool GameSession::UpdateSeasonPassButton(float actionDuration) {
    if (!_isRunning || IsActive(_seasonPassButton.Get()) || !_seasonPassButton ||
        LevelOptions().HideSeasonPassButton())
        return false;
    QueuePassButton(
        _elementsActionScheduler.Get(), _battlePassAction, kSeasonPassButtonOrder, actionDuration,
        [this](storage::BattlePassSeason* season, const settings::BattlePassSet* set) {
            ShowSeasonPassButton(season, set);
        },
        [](storage::SavePassMembers& passes, storage::SavePassMembers::BattlePassCallback answer) {
            passes.TryGetActiveBattlePassSeason(std::move(answer), false);
        });
    _offers->UpdateBattlePasses();
    return true;
}

// Follows the same path as the season pass with its own step, save request and handler, so the two
// buttons can wait for their seasons independently.
bool GameSession::UpdateFarmPassButton(float actionDuration) {
    if (!_isRunning || IsActive(_farmPassButton.Get()) || !_farmPassButton ||
        LevelOptions().HideFarmPassButton())
        return false;
    QueuePassButton(
        _elementsActionScheduler.Get(), _farmPassAction, kFarmPassButtonOrder, actionDuration,
        [this](storage::FarmPassSeason* season, const settings::FarmPassSet* set) {
            ShowFarmPassButton(season, set);
        },
        [](storage::SavePassMembers& passes, storage::SavePassMembers::FarmPassCallback answer) {
            passes.TryGetActiveFarmPassSeason(std::move(answer), false);
        });
    _offers->UpdateFarmPasses();
    return true;
}

void GameSession::UpdateSeasonPassButtonView(storage::BattlePassSeason* season) {
    if (ui::SeasonPassButton* view = _seasonPassButtonView.Get(); view && season) view->UpdateView(season);
}

// A null season, meaning none is active, leaves the button hidden. The view and the badge are set
// before the button is activated, so it does not appear with old contents.
void GameSession::ShowSeasonPassButton(storage::BattlePassSeason* season, const settings::BattlePassSet*) {
    if (!season || !_seasonPassButton) return;
    UpdateSeasonPassButtonView(season);
    // The badge shows while the season holds rewards not taken yet.
    SetSeasonPassBadge(season->HasNonTakenRewards());
    _seasonPassButton->GetGameObject().SetActive(true);
    if (CanvasGroup* group = _seasonPassButton->Group())
        ui::UIAnimationExtensions::ShowCanvasGroup(*group, 0, kPassButtonFadeTime);
}

// Clearing the active flag also reopens the way for UpdateSeasonPassButton, which queues a new
// step once the old one has completed.
void GameSession::HideSeasonPassButton() {
    SetActive(_seasonPassButton.Get(), false);
}

void GameSession::SetSeasonPassBadge(bool active) {
    if (ui::SeasonPassButton* view = _seasonPassButtonView.Get()) view->SetShowBadge(active);
}

bool GameSession::IsContainsSomethingNew(const storage::FarmPassSeason& season,
                                         const settings::FarmPassSet& set) {
    // A reward to claim, or a pass mission of interest (asked of the store that runs the pass missions).
    if (storage::FarmPassSeason::IsContainsUnclaimedRewards(season, set)) return true;
    // Without a manager or a store the missions count as not interesting, so the badge then
    // depends on unclaimed rewards alone.
    GameManager* manager = GameManager::Instance();
    IGameStore* gameStore = manager ? manager->GameStore() : nullptr;
    return gameStore && gameStore->HaveInterestingFarmPassMissions();
}

void GameSession::ShowFarmPassButton(storage::FarmPassSeason* season, const settings::FarmPassSet* set) {
    // Unlike the season pass, the settings are required here, because unclaimed rewards are worked
    // out from the season and its set together.
    if (!season || !set || !_farmPassButton) return;
    // The badge shows, without animation, what the season holds that is new.
    if (ui::ButtonWithBadgeExtended* view = _farmPassButtonView.Get())
        view->SetBadgeActive(IsContainsSomethingNew(*season, *set), false);
    _farmPassButton->GetGameObject().SetActive(true);
    if (CanvasGroup* group = _farmPassButton->Group())
        ui::UIAnimationExtensions::ShowCanvasGroup(*group, 0, kPassButtonFadeTime);
}

void GameSession::HideFarmPassButton() {
    SetActive(_farmPassButton.Get(), false);
}

// True means that the offer was asked for, not that the button shows. The active flag is
// deliberately not tested first: a button already on screen must still reach the callback, which
// hides it once the offer has ended.
bool GameSession::UpdateFreePaidOfferButton(float actionDuration) {
    if (!_isRunning || Application::InternetReachability() == NetworkReachability::NotReachable) return false;
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    if (!offers) return false;
    offers->TryGetFreePaidOffer(
        [this, actionDuration](storage::FreePaidSessionData& offer) {
            // The offers object updates its state first, and the offer's activity is read after
            // that, so the decision below rests on the refreshed state.
            _offers->UpdatePaidFreeOfferState();
            if (!offer.IsActive()) {
                HideFreePaidOfferButton();
                return;
            }
            // A step still waiting in the queue will show the button anyway, so a repeated answer
            // does not add a second one.
            if (_freePaidOfferButtonAction && !_freePaidOfferButtonAction->IsCompleted()) return;
            if (!_freePaidButton || !_elementsActionScheduler) return;
            _freePaidOfferButtonAction = std::make_shared<FreePaidButtonButtonShowingAction>(
                kFreePaidButtonOrder, [this] { ShowFreePaidOfferButton(); }, actionDuration);
            _elementsActionScheduler->AddAction(_freePaidOfferButtonAction);
        },
        false);
    return true;
}

void GameSession::ShowFreePaidOfferButton() {
    if (!_freePaidButton) return;
    _freePaidButton->GetGameObject().SetActive(true);
    // This handler does no fading itself; it makes the group fully opaque in case its alpha was
    // lower.
    if (CanvasGroup* group = _freePaidButton->Group()) group->SetAlpha(1);
}

void GameSession::HideFreePaidOfferButton() {
    SetActive(_freePaidButton.Get(), false);
}

// The rectangle is looked up on each call and is null when the group is missing, so callers must
// test it.
RectTransform* GameSession::AbilityAttackButtonRect() const {
    CanvasGroup* group = _abilityAttackButtonCanvas.Get();
    return group ? group->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

CanvasGroup* GameSession::HeroButtonCanvas() const {
    ui::NimboButton* button = _heroButton.Get();
    return button ? button->Group() : nullptr;
}

RectTransform* GameSession::HeroButtonRect() const {
    ui::NimboButton* button = _heroButton.Get();
    return button ? button->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

// Missing groups are left out, so positions in the result can differ from those in _canvasGroups:
// with entry 1 missing, entry 2 comes out at position 1. Fixed indexes, such as the 5 used at
// set-up, hold for the member list alone.
std::vector<CanvasGroup*> GameSession::CanvasGroups() const {
    std::vector<CanvasGroup*> groups;
    for (const Ref<CanvasGroup>& group : _canvasGroups)
        if (group) groups.push_back(group.Get());
    return groups;
}

// Inactive buttons are included and missing ones are dropped, so a caller must neither take a
// listed button as visible nor rely on its position.
std::vector<ui::NimboButton*> GameSession::HudButtons() const {
    std::vector<ui::NimboButton*> buttons;
    for (ui::NimboButton* button :
         {_inventoryButton.Get(), _heroButton.Get(), _storeButton.Get(), _leaderboardButton.Get(),
          _freePaidButton.Get(), _seasonPassButton.Get(), _farmPassButton.Get()})
        if (button) buttons.push_back(button);
    return buttons;
}

// The result can be null; the code here tests the scheduler before adding steps to it.
ui::ElementsActionScheduler* GameSession::ElementsActionScheduler() const {
    return _elementsActionScheduler.Get();
}

// ---- screens opened from the HUD ----

void GameSession::SetBackpackResourcesScreen(std::shared_ptr<IBackpackResourcesScreen> screen) {
    // Installing replaces the previous screen for every session, and a null pointer uninstalls it,
    // after which the inventory button logs a warning.
    BackpackResourcesScreenSlot() = std::move(screen);
}

void GameSession::ShowInventory() {
    // A copy: installing another screen while this one opens leaves it alive.
    const std::shared_ptr<IBackpackResourcesScreen> screen = BackpackResourcesScreenSlot();
    // This return has to come before the gamepad binding is disabled. With no screen there is no
    // closing callback, and the binding would stay off.
    if (!screen) {
        Debug::LogWarning(
            "GameSession: no carried resources screen is installed; the inventory button opens nothing.");
        return;
    }
    // The button's gamepad binding is off while the screen covers it; the gameplay camera flies to the
    // place a hint inside the screen asked for.
    Ref<services::ControllerNimboBinding> binding(
        _inventoryButton ? _inventoryButton->GetComponent<services::ControllerNimboBinding>() : nullptr);
    if (binding) binding->Disable();
    screen->Show([binding](Transform* target) {
        if (binding) binding->Enable();
        // A null target means that no place was asked for, so the camera stays with its present
        // behaviour. The binding is enabled before this test, so it comes back either way.
        if (!target) return;
        if (GameplayCamera* camera = GameplayCamera::Instance()) camera->FocusFromPlayerTo(target);
    });
}

void GameSession::SetHeroScreen(std::shared_ptr<IHeroScreen> screen) {
    HeroScreenSlot() = std::move(screen);
}

void GameSession::ShowHero() {
    Ref<services::ControllerNimboBinding> binding(
        _heroButton ? _heroButton->GetComponent<services::ControllerNimboBinding>() : nullptr);
    if (binding) binding->Disable();
    // ShowHeroAction calls this callback even when no screen is installed, so the binding can be
    // disabled before that is known.
    ShowHeroAction([binding] {
        if (binding) binding->Enable();
    });
}

void GameSession::ShowHeroAction(std::function<void()> closed) {
    // A copy: installing another screen while this one opens leaves it alive.
    const std::shared_ptr<IHeroScreen> screen = HeroScreenSlot();
    if (!screen) {
        Debug::LogWarning("GameSession: no hero screen is installed; the hero button opens nothing.");
        // The callback runs on this path too, because callers use it to undo what they did before
        // opening, such as disabling the gamepad binding.
        if (closed) closed();
        return;
    }
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const bool showBackpacks = gameSettings && gameSettings->Backpacks().IsCollectionEnabled();
    // The screen may call its steps after the session has been destroyed. The reference is tested
    // in each step, where a plain this pointer could dangle.
    Ref<GameSession> self(this);
    IHeroScreen::Steps steps;
    steps.shown = [self] {
        if (self) self->OptimizeRenderingForFullscreenPopup(true);
    };
    // Normal rendering returns as the screen starts closing, not after it has closed, so the level
    // is drawn again while the popup goes away.
    steps.closing = [self] {
        if (self) self->OptimizeRenderingForFullscreenPopup(false);
    };
    // The marks on newly collected items are cleared on closing, so they last for as long as the
    // screen is open. This step does not need the session, and the save is up to date before the
    // caller's callback runs.
    steps.closed = [closed = std::move(closed)] {
        if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
            inventory->ClearNewCollectedItems();
        if (closed) closed();
    };
    screen->Show(showBackpacks, std::move(steps));
}

void GameSession::ShowLeaderboard() {
    // The shell's screens come with the level's HUD.
    GameHudManager* hud = GameHudManager::Instance();
    if (IShellScreens* screens = hud ? hud->ShellScreens() : nullptr) {
        screens->ShowLeaderboard();
        return;
    }
    Debug::LogError("GameSession: the HUD has no shell screens; the leaderboard button opens nothing.");
}

void GameSession::ShowFreePaidOffer() {
    _offers->OnFreePaidOfferClicked();
}

void GameSession::ShowStore() {
    ShowStore(kStoreButtonSource, storage::ActionInitiator::User, std::string(), false);
}

// Closing an open store, hiding the hints and refreshing the daily product all come before the
// test for an installed store, so the first steps take effect even when no screen opens.
void GameSession::ShowStore(const std::string& source, storage::ActionInitiator initiator,
                            const std::string& snapTo, bool forceHide) {
    ISessionStore* store = SessionOffers::Store();
    // Forcing closes a store screen that is already open, so that it can be opened again below
    // with the new source and snap target.
    if (forceHide && store && store->IsStoreScreenOpen()) store->ForceHideStoreScreen(false);
    if (_hudHints) _hudHints->HideAll();
    if (!settings::CorvKitApp::purchasesEnabled) return;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto saveStore = storage::SaveGroup<storage::SaveStoreMembers>();
    // The rewarded daily product is refreshed before the screen is shown, so the store opens with
    // the current one.
    if (gameSettings && saveStore && gameSettings->LevelDailyMissionSetEnabled() &&
        saveStore->CanUpdateRewardedDailyProduct())
        saveStore->UpdateRewardedDailyProduct();
    if (!store) {
        Debug::LogWarning("GameSession: no store is installed; the store does not open.");
        return;
    }
    // The callbacks stop scaled time and start it again. The second sets the scale to 1 rather
    // than to its earlier value, so a different scale set before the store opened is not kept.
    store->ShowStoreScreen(
        snapTo, source, initiator, [] { Time::SetTimeScale(0); }, [] { Time::SetTimeScale(1); });
}

void GameSession::OnSeasonPassButtonClick() {
    _offers->OnSeasonPassButtonClick();
}

void GameSession::OnFarmPassButtonClick() {
    _offers->OnFarmPassButtonClick();
}

// The argument is ignored: gains and losses show the shortcut alike. While it is active, further
// changes return early, so they neither restart the animation nor add a second sequence.
void GameSession::OnNewHomeItemCountChange(bool /*addNew*/) {
    CanvasGroup* shortcut = _homeFakeButton.Get();
    if (!shortcut || LevelOptions().HideHomeFakeButton() || !GetGameObject().ActiveInHierarchy() ||
        shortcut->GetGameObject().ActiveSelf())
        return;
    shortcut->GetGameObject().SetActive(true);
    // Alpha and scale are zeroed before the show starts, so the shortcut does not flash at full
    // size.
    shortcut->SetAlpha(0);
    shortcut->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    // The plain show: alpha and scale grow to 1 over the fade time, with no bounce.
    ui::UIAnimationExtensions::ShowCanvasGroup(*shortcut, 0.0f, kHomeShortcutFadeTime);
    Ref<CanvasGroup> target(shortcut);
    Sequence sequence = Tweening::CreateSequence();
    // This interval runs alongside the fade-in, not after it. With a fade of 0.5 and a show time
    // of 3, for example, the shortcut is fully visible at 0.5, starts to hide at 3 and is
    // deactivated at 3.5.
    sequence.AppendInterval(kHomeShortcutShowTime);
    sequence.AppendCallback([target] {
        if (CanvasGroup* group = target.Get())
            ui::UIAnimationExtensions::HideCanvasGroup(*group, 0, kHomeShortcutFadeTime);
    });
    sequence.AppendInterval(kHomeShortcutFadeTime);
    sequence.AppendCallback([target] {
        // Deactivating ends the cycle: the test at the top of the method lets the shortcut appear
        // again only after this.
        if (CanvasGroup* group = target.Get()) group->GetGameObject().SetActive(false);
    });
    sequence.SetUpdate(true);
    // Linked, not targeted: the hide kills the group's tweens, and as their target this sequence would die
    // in its own callback and never deactivate the shortcut.
    sequence.SetLink(shortcut);
}

// ---- offers and the daily store products ----

void GameSession::OnTutorialStarted(const std::string& missionId) {
    TryShowFirstQuestTutorial(true);
    _offers->OnTutorialStarted(missionId);
    UpdateStoreScreenDailyProducts(missionId);
    _offers->UpdateBattlePasses();
    _offers->UpdateFarmPasses();
}

// The save groups and settings are required and passed by reference, while the island requirements
// go as a plain pointer that may be null. The call does nothing until all the required parts
// exist.
void GameSession::UpdateStoreScreenDailyProducts(const std::string& missionId) {
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!store || !storages || !gameSettings) return;
    DailyStoreProducts::UpdateStoreScreenDailyProducts(missionId, _islandRequirements.get(), *store,
                                                       *storages, *gameSettings);
}

void GameSession::ShowNoAdsScreen(int impressionsCount) {
    _offers->ShowNoAdsScreen(impressionsCount);
}

}  // namespace wf::session

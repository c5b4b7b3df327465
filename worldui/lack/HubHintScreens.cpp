/*
 * Runs the hint popups that tell the player where to get a hub resource, and turns the camera to
 * the place chosen. Controls inside a popup raise a result, the screen plays its hide animation
 * and only then closes with that result, and PostProcessResult looks for a matching object in the
 * scene. The store and season pass controls open their own screens through the current session
 * instead of answering the popup. The season pass control stays hidden until an active season is
 * reported, and its popup rebuilds its layout when that availability is announced.
 */
#include "worldui/lack/HubHintScreens.h"

#include <utility>

#include "caves/raids/GlyphSelectionScreenTrigger.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "session/camera/GameplayCamera.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/offers/SessionOffers.h"
#include "settings/PassSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SavePassMembers.h"
#include "travel/RaidHubShipMarker.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "worldui/triggers/RaidShopTriggers.h"
#include "worldui/triggers/SettlementTriggers.h"

namespace wf::worldui {

namespace {

// The one location in which a missing hub target is replaced by the ship marker.
constexpr const char* kMainLevel = "Level";
constexpr const char* kStoreSource = "not_specified";

// Gives null when the scene holds no such component, which GetTargetHintObject uses to decide on
// its fallback.
template <class T>
Transform* FirstOf() {
    T* found = FindObjectOfType<T>();
    return found ? &found->GetTransform() : nullptr;
}

}  // namespace

// ---- the controls ----

void ResourceHintControl::OnEnable() {
    // A zero id means not subscribed. Testing it keeps a repeated enable from adding a second
    // handler, which would raise the result twice for one click.
    if (_actionButton && !_click)
        _click = _actionButton->AddOnClick([this] { ActionButtonPressed.Invoke(_resourceHintResult); });
}

void ResourceHintControl::OnDisable() {
    if (_actionButton && _click) _actionButton->RemoveOnClick(_click);
    _click = 0;
}

void IAPStoreHintControl::OnEnable() {
    if (!_button || _click) return;
    // The handler captures nothing and looks up the session when clicked, so it does not depend on
    // the session that ran when the control was enabled.
    _click = _button->AddOnClick([] {
        session::GameManager* manager = session::GameManager::Instance();
        session::GameSession* game = manager ? manager->CurrentSession() : nullptr;
        if (!game) {
            Debug::LogWarning("IAPStoreHintControl: no session runs; the store does not open.");
            return;
        }
        game->ShowStore(kStoreSource, storage::ActionInitiator::User, "", false);
    });
}

void IAPStoreHintControl::OnDisable() {
    if (_button && _click) _button->RemoveOnClick(_click);
    _click = 0;
}

// Returns to the state without a season before asking for one: the fields are cleared, the object
// is hidden and the change is announced. Without the pass save group it stays that way. Listeners
// must be connected before this call to hear the first announcement.
void BattlePassHintControl::Initialize() {
    _battlePassSet = nullptr;
    _season = nullptr;
    GetGameObject().SetActive(false);
    AvailabilityChanged.Invoke();
    auto passes = storage::SaveGroup<storage::SavePassMembers>();
    if (!passes) return;
    Ref<BattlePassHintControl> self(this);
    // The answer may find the control gone, so the callback holds a Ref and a weak_ptr and is
    // dropped when either no longer leads to a living control.
    std::weak_ptr<bool> alive = _alive;
    passes->TryGetActiveBattlePassSeason(
        [self, alive](const settings::BattlePassSet* set, storage::BattlePassSeason* season) {
            if (!alive.expired() && self) self->OnSeason(set, season);
        },
        false);
}

void BattlePassHintControl::OnSeason(const settings::BattlePassSet* set, storage::BattlePassSeason* season) {
    // A missing set or season, or a season no longer active for the set's number of days, leaves
    // the control hidden and raises no second announcement.
    if (!set || !season || !season->IsActive(set->Days())) return;
    _battlePassSet = set;
    _season = season;
    for (const Ref<services::LocalizedTextModule>& name : _seasonName)
        if (name) name->SetKey(set->PassNameKey(), true);
    GetGameObject().SetActive(true);
    // Initialize does not remove the click handler, so the id is tested here to keep a second
    // initialization from opening the pass screen twice per click.
    if (_seasonButton && !_click) _click = _seasonButton->AddOnClick([this] { OpenSeason(); });
    AvailabilityChanged.Invoke();
}

void BattlePassHintControl::OpenSeason() {
    session::GameManager* manager = session::GameManager::Instance();
    session::GameSession* game = manager ? manager->CurrentSession() : nullptr;
    // The season is tested again at the click, since Initialize clears it while the handler stays
    // connected.
    if (!game || !HasSeason()) {
        Debug::LogWarning("BattlePassHintControl: no session or season; the pass screen does not open.");
        return;
    }
    game->Offers().ShowSeasonPassScreen(_battlePassSet, _season);
}

void BattlePassHintControl::OnDestroy() {
    *_alive = false;
    // Letting go of the old pointer is what stops a pending season callback: it tests whether its
    // weak_ptr has expired and does not read the bool.
    _alive = std::make_shared<bool>(false);
    if (_seasonButton && _click) _seasonButton->RemoveOnClick(_click);
    _click = 0;
    Component::OnDestroy();
}

// ---- the screen ----

Transform* HubResourceHintScreen::GetTargetHintObject(ResourceHintResult result) {
    // Looks for the hint's own trigger in the scene first. If it is absent and the save's location
    // is the main level, the ship marker stands in: ShowHubTrader on "Level" without a
    // SpheresStoreScreenTrigger gives the marker, while in another location it gives null. Results
    // outside the four cases return null at once, without the fallback.
    Transform* target = nullptr;
    switch (result) {
        case ResourceHintResult::ShowRaidsPortal:
            target = FirstOf<caves::GlyphSelectionScreenTrigger>();
            break;
        case ResourceHintResult::ShowHubTrader:
            target = FirstOf<SpheresStoreScreenTrigger>();
            break;
        case ResourceHintResult::ShowRebornPlate:
            target = FirstOf<SphereRebornScreenTrigger>();
            break;
        case ResourceHintResult::ShowShardsStore:
            target = FirstOf<RaidOrbsShardsShopScreenTrigger>();
            break;
        default:
            return nullptr;
    }
    if (target) return target;
    // The current level is the save's location (what GameManager::CurrentLevelName reads).
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    if (location && location->CurrentLocation() == kMainLevel)
        return FirstOf<session::travel::RaidHubShipMarker>();
    return nullptr;
}

void HubResourceHintScreen::PostProcessResult(ResourceHintResult result) {
    Transform* target = GetTargetHintObject(result);
    if (!target) return;
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->FocusFromPlayerTo(target);
}

void HubResourceHintScreen::OnLoaded(ui::NoValue parameters) {
    for (const Ref<ResourceHintControl>& control : _hintControls) {
        if (!control) continue;
        _connections.push_back(
            control->ActionButtonPressed.Connect([this](ResourceHintResult result) { Close(result); }));
    }
    // The close button and the touch blocker both answer None. Each button is kept with its
    // subscription id so that OnDestroy can remove the handler.
    for (ui::NimboButton* button : {_closeButton.Get(), _touchBlocker.Get()})
        if (button)
            _clicks.emplace_back(Ref<ui::NimboButton>(button),
                                 button->AddOnClick([this] { Close(ResourceHintResult::None); }));
    UIScreen::OnLoaded(parameters);
    // This hook runs before the entry animation; HintWithBattlePassScreen uses it to start its
    // season request.
    AfterLoaded();
    PlayEntry();
}

void HubResourceHintScreen::PlayEntry() {
    // The title's layout group is switched off now and on again one frame later by RelayoutTitle.
    if (_titleLayoutGroup) {
        _titleLayoutGroup->SetEnabled(false);
        StartRoutine(RelayoutTitle());
    }
    if (_shade) _shade->SetAlpha(kShadeAlpha);
    if (!_canvasGroup)
        Debug::LogWarning("HubResourceHintScreen: the scene names no panel; the screen takes taps at once.");
    // The panel takes no input until the show animation ends. The completion callback also tests
    // the closing flag, so a popup already on its way out is not made interactive again.
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    Ref<HubResourceHintScreen> self(this);
    ui::UIAnimationExtensions::ShowPopup(TweenId(this), _shade.Get(), _canvasGroup.Get(),
                                         _canvasGroup ? &_canvasGroup->GetTransform() : nullptr, kShowTime,
                                         [self] {
                                             if (self && !self->_closing && self->_canvasGroup)
                                                 self->_canvasGroup->SetInteractable(true);
                                         });
}

Routine HubResourceHintScreen::RelayoutTitle() {
    co_await NextFrame{};
    if (_titleLayoutGroup) _titleLayoutGroup->SetEnabled(true);
}

void HubResourceHintScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Without a panel the screen's own interactable state decides. A press during the entry or
    // exit animation is suppressed instead of closing the popup.
    const bool interactable = _canvasGroup ? _canvasGroup->Interactable() : Interactable();
    if (interactable && !_closing)
        Close(ResourceHintResult::None);
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void HubResourceHintScreen::Close(ResourceHintResult result) {
    // The first result wins: a second tap during the hide animation returns here and cannot
    // replace it. A screen without a handle has nothing to close.
    if (_closing || !_screenHandle) return;
    _closing = true;
    ClosingStarted();
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    Ref<HubResourceHintScreen> self(this);
    ui::UIAnimationExtensions::HidePopup(TweenId(this), _shade.Get(), _canvasGroup.Get(),
                                         _canvasGroup ? &_canvasGroup->GetTransform() : nullptr, kHideTime,
                                         [self, result] {
                                             // The base class is named explicitly because this
                                             // class's own Close would return at once, the closing
                                             // flag being set. The handle is tested again since it
                                             // may have gone during the animation.
                                             if (self && self->_screenHandle) self->UIScreen::Close(result);
                                         });
}

// The handlers added in OnLoaded capture a bare this, so they must be removed before the screen
// goes. Buttons already destroyed are skipped, and the popup tweens are killed by the tag they
// share with this screen.
void HubResourceHintScreen::OnDestroy() {
    _connections.clear();
    for (auto& [button, id] : _clicks)
        if (ui::NimboButton* live = button.Get()) live->RemoveOnClick(id);
    _clicks.clear();
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

void HintWithBattlePassScreen::AfterLoaded() {
    BattlePassHintControl* control = _battlePassHintControl.Get();
    if (!control) return;
    Ref<HintWithBattlePassScreen> self(this);
    // Connected before Initialize, which raises the event straight away. An accepted season raises
    // it again, so a popup that stays open rebuilds its layout twice with a season and once
    // without.
    _availability = control->AvailabilityChanged.Connect([self] {
        if (self) self->StartRoutine(self->RebuildLayout());
    });
    control->Initialize();
}

Routine HintWithBattlePassScreen::RebuildLayout() {
    // The rebuild waits a frame after the control was shown or hidden. The counter rises even when
    // there is no popup root to rebuild.
    co_await NextFrame{};
    ++_layoutRebuilds;
    if (_popupRootTransform) LayoutRebuilder::ForceRebuildLayoutImmediate(*_popupRootTransform);
}

// ---- the openers ----

void GlyphsHintOpener::Show(std::function<void(ResourceHintResult)> answered) {
    GlyphsHintScreen::Show(std::move(answered));
}

void AscensionSpheresHintOpener::Show(std::function<void(ResourceHintResult)> answered) {
    AscensionSpheresHintScreen::Show(std::move(answered));
}

}  // namespace wf::worldui

// The registered names are separate strings, so renaming a class does not change the name it is
// registered under.
WF_COMPONENT(wf::worldui::ResourceHintControl, "ResourceHintControl");
WF_COMPONENT(wf::worldui::IAPStoreHintControl, "IAPStoreHintControl");
WF_COMPONENT(wf::worldui::BattlePassHintControl, "BattlePassHintControl");
WF_COMPONENT(wf::worldui::AscensionShardsHintScreen, "AscensionShardsHintScreen");
WF_COMPONENT(wf::worldui::GlyphsHintScreen, "GlyphsHintScreen");
WF_COMPONENT(wf::worldui::AscensionSpheresHintScreen, "AscensionSpheresHintScreen");
WF_COMPONENT(wf::worldui::GlyphsHintOpener, "GlyphsHintOpener");
WF_COMPONENT(wf::worldui::AscensionSpheresHintOpener, "AscensionSpheresHintOpener");

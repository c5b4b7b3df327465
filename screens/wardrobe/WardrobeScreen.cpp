/*
 * Carries the wardrobe from the HUD button to the closed screen. A click asks the wardrobe
 * controller to open, and the controller comes back through WardrobeScreenOpener, which builds the
 * parameters and shows the screen. OnLoaded then fits the layout to the banner, hands the
 * controller to the child areas and fades the root in, with input off until the fade ends. The
 * _closing flag is shared by loading, closing and the back button, so that closing starts once.
 */
#include "screens/wardrobe/WardrobeScreen.h"

#include <exception>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "missions/tutorial/HudHints.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/ads/AdsBanner.h"

namespace wf::screens {

namespace {

void RaiseBottomEdge(RectTransform* rect, float offset) {
    if (!rect) return;
    Vector2 min = rect->OffsetMin();
    rect->SetOffsetMin(Vector2(min.x, min.y + offset));
}

}  // namespace

// ---- the screen ----

void WardrobeScreen::Awake() {
    if (_closeButton) _closeButton->AddOnClick([this] { Close(); });
}

void WardrobeScreen::OnLoaded(WardrobeScreenParameters parameters) {
    UIScreen::OnLoaded(parameters);
    // Input stays off until the fade completes; OnBackButtonPressed passes the same state on.
    SetInteractable(false);
    _wardrobeController =
        parameters.Controller ? parameters.Controller : equipment::WardrobeController::FromGameManager();
    // The screen shares ownership of the store, since the offer buttons keep a plain pointer to
    // it.
    _store = std::move(parameters.Store);
    equipment::WardrobeController* wardrobe = _wardrobeController;
    if (!wardrobe) {
        Debug::LogError("WardrobeScreen: no wardrobe controller; the screen closes.");
        // With the flag set, a later Close() returns at once instead of closing a second time.
        _closing = true;
        UIScreen::Close();
        return;
    }
    // The offsets add to the loaded layout, so this runs once per loaded screen.
    ApplyBottomOffset(BottomOffset(services::AdsBanner::IsActive()));
    if (_charactersController) _charactersController->Initialize(*wardrobe);
    if (_itemsCategoryTabsController) _itemsCategoryTabsController->Initialize(*wardrobe);
    if (_itemsController) _itemsController->Initialize(*wardrobe);
    if (_offerButtonsController) _offerButtonsController->Initialize(_store.get());

    if (_itemsController) _itemsController->PrepareBeforeShow();
    Ref<WardrobeScreen> self(this);
    if (CanvasGroup* root = _root.Get()) {
        root->SetAlpha(0);
        Tweening::To([root] { return root->Alpha(); }, [root](float a) { root->SetAlpha(a); }, 1.0f,
                     kFadeDuration)
            .SetUpdate(true)
            .SetId(this)
            .OnComplete([self] {
                // The screen may be gone, or already closing, when the fade ends; a closing screen
                // must not take input again.
                if (self && !self->_closing) self->SetInteractable(true);
            });
    } else {
        SetInteractable(true);
    }
    if (_itemsController) _itemsController->Show(kFadeDuration);
}

void WardrobeScreen::ApplyBottomOffset(float offset) {
    RaiseBottomEdge(_background.Get(), offset);
    if (_charactersController) _charactersController->ApplyBottomOffset(offset);
    if (RectTransform* panel = _itemsPanel.Get()) {
        Vector2 at = panel->AnchoredPosition();
        // The panel moves as a whole; the background and the character area instead have their
        // bottom edge raised.
        panel->SetAnchoredPosition(Vector2(at.x, at.y + offset));
    }
    if (_itemsController) _itemsController->ApplyBottomOffset(offset);
    if (_offerButtonsController) _offerButtonsController->ApplyBottomOffset(offset);
}

void WardrobeScreen::Close() {
    if (_closing) return;
    _closing = true;
    // Done before the base class closes, while the controller pointer is still in use by the
    // screen.
    if (_wardrobeController) _wardrobeController->ResetCharactersOutfitsPreview();
    UIScreen::Close();
}

void WardrobeScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, Interactable() && !_closing, [this] { Close(); });
}

void WardrobeScreen::OnDestroy() {
    // The fade was registered under this as its id. Its setters hold a plain pointer to the root
    // group, so it must stop before the screen goes.
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

// ---- the HUD button ----

void WardrobeButton::Awake() {
    // A controller given by Initialize before Awake is kept.
    if (!_wardrobeController) _wardrobeController = equipment::WardrobeController::FromGameManager();
    if (_wardrobeController)
        _stateChanged = _wardrobeController->OutfitItemStateChanged.Connect(
            [this](equipment::WardrobeController&, const std::string&) { UpdateBadge(true); });
    if (_button) _button->AddOnClick([this] { OnClick(); });
}

void WardrobeButton::Initialize(equipment::WardrobeController* controller) {
    // Lets go of the former controller first, so its outfit changes no longer move this badge.
    _stateChanged.Disconnect();
    _wardrobeController = controller;
    if (controller)
        _stateChanged = controller->OutfitItemStateChanged.Connect(
            [this](equipment::WardrobeController&, const std::string&) { UpdateBadge(true); });
    Refresh();
}

void WardrobeButton::OnEnable() {
    Refresh();
}

void WardrobeButton::Refresh() {
    equipment::WardrobeController* wardrobe = _wardrobeController;
    const bool available = wardrobe && wardrobe->IsWardrobeAvailable();
    if (_button) _button->GetGameObject().SetActive(available);
    if (!available) return;
    UpdateBadge(false);
    // The hint routine is started just for an object that is active in the hierarchy.
    if (!wardrobe->IsOpenScreenTutorialEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    Ref<WardrobeButton> self(this);
    // The reference is a parameter, not a capture: a coroutine copies its parameters into its
    // frame, while the captures would die with this temporary lambda as soon as the routine is
    // suspended.
    StartRoutine([](Ref<WardrobeButton> button) -> Routine {
        // Another screen open over the level (more than the level and the HUD) waits first.
        co_await WaitWhile{[] { return SceneManager::SceneCount() > 2; }};
        // The wait can span many frames, so the button is checked again after it.
        if (!button || !button->_button) co_return;
        if (auto* rect = button->_button->GetComponent<RectTransform>())
            missions::HudHints::Shared().ShowButtonHint(*rect, -kHandOffset.y);
    }(self));
}

void WardrobeButton::UpdateBadge(bool animated) {
    if (_notificationBadge && _wardrobeController)
        _notificationBadge->SetActive(_wardrobeController->IsAnyNewOutfit(), animated);
}

void WardrobeButton::OnClick() {
    if (!_wardrobeController) return;
    _wardrobeController->OpenWardrobe();
    missions::HudHints::Shared().HideAll();
}

void WardrobeButton::OnDestroy() {
    _stateChanged.Disconnect();
}

// ---- the controller's way to the screen ----

void WardrobeScreenOpener::Show(equipment::WardrobeController& controller, std::function<void()> closed) {
    // The callback may be empty, and calling an empty std::function throws; hence the test inside
    // the lambda.
    auto shared = std::make_shared<std::function<void()>>(std::move(closed));
    WardrobeScreenParameters parameters;
    parameters.Controller = &controller;
    parameters.Store = _makeStore ? _makeStore() : nullptr;
    try {
        WardrobeScreen::Show(parameters, [shared](ui::NoValue) {
            if (*shared) (*shared)();
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("WardrobeScreen: ") + e.what() + "; the screen does not open.");
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::WardrobeScreen, "WardrobeScreen");
WF_COMPONENT(wf::screens::WardrobeButton, "WardrobeButton");

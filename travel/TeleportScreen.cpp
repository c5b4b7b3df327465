/*
 * Shows the map of a level's teleports and reports which point was picked. OnLoaded hands the
 * parameters and a callback to the maps, and the map of the current level passes both on to its
 * buttons. A press travels back through Select and OnTeleportSelected to Close, which fades the
 * content out before the base screen receives the result. Pulses and fades are tagged with the
 * TweenId of their owner, so the owner can stop them by that id. Click and tween callbacks test a
 * Ref to their object first, in case it is gone.
 */
#include "travel/TeleportScreen.h"

#include <utility>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "travel/Teleport.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::session::travel {

namespace {

using ui::TweenPresetExtensions::DOFade;

// The level's built places: every active unlockable object with a receiver, by its product id (a later
// object of the same id replaces an earlier one).
std::map<std::string, economy::UnlockableByResource*> BuiltPlaces() {
    std::map<std::string, economy::UnlockableByResource*> places;
    for (economy::UnlockableByResource* place : FindObjectsOfType<economy::UnlockableByResource>()) {
        // An object without a receiver has no product id to be filed under, so it is left out.
        if (const economy::LimitedResourceReceiverBase* receiver = place->Receiver())
            places[receiver->ProductId()] = place;
    }
    return places;
}

}  // namespace

// ---- a point of the map ----

void TeleportScreenButton::Awake() {
    if (ui::NimboButton* button = _button.Get()) {
        Ref<TeleportScreenButton> self(this);
        _click = button->AddOnClick([self] {
            if (self) self->Select();
        });
    }
}

void TeleportScreenButton::OnDestroy() {
    // The pulse loops without end, so it has to be stopped here or it would go on driving the
    // image of a destroyed button.
    Tweening::Kill(TweenId(this));
    if (ui::NimboButton* button = _button.Get()) button->RemoveOnClick(_click);
    _click = 0;
}

void TeleportScreenButton::Initialize(const std::string& current, SelectedCallback onSelected) {
    // The early return also leaves the callback unset, so Select on a hidden button does nothing.
    if (!Teleport::IsActive(_teleportId)) {
        GetGameObject().SetActive(false);
        return;
    }
    const bool isCurrent = _teleportId == current;
    if (Image* icon = _icon.Get()) icon->SetSprite(isCurrent ? _currentIcon : _targetIcon);
    _onSelected = std::move(onSelected);
    Image* pulse = _pulse.Get();
    if (!pulse) return;
    pulse->SetColor(isCurrent ? _currentPointPulseColor : _pointPulseColor);
    // Scale 0 keeps the pulse invisible during the 0.7 s delay.
    pulse->GetTransform().SetLocalScale({0, 0, 0});
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(TweenId(this)).SetUpdate(true).SetDelay(kPulseDelay).SetLoops(-1);
    sequence.Append(DOScale(pulse->GetTransform(), 1.0f, kPulseScaleTime));
    // The fade is inserted at 0.5 s and lasts 0.5 s, so it ends together with the 1.0 s growth:
    // full size and full transparency are reached at the same moment.
    sequence.Insert(kPulseFadeDelay, DOFade(*pulse, 0.0f, kPulseFadeTime));
}

void TeleportScreenButton::Select() {
    if (_onSelected) _onSelected(_teleportId);
}

// ---- a level's map ----

void TeleportScreenMap::Initialize(const TeleportScreenParameters& parameters,
                                   TeleportScreenButton::SelectedCallback onSelected) {
    if (parameters.Level == _level) {
        for (const Ref<TeleportScreenButton>& button : _teleportButtons)
            if (button) button->Initialize(parameters.Current, onSelected);
    } else {
        GetGameObject().SetActive(false);
    }
    // Markers are told the places on a hidden map too, since this runs after either branch.
    const std::map<std::string, economy::UnlockableByResource*> places = BuiltPlaces();
    for (const Ref<Component>& indicator : _mapResourceIndicators)
        if (auto* marker = dynamic_cast<ITeleportMapMarker*>(indicator.Get())) marker->Initialize(places);
    if (!_focusOnCurrentPoint) return;
    RectTransform* content = _contentRT.Get();
    for (const Ref<TeleportScreenButton>& button : _teleportButtons) {
        if (!button || button->TeleportId() != parameters.Current) continue;
        auto* point = button->GetGameObject().GetComponent<RectTransform>();
        if (content && point) {
            const Vector2 at = point->AnchoredPosition();
            // Moving the content by the opposite of the point's position brings the point to where
            // the content's origin was: a point at (0, 300) puts the content at (0, -300).
            content->SetAnchoredPosition(Vector2(-at.x, -at.y));
        }
        break;
    }
}

// ---- the screen ----

void TeleportScreen::Awake() {
    Ref<TeleportScreen> self(this);
    for (const Ref<ui::NimboButton>& button : {_closeButton, _touchBlocker})
        if (ui::NimboButton* b = button.Get())
            b->AddOnClick([self] {
                if (self) self->Close();
            });
}

void TeleportScreen::OnLoaded(TeleportScreenParameters parameters) {
    _parameters = std::move(parameters);
    // The argument has been moved from by now, so the base gets the stored member.
    UIScreen::OnLoaded(_parameters);
    Ref<TeleportScreen> self(this);
    for (const Ref<TeleportScreenMap>& map : _maps)
        if (map)
            map->Initialize(_parameters, [self](const std::string& id) {
                if (self) self->OnTeleportSelected(id);
            });
    if (CanvasGroup* root = _rootContent.Get()) {
        root->SetAlpha(0);
        ui::TweenPresetExtensions::DOFade(*root, 1.0f, kFadeTime).SetId(TweenId(this)).SetUpdate(true);
    }
}

void TeleportScreen::OnTeleportSelected(const std::string& id) {
    if (id == _parameters.Current)
        Close();
    else
        Close(TeleportScreenResult{id});
}

void TeleportScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    ui::BackButtonPressedEventArgsExtensions::Suppress(args);
    Close();
}

void TeleportScreen::Close(TeleportScreenResult result) {
    // A second press during the fade must not replace the first result or start another fade.
    if (_closing) return;
    _closing = true;
    CanvasGroup* root = _rootContent.Get();
    if (!root) {
        UIScreen::Close(std::move(result));
        return;
    }
    root->SetInteractable(false);
    // Stops a fade-in that is still running, which would otherwise pull the same alpha towards 1
    // while the new tween pulls it to 0.
    Tweening::Kill(TweenId(this));
    Ref<TeleportScreen> self(this);
    ui::TweenPresetExtensions::DOFade(*root, 0.0f, kFadeTime)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete([self, result = std::move(result)] {
            // The qualified call reaches the base directly; the override would return at once
            // because _closing is already set.
            if (self && self->ScreenHandle()) self->UIScreen::Close(result);
        });
}

void TeleportScreen::CloseOpenScreen() {
    if (TeleportScreen* open = ui::UIScreenLayout::FindScreen<TeleportScreen>()) open->Close();
}

}  // namespace wf::session::travel

// Scene data refers to the components by these strings, so renaming one breaks the scenes that use
// it.
WF_COMPONENT(wf::session::travel::TeleportScreenButton, "TeleportScreenButton");
WF_COMPONENT(wf::session::travel::TeleportScreenMap, "TeleportScreenMap");
WF_COMPONENT(wf::session::travel::TeleportScreen, "TeleportScreen");

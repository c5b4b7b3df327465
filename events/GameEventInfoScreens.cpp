/*
 * Holds the entrance shared by the event panels, the screen that explains an event and the screen
 * that pays out an ended one. The information screen fills its rows from the view content and
 * plays an exit before the base closes it. The ended screen blocks input until it has faded in,
 * then claims through the controller and closes directly. Each screen runs its tweens under
 * TweenId(this), and the flags _closing and _claimed let the exit and the claim happen once.
 */
#include "events/GameEventInfoScreens.h"

#include <string>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "events/GameEventsController.h"
#include "settings/GameSettings.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::events {

namespace {

using ui::TweenPresetExtensions::DOFade;

// An empty name clears the sprite, so no lookup is made for it.
void ShowSprite(Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSprite(sprite.empty() ? nullptr : Sprite::Named(sprite));
    image->SetPreserveAspect(true);
}

}  // namespace

// ---- information ----

void ShowEventPanel(CanvasGroup* panel, Image* shade, const void* id) {
    if (shade) {
        // The fade runs from the current alpha, so the shade is cleared first, whatever value the
        // layout saved.
        shade->SetAlpha(0);
        DOFade(*shade, GameEventInfoScreen::kShadeAlpha, GameEventInfoScreen::kStep)
            .SetId(TweenId(id))
            .SetUpdate(true);
    }
    if (!panel) return;
    // Stays off until the scale-in completes. The screens' back button handlers read this same
    // flag, so it holds back that button as well as presses on the panel.
    panel->SetInteractable(false);
    panel->GetTransform().SetLocalScale(Vector3(0, 0, 1));
    // The panel can be destroyed before the tween ends, so the completion holds a Ref and tests
    // it.
    Ref<CanvasGroup> shown(panel);
    DOFade(*panel, 1, GameEventInfoScreen::kStep).SetId(TweenId(id)).SetUpdate(true);
    DOScale(panel->GetTransform(), 1.0f, GameEventInfoScreen::kStep)
        .SetEase(Ease::OutBack)
        .SetId(TweenId(id))
        .SetUpdate(true)
        .OnComplete([shown] {
            if (shown) shown->SetInteractable(true);
        });
}

void GameEventInfoElement::Initialize(const GameEventInfoElementViewSettings& viewSettings) {
    if (_icon) _icon->SetSprite(viewSettings._icon.empty() ? nullptr : Sprite::Named(viewSettings._icon));
    if (_description) _description->SetKey(viewSettings._descriptionKey);
}

void GameEventInfoScreen::Awake() {
    if (_gotItButton) _gotItButton->AddOnClick([this] { Close(); });
    if (_touchBlocker) _touchBlocker->AddOnClick([this] { Close(); });
}

void GameEventInfoScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _loaded = true;
    // Refers into the by-value argument, so it is valid only during this call.
    const GameEventViewContent& content = parameters.ViewContent;
    if (_background)
        _background->SetSprite(content.infoBack.empty() ? nullptr : Sprite::Named(content.infoBack));
    ShowSprite(_logo.Get(), content.logo);
    if (_description) _description->SetKey(content.infoDescriptionKey);
    // Without a template no rows are made. With one, each settings entry gets a copy in list
    // order, under the rows' root or, failing that, the screen itself.
    if (_infoElementTemplate) {
        Transform* root = _infoElementsRoot ? &_infoElementsRoot->GetTransform() : &GetTransform();
        for (const GameEventInfoElementViewSettings& entry : content.infoElementsSettings) {
            GameEventInfoElement* element = Instantiate(_infoElementTemplate.Get(), root);
            element->GetGameObject().SetActive(true);
            element->Initialize(entry);
            _elements.push_back(element);
        }
    }
    ShowEventPanel(_canvasGroup.Get(), _shade.Get(), this);
}

void GameEventInfoScreen::Close(Result result) {
    if (_closing) return;
    // Set before ClosingStarted, so a Close that comes back in from there returns at once.
    _closing = true;
    ClosingStarted();
    // Stops an entrance still running, which would pull against the exit. The exit tweens share
    // its id and so must be created after this line.
    Tweening::Kill(TweenId(this));
    if (_canvasGroup)
        DOFade(*_canvasGroup, 0, kStep).SetEase(Ease::OutExpo).SetId(TweenId(this)).SetUpdate(true);
    Ref<GameEventInfoScreen> self(this);
    // The shade fades from 0 to 0.2 s, alongside the panel's own fade, and the panel shrinks from
    // 0.2 to 0.4 s; then the screen closes. A missing shade or panel is replaced by an equal
    // pause, so the total stays 0.4 s.
    Sequence sequence = Tweening::CreateSequence();
    if (_shade)
        sequence.Append(DOFade(*_shade, 0, kStep));
    else
        sequence.AppendInterval(kStep);
    if (_canvasGroup)
        sequence.Append(DOScale(_canvasGroup->GetTransform(), 0.0f, kStep));
    else
        sequence.AppendInterval(kStep);
    sequence
        .AppendCallback([self, result] {
            // Calls the base's Close by name; the override would return at the _closing check and
            // the screen would never leave.
            if (self) self->UIScreen::Close(result);
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

void GameEventInfoScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (IsPanelInteractable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void GameEventInfoScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

// ---- ended ----

void GameEventEndedScreen::Awake() {
    if (_claimButton) _claimButton->AddOnClick([this] { ConvertEventResources(); });
}

// Switches the whole group and the claim button together, so the claim is still blocked when there
// is no group.
void GameEventEndedScreen::EnableInteraction(bool enabled) {
    if (_root) _root->SetInteractable(enabled);
    if (_claimButton) _claimButton->SetEnabled(enabled);
}

void GameEventEndedScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _gameEventsController = parameters.Controller;
    _loaded = true;
    if (_gameEventsController) {
        if (_resourcesController) _resourcesController->Initialize(*_gameEventsController);
        if (const GameEventViewContent* content = _gameEventsController->GetCompletedGameEventViewContent())
            ShowSprite(_eventLogo.Get(), content->logo);
        const auto [type, amount] = _gameEventsController->GetCompletedEventReward();
        if (_rewardIcon) {
            const settings::GameSettings* settings = settings::GameSettings::Instance();
            // The icon depends on the amount as well as the type. No settings or no matching icon
            // gives an empty name, which clears the image.
            const std::string* icon = settings ? settings->GetResourceStackIcon(type, amount) : nullptr;
            ShowSprite(_rewardIcon.Get(), icon ? *icon : std::string());
        }
        if (_rewardAmount) _rewardAmount->SetText(std::to_string(amount));
    } else {
        Debug::LogError("GameEventEndedScreen: no events controller; the claim only closes the screen.");
    }
    EnableInteraction(false);
    // With no group there is no fade whose completion could enable the button, so it is enabled
    // right away.
    if (!_root) {
        EnableInteraction(true);
        return;
    }
    _root->SetAlpha(0);
    Ref<GameEventEndedScreen> self(this);
    DOFade(*_root, 1, 0.2f).SetId(TweenId(this)).SetUpdate(true).OnComplete([self] {
        if (self) self->EnableInteraction(true);
    });
}

// _claimed is set before anything else happens, so a second press cannot claim the reward twice.
// The claim is made before Close, while the screen is still open; without a controller only the
// closing is left.
void GameEventEndedScreen::ConvertEventResources() {
    if (_claimed) return;
    _claimed = true;
    EnableInteraction(false);
    if (_gameEventsController) _gameEventsController->ClaimCompletedEventReward();
    Close();
}

void GameEventEndedScreen::OnDestroy() {
    // Stops the fade-in, whose target belongs to the screen being torn down.
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventInfoElement, "GameEventInfoElement");
WF_COMPONENT(wf::events::GameEventInfoElementText, "GameEventInfoElementText");
WF_COMPONENT(wf::events::GameEventInfoScreen, "GameEventInfoScreen");
WF_COMPONENT(wf::events::GameEventEndedScreen, "GameEventEndedScreen");

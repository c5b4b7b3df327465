/*
 * Builds one row per earned resource, plays an opening tween and pays the player out when the
 * screen is taken. The list copied in OnLoaded feeds both the rows and the payout, so what is
 * shown and what is dropped come from the same entries. The close button and a watched video both
 * run AddEarnedReward and then Close, while the back button goes straight to Close. Two flags keep
 * this one-shot: _taken guards the payout and _closing guards the closing sequence.
 */
#include "screens/welcomeback/WelcomeBackScreen.h"

#include <exception>
#include <string>

#include "economy/resources/Resource.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

}  // namespace

void WelcomeBackElement::Initialize(settings::ResourceType resourceType, int value) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Without settings or an icon for this type the image keeps its current sprite; the amount is
    // still written.
    if (const std::string* icon = settings ? settings->GetResourceIcon(resourceType) : nullptr)
        if (_icon) _icon->SetSprite(Sprite::Named(*icon));
    if (_value) _value->SetText(std::to_string(value));
}

void WelcomeBackScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { OnCloseButtonClicked(); });
    if (_doubleButton)
        _doubleWatched = _doubleButton->AdImpressionCompleted.Subscribe(
            [this](ui::RewardedVideoButtonModule&, const services::IAdsImpressionResult& result) {
                OnDoubleAdImpressionCompleted(result);
            });
}

void WelcomeBackScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _elements = parameters.WelcomeBackData;
    // The template is hidden and only its copies are switched on, so it never shows up as an extra
    // row.
    if (_welcomeBackElement) _welcomeBackElement->GetGameObject().SetActive(false);
    Transform* parent = _welcomeBackElementContent ? _welcomeBackElementContent.Get() : &GetTransform();
    for (const WelcomeBackData& entry : _elements) {
        if (!_welcomeBackElement) break;
        WelcomeBackElement* row = Instantiate(_welcomeBackElement.Get(), parent);
        if (!row) continue;
        row->GetGameObject().SetActive(true);
        row->Initialize(entry._type, entry._value);
        _rows.emplace_back(row);
    }

    if (_shade) _shade->SetAlpha(0);
    const TweenId id(this);
    if (_shade) DOFade(*_shade, 0.6f, 0.3f).SetId(id).SetUpdate(true);
    if (!_canvasGroup) return;
    _canvasGroup->SetInteractable(false);
    _canvasGroup->SetAlpha(0);
    _canvasGroup->GetTransform().SetLocalScale({0, 0, 0});
    DOFade(*_canvasGroup, 1, 0.3f).SetId(id).SetUpdate(true);
    // The callback tests this reference before touching the screen, and tests _closing so that a
    // late finish can't re-enable input during the closing tween.
    Ref<WelcomeBackScreen> self(this);
    DOScale(_canvasGroup->GetTransform(), 1, 0.3f)
        .SetEase(Ease::OutBack)
        .SetId(id)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self && !self->_closing && self->_canvasGroup) self->_canvasGroup->SetInteractable(true);
        });
}

void WelcomeBackScreen::OnCloseButtonClicked() {
    if (_closing) return;
    AddEarnedReward(false);
    Close();
}

void WelcomeBackScreen::OnDoubleAdImpressionCompleted(const services::IAdsImpressionResult& result) {
    if (_closing || !result.IsWatched()) return;
    AddEarnedReward(true);
    Close();
}

void WelcomeBackScreen::AddEarnedReward(bool isDouble) {
    if (_taken) return;
    // Set before the payout, so a repeated call pays nothing even if Close returned early and left
    // _closing false. A payout that finds no location also counts as taken.
    _taken = true;
    session::Location* location = session::Location::Instance();
    if (!location) {
        Debug::LogError("WelcomeBackScreen: no level to drop the earned resources in; they are not given.");
        return;
    }
    const Vector3 position = location->RealPlayerCurrentPosition();
    // Pays from the data, not the rows, so entries without a row still count. An entry of 50 drops
    // 50, or 100 when doubled.
    for (const WelcomeBackData& entry : _elements)
        economy::Resource::CreateSet(entry._type, position, isDouble ? entry._value * 2 : entry._value,
                                     scene::ResourceBehaviourType::DontDestroy, kPlacement);
}

void WelcomeBackScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // The panel is not interactable while it opens or closes, so a press during either tween is
    // suppressed.
    if (IsPanelInteractable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void WelcomeBackScreen::Close(ui::NoValue result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    // Must run before the closing tweens start: they share this id and would be killed too.
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    const TweenId id(this);
    if (_shade) DOFade(*_shade, 0, 0.2f).SetId(id).SetUpdate(true);
    Ref<WelcomeBackScreen> self(this);
    auto done = [self, result] {
        // Calls the base version directly, because this class's Close would return at the _closing
        // check and the screen would never finish closing.
        if (self) self->UIScreen::Close(result);
    };
    if (!_canvasGroup) {
        done();
        return;
    }
    DOFade(*_canvasGroup, 0, 0.2f).SetEase(Ease::OutExpo).SetId(id).SetUpdate(true);
    DOScale(_canvasGroup->GetTransform(), 0, 0.2f).SetId(id).SetUpdate(true).OnComplete(done);
}

void WelcomeBackScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    // A zero id means Awake made no subscription, so there is nothing to remove.
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_doubleButton && _doubleWatched) _doubleButton->AdImpressionCompleted.Unsubscribe(_doubleWatched);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::WelcomeBackElement, "WelcomeBackElement");
WF_COMPONENT(wf::screens::WelcomeBackScreen, "WelcomeBackScreen");

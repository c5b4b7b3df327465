/*
 * Runs a chest's information panel from loading to closing. OnLoaded keeps the parameters, fills
 * the texts, builds the resting chest and the price rows, and then starts the entrance. Close and
 * Purchase both end in CloseWith, which _closing lets through once. Entrance and exit share
 * TweenId(this), so closing can stop an entrance still in progress and OnDestroy can stop either.
 */
#include "events/GameEventChestInfoScreen.h"

#include <exception>
#include <string>
#include <utility>

#include "app/lark/EngineClassesExtensions.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"
#include "events/GameEventChestComponents.h"
#include "events/GameEventInfoScreens.h"
#include "events/GameEventResourceCounter.h"
#include "events/GameEventsController.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/layers/ObjectLayer.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::events {

namespace {

using ui::TweenPresetExtensions::DOFade;

}  // namespace

void GameEventChestInfoScreen::Awake() {
    if (_closeButton) _closeButton->AddOnClick([this] { Close(); });
    if (_touchBlocker) _touchBlocker->AddOnClick([this] { Close(); });
    if (_purchaseButton) _purchaseButton->AddOnClick([this] { Purchase(); });
}

GameObject* GameEventChestInfoScreen::CreateChest(Transform* root, ui::UI3DScene* scene,
                                                  ui::UI3DSceneOutline* outline) {
    // A missing root falls back to the screen's own transform, so the chest still belongs to the
    // screen's hierarchy.
    Transform* parent = root ? root : &GetTransform();
    const std::string& name = _parameters.ChestViewSettings.chestPreview;
    GameObject* chest = _parameters.ChestPreview ? Instantiate(*_parameters.ChestPreview, parent)
                                                 : GameObject::Create(name, parent);
    if (!chest) return nullptr;
    lark::EngineClassesExtensions::SetLayerRecursively(chest, scene::ObjectLayer::Render3Dto2DSecond());
    if (outline) outline->Init(scene);
    return chest;
}

void GameEventChestInfoScreen::OnLoaded(Parameters parameters) {
    // The base gets the parameters first, because the next line moves them away and leaves the
    // argument unusable.
    UIScreen::OnLoaded(parameters);
    _parameters = std::move(parameters);
    _gameEventsController = _parameters.Controller;
    _loaded = true;
    // Refers into _parameters and not into the argument, which has been moved from by now.
    const settings::GameEventProduct& product = _parameters.Product;
    if (_chestName) _chestName->SetKey(product.NameKey());
    _chest.Reset(CreateChest(_chestRoot.Get(), _ui3DScene.Get(), _outline.Get()));
    if (_counter) {
        // Worked out once and captured by value: a Count of 5 with 2 purchases made gives 3, and
        // the number stays 3 for as long as this screen is open.
        const int left = product.Count() - _parameters.ProductData.PurchasesCount;
        _counter->SetFormatter([left](services::CultureRef culture, const std::string& text) {
            try {
                // The localized text serves as the pattern for the number. If formatting throws,
                // the pattern itself is shown, so a bad translation costs the number but not the
                // screen. Without a culture the invariant one is used.
                return Format(culture ? *culture : CultureInfo::Invariant(), text, left);
            } catch (const std::exception& error) {
                Debug::LogError("GameEventChestInfoScreen: the purchases-left text cannot be formatted: " +
                                std::string(error.what()));
                return text;
            }
        });
        _counter->UpdateView(true);
    }
    if (_priceItemTemplate) {
        Transform* root = _priceItemsRoot ? &_priceItemsRoot->GetTransform() : &GetTransform();
        for (const settings::ResourcePrice& price : product.Prices()) {
            ui::ResourcePriceModule* item = Instantiate(_priceItemTemplate.Get(), root);
            // The copy is switched on explicitly, so the template itself can stay inactive in the
            // layout.
            item->GetGameObject().SetActive(true);
            item->Initialize(price.Type(), price.Amount());
            if (auto* counter = item->GetGameObject().GetComponent<GameEventResourceCounter>())
                counter->Configure(
                    _gameEventsController ? _gameEventsController->GetEventResourceIcon(price.Type()) : "",
                    price.Amount());
            _priceItems.push_back(item);
        }
    }
    ShowEventPanel(_canvasGroup.Get(), _shade.Get(), this);
}

std::string GameEventChestInfoScreen::CounterText() const {
    if (!_counter) return {};
    // What the player reads: the module's text as its formatter wrote it into the label.
    const auto* label = _counter->GetGameObject().GetComponent<Text>();
    // Falls back to the module's own text when its object carries no label.
    return label ? label->GetText() : _counter->GetText();
}

void GameEventChestInfoScreen::Purchase() {
    if (_closing) return;
    // A missing controller is treated like a shortage: no second chest is made, but the purchase
    // callback still runs.
    if (!_gameEventsController ||
        !_gameEventsController->IsEnoughResourcesForPurchaseProduct(_parameters.Product)) {
        // The purchase itself reports the shortage.
        CloseWith(kStep, true);
        return;
    }
    // Switched on before CreateChest, which initializes this outline for the second view. The
    // resting chest's outline goes off afterwards, once the second chest exists.
    if (_animatedOutline) _animatedOutline->GetGameObject().SetActive(true);
    _animatedChest.Reset(
        CreateChest(_animatedChestRoot.Get(), _animatedUI3DScene.Get(), _animatedOutline.Get()));
    if (_outline) _outline->GetGameObject().SetActive(false);
    if (GameObject* chest = _animatedChest.Get()) {
        // The flight is optional: a chest without this component logs a warning and the purchase
        // goes ahead.
        if (auto* animations = chest->GetComponentInChildren<GameEventChestAnimationsController>(true))
            animations->FlyOut();
        else
            Debug::LogWarning("GameEventChestInfoScreen: the chest '" + chest->Name() +
                              "' has no animations; it does not fly out.");
    }
    CloseWith(kFlyOutCloseDelay, true);
    if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
        if (const scene::FeedbacksLibrary::Feedback* feedback = library->EventOpenChestInfo())
            feedback->Play(nullptr, true);
}

// The panel fades and shrinks at once over 0.2 s while the sequence waits for `delay`, runs the
// purchase if asked, fades the shade for 0.2 s and closes the screen. With a delay of 0.8 the
// purchase runs at 0.8 s and the screen closes at 1.0 s; with 0.2 these come at 0.2 s and 0.4 s.
void GameEventChestInfoScreen::CloseWith(float delay, bool purchase) {
    if (_closing) return;
    _closing = true;
    ClosingStarted();
    // Has to come before the tweens below: they carry the same id and would be killed along with
    // the entrance.
    Tweening::Kill(TweenId(this));
    if (_canvasGroup) {
        DOFade(*_canvasGroup, 0, kStep).SetEase(Ease::OutExpo).SetId(TweenId(this)).SetUpdate(true);
        DOScale(_canvasGroup->GetTransform(), 0.0f, kStep).SetId(TweenId(this)).SetUpdate(true);
    }
    Ref<GameEventChestInfoScreen> self(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(delay);
    if (purchase)
        sequence.AppendCallback([self] {
            if (self && self->_parameters.PurchaseCallback) self->_parameters.PurchaseCallback();
        });
    if (_shade)
        sequence.Append(DOFade(*_shade, 0, kStep));
    else
        sequence.AppendInterval(kStep);
    sequence
        .AppendCallback([self] {
            // Names the base's Close on purpose: this class's own would go to CloseWith and return
            // at the _closing check, leaving the screen open.
            if (self) self->UIScreen::Close();
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

void GameEventChestInfoScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // A back press during the entrance or the exit is suppressed, so it can neither cut the
    // entrance short nor start a second close.
    if (IsPanelInteractable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void GameEventChestInfoScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventChestInfoScreen, "GameEventChestInfoScreen");

/*
 * Runs a reveal in up to two stages: an optional product preview, then a grid of reward cards.
 * OnLoaded builds the preview and the cards, hides them and starts the show; CompleteStage then
 * moves from preview to rewards and, when called again, closes the screen. The touch blocker is
 * the gate for taps and stays shut while elements are still coming in. Each tween carries the
 * screen's id, and the callbacks hold a Ref that they check, so a destroyed screen is not touched
 * by them.
 */
#pragma once
// The members of the reveal screens' base, for the files that make the base for their own screen (its
// class and parameters): the event store's and the free-or-paid offer's screens, and the gem mine's loot.

#include <type_traits>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "events/GameEventStorePreviewScreen.h"
#include "scene/components/SmallComponents.h"
#include "storage/save/EquipmentItem.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::events {

namespace reveal {

// Takes null, so a screen may leave the part unassigned.
inline void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace reveal

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::Awake() {
    if (_touchBlocker) _tap = _touchBlocker->AddOnClick([this] { SkipPreview(); });
}

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::OnDestroy() {
    // One call ends the fades, the card bounces, the flash and the delayed callback, because they
    // all share this id.
    Tweening::Kill(TweenId(this));
    Screen::OnDestroy();
}

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::OnLoaded(Params parameters) {
    // The base gets its copy before the move below, which may leave the argument empty; from then
    // on the code reads _screenParameters.
    Screen::OnLoaded(parameters);
    _screenParameters = std::move(parameters);
    // With a preview the first CompleteStage leads to the rewards; without one it closes the
    // screen straight away.
    _isPreviewStage = _screenParameters.IsPreviewEnabled;
    InitializeElements(_screenParameters);
    InitializeRewardElements(_screenParameters);
    // Has to run between building and showing: it sets the transparent start that the fades rise
    // from and stores the hint's own alpha.
    PrepareElementsBeforeShow();
    ShowElements();
    _loaded = true;
}

// Makes at most one preview, tried in the order chest, character, building skin: parameters that
// name both a chest and a skin show the chest alone. The kind chosen also selects the description.
template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::InitializeElements(const Params& parameters) {
    using settings::RewardType;
    InitializeHeader(parameters);
    _descriptionKind = RewardType::None;
    if (_productPreview) {
        if (!parameters.LootChestTemplate.empty()) {
            // An object already at hand is preferred to its template name.
            if (parameters.LootChestObject)
                _productPreview->CreateChestPreview(*parameters.LootChestObject);
            else
                _productPreview->CreateChestPreview(parameters.LootChestTemplate);
            _descriptionKind = RewardType::Chest;
        } else if (parameters.CharacterType != settings::WardrobeCharacterType::None) {
            for (const CharacterTemplate& character : _characters)
                if (character.characterType == parameters.CharacterType) {
                    _productPreview->CreateCharacterPreview(character.characterTemplate);
                    break;
                }
            _descriptionKind = RewardType::Outfit;
        } else if (parameters.BuildingSkinTemplate) {
            _productPreview->CreateBuildingSkinPreview(*parameters.BuildingSkinTemplate, kSkinPreviewSeconds);
            _descriptionKind = RewardType::BuildingSkin;
        }
    }
    const DescriptionInfo* info = nullptr;
    // None is not looked up, so the panel stays hidden for a screen without a preview, even if an
    // entry of that type exists.
    if (_descriptionKind != RewardType::None)
        for (const DescriptionInfo& entry : _descriptionInfos)
            if (entry.rewardType == _descriptionKind) {
                info = &entry;
                break;
            }
    reveal::SetShown(_descriptionPanel.Get(), info != nullptr);
    if (info) {
        if (_descriptionIcon) {
            reveal::SetShown(&_descriptionIcon->GetGameObject(), !info->icon.empty());
            if (!info->icon.empty()) _descriptionIcon->SetSprite(Sprite::Named(info->icon));
            _descriptionIcon->SetPreserveAspect(true);
        }
        if (_description) _description->SetKey(info->descriptionKey);
    }
    if (_productPreview)
        _previewCompleted =
            _productPreview->PreviewCompleted.Subscribe([this] { ProductPreview_OnPreviewCompleted(); });
}

// Without a card source a bare object takes the card's place, so the list still has one entry per
// reward. Kind "Backpack" with id "b1" gives an object named "BackpackCard_b1".
template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::AddCard(Component* source, std::string kind, std::string id,
                                                        int count) {
    GameObject* object = nullptr;
    if (source)
        object = &Instantiate(source, _grid ? &_grid->GetTransform() : nullptr)->GetGameObject();
    else
        object = GameObject::Create(kind + "Card", _grid ? &_grid->GetTransform() : &this->GetTransform());
    // The name is put together before the next line moves the kind and the id away.
    object->SetName(kind + "Card_" + id);
    AddCard(Card{std::move(kind), std::move(id), count, object});
}

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::ClearCards() {
    for (Card& card : _items)
        if (card.object) Object::Destroy(card.object);
    _items.clear();
}

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::InitializeRewardElements(const Params& parameters) {
    if (!parameters.IsRewardsEnabled) return;
    // Old cards go first, so filling the grid again does not double them.
    ClearCards();
    // The store's reveal has every kind of card; a screen with fewer kinds makes its own.
    if constexpr (std::is_base_of_v<GameEventStorePreviewParameters, Params>) {
        for (const auto& item : parameters.EquipmentItems)
            if (item) AddCard(_equipmentItemCardSource.Get(), "Equipment", item->ID(), 1);
        for (const std::string& id : parameters.Backpacks)
            AddCard(_backpackCardSource.Get(), "Backpack", id, 1);
        for (const std::string& id : parameters.WardrobeItems)
            if (!id.empty()) AddCard(_wardrobeItemCardSource.Get(), "Outfit", id, 1);
        for (const std::string& id : parameters.BuildingSkins)
            if (!id.empty()) AddCard(_buildingSkinCardSource.Get(), "BuildingSkin", id, 1);
        // A count of 0 or less makes no card, and a larger one makes a single card that holds the
        // count: 3 of a type is one card, not three.
        for (const auto& [type, count] : parameters.Resources)
            if (count >= 1) AddCard(_resourceCardSource.Get(), "Resource", ser::NameOrNumber(type), count);
    }
}

template <class Self, class Params>
bool GameEventRewardRevealScreen<Self, Params>::IsGridShown() const {
    return _grid && _grid->GetGameObject().ActiveSelf();
}

template <class Self, class Params>
bool GameEventRewardRevealScreen<Self, Params>::IsPreviewShown() const {
    return _productPreview && _productPreview->GetGameObject().ActiveSelf();
}

template <class Self, class Params>
bool GameEventRewardRevealScreen<Self, Params>::IsDescriptionShown() const {
    return _descriptionPanel && _descriptionPanel->ActiveSelf();
}

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::EnableInteraction(bool enable) {
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::PrepareElementsBeforeShow() {
    EnableInteraction(false);
    // Preview and grid are opposites at the start: with a preview the grid stays hidden until
    // ShowRewardsElements turns it on.
    if (_productPreview) _productPreview->GetGameObject().SetActive(_screenParameters.IsPreviewEnabled);
    if (!_screenParameters.IsPreviewEnabled) reveal::SetShown(_descriptionPanel.Get(), false);
    if (_grid) _grid->GetGameObject().SetActive(!_screenParameters.IsPreviewEnabled);
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    if (_tapToContinue) {
        // Read before the alpha is set to 0, since FadeHint uses the stored value as its target.
        // In the other order the hint would fade to 0 and stay unseen.
        _tapToContinueAlpha = _tapToContinue->Alpha();
        _tapToContinue->SetAlpha(0);
    }
}

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::FadeHint(float delay) {
    if (_tapToContinue)
        ui::TweenPresetExtensions::DOFade(*_tapToContinue, _tapToContinueAlpha, kFadeIn)
            .SetDelay(delay)
            .SetId(TweenId(this))
            .SetUpdate(true);
}

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::ShowFrame(float delay) {
    const bool preview = _screenParameters.IsPreviewEnabled;
    Ref<GameEventRewardRevealScreen> self(this);
    // Runs when the fade ends, or at once without a canvas group. It acts only for a preview;
    // without one ShowRewardsElements opens the screen to taps.
    auto shown = [self, preview] {
        if (!self || !preview) return;
        self->EnableInteraction(true);
        if (self->_productPreview) self->_productPreview->StartPreviewAnimation();
        // With no rewards to follow, the preview is the last stage and the hint belongs here.
        // Otherwise it comes in with the cards.
        if (!self->_screenParameters.IsRewardsEnabled) self->FadeHint(kHintDelay);
    };
    if (_canvasGroup)
        ui::TweenPresetExtensions::DOFade(*_canvasGroup, 1, kFadeIn)
            .SetDelay(delay)
            .SetId(TweenId(this))
            .SetUpdate(true)
            .OnComplete(shown);
    else
        shown();
    // The cards don't wait for the frame's fade; they start their own delays now.
    if (!preview) ShowRewardsElements();
}

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::ShowRewardsElements() {
    if (_grid) _grid->GetGameObject().SetActive(true);
    float delay = 0;
    for (const Card& card : _items) {
        // Raised before use, so the first card starts after one step and the third after three.
        // After the loop the value is the last card's start, or 0 without cards.
        delay += kCardStep;
        if (card.object)
            ui::TweenPresetExtensions::DOBounce(card.object->GetTransform(), 0, 1.1f, 0.4f, 0.5f, delay)
                .SetId(TweenId(this))
                .SetUpdate(true);
    }
    // The hint and the taps both wait for the last card to start, not for its bounce to end.
    FadeHint(delay);
    Ref<GameEventRewardRevealScreen> self(this);
    Tweening::CreateSequence()
        .AppendInterval(delay)
        .AppendCallback([self] {
            if (self) self->EnableInteraction(true);
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

// With rewards the end of the animation moves on by itself. Without them it changes nothing here,
// so the preview stays on screen.
template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::ProductPreview_OnPreviewCompleted() {
    if (_screenParameters.IsRewardsEnabled) CompleteStage();
}

// With preview and rewards, the first call switches to the cards, the second closes and a third
// stops at _closing.
template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::CompleteStage() {
    if (_isPreviewStage) {
        // Cleared before the switch, so the next call takes the closing branch.
        _isPreviewStage = false;
        CompletePreview();
        return;
    }
    if (_closing) return;
    _closing = true;
    EnableInteraction(false);
    Close();
}

template <class Self, class Params>
void GameEventRewardRevealScreen<Self, Params>::CompletePreview() {
    using ui::TweenPresetExtensions::DOFade;
    if (_isCompleted) return;
    _isCompleted = true;
    if (!_screenParameters.IsRewardsEnabled) {
        // Set here as well, so that a later CompleteStage can't close the screen a second time.
        _closing = true;
        EnableInteraction(false);
        Close();
        return;
    }
    // Without a flash nothing hides the change, so preview and cards are swapped at once.
    if (!_flash) {
        if (_productPreview) _productPreview->GetGameObject().SetActive(false);
        reveal::SetShown(_descriptionPanel.Get(), false);
        ShowRewardsElements();
        return;
    }
    _flash->SetColor(scene::Colors::TransparentWhite);
    _flash->GetGameObject().SetActive(true);
    Ref<GameEventRewardRevealScreen> self(this);
    // Fade and scaling run side by side; the swap hangs on the end of the scaling alone.
    DOFade(*_flash, 1, kFlashFadeIn).SetId(TweenId(this)).SetUpdate(true);
    DOScale(_flash->GetTransform(), kFlashScale, kFlashScaleTime)
        .SetEase(Ease::OutExpo)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete([self] {
            if (!self) return;
            reveal::SetShown(self->_descriptionPanel.Get(), false);
            if (self->_productPreview) self->_productPreview->GetGameObject().SetActive(false);
            // The hint may be visible from the preview, and ShowRewardsElements fades it in anew.
            if (self->_tapToContinue) self->_tapToContinue->SetAlpha(0);
            DOFade(*self->_flash, 0, kFlashFadeOut)
                .SetId(TweenId(self.Get()))
                .SetUpdate(true)
                .OnComplete([self] {
                    if (!self) return;
                    // Keeps taps out while the cards appear; the sequence in ShowRewardsElements
                    // lets them in again.
                    self->EnableInteraction(false);
                    self->_flash->GetGameObject().SetActive(false);
                    self->ShowRewardsElements();
                });
        });
}

}  // namespace wf::events

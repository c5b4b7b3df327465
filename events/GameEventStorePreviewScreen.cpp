#include "events/GameEventStorePreviewScreen.h"

#include <utility>

#include "app/lark/EngineClassesExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Enum.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "home/skins/BuildingSkinCarousel.h"
#include "scene/components/SmallComponents.h"
#include "scene/layers/ObjectLayer.h"
#include "storage/save/EquipmentItem.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::events {

using settings::RewardType;

namespace {

using ui::TweenPresetExtensions::DOFade;

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- preview ----

GameObject* GameEventProductPreview::Create(const std::string& templateName, RectTransform* root) {
    _shown = templateName;
    // The 3D model is drawn by the device's renderer; here it is the named object under its root.
    return GameObject::Create(templateName, root ? &root->GetTransform() : &GetTransform());
}

void GameEventProductPreview::CreateChestPreview(const std::string& chestTemplate) {
    Create(chestTemplate, _chestRoot.Get());
}

void GameEventProductPreview::CreateCharacterPreview(const std::string& characterTemplate) {
    Create(characterTemplate, _characterRoot.Get());
}

GameObject* GameEventProductPreview::CreateBuildingSkinPreview(const Template& buildingSkinTemplate,
                                                               float animationDuration) {
    RectTransform* root = _buildingSkinRoot.Get();
    GameObject* model = Instantiate(buildingSkinTemplate, root ? &root->GetTransform() : &GetTransform());
    _shown = buildingSkinTemplate.Name();
    _previewDuration = animationDuration;
    if (!model) return nullptr;
    for (Animator* animator : model->GetComponentsInChildren<Animator>(true))
        animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    lark::EngineClassesExtensions::SetLayerRecursively(model, scene::ObjectLayer::Render3Dto2D());
    if (auto* preview = model->GetComponent<home::BuildingViewSkinPreview>()) preview->Prepare();
    return model;
}

void GameEventProductPreview::StartPreviewAnimation() {
    // Without a duration (a chest, a character) the preview waits for a tap.
    if (!_previewDuration) return;
    const float duration = *_previewDuration;
    _previewDuration.reset();
    Ref<GameEventProductPreview> self(this);
    Tweening::CreateSequence()
        .AppendInterval(duration)
        .AppendCallback([self] {
            if (self) self->OnPreviewCompleted();
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

void GameEventProductPreview::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

// ---- screen ----

void GameEventStorePreviewScreen::Awake() {
    if (_touchBlocker) _tap = _touchBlocker->AddOnClick([this] { SkipPreview(); });
}

void GameEventStorePreviewScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

void GameEventStorePreviewScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _screenParameters = std::move(parameters);
    _isPreviewStage = _screenParameters.IsPreviewEnabled;
    InitializeElements(_screenParameters);
    InitializeRewardElements(_screenParameters);
    PrepareElementsBeforeShow();
    ShowElements();
    _loaded = true;
}

void GameEventStorePreviewScreen::InitializeElements(const GameEventStorePreviewParameters& parameters) {
    if (_logo) {
        _logo->SetSprite(parameters.LogoSprite.empty() ? nullptr : Sprite::Named(parameters.LogoSprite));
        _logo->SetPreserveAspect(true);
    }
    _descriptionKind = RewardType::None;
    if (_productPreview) {
        if (!parameters.LootChestTemplate.empty()) {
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
    if (_descriptionKind != RewardType::None)
        for (const DescriptionInfo& entry : _descriptionInfos)
            if (entry.rewardType == _descriptionKind) {
                info = &entry;
                break;
            }
    SetShown(_descriptionPanel.Get(), info != nullptr);
    if (info) {
        if (_descriptionIcon) {
            SetShown(&_descriptionIcon->GetGameObject(), !info->icon.empty());
            if (!info->icon.empty()) _descriptionIcon->SetSprite(Sprite::Named(info->icon));
            _descriptionIcon->SetPreserveAspect(true);
        }
        if (_description) _description->SetKey(info->descriptionKey);
    }
    if (_productPreview)
        _previewCompleted =
            _productPreview->PreviewCompleted.Subscribe([this] { ProductPreview_OnPreviewCompleted(); });
}

void GameEventStorePreviewScreen::AddCard(Component* source, std::string kind, std::string id, int count) {
    GameObject* object = nullptr;
    if (source)
        object = &Instantiate(source, _grid ? &_grid->GetTransform() : nullptr)->GetGameObject();
    else
        object = GameObject::Create(kind + "Card", _grid ? &_grid->GetTransform() : &GetTransform());
    object->SetName(kind + "Card_" + id);
    _items.push_back(Card{std::move(kind), std::move(id), count, object});
}

void GameEventStorePreviewScreen::InitializeRewardElements(
    const GameEventStorePreviewParameters& parameters) {
    if (!parameters.IsRewardsEnabled) return;
    for (Card& card : _items)
        if (card.object) Object::Destroy(card.object);
    _items.clear();
    for (const auto& item : parameters.EquipmentItems)
        if (item) AddCard(_equipmentItemCardSource.Get(), "Equipment", item->ID(), 1);
    for (const std::string& id : parameters.Backpacks) AddCard(_backpackCardSource.Get(), "Backpack", id, 1);
    for (const std::string& id : parameters.WardrobeItems)
        if (!id.empty()) AddCard(_wardrobeItemCardSource.Get(), "Outfit", id, 1);
    for (const std::string& id : parameters.BuildingSkins)
        if (!id.empty()) AddCard(_buildingSkinCardSource.Get(), "BuildingSkin", id, 1);
    for (const auto& [type, count] : parameters.Resources)
        if (count >= 1) AddCard(_resourceCardSource.Get(), "Resource", ser::NameOrNumber(type), count);
}

bool GameEventStorePreviewScreen::IsGridShown() const {
    return _grid && _grid->GetGameObject().ActiveSelf();
}

bool GameEventStorePreviewScreen::IsPreviewShown() const {
    return _productPreview && _productPreview->GetGameObject().ActiveSelf();
}

bool GameEventStorePreviewScreen::IsDescriptionShown() const {
    return _descriptionPanel && _descriptionPanel->ActiveSelf();
}

void GameEventStorePreviewScreen::EnableInteraction(bool enable) {
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

void GameEventStorePreviewScreen::PrepareElementsBeforeShow() {
    EnableInteraction(false);
    if (_productPreview) _productPreview->GetGameObject().SetActive(_screenParameters.IsPreviewEnabled);
    if (!_screenParameters.IsPreviewEnabled) SetShown(_descriptionPanel.Get(), false);
    if (_grid) _grid->GetGameObject().SetActive(!_screenParameters.IsPreviewEnabled);
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    if (_tapToContinue) {
        _tapToContinueAlpha = _tapToContinue->Alpha();
        _tapToContinue->SetAlpha(0);
    }
}

void GameEventStorePreviewScreen::FadeHint(float delay) {
    if (_tapToContinue)
        DOFade(*_tapToContinue, _tapToContinueAlpha, kFadeIn)
            .SetDelay(delay)
            .SetId(TweenId(this))
            .SetUpdate(true);
}

void GameEventStorePreviewScreen::ShowElements() {
    const bool preview = _screenParameters.IsPreviewEnabled;
    Ref<GameEventStorePreviewScreen> self(this);
    auto shown = [self, preview] {
        if (!self || !preview) return;
        self->EnableInteraction(true);
        if (self->_productPreview) self->_productPreview->StartPreviewAnimation();
        if (!self->_screenParameters.IsRewardsEnabled) self->FadeHint(kHintDelay);
    };
    if (_canvasGroup)
        DOFade(*_canvasGroup, 1, kFadeIn).SetId(TweenId(this)).SetUpdate(true).OnComplete(shown);
    else
        shown();
    if (!preview) ShowRewardsElements();
}

void GameEventStorePreviewScreen::ShowRewardsElements() {
    if (_grid) _grid->GetGameObject().SetActive(true);
    float delay = 0;
    for (const Card& card : _items) {
        delay += kCardStep;
        if (card.object)
            ui::TweenPresetExtensions::DOBounce(card.object->GetTransform(), 0, 1.1f, 0.4f, 0.5f, delay);
    }
    FadeHint(delay);
    Ref<GameEventStorePreviewScreen> self(this);
    Tweening::CreateSequence()
        .AppendInterval(delay)
        .AppendCallback([self] {
            if (self) self->EnableInteraction(true);
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

void GameEventStorePreviewScreen::ProductPreview_OnPreviewCompleted() {
    if (_screenParameters.IsRewardsEnabled) CompleteStage();
}

void GameEventStorePreviewScreen::CompleteStage() {
    if (_isPreviewStage) {
        _isPreviewStage = false;
        CompletePreview();
        return;
    }
    if (_closing) return;
    _closing = true;
    EnableInteraction(false);
    Close();
}

void GameEventStorePreviewScreen::CompletePreview() {
    if (_isCompleted) return;
    _isCompleted = true;
    if (!_screenParameters.IsRewardsEnabled) {
        _closing = true;
        EnableInteraction(false);
        Close();
        return;
    }
    if (!_flash) {
        if (_productPreview) _productPreview->GetGameObject().SetActive(false);
        SetShown(_descriptionPanel.Get(), false);
        ShowRewardsElements();
        return;
    }
    _flash->SetColor(scene::Colors::TransparentWhite);
    _flash->GetGameObject().SetActive(true);
    Ref<GameEventStorePreviewScreen> self(this);
    DOFade(*_flash, 1, kFlashFadeIn).SetId(TweenId(this)).SetUpdate(true);
    DOScale(_flash->GetTransform(), kFlashScale, kFlashScaleTime)
        .SetEase(Ease::OutExpo)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete([self] {
            if (!self) return;
            SetShown(self->_descriptionPanel.Get(), false);
            if (self->_productPreview) self->_productPreview->GetGameObject().SetActive(false);
            if (self->_tapToContinue) self->_tapToContinue->SetAlpha(0);
            DOFade(*self->_flash, 0, kFlashFadeOut)
                .SetId(TweenId(self.Get()))
                .SetUpdate(true)
                .OnComplete([self] {
                    if (!self) return;
                    self->EnableInteraction(false);
                    self->_flash->GetGameObject().SetActive(false);
                    self->ShowRewardsElements();
                });
        });
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventProductPreview, "GameEventProductPreview");
WF_COMPONENT(wf::events::GameEventStorePreviewScreen, "GameEventStorePreviewScreen");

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
#include "events/GameEventChestComponents.h"
#include "home/skins/BuildingSkinCarousel.h"
#include "scene/components/SmallComponents.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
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

GameObject* GameEventProductPreview::CreateChestPreview(const std::string& chestTemplate) {
    GameObject* chest = Create(chestTemplate, _chestRoot.Get());
    if (chest) PrepareChest(*chest);
    return chest;
}

GameObject* GameEventProductPreview::CreateChestPreview(const Template& chestTemplate) {
    RectTransform* root = _chestRoot.Get();
    GameObject* chest = Instantiate(chestTemplate, root ? &root->GetTransform() : &GetTransform());
    _shown = chestTemplate.Name();
    if (chest) PrepareChest(*chest);
    return chest;
}

void GameEventProductPreview::PrepareChest(GameObject& chest) {
    lark::EngineClassesExtensions::SetLayerRecursively(&chest, scene::ObjectLayer::Render3Dto2D());
    _chestAnimationsController = chest.GetComponentInChildren<GameEventChestAnimationsController>(true);
    if (_chestAnimationsController) _chestAnimationsController->FlyIn();
    // The effect draws in the UI: it leaves the 3D scene for the effect root, keeping its place on screen.
    if (_vfxRoot)
        if (auto* vfx = chest.GetComponentInChildren<GameEventChestVfxController>(true)) {
            RectTransform* holder = _chestRoot.Get();
            const Vector3 offset = holder ? holder->GetTransform().LocalPosition() : Vector3{};
            vfx->MoveTo(*_vfxRoot, Vector3{-offset.x, -offset.y, -offset.z});
        }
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

void GameEventProductPreviewSound::PlaySfx() {
    if (_muteSfx) return;
    if (const scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
        library->EventPreviewItem()->Play();
}

// ---- screen ----

template <class Self>
void GameEventRewardRevealScreen<Self>::Awake() {
    if (_touchBlocker) _tap = _touchBlocker->AddOnClick([this] { SkipPreview(); });
}

template <class Self>
void GameEventRewardRevealScreen<Self>::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

template <class Self>
void GameEventRewardRevealScreen<Self>::OnLoaded(Parameters parameters) {
    ui::UIScreen<Self, GameEventStorePreviewParameters>::OnLoaded(parameters);
    _screenParameters = std::move(parameters);
    _isPreviewStage = _screenParameters.IsPreviewEnabled;
    InitializeElements(_screenParameters);
    InitializeRewardElements(_screenParameters);
    PrepareElementsBeforeShow();
    ShowElements();
    _loaded = true;
}

template <class Self>
void GameEventRewardRevealScreen<Self>::InitializeElements(
    const GameEventStorePreviewParameters& parameters) {
    InitializeHeader(parameters);
    _descriptionKind = RewardType::None;
    if (_productPreview) {
        if (!parameters.LootChestTemplate.empty()) {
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

template <class Self>
void GameEventRewardRevealScreen<Self>::AddCard(Component* source, std::string kind, std::string id,
                                                int count) {
    GameObject* object = nullptr;
    if (source)
        object = &Instantiate(source, _grid ? &_grid->GetTransform() : nullptr)->GetGameObject();
    else
        object = GameObject::Create(kind + "Card", _grid ? &_grid->GetTransform() : &this->GetTransform());
    object->SetName(kind + "Card_" + id);
    _items.push_back(Card{std::move(kind), std::move(id), count, object});
}

template <class Self>
void GameEventRewardRevealScreen<Self>::InitializeRewardElements(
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

template <class Self>
bool GameEventRewardRevealScreen<Self>::IsGridShown() const {
    return _grid && _grid->GetGameObject().ActiveSelf();
}

template <class Self>
bool GameEventRewardRevealScreen<Self>::IsPreviewShown() const {
    return _productPreview && _productPreview->GetGameObject().ActiveSelf();
}

template <class Self>
bool GameEventRewardRevealScreen<Self>::IsDescriptionShown() const {
    return _descriptionPanel && _descriptionPanel->ActiveSelf();
}

template <class Self>
void GameEventRewardRevealScreen<Self>::EnableInteraction(bool enable) {
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

template <class Self>
void GameEventRewardRevealScreen<Self>::PrepareElementsBeforeShow() {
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

template <class Self>
void GameEventRewardRevealScreen<Self>::FadeHint(float delay) {
    if (_tapToContinue)
        DOFade(*_tapToContinue, _tapToContinueAlpha, kFadeIn)
            .SetDelay(delay)
            .SetId(TweenId(this))
            .SetUpdate(true);
}

template <class Self>
void GameEventRewardRevealScreen<Self>::ShowElements() {
    const bool preview = _screenParameters.IsPreviewEnabled;
    Ref<GameEventRewardRevealScreen> self(this);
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

template <class Self>
void GameEventRewardRevealScreen<Self>::ShowRewardsElements() {
    if (_grid) _grid->GetGameObject().SetActive(true);
    float delay = 0;
    for (const Card& card : _items) {
        delay += kCardStep;
        if (card.object)
            ui::TweenPresetExtensions::DOBounce(card.object->GetTransform(), 0, 1.1f, 0.4f, 0.5f, delay);
    }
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

template <class Self>
void GameEventRewardRevealScreen<Self>::ProductPreview_OnPreviewCompleted() {
    if (_screenParameters.IsRewardsEnabled) CompleteStage();
}

template <class Self>
void GameEventRewardRevealScreen<Self>::CompleteStage() {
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

template <class Self>
void GameEventRewardRevealScreen<Self>::CompletePreview() {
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
    Ref<GameEventRewardRevealScreen> self(this);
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

void GameEventStorePreviewScreen::InitializeHeader(const GameEventStorePreviewParameters& parameters) {
    if (!_logo) return;
    _logo->SetSprite(parameters.LogoSprite.empty() ? nullptr : Sprite::Named(parameters.LogoSprite));
    _logo->SetPreserveAspect(true);
}

template class GameEventRewardRevealScreen<GameEventStorePreviewScreen>;
template class GameEventRewardRevealScreen<FreePaidOfferPrizeScreen>;

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventProductPreview, "GameEventProductPreview");
WF_COMPONENT(wf::events::GameEventProductPreviewSound, "GameEventProductPreviewSound");
WF_COMPONENT(wf::events::GameEventStorePreviewScreen, "GameEventStorePreviewScreen");
WF_COMPONENT(wf::events::FreePaidOfferPrizeScreen, "FreePaidOfferPrizeScreen");

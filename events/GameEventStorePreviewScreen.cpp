/*
 * Builds the object a reveal shows in its preview stage and says when that stage ends. A chest, a
 * character or a building skin is made under its own root, or under the component itself where
 * that root is missing, and the template's name is kept for Shown(). Only the skin path stores a
 * duration; StartPreviewAnimation uses it up in a tween that raises PreviewCompleted, and without
 * one it does nothing. The reveal template is instantiated here for two screens, and the
 * components are registered at the end.
 */
#include "events/GameEventStorePreviewScreen.h"

#include "app/lark/EngineClassesExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/tween/Tweening.h"
#include "events/GameEventChestComponents.h"
#include "events/GameEventRewardRevealScreenMembers.h"
#include "home/skins/BuildingSkinCarousel.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/layers/ObjectLayer.h"

namespace wf::events {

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

// Serves both ways of making a chest. A bare object made by name has no such components to find,
// so for it the layer is the one change, and the first lookup clears a controller kept from an
// earlier chest.
void GameEventProductPreview::PrepareChest(GameObject& chest) {
    lark::EngineClassesExtensions::SetLayerRecursively(&chest, scene::ObjectLayer::Render3Dto2D());
    _chestAnimationsController = chest.GetComponentInChildren<GameEventChestAnimationsController>(true);
    if (_chestAnimationsController) _chestAnimationsController->FlyIn();
    // The effect draws in the UI: it leaves the 3D scene for the effect root, keeping its place on screen.
    if (_vfxRoot)
        if (auto* vfx = chest.GetComponentInChildren<GameEventChestVfxController>(true)) {
            // The chest root's own position is negated: at (10, -20, 0) the effect gets (-10, 20,
            // 0), and without a chest root it gets zero.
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
    // Stored before the null check, so a skin whose model could not be made can still end its
    // stage by time.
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
    // Used up before the tween starts, so a second call schedules no second completion.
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
    // The same id as the preview's sequence, so a preview destroyed during its interval leaves no
    // callback pending.
    Tweening::Kill(TweenId(this));
}

void GameEventProductPreviewSound::PlaySfx() {
    if (_muteSfx) return;
    if (const scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
        library->EventPreviewItem()->Play();
}

// ---- screens ----

void GameEventStorePreviewScreen::InitializeHeader(const GameEventStorePreviewParameters& parameters) {
    if (!_logo) return;
    // An empty name clears the sprite instead of looking one up.
    _logo->SetSprite(parameters.LogoSprite.empty() ? nullptr : Sprite::Named(parameters.LogoSprite));
    _logo->SetPreserveAspect(true);
}

// The header declares several members without bodies; instantiating them here gives other sources
// something to link to. A screen with another Self or Params needs an instantiation of its own.
template class GameEventRewardRevealScreen<GameEventStorePreviewScreen>;
template class GameEventRewardRevealScreen<FreePaidOfferPrizeScreen>;

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventProductPreview, "GameEventProductPreview");
WF_COMPONENT(wf::events::GameEventProductPreviewSound, "GameEventProductPreviewSound");
WF_COMPONENT(wf::events::GameEventStorePreviewScreen, "GameEventStorePreviewScreen");
WF_COMPONENT(wf::events::FreePaidOfferPrizeScreen, "FreePaidOfferPrizeScreen");

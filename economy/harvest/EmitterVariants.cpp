/*
 * Overrides single steps of the common emitter's cycle: its initial health, view update, drop
 * contents or settings. Grass turns health into a shader height and bend, and its view routine
 * takes over the timing of the drop and updated callbacks from the base routine. The farm tree and
 * the dig hole ignore the count they are asked to drop and work out their own. The trash heap
 * leaves the cycle alone and hangs its effects on the collect events, connected in Awake. Tween
 * callbacks hold a checked reference to their emitter, since a tween can still be running when the
 * emitter is gone.
 */
#include "economy/harvest/EmitterVariants.h"

#include <cmath>

#include "economy/drops/HoleDropControllers.h"
#include "economy/resources/Resource.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/effects/CustomVfx.h"
#include "services/ads/AdsService.h"
#include "services/ads/CorvKitAdsPlacement.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::economy {

// ---- grass ----

float GrassResourceEmitter::InitialHealth() const {
    // With part-based health, six parts of 25 give 150. Heights are computed as a share of this
    // value, so the full health is always drawn as DefaultGrassHeight.
    return _partBasedHealth ? static_cast<float>(Parts().size()) * PartHealth : DefaultHealth;
}

// Height and bend live in one block, so setting either hands the renderer both.
void GrassResourceEmitter::ApplyPropertyBlock() {
    if (Renderer* renderer = _meshRenderer.Get()) renderer->SetPropertyBlock(_materialPropertyBlock);
}

void GrassResourceEmitter::SetHeight(float height) {
    _height = height;
    _materialPropertyBlock.SetFloat(_grassHeight, height);
    ApplyPropertyBlock();
}

void GrassResourceEmitter::SetBend(Vector3 bend) {
    _bend = bend;
    _materialPropertyBlock.SetVector(_grainAgentDirection, Vector4(bend.x, bend.y, bend.z, 0));
    ApplyPropertyBlock();
}

// The block is cleared first, as the two setters then fill it again. Health that is not above 0 is
// drawn as full: 50 of 100 gives a height of 1.05, while 0 gives 2.1.
void GrassResourceEmitter::Initialize() {
    _materialPropertyBlock.Clear();
    SetBend(Vector3::zero);
    // The health is read from the save after this step; a saved cut redraws the height then.
    const float health = Health() > 0 ? Health() : InitialHealth();
    SetHeight(health * DefaultGrassHeight / InitialHealth());
    ResourceEmitter::Initialize();
}

// Waits for the delay, or at least one frame, then compares the height the health calls for with
// the one drawn: higher means regrowth, anything else a hit. The emitter stays busy until the rise
// or the cut is done, and updated is called just before it is released.
Routine GrassResourceEmitter::UpdateViewRoutine(Ref<ResourceCollector> collector, float delay,
                                                BrokenCallback broken, std::function<void()> updated) {
    SetBusy(true);
    if (delay > 0)
        co_await WaitForSeconds{delay};
    else
        co_await NextFrame{};
    // Read after the wait, so health changed in the meantime is included. At 75 of 100 this is
    // 1.575, below a drawn 2.1, and the cut branch runs.
    float newHeight = Health() * DefaultGrassHeight / InitialHealth();
    if (newHeight > _height) {
        // Grown back: the parts come after half a second while the grass rises.
        SetBend(Vector3::zero);
        // Started without waiting, so the parts return while the height is still rising. The
        // callbacks are passed as null because this routine calls updated itself.
        StartRoutine(BaseResourceEmitter::UpdateViewRoutine(collector, 0.5f, nullptr, nullptr));
        Ref<GrassResourceEmitter> self(this);
        Tween rise = Tweening::To([self] { return self ? self->_height : 0.0f; },
                                  [self](float value) {
                                      if (self) self->SetHeight(value);
                                  },
                                  _oneStepHeight ? DefaultGrassHeight : newHeight, kRegrowTime)
                         .SetEase(Ease::OutExpo)
                         .SetId(TweenId(this));
        co_await rise.WaitForCompletion();
    } else {
        // Given no broken callback, so the base routine reports no drops of its own; the single
        // one comes below.
        co_await BaseResourceEmitter::UpdateViewRoutine(collector, 0, nullptr, nullptr);
        // Set again so the grass is busy up to the end of this routine, whatever state the base
        // routine left.
        SetBusy(true);
        if (collector)
            StartRoutine(PushRoutine(collector));
        else
            SetBend(Vector3::zero);
        // One drop per hit, whatever the parts.
        const Vector3 root = GetTransform().Position();
        // Comes before the one-step rounding, so the drop starts at the height the health stands
        // for and not at the full height drawn.
        if (broken) broken(root + Vector3::up * newHeight, root);
        // One-step grass with 25 of 100 health computes 0.525 and is drawn at 2.1; only a height
        // of 0 stays down. The tolerance absorbs floating-point error.
        if (_oneStepHeight) newHeight = std::abs(newHeight) < 1e-5f ? 0.0f : DefaultGrassHeight;
        SetHeight(newHeight);
    }
    if (updated) updated();
    SetBusy(false);
}

// Sways the grass along the collector's facing, turned into the grass's local space. The step runs
// at 4 a second, so the sway lasts about a quarter of a second, peaks at half strength when t is
// 0.5 and falls back. The direction is taken before the first wait, so the collector may disappear
// meanwhile.
Routine GrassResourceEmitter::PushRoutine(Ref<ResourceCollector> collector) {
    if (!collector) co_return;
    const Vector3 direction = GetTransform().InverseTransformDirection(collector->GetTransform().Forward());
    for (float t = 0; t < 1.0f; t += Time::DeltaTime() * 4.0f) {
        SetBend(direction * (std::sin(t * Mathf::PI) * 0.5f));
        co_await NextFrame{};
    }
    // The loop ends on a frame where t has reached 1, without drawing it, so the last small bend
    // has to be cleared here.
    SetBend(Vector3::zero);
}

// ---- farm tree ----

void FarmTreeResourceEmitter::ApplySettings(const settings::SpecialResourceEmitterSettings* settings) {
    // Null settings leave the total as it was, be it the serialized one or one set earlier.
    _settings = settings;
    if (settings) _totalResourceAmount = settings->TotalResourceAmountPerEmitter();
}

std::vector<Resource*> FarmTreeResourceEmitter::DropContents(Vector3 position, int /*count*/,
                                                             const std::string& placement) {
    // The part count comes from health, not from the list of parts. At 100 health and 25 a part, a
    // total of 10 gives 2 for each of 4 parts, 8 in all.
    const int parts = static_cast<int>(InitialHealth() / PartHealth);
    if (parts <= 0) return {};
    // The remainder of the division drops from no part.
    return ResourceEmitter::DropContents(position, _totalResourceAmount / parts, placement);
}

// ---- trash ----

void TrashResourceEmitter::Awake() {
    // The scales of the root's direct children are recorded here, before any punch can have
    // changed them.
    BaseResourceEmitter::Awake();
    if (Transform* root = Root())
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            Transform* child = root->GetChild(i);
            _defaultPartScales[child] = child->LocalScale();
        }
    Ref<TrashResourceEmitter> self(this);
    _hitConnection = ResourceCollected.Connect([self](BaseResourceEmitter&) {
        if (self) self->Punch();
    });
    _removedConnection = Collected.Connect([self](BaseResourceEmitter&, ResourceCollector&) {
        if (self) self->Removed();
    });
}

void TrashResourceEmitter::Punch() {
    scene::CustomVfx::Create(scene::CustomVfxType::FxTidyUpPoof, GetTransform().Position());
    // Each part goes to 1.2 times its recorded scale and back to that scale, not to its current
    // one, so hits in quick succession do not make the heap grow.
    for (const auto& [part, scale] : _defaultPartScales) {
        Sequence punch = Tweening::CreateSequence().SetId(TweenId(this));
        punch.Append(DOScale(*part, scale * 1.2f, 0.1f).SetEase(Ease::OutCubic));
        punch.Append(DOScale(*part, scale, 0.1f));
        punch.SetEase(Ease::InCubic);
    }
}

void TrashResourceEmitter::UpdateView(bool roomAvailable) {
    // Collected once, on the first call, with inactive children included. Renderers added later
    // keep their own material.
    if (!_renderersFound) {
        _renderersFound = true;
        for (Renderer* renderer : GetGameObject().GetComponentsInChildren<Renderer>(true))
            _renderers.emplace_back(renderer);
    }
    const std::shared_ptr<Material> material =
        Material::Named(roomAvailable ? _lightMaterial : _darkMaterial);
    for (const Ref<Renderer>& renderer : _renderers)
        if (renderer) renderer->SetSharedMaterial(material);
}

// The object is switched off only when the half-second shrink completes, so the heap is seen
// vanishing. Without a root there is nothing to shrink and it goes at once.
void TrashResourceEmitter::Removed() {
    Transform* root = Root();
    if (!root) {
        gameObject()->SetActive(false);
        return;
    }
    Ref<TrashResourceEmitter> self(this);
    DOScale(*root, Vector3::zero, 0.5f).SetEase(Ease::InQuint).OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

// ---- dig holes ----

const settings::ResourceEmitterSettings* ResourceHoleEmitter::ResourceEmitterSettings() {
    // Built on first use, because the revive time comes from the game settings, and then kept:
    // later changes to that setting do not reach this hole. Without game settings the revive time
    // is 0. The returned pointer refers to this member and must not outlive the emitter.
    if (!_resourceEmitterSettings) {
        const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
        const float reviveTime = gameSettings ? gameSettings->HoleRespawnTime() : 0.0f;
        _resourceEmitterSettings = settings::ResourceEmitterSettings::Create(
            settings::ResourceType::None, DefaultHealth, reviveTime, false, true);
    }
    return &*_resourceEmitterSettings;
}

std::vector<Resource*> ResourceHoleEmitter::DropContents(Vector3 position, int /*count*/,
                                                         const std::string& placement) {
    if (const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance())
        ads->ShowInterstitial(services::CorvKitAdsPlacement::DigOutHoleInterstitial,
                              [](const services::IAdsImpressionResult&) {});
    // Counted before the drop controller is looked up, so a hole counts as dug even when nothing
    // drops.
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        missions->SetCollectedHoleCount(missions->CollectedHoleCount() + 1);
    FossilResourceHoleDropController* drops = FossilResourceHoleDropController::Instance();
    if (!drops) {
        Debug::LogError(gameObject()->Name() +
                        ": the level has no fossil hole drop controller; nothing dropped");
        return {};
    }
    // The first item's equipment pick-up is not a resource: it lies at the hole for the hero to take.
    std::vector<Resource*> resources;
    for (scene::IBaseResource* pickup : drops->DropContents(position, placement))
        if (auto* resource = dynamic_cast<Resource*>(pickup)) resources.push_back(resource);
    return resources;
}

void ResourceHoleEmitter::Drop() {
    // Each pass is a complete drop, so one call also asks for the interstitial 20 times and adds
    // 20 to the saved hole count when those services are there.
    for (int i = 0; i < kDevelopmentDrops; ++i) DropContents(GetTransform().Position(), 1, Placement);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::GrassResourceEmitter, "GrassResourceEmitter");
WF_COMPONENT(wf::economy::FarmTreeResourceEmitter, "FarmTreeResourceEmitter");
WF_COMPONENT(wf::economy::TrashResourceEmitter, "TrashResourceEmitter");
WF_COMPONENT(wf::economy::ResourceHoleEmitter, "ResourceHoleEmitter");

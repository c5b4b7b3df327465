/*
 * Turns a stage number into what a staged building shows and does. Parts switch their own game
 * object on or off from the stage and the deposit, and keep no state between calls, so they can be
 * updated at any time. Actions get the number of the stage just bought, counted from 1, and those
 * that index or divide by it first shift it to start from 0.
 */
#include "economy/receivers/MultyStageBuildingParts.h"

#include <algorithm>

#include "economy/receivers/MultyStageResourceReceiver.h"
#include "economy/resources/Resource.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "scene/effects/CustomVfx.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"

namespace wf::economy {

// ---- parts ----

void MultyStageProductPart::UpdateVisibility(int stage, int /*resourceCount*/) {
    // With stages 2 and 5 the part shows at 2, 3 and 4. Equal values, as in the defaults, never
    // show it.
    GetGameObject().SetActive(_showStage <= stage && stage < _hideStage);
}

void MultyStageProductConstructionPart::UpdateVisibility(int stage, int resourceCount) {
    // Keeps the modulo below from dividing by zero.
    const int layersCount = std::max(1, _layersCount);
    // With 4 layers and stage 6, the remainder is 2, so layers 0 and 1 show. Layer 2 shows only
    // once the deposit exceeds its amount, which the default, the largest int, rules out.
    GetGameObject().SetActive(_layer < stage % layersCount || _resourceCount < resourceCount);
}

// ---- actions ----

void MultyStageBuildingResourceRewardAction::StageCompleted(int stage) {
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    for (const Reward& reward : _rewards) {
        if (reward.Stage != stage) continue;
        // Checked inside the loop so that a missing hero is logged only when this stage has a
        // reward to drop. One message is enough, hence the return.
        if (!hero) {
            Debug::LogError("MultyStageBuildingResourceRewardAction on '" + GetGameObject().Name() +
                            "': there is no hero to drop the stage reward at.");
            return;
        }
        Resource::CreateSet(reward.ResourceSet.Type(), hero->GetTransform().Position(),
                            reward.ResourceSet.Count(), scene::ResourceBehaviourType::DontDestroy,
                            _placement);
    }
}

void MultyStageUpgradeEventAction::SetBuilding(MultyStageUnlockableByResource* building) {
    _building.Reset(building);
}

void MultyStageUpgradeEventAction::StageCompleted(int stage) {
    OnMultistageBuildingUpgrade.Invoke(_building.Get(), stage);
}

Vector3 MultyStageVfxAction::EffectPoint(const Renderer& renderer) {
    const Transform& transform = renderer.GetTransform();
    // Bounds are in the mesh's own space, so the centre has to go through the transform to become
    // a world position.
    if (auto* filter = renderer.GetComponent<MeshFilter>(); filter && filter->SharedMesh())
        return transform.TransformPoint(filter->SharedMesh()->GetBounds().center);
    return transform.Position();
}

void MultyStageVfxAction::StageCompleted(int stage) {
    // Must come before the clamp, whose upper limit would be -1, below its lower limit.
    if (_renderers.empty()) return;
    const int index = std::clamp(stage - 1, 0, static_cast<int>(_renderers.size()) - 1);
    const Renderer* renderer = _renderers[static_cast<std::size_t>(index)].Get();
    if (!renderer) return;
    scene::CustomVfx::Create(_vfxType, EffectPoint(*renderer));
}

void BigMonumentAnalyticsHandler::StageCompleted(int stage) {
    // The count is a serialized field, and zero would make the divisions below undefined.
    if (_iterationPartsCount < 1) {
        Debug::LogError("BigMonumentAnalyticsHandler on '" + GetGameObject().Name() +
                        "' has no parts per iteration; the stage is not reported.");
        return;
    }
    // Without the shift, stage 20 of 20 parts would count as part 1 of iteration 2 instead of part
    // 20 of iteration 1.
    const int s = stage - 1;
    services::AnalyticsHelper::TrackBigMonumentStageCompleted(s % _iterationPartsCount + 1,
                                                              s / _iterationPartsCount + 1);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::MultyStageProductPart, "MultyStageProductPart");

WF_COMPONENT(wf::economy::MultyStageProductConstructionPart, "MultyStageProductConstructionPart");

WF_COMPONENT(wf::economy::MultyStageBuildingResourceRewardAction, "MultyStageBuildingResourceRewardAction");

WF_COMPONENT(wf::economy::MultyStageUpgradeEventAction, "MultyStageUpgradeEventAction");

WF_COMPONENT(wf::economy::MultyStageVfxAction, "MultyStageVfxAction");

WF_COMPONENT(wf::economy::BigMonumentAnalyticsHandler, "BigMonumentAnalyticsHandler");

#include "session/world/CharacterToolController.h"

#include <algorithm>
#include <limits>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/helpers/MaterialResource.h"
#include "session/player/PlayerCharacter.h"

namespace wf::session {

bool CharacterTool::Accepts(CharacterAction action) const {
    return action == _characterAction || std::find(_additionalActions.begin(), _additionalActions.end(),
                                                   action) != _additionalActions.end();
}

bool CharacterTool::Select(CharacterAction action) {
    const bool accepts = Accepts(action);
    gameObject()->SetActive(accepts);
    if (accepts)
        if (auto* attack = dynamic_cast<IToolAttack*>(_characterAttack.Get()))
            attack->SetToolStartActionTime(
                std::max(_characterActionTime, std::numeric_limits<float>::denorm_min()));
    if (!_trailRenderers.empty() && gameObject()->ActiveInHierarchy()) {
        StopRoutine(_showTrailRoutine);
        _showTrailRoutine = StartRoutine(ShowTrail());
    }
    return accepts;
}

void CharacterTool::EnableTrail(bool value) {
    for (const Ref<TrailRenderer>& trail : _trailRenderers)
        if (trail) trail->SetEmitting(value);
}

Routine CharacterTool::ShowTrail() {
    EnableTrail(true);
    co_await WaitForSeconds{1.0f};
    EnableTrail(false);
}

void CharacterTool::SetToolBoosts(IToolBoosts* boosts) {
    _toolBoosts = boosts;
    if (IsActiveAndEnabled()) FollowBoosts();
}

void CharacterTool::OnEnable() {
    FollowBoosts();
}

void CharacterTool::OnDisable() {
    _offerCreated.Disconnect();
    _offerExpired.Disconnect();
}

void CharacterTool::FollowBoosts() {
    _offerCreated.Disconnect();
    _offerExpired.Disconnect();
    if (!_useGoldMaterial || !_toolBoosts) return;
    _offerCreated = _toolBoosts->OfferCreated().Connect([this](settings::UpgradeType type) {
        if (type == _upgradeType) ApplyLook(true);
    });
    _offerExpired = _toolBoosts->OfferExpired().Connect([this](settings::UpgradeType type) {
        if (type == _upgradeType) ApplyLook(false);
    });
    ApplyLook(_toolBoosts->IsToolBoostActive(_upgradeType));
}

void CharacterTool::ApplyLook(bool golden) {
    if (Renderer* renderer = _meshRenderer.Get()) {
        std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
        if (_materialIndex >= 0 && _materialIndex < int(materials.size())) {
            if (!_defaultMaterial && !_golden) _defaultMaterial = materials[std::size_t(_materialIndex)];
            std::shared_ptr<Material> material =
                golden ? scene::LoadMaterialResource("Gold") : _defaultMaterial;
            if (material) {
                materials[std::size_t(_materialIndex)] = std::move(material);
                renderer->SetSharedMaterials(std::move(materials));
            }
        }
    }
    if (Renderer* plain = _nonGoldMeshRenderer.Get()) plain->gameObject()->SetActive(!golden);
    _golden = golden;
}

void CharacterToolController::Setup(std::vector<CharacterTool*> tools, scene::CharacterAnimator* animator,
                                    Component* attackTrigger) {
    _tools.clear();
    for (CharacterTool* tool : tools) _tools.emplace_back(tool);
    _characterAnimator.Reset(animator);
    _attackTrigger.Reset(attackTrigger);
}

void CharacterToolController::Awake() {
    // The held pet is mounted before the default tool, so that its pose is not replaced by walking.
    if (auto* rider = gameObject()->GetComponentInParent<ICharacterPetRider>(true)) {
        if (auto* component = dynamic_cast<Component*>(rider); component && component->IsEnabled())
            rider->Initialize();
    }
    SelectDefaultTool();
}

void CharacterToolController::SelectTool(CharacterAction action) {
    CharacterTool* selected = nullptr;
    for (const Ref<CharacterTool>& entry : _tools) {
        CharacterTool* tool = entry.Get();
        if (tool && tool->Select(action) && !tool->DontSelect()) selected = tool;
    }
    _selected.Reset(selected);
    if (auto* trigger = dynamic_cast<IToolAttackTrigger*>(_attackTrigger.Get()))
        trigger->OnToolSelected(selected);
    if (!selected || !_characterAnimator) return;
    const CharacterAction walking = selected->CharacterWalkingState();
    if (walking == CharacterAction::None || walking == _characterWalkingState) return;
    // A hero in the water keeps its swimming animation, and a rider its mount pose.
    if (const PlayerCharacter* hero = gameObject()->GetComponentInParent<PlayerCharacter>(true);
        hero && (hero->FisherState() || hero->IsOnPet()))
        return;
    _characterWalkingState = walking;
    _characterAnimator->DoCharacterAction(walking);
}

void CharacterToolController::SelectDefaultTool() {
    if (!_selected) SelectTool(CharacterAction::UseAxe);
}

void CharacterToolController::RemoveTool() {
    _selected.Reset(nullptr);
    SelectTool(CharacterAction::None);
}

CharacterTool* CharacterToolController::FindByMainAction(CharacterAction action) const {
    for (const Ref<CharacterTool>& tool : _tools)
        if (tool && tool->Action() == action) return tool.Get();
    return nullptr;
}

float CharacterToolController::GetActionTime(CharacterAction action) const {
    const CharacterTool* tool = FindByMainAction(action);
    return tool ? tool->CharacterActionTime() : 0.0f;
}

void CharacterToolController::SetToolActionTimeMultiplier(CharacterAction action, float multiplier) {
    if (CharacterTool* tool = FindByMainAction(action)) tool->SetActionTimeMultiplier(multiplier);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::CharacterTool, "CharacterTool");
WF_COMPONENT(wf::session::CharacterToolController, "CharacterToolController");

#pragma once
// The hand-held tools of a character model (axe, pickaxe, sword, fishing rod and the others). Each tool
// is a scene object that serves one or more character actions; the controller shows the tools that
// serve the action the character is about to do, plays the held tool's walking animation and answers how
// long one use of an action's tool takes.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/animation/CharacterAnimator.h"
#include "session/world/IToolBoosts.h"
#include "settings/MissionTypes.h"
#include "settings/PlayerCharacterSettings.h"

namespace wf::session {

using settings::CharacterAction;

// An attack that strikes with a tool (the hero's attack): told the seconds from the start of a use to its
// hit whenever its tool is selected for an action.
class IToolAttack {
public:
    virtual ~IToolAttack() = default;
    virtual void SetToolStartActionTime(float seconds) = 0;
};

class CharacterTool;

// The attack range of the character (the hero's): told the selected tool, or none, after every selection.
class IToolAttackTrigger {
public:
    virtual ~IToolAttackTrigger() = default;
    virtual void OnToolSelected(CharacterTool* tool) = 0;
};

class CharacterTool : public wf::Component {
public:
    // Whether the tool serves the action (its main action or one of its additional ones); its object is
    // shown exactly when it does, and an accepting tool's attack takes its use time as its start time.
    bool Select(CharacterAction action);
    bool Accepts(CharacterAction action) const;

    CharacterAction Action() const { return _characterAction; }
    CharacterAction CharacterWalkingState() const { return _characterWalkingState; }
    bool DontSelect() const { return _dontSelect; }
    bool UseTriggerBound() const { return _useTriggerBound; }
    // Seconds of one use: the designer's time scaled by the run-time multiplier.
    float CharacterActionTime() const { return _characterActionTime * _characterActionTimeMultiplier; }
    void SetActionTimeMultiplier(float multiplier) { _characterActionTimeMultiplier = multiplier; }
    // The streaks flashed on every selection; a weapon view adds its own while it is held and takes it
    // back when it goes.
    std::vector<Ref<TrailRenderer>>& TrailRenderers() { return _trailRenderers; }
    // Every trail emits (true) or stops (false).
    void EnableTrail(bool value);
    // Whether a flash is running (it ends 1 s after the selection that started it).
    bool TrailFlashing() const { return _showTrailRoutine.IsRunning(); }

    // For tools set up in code; designers set the fields.
    void Setup(CharacterAction action, std::vector<CharacterAction> additionalActions, float actionTime,
               CharacterAction walkingState = CharacterAction::None, bool dontSelect = false) {
        _characterAction = action;
        _additionalActions = std::move(additionalActions);
        _characterActionTime = actionTime;
        _characterWalkingState = walkingState;
        _dontSelect = dontSelect;
    }
    // The attack that strikes with this tool: a component implementing IToolAttack.
    void SetCharacterAttack(Component* attack) { _characterAttack.Reset(attack); }
    // A tool that can turn golden: the material slot of the renderer that takes the built-in "Gold"
    // material while a boost of the upgrade type runs, the default material it gets back, and a renderer
    // hidden meanwhile (none for no such part).
    void SetupGoldLook(settings::UpgradeType upgradeType, Renderer* meshRenderer, int materialIndex,
                       std::shared_ptr<Material> defaultMaterial, Renderer* nonGoldMeshRenderer = nullptr) {
        _useGoldMaterial = true;
        _upgradeType = upgradeType;
        _meshRenderer.Reset(meshRenderer);
        _materialIndex = materialIndex;
        _defaultMaterial = std::move(defaultMaterial);
        _nonGoldMeshRenderer.Reset(nonGoldMeshRenderer);
    }
    // The golden-tool boosts this tool follows while it is enabled; none leaves its look as it is.
    // The tool-boost controller of the level hands the hero's golden tools their boosts at level start.
    void SetToolBoosts(IToolBoosts* boosts);
    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    bool IsGolden() const { return _golden; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    CharacterAction _characterAction = CharacterAction::None;
    std::vector<CharacterAction> _additionalActions;
    CharacterAction _characterWalkingState = CharacterAction::None;
    float _characterActionTime = 0;
    Ref<Component> _characterAttack;
    std::vector<Ref<TrailRenderer>> _trailRenderers;
    bool _useGoldMaterial = false;
    Ref<Renderer> _meshRenderer;
    Ref<Renderer> _nonGoldMeshRenderer;
    int _materialIndex = 0;
    // Given in code; a tool from a document keeps the slot's own material as its default.
    std::shared_ptr<Material> _defaultMaterial;
    settings::UpgradeType _upgradeType = settings::UpgradeType::None;
    bool _dontSelect = false;
    bool _useTriggerBound = false;
    float _characterActionTimeMultiplier = 1;

    // Not stored.
    Routine ShowTrail();
    RoutineHandle _showTrailRoutine;
    void ApplyLook(bool golden);
    void FollowBoosts();
    IToolBoosts* _toolBoosts = nullptr;
    EventConnection _offerCreated;
    EventConnection _offerExpired;
    bool _golden = false;

public:
    WF_SERIALIZABLE(CharacterTool, WF_FIELD(_characterAction), WF_FIELD(_additionalActions),
                    WF_FIELD(_characterWalkingState), WF_FIELD(_characterActionTime),
                    WF_FIELD(_characterAttack), WF_FIELD(_trailRenderers), WF_FIELD(_useGoldMaterial),
                    WF_FIELD(_meshRenderer), WF_FIELD(_nonGoldMeshRenderer), WF_FIELD(_materialIndex),
                    WF_FIELD(_upgradeType), WF_FIELD(_dontSelect), WF_FIELD(_useTriggerBound))
};

class CharacterToolController : public wf::Component {
public:
    // Every tool shows or hides itself for the action (in list order); the selection is the last
    // accepting tool not marked do-not-select, or none, and the attack range is told it. A selected
    // tool's walking state is played when it has one and it differs from the state played last.
    void SelectTool(CharacterAction action);
    // The axe, when nothing is selected.
    void SelectDefaultTool();
    // No tool selected, and every tool that does not serve None hidden.
    void RemoveTool();
    // The use time of the first tool whose main action is the action (additional actions do not count);
    // 0 without one.
    float GetActionTime(CharacterAction action) const;
    // The first tool whose main action is the action takes the multiplier; nothing without one.
    void SetToolActionTimeMultiplier(CharacterAction action, float multiplier);

    CharacterTool* Selected() const { return _selected.Get(); }
    // The attack range: a component implementing IToolAttackTrigger, or none.
    Component* AttackTrigger() const { return _attackTrigger.Get(); }

    // For characters set up in code; designers set the fields.
    void Setup(std::vector<CharacterTool*> tools, scene::CharacterAnimator* animator,
               Component* attackTrigger = nullptr);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    CharacterTool* FindByMainAction(CharacterAction action) const;

    std::vector<Ref<CharacterTool>> _tools;
    Ref<Component> _attackTrigger;
    Ref<scene::CharacterAnimator> _characterAnimator;
    CharacterAction _characterWalkingState = CharacterAction::None;
    Ref<CharacterTool> _selected;

public:
    WF_SERIALIZABLE(CharacterToolController, WF_FIELD(_tools), WF_FIELD(_attackTrigger),
                    WF_FIELD(_characterAnimator))
};

}  // namespace wf::session

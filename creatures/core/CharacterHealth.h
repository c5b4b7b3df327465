#pragma once
// The health of a fighter — the hero, enemies, animals, bosses and their parts — and the single entry
// point of damage. It settles god modes and intro-level protection, dodge, vampirism, the hit, debuffs
// that keep hurting over time, the hit flash, floating damage counters and death, and reports them
// through events to the creature logic that owns it. The number itself lives in its HealthController.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "creatures/core/DamageSource.h"
#include "creatures/core/HealthController.h"
#include "creatures/core/IAITarget.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/CustomVfxType.h"
#include "scene/triggers/ITriggerTarget.h"
#include "settings/InventorySettings.h"
#include "settings/PlayerCharacterSettings.h"

namespace wf::session {

using settings::DamageType;
using settings::DebufDescriptor;

class CharacterHealth : public DamageSource, public IAITarget, public virtual scene::ITriggerTarget {
public:
    static constexpr float KillValue = 1000000.0f;
    static constexpr const char* ColorToLerp = "_ColorToLerp";
    static constexpr const char* LerpValue = "_LerpValue";
    static constexpr float kFlashTime = 0.2f;

    // Switched by the developer console: the hero's or the enemies' hits only flash.
    static bool PlayerGodMode;
    static bool EnemyGodMode;

    // Floating damage counters are the economy's pooled counters; that layer sets how one is shown (none:
    // no counter appears). Value is the whole number shown.
    using CounterPresenter = std::function<void(Vector3 position, int value, Color color)>;
    static void SetCounterPresenter(CounterPresenter presenter);

    // One active debuff: seconds left, damage per full second, seconds gathered toward the next tick.
    struct DebufContainer {
        float Time = 0;
        float DamagePerSecond = 0;
        float Timer = 0;
    };

    // The only way to hurt a fighter besides debuff ticks. attacker and debuf may be none.
    void TakeDamage(DamageSource* attacker, float damage, bool critical = false,
                    const DebufDescriptor* debuf = nullptr, bool respawnAtNearestPoint = false);
    void AddDebuf(DamageSource* damageSource, const DebufDescriptor* debuf, bool respawnAtNearestPoint);
    // Death when health is 0: the object keeps its active state only with ActiveInDeath, then Killed.
    void CheckKilled(DamageSource* attacker, bool respawnAtNearestPoint);
    // A new life with this health (bar not shown).
    void SetParameters(float health);
    // Health += initial health x value.
    void Heal(float value);
    void FullHeal();
    // Kills through an ordinary hit of KillValue by the fighter itself: no counter.
    void FakeKill();

    void ShowHealthBar() { _healthController.ShowHealthBar(); }
    void HideHealthBar() { _healthController.Deinitialize(); }
    void GrowHealthBar() { _healthController.GrowHealthBar(); }

    // Strength 3 sin(pi t), clamped to 0..1, in the colour, on the fighter's renderers.
    void Flash(float t, Color color);
    // Starts the short flash unless one runs.
    void Flash(Color color);
    Color GetHitColor(DamageType damageType) const;

    // The point attackers aim at: one unit from this fighter toward source (its own position when they meet).
    Vector3 GetTargetPoint(const Transform& source) override;

    // Active and above 0 health.
    bool Alive() const override;

    float Value() const { return _healthController.Health(); }
    void SetValue(float value) { _healthController.SetHealth(value); }
    float InitialValue() const { return _healthController.InitialHealth(); }
    float NormalizedValue() const { return _healthController.NormalizedHealth(); }
    bool IsHealthFull() const { return Value() >= InitialValue(); }
    HealthController& Controller() { return _healthController; }
    const std::string& WeaponMask() const { return _weaponMask; }
    bool ActiveInDeath() const { return _activeInDeath; }
    void SetActiveInDeath(bool value) { _activeInDeath = value; }
    int Priority() const { return _priority; }
    bool ShowDamageCounter() const { return _showDamageCounter; }
    void SetShowDamageCounter(bool value) { _showDamageCounter = value; }
    bool PerMaterialFlash() const { return _perMatetialFlash; }
    void SetPerMaterialFlash(bool value) { _perMatetialFlash = value; }
    Color HitColor() const { return _hitColor; }
    void SetHitColor(Color color) { _hitColor = color; }
    const std::vector<Ref<Renderer>>& Renderers() const { return _renderers; }
    const std::map<DamageType, DebufContainer>& Debufs() const { return _debufs; }
    bool IsFlashing() const { return _flashRoutine.IsRunning(); }

    float DodgeChance = 0;
    float VampirismChance = 0;

    Event<DamageSource*, bool> Killed;
    Event<DamageSource*> Attacked;
    Event<DamageSource*, DamageType> DebufStarted;
    Event<DamageType> DebufCompleted;
    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void TryShowDamageCounter(float value, Color color);
    void StopDebufs();
    Routine FlashRoutine(Color color);
    Routine DebufRoutine(Ref<DamageSource> attacker, bool respawnAtNearestPoint, int epoch);

    HealthController _healthController;
    bool _activeInDeath = false;
    // The one-shot effects of a hit and of a heal at the fighter.
    scene::CustomVfxType _hitVfx = scene::CustomVfxType::FxHit;
    scene::CustomVfxType _healVfx = scene::CustomVfxType::FxHeal;
    Color _hitColor = Color(1, 1, 1, 1);
    std::vector<Ref<Renderer>> _renderers;
    std::string _weaponMask;
    int _priority = 50;
    bool _showDamageCounter = true;
    bool _perMatetialFlash = true;

    Event<scene::ITriggerTarget&> _disabled;
    // The shared-block mode's values, written once per flash and then applied to each shown renderer.
    Color _blockColor = Color(1, 1, 1, 1);
    float _blockLerp = 0;
    RoutineHandle _flashRoutine;
    bool _initialized = false;
    std::map<DamageType, DebufContainer> _debufs;
    RoutineHandle _debuffRoutine;
    // Bumped whenever the debuffs are dropped, so a debuff routine that lost its entries stops at once.
    int _debufEpoch = 0;
    std::map<DamageType, Color> _damageTypeColors;
    std::vector<DamageType> _expiredDebufs;

public:
    WF_SERIALIZABLE_DERIVED(CharacterHealth, DamageSource, WF_FIELD(_healthController),
                            WF_FIELD(_activeInDeath), WF_FIELD(_hitVfx), WF_FIELD(_healVfx),
                            WF_FIELD(_hitColor), WF_FIELD(_renderers), WF_FIELD(_weaponMask),
                            WF_FIELD(_priority), WF_FIELD(_showDamageCounter), WF_FIELD(_perMatetialFlash))
};

// Regeneration: health per second while the fighter lives.
class CharacterHealthRestore : public Component {
public:
    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }
    CharacterHealth* Health() const { return _health.Get(); }
    void SetHealth(CharacterHealth* health) { _health.Reset(health); }

protected:
    void Update() override;

private:
    Ref<CharacterHealth> _health;
    float _value = 0;

public:
    WF_SERIALIZABLE(CharacterHealthRestore, WF_FIELD(_health), WF_FIELD(_value))
};

}  // namespace wf::session

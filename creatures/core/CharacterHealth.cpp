/*
 * Turns hits into lost health, debuffs, flashes, counters and events. TakeDamage filters a hit,
 * lowers the health through the controller, adds the debuff, raises Attacked and lets CheckKilled
 * decide about death; DebufRoutine later deals its periodic damage through the same CheckKilled.
 * Handlers run inside these calls and may disable or re-enable the fighter, so state is looked up
 * again after an event, and _debufEpoch tells a debuff routine that its entries were dropped.
 * Flashes run in a routine of their own.
 */
#include "creatures/core/CharacterHealth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"

namespace wf::session {

// Shared by all fighters; TakeDamage picks the flag by the fighter's Id.
bool CharacterHealth::PlayerGodMode = false;
bool CharacterHealth::EnemyGodMode = false;

namespace {
// A static inside a function is built at first use, so the presenter can be set during static
// initialisation in any order of source files.
CharacterHealth::CounterPresenter& CounterPresenterSource() {
    static CharacterHealth::CounterPresenter presenter;
    return presenter;
}
const Color kCriticalColor(1, 0, 0, 1);
const Color kWhite(1, 1, 1, 1);
}  // namespace

// An empty presenter turns the counters off, since TryShowDamageCounter tests it before the call.
void CharacterHealth::SetCounterPresenter(CounterPresenter presenter) {
    CounterPresenterSource() = std::move(presenter);
}

void CharacterHealth::Awake() {
    if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
        for (const settings::DamageTypeDescriptor& d : gameSettings->GetDamageTypeDescriptors())
            _damageTypeColors[d._damageType] = d.Color();
    // Written after the settings' colours, so the fighter's own hit colour wins over an entry for
    // Default.
    _damageTypeColors[DamageType::Default] = _hitColor;
    Initialize();
}

void CharacterHealth::Initialize() {
    // Awake, OnEnable and SetParameters all come through here, in whichever order they happen.
    // Without the guard the materials would be copied again each time.
    if (_initialized) return;
    _initialized = true;
    if (_renderers.empty())
        for (Renderer* renderer : gameObject()->GetComponentsInChildren<Renderer>(true))
            _renderers.emplace_back(renderer);
    if (_perMatetialFlash) {
        // Each fighter tints its own copies, so fighters sharing a material do not flash together.
        for (const Ref<Renderer>& renderer : _renderers) {
            if (!renderer) continue;
            std::vector<std::shared_ptr<Material>> own;
            // Empty slots are kept as null so that the other materials stay at their index.
            for (const auto& material : renderer->SharedMaterials())
                own.push_back(material ? std::make_shared<Material>(*material) : nullptr);
            renderer->SetSharedMaterials(std::move(own));
        }
    }
}

void CharacterHealth::OnEnable() {
    Initialize();
    if (!_perMatetialFlash) _blockLerp = 0;
    // Flash(Color) refuses to start while this handle reports a running routine, so a new life
    // begins with an empty one.
    _flashRoutine = RoutineHandle();
    Flash(0, _hitColor);
    StopDebufs();
}

void CharacterHealth::OnDisable() {
    _healthController.Deinitialize();
    Flash(0, _hitColor);
    _disabled.Invoke(*this);
}

void CharacterHealth::StopDebufs() {
    _debufs.clear();
    // StopDebufs can be reached from a handler that DebufRoutine itself is calling. The changed
    // number makes that routine return once the handler is done, even if a new one has already
    // been started.
    ++_debufEpoch;
    if (_debuffRoutine.IsRunning()) StopRoutine(_debuffRoutine);
    _debuffRoutine = RoutineHandle();
}

bool CharacterHealth::Alive() const {
    return gameObject()->ActiveInHierarchy() && Value() > 0;
}

Color CharacterHealth::GetHitColor(DamageType damageType) const {
    auto it = _damageTypeColors.find(damageType);
    // A kind without a colour of its own flashes like a plain hit.
    return it != _damageTypeColors.end() ? it->second : _hitColor;
}

// A point one unit from the fighter on the source's side: with the fighter at x = 0 and the source
// at x = -3, it is x = -1. When the two almost coincide there is no direction to normalise, and
// the position itself is returned.
Vector3 CharacterHealth::GetTargetPoint(const Transform& source) {
    const Vector3 position = GetTransform().Position();
    const Vector3 away = position - source.Position();
    if (away.Magnitude() <= 0.00001f) return position;
    return position - away.Normalized();
}

// The order of the checks matters: a hit refused by any of them changes no health, adds no debuff
// and raises no event. A null attacker is accepted; one that is no longer alive is not.
void CharacterHealth::TakeDamage(DamageSource* attacker, float damage, bool critical,
                                 const DebufDescriptor* debuf, bool respawnAtNearestPoint) {
    if (_healthController.IsDead()) return;
    const Color hitColor = debuf ? GetHitColor(debuf->_damageType) : _hitColor;
    const Color counterColor = critical ? kCriticalColor : hitColor;

    if (Id() == Player) {
        const Location* location = Location::Instance();
        const bool intro = location && location->IsIntroScene();
        // In the intro the player takes the hit without any sign, while god mode still flashes.
        if (intro || PlayerGodMode) {
            if (PlayerGodMode) Flash(hitColor);
            return;
        }
    } else if (Id() == "Enemy" && EnemyGodMode) {
        Flash(hitColor);
        return;
    }

    if (attacker && !attacker->Alive()) return;

    // With a chance of 0.25, a roll of 0.25 or lower dodges. The counter then shows 0 and the hit
    // ends here.
    if (DodgeChance >= Random::Value()) {
        TryShowDamageCounter(0, counterColor);
        return;
    }

    _healthController.ShowHealthBar();

    // Has to come before the health is lowered, because the share is taken from the victim's
    // health at this moment: 80 health and a share of 0.1 give the attacker 8, whatever the damage
    // is.
    if (auto* vampire = dynamic_cast<CharacterHealth*>(attacker)) {
        if (vampire->VampirismChance >= Random::Value()) {
            const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
            const float share = gameSettings ? gameSettings->VampirismValue() : 0.0f;
            vampire->SetValue(vampire->Value() + std::max(0.0f, Value() * share));
        }
    }

    _healthController.SetHealth(Value() - damage);
    AddDebuf(attacker, debuf, respawnAtNearestPoint);
    // Damage of 1 or less shows no number, and neither does a kill made with KillValue, as in
    // FakeKill.
    if (damage > 1 && damage < KillValue) TryShowDamageCounter(-damage, counterColor);
    Flash(hitColor);
    // A fighter made without a hit effect (a training dummy, a prop) shows none.
    if (_hitVfx != scene::CustomVfxType::None)
        scene::CustomVfx::Create(_hitVfx, GetTransform().Position() + Vector3::up);
    // Raised before the death check, so listeners hear of the attack before the kill it causes.
    Attacked.Invoke(attacker);
    CheckKilled(attacker, respawnAtNearestPoint);
    if (critical)
        if (GameplayCamera* camera = GameplayCamera::Instance())
            camera->DoShake(GameplayCamera::ShakeType::Default, 1);
}

void CharacterHealth::CheckKilled(DamageSource* attacker, bool respawnAtNearestPoint) {
    if (Value() > 0) return;
    // The active state is set before the event, so a Killed handler that enables the fighter again
    // is not undone here.
    gameObject()->SetActive(_activeInDeath);
    Killed.Invoke(attacker, respawnAtNearestPoint);
}

// One entry per damage type: a repeated debuff raises no second DebufStarted but keeps the larger
// of each number. 3 s at 10 a second followed by 5 s at 4 gives 5 s at 10.
void CharacterHealth::AddDebuf(DamageSource* damageSource, const DebufDescriptor* debuf,
                               bool respawnAtNearestPoint) {
    if (!debuf || debuf->_damageType == DamageType::Default || debuf->_time <= 0) return;
    auto it = _debufs.find(debuf->_damageType);
    if (it == _debufs.end()) {
        it = _debufs.emplace(debuf->_damageType, DebufContainer{}).first;
        DebufStarted.Invoke(damageSource, debuf->_damageType);
        // A handler may have dropped the debuffs (a re-enable): the entry is looked up again.
        it = _debufs.find(debuf->_damageType);
        if (it == _debufs.end()) return;
    }
    it->second.Time = std::max(it->second.Time, debuf->_time);
    it->second.DamagePerSecond = std::max(it->second.DamagePerSecond, debuf->_damagePerSecond);
    // A single routine serves all entries. The attacker and the respawn flag of the hit that
    // started it are used for every debuff kill until it ends.
    if (!_debuffRoutine.IsRunning() && gameObject()->ActiveInHierarchy())
        _debuffRoutine =
            StartRoutine(DebufRoutine(Ref<DamageSource>(damageSource), respawnAtNearestPoint, _debufEpoch));
}

Routine CharacterHealth::DebufRoutine(Ref<DamageSource> attacker, bool respawnAtNearestPoint, int epoch) {
    while (true) {
        // Seen one frame after the last entry expired. A debuff added in between is picked up by
        // this same routine.
        if (_debufs.empty()) {
            Flash(0, kWhite);
            _debuffRoutine = RoutineHandle();
            co_return;
        }
        _expiredDebufs.clear();
        const float dt = Time::DeltaTime();
        // The loop goes over a copy of the keys, because a Killed handler may change the map while
        // it runs.
        std::vector<DamageType> types;
        for (const auto& [type, entry] : _debufs) types.push_back(type);
        for (DamageType type : types) {
            auto it = _debufs.find(type);
            if (it == _debufs.end()) continue;
            DebufContainer& entry = it->second;
            if (entry.Time > 0) {
                entry.Time -= dt;
                entry.Timer += dt;
                if (entry.DamagePerSecond > 0 && entry.Timer >= 1) {
                    // Subtracting 1 instead of resetting keeps the remainder: a timer at 1.01 goes
                    // on from 0.01, so the ticks do not drift. At most one tick per entry is dealt
                    // in a frame.
                    entry.Timer -= 1;
                    // A dead fighter takes no more ticks, but its debuffs still run out and
                    // complete.
                    if (!_healthController.IsDead()) {
                        const float damage = entry.DamagePerSecond;
                        const Color color = GetHitColor(type);
                        Flash(color);
                        TryShowDamageCounter(-damage, color);
                        _healthController.SetHealth(Value() - damage);
                        CheckKilled(attacker.Get(), respawnAtNearestPoint);
                        // A death handler that re-enabled the fighter dropped every entry.
                        if (epoch != _debufEpoch) co_return;
                        it = _debufs.find(type);
                        if (it == _debufs.end()) continue;
                    }
                }
            }
            if (it->second.Time <= 0) _expiredDebufs.push_back(type);
        }
        const std::vector<DamageType> expired = _expiredDebufs;
        for (DamageType type : expired) {
            // Erased before the event, so a handler that applies the same type again creates a
            // fresh entry that is not erased afterwards.
            _debufs.erase(type);
            DebufCompleted.Invoke(type);
            if (epoch != _debufEpoch) co_return;
        }
        co_await NextFrame{};
    }
}

void CharacterHealth::SetParameters(float health) {
    Initialize();
    // The routine is stopped before the strength is cleared; otherwise its next step would light
    // the fighter up again.
    if (_flashRoutine.IsRunning()) StopRoutine(_flashRoutine);
    _flashRoutine = RoutineHandle();
    Flash(0, _hitColor);
    _healthController.Initialize(health, false);
}

void CharacterHealth::Heal(float value) {
    // The argument is a share of the maximum: 0.25 with a maximum of 200 restores 50.
    SetValue(Value() + InitialValue() * value);
    if (_healVfx != scene::CustomVfxType::None) scene::CustomVfx::Create(_healVfx, GetTransform().Position());
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->HealPlayerCharacter()->Play();
    if (_flashRoutine.IsRunning()) StopRoutine(_flashRoutine);
    _flashRoutine = RoutineHandle();
    Flash(0, _hitColor);
}

void CharacterHealth::FullHeal() {
    SetValue(InitialValue());
    _healthController.ShowHealthBar();
}

// Goes through the normal hit path with the fighter as its own attacker, so god mode, the intro
// and a dodge can still refuse it.
void CharacterHealth::FakeKill() {
    TakeDamage(this, KillValue, false, nullptr, false);
}

void CharacterHealth::TryShowDamageCounter(float value, Color color) {
    if (!_showDamageCounter) return;
    // The fraction is cut towards zero: -12.7 is shown as -12.
    if (const CounterPresenter& presenter = CounterPresenterSource())
        presenter(GetTransform().Position() + Vector3(0, 1, 0), static_cast<int>(std::trunc(value)), color);
}

void CharacterHealth::Flash(float t, Color color) {
    // A half sine times 3, cut to 0..1: quick to rise, then a plateau. t = 0.05 gives about 0.47,
    // and roughly 0.11 to 0.89 gives 1. Between 1 and 2 the sine is negative and the result is 0.
    const float strength = std::clamp(3.0f * std::sin(std::numbers::pi_v<float> * t), 0.0f, 1.0f);
    if (_perMatetialFlash) {
        for (const Ref<Renderer>& renderer : _renderers) {
            if (!renderer) continue;
            for (const auto& material : renderer->SharedMaterials()) {
                if (!material) continue;
                material->SetColor(ColorToLerp, color);
                material->SetFloat(LerpValue, strength);
            }
        }
        return;
    }
    // The shared mode remembers the last colour and strength and skips renderers that are
    // inactive.
    _blockColor = color;
    _blockLerp = strength;
    for (const Ref<Renderer>& renderer : _renderers) {
        if (!renderer || !renderer->gameObject()->ActiveInHierarchy()) continue;
        const auto materials = renderer->SharedMaterials();
        for (auto it = materials.rbegin(); it != materials.rend(); ++it) {
            if (!*it) continue;
            (*it)->SetColor(ColorToLerp, _blockColor);
            (*it)->SetFloat(LerpValue, _blockLerp);
        }
    }
}

void CharacterHealth::Flash(Color color) {
    // A hit during a flash does not restart it, so the first colour stays until it ends.
    if (_flashRoutine.IsRunning() || !gameObject()->ActiveInHierarchy()) return;
    _flashRoutine = StartRoutine(FlashRoutine(color));
}

Routine CharacterHealth::FlashRoutine(Color color) {
    float t = 0;
    while (true) {
        if (t >= 1) {
            Flash(0, color);
            _flashRoutine = RoutineHandle();
            co_return;
        }
        // Flash receives twice this progress, so the light shows in the first half of kFlashTime
        // and the second half is dark. That pause still blocks a new flash.
        t += Time::DeltaTime() / kFlashTime;
        // The step that overshoots 1 would otherwise light the fighter up again for a frame.
        Flash(2 * std::min(t, 1.0f), color);
        co_await NextFrame{};
    }
}

void CharacterHealthRestore::Update() {
    CharacterHealth* health = _health.Get();
    // Restores _value health per second. The test for health above 0 keeps it from reviving a dead
    // fighter.
    if (_value > 0 && health && health->Value() > 0)
        health->SetValue(health->Value() + _value * Time::DeltaTime());
}

}  // namespace wf::session

WF_COMPONENT(wf::session::CharacterHealth, "CharacterHealth");

WF_COMPONENT(wf::session::CharacterHealthRestore, "CharacterHealthRestore");

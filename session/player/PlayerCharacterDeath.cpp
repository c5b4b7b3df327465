// The hero's fall and what follows: the death pose, the revive offer, the revival or the defeat that
// restarts the level, the knock-downs that end with the hero getting up, and the hero's reaction to hits.

#include <memory>
#include <optional>

#include "creatures/core/IBossEnemy.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/manager/RunningLevel.h"
#include "session/player/PlayerCharacter.h"
#include "session/player/PlayerCharacterRespawnPoint.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::session {

namespace {

// The slot is made on first use and shared by the whole class, so a screen installed once serves
// whichever hero dies next. It stays null until SetReviveScreen fills it.
std::shared_ptr<IReviveScreen>& ReviveScreenSlot() {
    static std::shared_ptr<IReviveScreen> screen;
    return screen;
}

// Outside an arena every death is a dungeon's; in an arena the special raid is the hero raid.
BattleAreaType CurrentBattleAreaType() {
    // The cast keeps the number as it is, so the settings' dungeon types and BattleAreaType must
    // agree value for value.
    return static_cast<BattleAreaType>(settings::GetCurrentDungeonType(RunningLevel()));
}

// Without a location the answer is false, so a defeat there sends no raid analytics.
bool IsArena() {
    const Location* location = Location::Instance();
    return location && location->IsArena();
}

// Called with an empty boss name for events about the raid as a whole, and with the attacker's id
// when a boss won. Without a location the context is empty.
std::string RaidContext(const std::string& bossName) {
    const Location* location = Location::Instance();
    return location ? location->GetRaidDangeonContext(bossName) : std::string();
}

// Takes null, so a hero built without one of its parts can still fall and get up.
void Switch(Component* component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}

}  // namespace

// Passing null uninstalls the screen; later deaths then go straight to defeat. A death already
// waiting for its answer holds its own reference and is not affected.
void PlayerCharacter::SetReviveScreen(std::shared_ptr<IReviveScreen> screen) {
    ReviveScreenSlot() = std::move(screen);
}

// One event for the class, so a listener hears hits without knowing which hero is in play or when
// it is replaced.
Event<CharacterHealth&>& PlayerCharacter::Attacked() {
    static Event<CharacterHealth&> attacked;
    return attacked;
}

void PlayerCharacter::SetCharacterHealth(CharacterHealth* health) {
    _characterHealth.Reset(health);
    SubscribeHealth();
}

void PlayerCharacter::SubscribeHealth() {
    // Emptied before the null check, so a hero whose health is taken away keeps no connections to
    // the old one. The handlers below capture this, which is why the hero itself holds their
    // connections.
    _healthConnections.clear();
    CharacterHealth* health = _characterHealth.Get();
    if (!health) return;
    // The fallen hero stays in the scene: its pose, the revive offer and the restart run on its object.
    health->SetActiveInDeath(true);
    // The respawn flag comes from the blow that killed; it travels through HandleDeath and is used
    // only if the revival is taken.
    _healthConnections.push_back(
        health->Killed.Connect([this](DamageSource* attacker, bool respawnAtNearestPoint) {
            OnKilled(attacker, respawnAtNearestPoint);
        }));
    _healthConnections.push_back(health->Attacked.Connect([this](DamageSource*) { OnAttacked(); }));
    _healthConnections.push_back(health->DebufStarted.Connect(
        [this](DamageSource* source, DamageType type) { OnDebufStarted(source, type); }));
    _healthConnections.push_back(
        health->DebufCompleted.Connect([this](DamageType type) { OnDebufCompleted(type); }));
}

// The bar is shown before the class-wide event, so listeners find it already up.
void PlayerCharacter::OnAttacked() {
    CharacterHealth* health = _characterHealth.Get();
    if (!health) return;
    health->ShowHealthBar();
    Attacked().Invoke(*health);
}

// ---- the pose ----

void PlayerCharacter::SetAttackEnabled(bool enabled) {
    // The attack stores the opposite flag, hence the negation.
    if (IPlayerCharacterAttack* attack = Attack()) attack->SetDisableAttack(!enabled);
}

void PlayerCharacter::SetAttackTriggerShown(bool shown) {
    // Hiding the range volume also forgets the fighters it listed; shown again, it lists those inside anew.
    if (Component* trigger = _characterAttackTrigger.Get()) trigger->GetGameObject().SetActive(shown);
}

// Puts the hero down without deciding whether it is dead: OnKilled uses it for a real death, the
// knock-downs for a fall the hero recovers from. A part whose hold flag is false is switched off;
// holdHealth covers the collider as well as the health, so both stay on or go off together.
// FakeRevive undoes it.
void PlayerCharacter::FakeDeath(bool holdHealth, bool holdAgent, bool feedbackLoop,
                                settings::CharacterAction characterAction) {
    if (_fakeDeath) return;
    _fakeDeath = true;
    // Switch writes the flag either way, so a hold flag of true also switches on a part that was
    // off.
    Switch(_agent.Get(), holdAgent);
    Switch(_characterCollider.Get(), holdHealth);
    Switch(_characterHealth.Get(), holdHealth);
    if (_animator) _animator->DoCharacterAction(characterAction);
    // Cleared so that no direction from before the fall is still stored while the hero lies.
    _moveDirection = Vector3::zero;
    SetAttackTriggerShown(false);
    SetAttackEnabled(false);
    if (_walkVfx) _walkVfx->SetActive(false);
    if (feedbackLoop) StartDeathFeedbackLoop();
}

// Undoes FakeDeath whichever flags it was given, by switching every part on. The guard makes it
// harmless for a hero that is already up.
void PlayerCharacter::FakeRevive() {
    if (!_fakeDeath) return;
    _fakeDeath = false;
    Switch(_agent.Get(), true);
    // A kinematic body is not moved by forces or gravity, so physics does not compete with the
    // agent for the hero's position.
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
    Switch(_characterCollider.Get(), true);
    Switch(_characterHealth.Get(), true);
    if (_animator) {
        const ICharacterPetRider* rider = PetRider();
        // A rider gets its mount action first, and the movement action below follows in both
        // cases, so the order of the two calls matters to the animator.
        if (rider && rider->IsOnPet()) _animator->DoCharacterAction(rider->MountAction());
        _animator->DoCharacterAction(_fisherState ? settings::CharacterAction::Swimming
                                                  : settings::CharacterAction::Walking);
    }
    SetAttackTriggerShown(true);
    SetAttackEnabled(true);
    if (_walkVfx) _walkVfx->SetActive(true);
    // From here on OnKilled accepts the next kill.
    _dead = false;
    StopDeathFeedbackLoop();
}

// Takes the hero out of play without a pose and without setting _fakeDeath, so FakeRevive does
// nothing for a hero put down only this way.
void PlayerCharacter::BoatDeath() {
    Switch(_agent.Get(), false);
    Switch(_characterCollider.Get(), false);
    Switch(_characterHealth.Get(), false);
    SetAttackTriggerShown(false);
    SetAttackEnabled(false);
}

void PlayerCharacter::StartDeathFeedbackLoop() {
    // One loop at a time: a second one would overlap the sounds, and its handle would overwrite
    // the only means of stopping the first.
    if (_fakeDeathFeedbackLoopRoutine.IsRunning()) return;
    _fakeDeathFeedbackLoopRoutine = StartRoutine(DeathFeedbackLoop());
}

void PlayerCharacter::StopDeathFeedbackLoop() {
    if (_fakeDeathFeedbackLoopRoutine.IsRunning()) StopRoutine(_fakeDeathFeedbackLoopRoutine);
    _fakeDeathFeedbackLoopRoutine = {};
}

// Runs until StopDeathFeedbackLoop ends it. The timer starts at zero, so the first frame with time
// passing plays at once; after that it plays once per interval. The timer is set rather than added
// to, so a late frame delays the following plays a little instead of bunching them.
Routine PlayerCharacter::DeathFeedbackLoop() {
    float timer = 0;
    for (;;) {
        timer -= Time::DeltaTime();
        if (timer < 0) {
            if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
                library->DeathLoop()->Play();
            timer = kDeathFeedbackInterval;
        }
        co_await NextFrame{};
    }
}

// ---- the kill ----

void PlayerCharacter::OnKilled(DamageSource* attacker, bool respawnAtNearestPoint) {
    // Tests _dead rather than _fakeDeath, because a hero that is only knocked down can still be
    // killed. One death thus starts one HandleDeath and makes one offer.
    if (_dead) return;
    _dead = true;
    services::AnalyticsHelper::TrackPlayerKill(attacker ? attacker->AttackerId()
                                                        : std::string(DamageSource::UnknownKiller));
    FakeDeath(false, false, false, settings::CharacterAction::Death);
    // The attacker travels as a Ref because the delay and the open screen may outlast it; Defeat
    // copes with null.
    StartRoutine(HandleDeath(respawnAtNearestPoint, Ref<DamageSource>(attacker)));
    if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
        library->PlayDeathSound(scene::DeathSound::Player);
}

// Waits, makes the offer if one is possible, and then runs exactly one of Revive and Defeat. A
// refused offer, a forbidden revival and an absent screen all leave offerTaken false and end in
// defeat.
Routine PlayerCharacter::HandleDeath(bool respawnAtNearestPoint, Ref<DamageSource> attacker) {
    co_await WaitForSeconds{kHandleDeathDelay};
    const BattleAreaType area = CurrentBattleAreaType();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Without settings the revival counts as allowed; with them each battle area has its own
    // answer.
    const bool allowed = !settings || settings->IsReviveAllowed(static_cast<int>(area));
    // A local copy of the shared pointer keeps the screen alive through the wait, even if another
    // is installed meanwhile.
    const std::shared_ptr<IReviveScreen> screen = ReviveScreenSlot();
    bool offerTaken = false;
    if (allowed && screen) {
        // The answer comes once the screen has closed; a hero switched off meanwhile loses this routine
        // and never hears it.
        auto answer = std::make_shared<std::optional<bool>>();
        // The callback shares ownership of the answer instead of referring to this routine, so an
        // answer given after the routine has gone still writes to living memory.
        screen->Show(area, [answer](bool taken) { *answer = taken; });
        WaitUntil closed([answer] { return answer->has_value(); });
        co_await std::move(closed);
        offerTaken = **answer;
    } else if (allowed) {
        Debug::LogWarning("PlayerCharacter: no revive screen is installed; the defeat follows.");
    }
    if (offerTaken)
        Revive(respawnAtNearestPoint);
    else
        Defeat(attacker.Get(), area);
}

// The order matters: the hero is moved while its agent is still off, healed while it is still
// down, then stood up. Revived comes last, so its listeners meet a standing hero at full health.
void PlayerCharacter::Revive(bool respawnAtNearestPoint) {
    if (respawnAtNearestPoint) {
        // With no point in the level the hero gets up where it fell.
        if (PlayerCharacterRespawnPoint* point =
                scene::Helpers::GetNearest(GetTransform(), PlayerCharacterRespawnPoint::GetInstances())) {
            const Vector3 position = point->GetTransform().Position();
            // The fallen hero's agent is off; switched on again it stands where its object stands.
            if (_agent && _agent->IsActiveAndEnabled())
                _agent->Warp(position);
            else
                GetTransform().SetPosition(position);
        }
    }
    if (_characterHealth) _characterHealth->FullHeal();
    FakeRevive();
    if (IsArena()) services::AnalyticsHelper::RaidRevive(RaidContext(std::string()));
    Revived.Invoke();
}

// Reports the failure, saves what the cave must remember, then starts the restart. The hero stays
// dead throughout, since nothing here calls FakeRevive.
void PlayerCharacter::Defeat(DamageSource* attacker, BattleAreaType area) {
    if (IsArena()) {
        services::AnalyticsHelper::RaidFailed(RaidContext(std::string()));
        // The attacker may be null or gone by now, so a boss's win is reported only while the
        // attacker still exists. It comes in addition to the raid's own failure.
        IBossEnemy* enemy = attacker ? attacker->GetComponent<IBossEnemy>() : nullptr;
        if (enemy && enemy->IsBoss())
            services::AnalyticsHelper::BossFailed(RaidContext(attacker->AttackerId()));
    }
    // A cave keeps its enemies' health and a share of the hero's load, dropped where the hero fell.
    if (Location* location = Location::Instance())
        if (ICaveState* cave = location->CaveState()) {
            // Stored now, while the level and its enemies still exist; the restart comes
            // kRestartDelay later.
            cave->StoreHealthCondition();
            if (scene::ResourceCollector* collector = ResourceCollector())
                cave->DropPlayerResources(*collector, kSaveAfterKillPlacement);
        }
    StartRoutine(RestartCaveRoutine(area));
}

Routine PlayerCharacter::RestartCaveRoutine(BattleAreaType area) {
    // Raised at the defeat and not at the fall, so a hero that takes the revival never raises it.
    Killed.Invoke();
    co_await WaitForSeconds{kRestartDelay};
    // Done before the manager check, so the saved island position is reset even when no manager is
    // there to restart the level.
    if (auto save = storage::SaveGroup<storage::SaveLocationMembers>()) save->ResetCurrentIslandPosition();
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        Debug::LogError("PlayerCharacter: no game manager to restart the level after the defeat.");
        co_return;
    }
    GameSession::Parameters parameters;
    parameters.EnemyLevelMode = settings::EnemyLevelMode::Default;
    parameters.TransitionStyle = RestartStyle(area);
    parameters.GoToLevelIfNotDownloaded = false;
    manager->RestartLevel(parameters);
}

content::SplashViewStyle PlayerCharacter::RestartStyle(BattleAreaType area) {
    // Dungeon is the only area with the normal splash; every other value gets the raid's.
    return area == BattleAreaType::Dungeon ? content::SplashViewStyle::Normal
                                           : content::SplashViewStyle::Raid;
}

// ---- knock-downs ----

void PlayerCharacter::OnDebufStarted(DamageSource* damageSource, DamageType damageType) {
    // Other debuffs do not knock the hero down. OnDebufCompleted filters by the same type, so each
    // fall has its matching rise.
    if (damageType != DamageType::HardAttack) return;
    StartRoutine(HardAttackDebufRoutine(Ref<DamageSource>(damageSource)));
}

void PlayerCharacter::OnDebufCompleted(DamageType damageType) {
    if (damageType != DamageType::HardAttack) return;
    // A hero that died during the debuff must not rise here: its health is zero, and HandleDeath
    // decides what becomes of it.
    if (_characterHealth && _characterHealth->Value() > 0)
        StartRoutine(FakeAliveRoutine(settings::CharacterAction::QuickRiseUp, kQuickRiseUpTime));
}

// The agent and the health stay on, because the agent carries out the push and the hero can still
// be hit. The push covers roughly kHardAttackPushTime times kHardAttackPushSpeed; whole frames are
// used, so it may run over by part of one frame's step.
Routine PlayerCharacter::HardAttackDebufRoutine(Ref<DamageSource> damageSource) {
    FakeDeath(true, true, false, settings::CharacterAction::QuickDeath);
    Vector3 direction = Vector3::zero;
    if (DamageSource* source = damageSource.Get()) {
        // With the source at (-2, 0, 0) and the hero at the origin, away is (2, 0, 0) and the
        // direction (1, 0, 0).
        const Vector3 away = GetTransform().Position() - source->GetTransform().Position();
        // A source on the hero's own spot gives no direction and a zero length cannot be
        // normalised, so the hero falls where it stands.
        if (away.Magnitude() >= Vector3::kEpsilon) direction = away.Normalized();
    }
    float elapsed = 0;
    while (elapsed < kHardAttackPushTime) {
        const float dt = Time::DeltaTime();
        // Checked every frame because the agent may be switched off during the push, as BoatDeath
        // does.
        if (_agent && _agent->IsActiveAndEnabled()) _agent->Move(direction * dt * kHardAttackPushSpeed);
        elapsed += dt;
        co_await NextFrame{};
    }
}

// The hero counts as down until the rise has played out, so its attack and its range stay off for
// that time.
Routine PlayerCharacter::FakeAliveRoutine(settings::CharacterAction riseUpAction, float time) {
    if (_animator) _animator->DoCharacterAction(riseUpAction);
    co_await WaitForSeconds{time};
    FakeRevive();
}

void PlayerCharacter::FakeDeathAndAlive() {
    StartRoutine(FakeDeathAndAliveRoutine());
}

Routine PlayerCharacter::FakeDeathAndAliveRoutine() {
    // The agent goes off but the health and collider stay on, so the hero lies still and can be
    // hit.
    FakeDeath(true, false, false, settings::CharacterAction::Death);
    co_await WaitForSeconds{kFakeDeathAndAliveLieTime};
    // Awaited rather than started separately, so falling, lying and rising are one routine.
    co_await FakeAliveRoutine(settings::CharacterAction::RiseUp, kFakeDeathAndAliveRiseTime);
}

}  // namespace wf::session

/*
 * Runs the ship fight as one long routine, ShipSequence, which Start launches and which waits out
 * each step before the next. Enemy deaths reach it through Killed handlers that change _alive or
 * _deckTentacleAlive, the values its waits read. Its last act is to arm the IntroTentacle with a
 * callback; a collector's presence then triggers the smash, and the callback continues in Smash,
 * which sets the bodies floating and schedules the exit. The camera target and the equipment drop
 * stand apart from this sequence.
 */
#include "creatures/intro/IntroScript.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "creatures/enemies/AIEnemy.h"
#include "creatures/intro/IntroCastleGate.h"
#include "economy/drops/EnemyDropControllers.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "scene/effects/CustomVfx.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "session/player/IEquipmentPickups.h"
#include "session/player/PlayerCharacter.h"

namespace wf::creatures {

using settings::AIEnemyType;

namespace {

session::PlayerCharacter* Hero() {
    session::Location* location = session::Location::Instance();
    return location ? location->GetPlayerCharacter() : nullptr;
}

}  // namespace

// ---- the floating bodies ----

float IntroCorpsesPoint::BobHeight(float amplitude, double timeSinceLevelLoad, int childIndex) {
    // The cosine is shifted down by the amplitude, so a body bobs between 0 and minus twice the
    // amplitude and does not rise above the parent's height: with 0.2 that is 0 to -0.4. Dividing
    // by pi gives a period of about 19.7 seconds, and the child index puts neighbours one second
    // apart in phase. At time 0 child 0 stands at about -0.01.
    return amplitude *
               static_cast<float>(std::cos((timeSinceLevelLoad + childIndex + 1) / std::numbers::pi)) -
           amplitude;
}

void IntroCorpsesPoint::MoveCorpses() {
    StartRoutine(MoveCorpsesRoutine());
}

Routine IntroCorpsesPoint::MoveCorpsesRoutine() {
    Transform& transform = GetTransform();
    std::vector<Vector3> targets;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        Vector3 local = transform.GetChild(i)->LocalPosition();
        local.y = 0;
        targets.push_back(local);
    }
    float t = 0;
    while (t < 1) {
        co_await NextFrame{};
        t += 2 * Time::DeltaTime();
        for (std::size_t i = 0; i < targets.size() && i < transform.ChildCount(); ++i) {
            Transform* child = transform.GetChild(i);
            // The blend starts from the child's current position and not its first one, so t is a
            // share of the remaining way; the last step has t clamped to 1 and lands on the
            // target. At 2 per second this takes about half a second.
            child->SetLocalPosition(Vector3::Lerp(child->LocalPosition(), targets[i], std::min(t, 1.0f)));
        }
    }
    for (;;) {
        co_await NextFrame{};
        const double since = Time::TimeSinceLevelLoad();
        for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
            Transform* child = transform.GetChild(i);
            Vector3 local = child->LocalPosition();
            local.y = BobHeight(_anplitude, since, static_cast<int>(i));
            child->SetLocalPosition(local);
        }
    }
}

// ---- the giant tentacle ----

void IntroTentacle::Awake() {
    _healthController.Initialize(kInitialHealth, false);
    if (Animator* animator = _animator.Get()) animator->SetTrigger(kUnderWater);
}

void IntroTentacle::RiseUp() {
    _healthController.ShowHealthBar();
    if (Animator* animator = _animator.Get()) animator->SetTrigger(kRiseUp);
}

void IntroTentacle::OnBeginInteraction(economy::ResourceCollector& collector) {
    ResourceCollectorTrigger::OnBeginInteraction(collector);
    _hasResourceCollector = true;
    // A collector that comes before the tentacle is armed only leaves its flag, which Ready then
    // finds; one that comes after arming starts the smash here.
    if (_ready) {
        _ready = false;
        TryInteract();
    }
}

void IntroTentacle::OnEndInteraction(economy::ResourceCollector& collector) {
    ResourceCollectorTrigger::OnEndInteraction(collector);
    _hasResourceCollector = false;
}

void IntroTentacle::Ready(std::function<void()> interacted) {
    // The callback is stored before TryInteract, because the smash routine that may start there
    // calls it at the end.
    _interacted = std::move(interacted);
    _ready = true;
    TryInteract();
}

void IntroTentacle::TryInteract() {
    if (_hasResourceCollector) StartRoutine(SmashRoutine());
}

Routine IntroTentacle::SmashRoutine() {
    if (Animator* animator = _animator.Get()) animator->SetTrigger(kRiseUpAttack);
    co_await WaitForSeconds{kSmashDelay};
    if (const Transform* point = _shipCrushPoint.Get())
        scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, point->Position());
    if (Animator* ship = _shipAnimator.Get()) ship->SetTrigger(kCrush);
    _smashed = true;
    if (_interacted) _interacted();
}

// ---- the ship ----

void IntroScript::Start() {
    StartRoutine(ShipSequence());
}

// The index carries on from one wave to the next. With three points and a start of 0 the calls
// take points 1, 2, 0; a negative stored index such as -5 becomes -4 and is then set to 0. An
// empty list or an unset point gives null.
Transform* IntroScript::GetSpawnPoint() {
    if (_enemySpawnPoints.empty()) return nullptr;
    ++_enemySpawnPointIndex;
    if (_enemySpawnPointIndex >= static_cast<int>(_enemySpawnPoints.size()) || _enemySpawnPointIndex < 0)
        _enemySpawnPointIndex = 0;
    return _enemySpawnPoints[static_cast<std::size_t>(_enemySpawnPointIndex)].Get();
}

void IntroScript::BreackDeckHatch(bool broken) {
    if (GameObject* hatch = _deckHatch.Get()) hatch->SetActive(!broken);
    if (GameObject* hatch = _deckHatchBroken.Get()) hatch->SetActive(broken);
    // The whole hatch is already switched off here, but its transform still gives the place for
    // the effect.
    if (broken && _deckHatch)
        scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, _deckHatch->GetTransform().Position());
}

void IntroScript::CreateEnemy(AIEnemyType type, Vector3 position, Quaternion rotation,
                              std::function<void(AIEnemy&)> result) {
    AIEnemy::Create(type, position, rotation, false, [position, result = std::move(result)](AIEnemy& enemy) {
        enemy.HasIdleState = false;
        enemy.Warp(position);
        if (result) result(enemy);
    });
}

Routine IntroScript::FocusRoutine(Transform* target, std::function<void()> focused) {
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    // The action still runs without a camera or target, because the sequence depends on what it
    // does, such as breaking the hatch.
    if (!camera || !target) {
        if (focused) focused();
        co_return;
    }
    auto done = std::make_shared<bool>(false);
    camera->FocusTarget(target, 0, kFocusTime, std::move(focused), [done] { *done = true; });
    WaitUntil finished([done] { return *done; });
    co_await std::move(finished);
}

Routine IntroScript::SpawnWave(std::vector<AIEnemyType> wave) {
    _alive = 0;
    for (const AIEnemyType type : wave) {
        Transform* point = GetSpawnPoint();
        if (!point) {
            Debug::LogError("IntroScript: the ship has no enemy spawn points; the wave is skipped.");
            break;
        }
        // The flag and the reference answer different questions: the flag says that creation has
        // reported back, the reference whether the enemy still exists when the routine resumes.
        auto created = std::make_shared<Ref<AIEnemy>>();
        auto requested = std::make_shared<bool>(false);
        AIEnemy::Create(type, point->Position(), GetTransform().Rotation(), false,
                        [created, requested](AIEnemy& enemy) {
                            created->Reset(&enemy);
                            *requested = true;
                        });
        WaitUntil exists([requested] { return *requested; });
        co_await std::move(exists);
        AIEnemy* enemy = created->Get();
        if (!enemy) continue;
        auto connection = std::make_shared<EventConnection>();
        *connection = enemy->Killed.Connect([this, connection](AIEnemy&) {
            --_alive;
            // The handler's own connection goes once this call has returned.
            auto gone = std::move(*connection);
            (void)gone;
        });
        // A vanished enemy also ends this wait, otherwise the wave would hang on it.
        WaitUntil onMesh([created] { return !created->Get() || (*created)->IsOnNavMesh(); });
        co_await std::move(onMesh);
        if (AIEnemy* standing = created->Get()) {
            const session::PlayerCharacter* hero = Hero();
            if (hero) standing->AddThreatPoint(hero->GetTransform().Position(), false);
        }
        // With no others alive, a kill that comes before this line takes the count down to -1 and
        // the increment brings it back to 0, so the tally still balances.
        ++_alive;
        co_await WaitForSeconds{kEnemyInterval};
    }
    // An empty wave has a count of 0 and does not hold the sequence up.
    co_await WaitWhile{[this] { return _alive > 0; }};
}

Routine IntroScript::ShipSequence() {
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->StartSeaRollen(_seaRollenAmplitide);
    BreackDeckHatch(false);
    co_await WaitUntil{[] {
        const session::GameSession* session = session::GameSession::Instance();
        return session && session->IsRunning();
    }};

    _stage = Stage::FirstWave;
    Routine firstWave = SpawnWave(_firstWave);
    co_await std::move(firstWave);

    _stage = Stage::DeckTentacle;
    // Set before the focus begins, so the wait further down holds even while the tentacle is still
    // being created.
    _deckTentacleAlive = true;
    Ref<Transform> spawnPoint = _tentacleSpawnPoint;
    auto killed = std::make_shared<EventConnection>();
    Routine hatchFocus = FocusRoutine(spawnPoint.Get(), [this, spawnPoint, killed] {
        BreackDeckHatch(true);
        const Transform* point = spawnPoint.Get();
        if (!point) {
            // With no spawn point there is nothing to kill, so the flag is cleared; otherwise the
            // sequence would wait forever.
            _deckTentacleAlive = false;
            return;
        }
        CreateEnemy(AIEnemyType::Tentacle, point->Position(), point->Rotation(),
                    [this, killed](AIEnemy& enemy) {
                        *killed = enemy.Killed.Connect([this, killed](AIEnemy&) {
                            _deckTentacleAlive = false;
                            auto gone = std::move(*killed);
                            (void)gone;
                        });
                    });
    });
    co_await std::move(hatchFocus);
    co_await WaitWhile{[this] { return _deckTentacleAlive; }};

    _stage = Stage::SecondWave;
    Routine secondWave = SpawnWave(_secondWave);
    co_await std::move(secondWave);
    co_await WaitForSeconds{kGiantTentacleDelay};

    _stage = Stage::GiantTentacle;
    Ref<IntroTentacle> tentacle = _bigTentacle;
    Routine crushFocus = FocusRoutine(_tentacleCrushPoint.Get(), [tentacle] {
        if (IntroTentacle* giant = tentacle.Get()) giant->RiseUp();
    });
    co_await std::move(crushFocus);
    co_await WaitForSeconds{kArmDelay};

    _stage = Stage::Armed;
    // Without a giant tentacle nothing calls Smash and the stage stays at Armed.
    if (IntroTentacle* giant = _bigTentacle.Get()) giant->Ready([this] { Smash(); });
}

void IntroScript::Smash() {
    _stage = Stage::Smashed;
    // The hero is made a child of the bodies' parent before MoveCorpses runs, because that routine
    // collects its targets from the children only once; this way the hero settles and bobs with
    // them.
    if (session::PlayerCharacter* hero = Hero()) {
        hero->FakeDeath(false, false, false, settings::CharacterAction::Death);
        if (IntroCorpsesPoint* corpses = _corpsesPoint.Get())
            hero->GetTransform().SetParent(&corpses->GetTransform());
    }
    if (IntroCorpsesPoint* corpses = _corpsesPoint.Get()) corpses->MoveCorpses();
    if (_exitGate) StartRoutine(LeaveShip());
}

Routine IntroScript::LeaveShip() {
    co_await WaitForSeconds{_exitDelay};
    // The gate is looked up after the delay, since it may have gone in the meantime.
    IntroCastleGate* gate = _exitGate.Get();
    if (!gate) co_return;
    session::PlayerCharacter* hero = Hero();
    const Vector3 position = hero ? hero->GetTransform().Position() : gate->GetTransform().Position();
    gate->EnterToGate(hero, position, {});
}

Vector3 IntroCameraTarget::Position() const {
    return GetTransform().Position();
}

void InventoryItemDrop::Drop(settings::AIEnemyClass) {
    Component* named = _equipmentPickups.Get();
    if (!named)
        if (auto* drops = economy::ResourceEnemyDropController::Instance()) named = drops->EquipmentPickups();
    // The cast gives null both for a missing component and for one that does not implement the
    // interface, so both end in the same error.
    auto* pickups = dynamic_cast<session::IEquipmentPickups*>(named);
    if (!pickups) {
        Debug::LogError("InventoryItemDrop: no equipment pick-ups are set; \"" + _itemId +
                        "\" is not dropped.");
        return;
    }
    pickups->CreatePickup(_itemId, GetTransform().Position(), kPlacement,
                          scene::ResourceBehaviourType::Default);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::IntroCorpsesPoint, "IntroCorpsesPoint");
WF_COMPONENT(wf::creatures::IntroTentacle, "IntroTentacle");
WF_COMPONENT(wf::creatures::IntroScript, "IntroScript");
WF_COMPONENT(wf::creatures::IntroCameraTarget, "IntroCameraTarget");
WF_COMPONENT(wf::creatures::InventoryItemDrop, "InventoryItemDrop");

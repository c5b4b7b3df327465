/*
 * Runs the dungeon traps on frame time. Damage is written into the zones when a trap is enabled,
 * while an interval or a mover decides when and where those zones act. Movers and the falling tile
 * are routines that wait a frame per step, so they test their references again after each wait
 * before using them. The triggered slide and the falling tile also share state with their enter
 * and leave handlers: a count of characters in one, the hero on the tile in the other.
 */
#include "caves/DungeonTraps.h"

#include <algorithm>
#include <cmath>

#include "creatures/combat/BaseDamageZone.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::caves {

// ---- noise ----

namespace {

// Ken Perlin's permutation, repeated so that lookups need no wrap.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask brings any index into 0 to 255, negative ones too: -1 reads entry 255.
int Hash(int i) {
    return kPermutation[i & 255];
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with no slope at either end, so neighbouring cells join
// without a crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// The two lowest bits pick one of four diagonal directions; the result is the dot product of that
// direction with the offset from the corner.
float Gradient(int hash, float x, float y) {
    switch (hash & 3) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        default:
            return -x - y;
    }
}

}  // namespace

// Blends the gradients of the four corners of the cell around the point. At a whole-number point
// both offsets and both weights are 0, so the result there is exactly 0.5.
float PerlinNoise(float x, float y) {
    // Floor and not a plain cast, which rounds towards zero: -0.25 belongs to cell -1 with an
    // offset of 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    // The first letter stands for the x side and the second for the y side: ba is the corner at xi
    // + 1, yi.
    const int aa = Hash(Hash(xi) + yi), ab = Hash(Hash(xi) + yi + 1);
    const int ba = Hash(Hash(xi + 1) + yi), bb = Hash(Hash(xi + 1) + yi + 1);
    const float x1 = Mathf::LerpUnclamped(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u);
    const float x2 = Mathf::LerpUnclamped(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u);
    // The sum of two gradients reaches at most 2 in size; halved and shifted into [0, 1].
    return std::clamp((Mathf::LerpUnclamped(x1, x2, v) * 0.5f + 1) * 0.5f, 0.0f, 1.0f);
}

// ---- damage ----

const settings::DungeonTrapDescriptor* DungeonTrap::Descriptor() {
    // An empty optional means not looked up yet. A lookup that found nothing is stored as null and
    // is not repeated until Setup clears it.
    if (!_descriptor) {
        const settings::GameSettings* settings = _settings ? _settings : settings::GameSettings::Instance();
        _descriptor = settings ? settings->GetDangeonTrapDescriptor(_type) : nullptr;
    }
    return *_descriptor;
}

void DungeonTrap::OnEnable() {
    const settings::DungeonTrapDescriptor* descriptor = Descriptor();
    if (!descriptor) {
        Debug::LogError(gameObject()->Name() + ": no trap descriptor of type " + ser::NameOrNumber(_type) +
                        "; its damage zones keep their damage.");
        return;
    }
    // Read at each enabling, so a trap enabled again follows the level reached meanwhile. Without
    // the save group the level counts as 1.
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    const int level = core ? core->PlayerXPLevel() : 1;
    const settings::GameSettings* settings = _settings ? _settings : settings::GameSettings::Instance();
    // The descriptor may come from an earlier enabling, so the settings are tested again here.
    // Levels count from 1 and the argument from 0: level 5 passes 4.
    const float damage = settings ? descriptor->GetDamage(level - 1, settings->EnemyLevelBoostSet())
                                  : descriptor->GetDamage(level - 1);
    // Looked up with the inactive ones too: the trap may be enabled before its children count as active.
    for (creatures::BaseDamageZone* zone :
         gameObject()->GetComponentsInChildren<creatures::BaseDamageZone>(true))
        if (zone->gameObject()->ActiveSelf()) zone->SetDamage(damage);
}

// ---- sources ----

void DamageZoneSource::Activate(bool value) {
    if (_damageZone) _damageZone->Activate(value);
}

void HitDamageZoneSource::Activate(bool value) {
    if (_damageZone) _damageZone->Activate(value);
}

void LazerDamageZoneSource::Activate(bool value) {
    HitDamageZoneSource::Activate(value);
    if (_mesh) _mesh->SetActive(value);
}

void SpikesDamageZoneSource::Activate(bool value) {
    HitDamageZoneSource::Activate(value);
    // The zone has switched already, while the spikes still need 0.2 s to arrive.
    Move(value ? _show.Get() : _hide.Get());
}

void SpikesDamageZoneSource::Move(Transform* to) {
    if (!to || !_mesh) return;
    if (_move.IsRunning()) StopRoutine(_move);
    // Tested after the running move is stopped: on an inactive object the spikes stay where they
    // are and no routine starts.
    if (!gameObject()->ActiveInHierarchy()) return;
    _move = StartRoutine(MoveRoutine(Ref<Transform>(to)));
}

Routine SpikesDamageZoneSource::MoveRoutine(Ref<Transform> to) {
    float t = 0;
    while (t < 1) {
        // With frames of 0.05 s this takes four steps. As the share applies to the distance left,
        // spikes turned back mid-way go on from where they are.
        t += Time::DeltaTime() / kMoveTime;
        if (!to || !_mesh) co_return;
        _mesh->SetPosition(Vector3::Lerp(_mesh->Position(), to->Position(), t));
        co_await NextFrame{};
    }
}

// ---- rhythm ----

void DungeonTrapInterval::Awake() {
    // Brings the source in line with _active, which starts out false, whatever state the template
    // left it in.
    if (_trap) _trap->Activate(false);
    _timer = _timeShift;
}

void DungeonTrapInterval::Update() {
    _timer += Time::DeltaTime();
    if (_timer > _interval) {
        // Subtracting keeps the overshoot. With an interval of 1 s and frames of 0.3 s the trap
        // switches on at 1.2 s with 0.2 s carried, then off at 2.1 s with 0.1 s carried, so the
        // rhythm does not drift.
        _timer -= _interval;
        _active = !_active;
        if (_trap) _trap->Activate(_active);
    }
}

// ---- movers ----

Routine SlideBody(Ref<Transform> body, Vector3 from, Vector3 to, float speed) {
    if (!body) co_return;
    // A body 6 units from the end at speed 2 takes 3 s. The floor under the speed avoids dividing
    // by zero.
    const float duration = Vector3::Distance(body->Position(), to) / std::max(speed, 1e-4f);
    float t = 0;
    while (t < 1) {
        // A body already at the end point has a duration of 0 and finishes in one step, without
        // the division.
        t = duration > 0 ? t + Time::DeltaTime() / duration : 1;
        if (!body) co_return;
        // Placed from the two fixed points each time, so errors don't add up; the clamp makes the
        // last step land on the end point.
        body->SetPosition(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        // Waits even after the last step. With both points in the same place BackAndForth would
        // otherwise loop forever within one frame.
        co_await NextFrame{};
    }
}

void DungeonTrapMoving::Start() {
    StartRoutine(BackAndForth());
}

Routine DungeonTrapMoving::BackAndForth() {
    // The points are read anew for each leg, so a point that has moved counts from the next leg
    // on.
    while (_trap && _from && _to) {
        co_await SlideBody(_trap, _from->Position(), _to->Position(), _speed);
        if (!_trap || !_from || !_to) co_return;
        co_await SlideBody(_trap, _to->Position(), _from->Position(), _speed);
    }
}

void DungeonTrapRotator::Update() {
    const Quaternion turn = Quaternion::AngleAxis(_speed * Time::DeltaTime(), _localAxis);
    // Multiplying on the right turns about the object's own axis. At 90 degrees per second a frame
    // of 0.1 s adds 9 degrees.
    GetTransform().SetLocalRotation(GetTransform().LocalRotation() * turn);
}

void DungeonTrapTriggered::OnBeginInteraction(session::CharacterHealth&) {
    if (_obstacle) _obstacle->SetEnabled(true);
    // Counted before the cycle starts, because Cycle begins by testing the count. Characters who
    // enter during a cycle share it.
    ++_targetCount;
    if (!_routine.IsRunning()) _routine = StartRoutine(Cycle());
}

void DungeonTrapTriggered::OnEndInteraction(session::CharacterHealth&) {
    --_targetCount;
}

Routine DungeonTrapTriggered::Cycle() {
    // The count is read between full cycles, so a character leaving mid-way still sees the body
    // return, and one standing in it at that moment starts another round.
    while (_targetCount > 0 && _trap && _from && _to) {
        co_await SlideBody(_trap, _from->Position(), _to->Position(), _speed);
        // Leaves the loop instead of the routine, so that the handle below is still cleared.
        if (!_trap || !_from || !_to) break;
        co_await SlideBody(_trap, _to->Position(), _from->Position(), _speed);
    }
    _routine = RoutineHandle{};
}

// ---- falling floor ----

void DungeonFallingFloor::OnEnable() {
    BehaviourTrigger::OnEnable();
    if (_tile) {
        // The resting pose that Restore puts back.
        _initialPosition = _tile->GetTransform().Position();
        _initialRotation = _tile->GetTransform().Rotation();
    }
    if (session::Location* location = session::Location::Instance())
        _revived = location->PlayerCharacterRevived.Connect([this] { Restore(); });
}

void DungeonFallingFloor::OnDisable() {
    BehaviourTrigger::OnDisable();
    _revived.Disconnect();
}

void DungeonFallingFloor::OnBeginInteraction(session::PlayerCharacter& hero) {
    if (session::CharacterHealth::PlayerGodMode) return;
    // Set before the routine starts, because Fall reads it once the tile has dropped.
    _target.Reset(&hero);
    StartRoutine(Fall());
}

void DungeonFallingFloor::OnEndInteraction(session::PlayerCharacter&) {
    // A hero who steps off during the shaking is spared, but the tile still drops.
    _target.Reset(nullptr);
}

Routine DungeonFallingFloor::Fall() {
    // A tile that has already dropped skips the shaking, so a hero entering then goes straight to
    // the death below.
    if (!_fell && _tile) {
        Transform& tile = _tile->GetTransform();
        const float height = tile.Position().y;
        float t = 0;
        while (true) {
            t += Time::DeltaTime() / std::max(_time, 1e-4f);
            if (t >= 1) break;
            if (!_tile) co_return;
            const Vector3 p = tile.Position();
            // Measured from the height at the start, so the shakes don't add up. The noise lies in
            // 0 to 1, which lifts the tile by 0 to 0.25; a noise of 0.5 gives 0.125.
            tile.SetPosition(Vector3{p.x, height + PerlinNoise(t * kShakeFrequency, 0) * kShakeHeight, p.z});
            co_await NextFrame{};
        }
        if (!_tile) co_return;
        // Hands the tile over to physics, which lets it fall.
        _tile->SetIsKinematic(false);
        _fell = true;
    }
    // The local reference outlives the hero's leaving the volume during the delay. Clearing
    // _target keeps another Fall from killing the same hero again.
    Ref<session::PlayerCharacter> hero = _target;
    if (!hero) co_return;
    _target.Reset(nullptr);
    hero->FakeDeath(false, false, true, settings::CharacterAction::Death);
    if (Rigidbody* body = hero->gameObject()->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
    co_await WaitForSeconds{kKillDelay};
    // The hero may have been destroyed during the wait.
    if (!hero) co_return;
    if (session::CharacterHealth* health = hero->GetCharacterHealth())
        health->TakeDamage(_attacker.Get(), kKillDamage, false, nullptr, true);
}

void DungeonFallingFloor::Restore() {
    if (_fell && _tile) {
        // Made kinematic before it is moved, so physics no longer drives the tile when the pose is
        // set.
        _tile->SetIsKinematic(true);
        _tile->GetTransform().SetPositionAndRotation(_initialPosition, _initialRotation);
        _fell = false;
    }
    _target.Reset(nullptr);
}

}  // namespace wf::caves

// DungeonTrapIntervalSource is absent because it is abstract; its concrete sources are registered
// instead.
WF_COMPONENT(wf::caves::DungeonTrap, "DungeonTrap");
WF_COMPONENT(wf::caves::DamageZoneSource, "DamageZoneSource");
WF_COMPONENT(wf::caves::HitDamageZoneSource, "HitDamageZoneSource");
WF_COMPONENT(wf::caves::LazerDamageZoneSource, "LazerDamageZoneSource");
WF_COMPONENT(wf::caves::SpikesDamageZoneSource, "SpikesDamageZoneSource");
WF_COMPONENT(wf::caves::DungeonTrapInterval, "DungeonTrapInterval");
WF_COMPONENT(wf::caves::DungeonTrapMoving, "DungeonTrapMoving");
WF_COMPONENT(wf::caves::DungeonTrapRotator, "DungeonTrapRotator");
WF_COMPONENT(wf::caves::DungeonTrapTriggered, "DungeonTrapTriggered");
WF_COMPONENT(wf::caves::DungeonFallingFloor, "DungeonFallingFloor");

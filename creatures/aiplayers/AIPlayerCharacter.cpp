/*
 * Runs characters that pass for players, with equipment, a backpack and a nickname drawn anew.
 * Each either walks a route and leaves, or stands at a marker and casts an ability again and
 * again. Both Create overloads take a character from the NPC factory and then set its mode, and
 * BehaviourRoutine picks the coroutine by _abilityDemo. A blow by the hero on the demonstration's
 * dummy turns the second mode into the first, with the exit as the route.
 */
#include "creatures/aiplayers/AIPlayerCharacter.h"

#include <utility>

#include "app/lark/ArrayExtensions.h"
#include "creatures/abilities/AbilityAttack.h"
#include "creatures/aiplayers/AIPlayerManager.h"
#include "economy/resources/TakeProduct.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "session/markers/SmallMarkers.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::creatures {

using settings::AbilityAttackType;
using settings::CharacterAction;
using settings::EquipmentItemType;

// Null covers both failures, no product and a template of another class; in the second case the
// product is given back first so that it does not stay in the scene.
AIPlayerCharacter* AIPlayerCharacter::Take(const char* operation) {
    AINPC* npc = economy::TakeProduct<AINPCFactory>(operation, AINPCType::Player, nullptr);
    if (!npc) return nullptr;
    auto* character = dynamic_cast<AIPlayerCharacter*>(npc);
    if (!character) {
        Debug::LogError(std::string(operation) +
                        ": the NPC factory's Player template is no AIPlayerCharacter.");
        npc->Destroy();
    }
    return character;
}

AIPlayerCharacter* AIPlayerCharacter::Create(AIWay way) {
    AIPlayerCharacter* character = Take("AIPlayerCharacter.Create");
    if (character && !character->InitializeWay(std::move(way))) {
        character->Destroy();
        return nullptr;
    }
    return character;
}

AIPlayerCharacter* AIPlayerCharacter::Create(AIPlayerCharacterAbilityDemo& demo) {
    AIPlayerCharacter* character = Take("AIPlayerCharacter.Create");
    if (character) character->InitializeDemo(demo);
    return character;
}

bool AIPlayerCharacter::InitializeWay(AIWay way) {
    // The character may have been a demonstrator before, so its mode and its dummy are cleared
    // before the new route is taken.
    _abilityDemo = false;
    ForgetDummy();
    _way = std::move(way);
    const AIWaypoint* start = _way.empty() ? nullptr : _way.front().Get();
    if (!start) {
        Debug::LogError("AIPlayerCharacter.Create: a route without a starting point.");
        return false;
    }
    Character::Initialize(start->GetTransform().Position(), Quaternion::LookRotation(Vector3::forward),
                          false);
    return true;
}

void AIPlayerCharacter::InitializeDemo(AIPlayerCharacterAbilityDemo& demo) {
    const Transform& marker = demo.GetTransform();
    Character::Initialize(marker.Position(), marker.Rotation(), false);
    _abilityDemo = true;
    _way.clear();
    // Drops a connection left from an earlier demonstration, so that a blow on the old dummy
    // cannot end this one.
    ForgetDummy();
    _dummyHealth.Reset(demo.DummyHealth());
    if (session::CharacterHealth* dummy = _dummyHealth.Get())
        _dummyAttacked =
            dummy->Attacked.Connect([this](session::DamageSource* source) { OnDummyAttacked(source); });
    auto arena = storage::SaveGroup<storage::SaveArenaMembers>();
    // Without the arena save the ability is None, and the demonstrator then stands there without
    // casting.
    _ability = arena ? arena->GetNextAbilityDemo() : AbilityAttackType::None;
    const auto* settings = settings::GameSettings::Instance();
    if (!settings) return;
    // Without a weapon of the ability the demonstrator keeps its random one and still casts.
    for (const settings::WeaponDescriptor& weapon : settings->WeaponDescriptors()) {
        if (weapon.GetAbilityAttackType() != _ability) continue;
        if (IModelEquipment* inventory = _inventory.Get())
            inventory->EquipInventoryItem(EquipmentItemType::Weapon, weapon.Id());
        break;
    }
}

void AIPlayerCharacter::ForgetDummy() {
    _dummyAttacked.Disconnect();
    _dummyHealth.Reset(nullptr);
}

void AIPlayerCharacter::OnDummyAttacked(session::DamageSource* damageSource) {
    // The side's Id tells the hero's blows, as for hit charging: the attacker id only names killers for
    // analytics, and an unset one falls back to a type name, so the hero's need not read "Player".
    if (!damageSource || damageSource->Id() != session::DamageSource::Player) return;
    // The first blow is enough: with the connection cut, later ones cannot restart the walk to the
    // exit.
    ForgetDummy();
    _abilityDemo = false;
    _way.clear();
    // The route's starting point and its only leg are both the exit.
    AIPlayerManager* manager = AIPlayerManager::Instance();
    AIWaypoint* exit = manager ? manager->FindWaypoint(AIWaypointType::Exit) : nullptr;
    if (exit) {
        // The walk begins at index 1, so two entries make exactly one leg, and a single entry
        // would make none. With no exit the route stays empty and the character leaves without
        // walking.
        _way.emplace_back(exit);
        _way.emplace_back(exit);
    } else {
        Debug::LogError(
            "AIPlayerCharacter: the place has no Exit waypoint; the demonstrator leaves at once.");
    }
    // The demonstration never ends by itself and the mode is read only when the behaviour starts,
    // so changing the flag takes effect through this restart.
    RestartBehaviourRoutine();
}

// The look is drawn at each enabling, so a character taken again from the factory does not keep
// its last outfit.
void AIPlayerCharacter::OnEnable() {
    AINPC::OnEnable();
    const auto* settings = settings::GameSettings::Instance();
    if (settings) {
        if (IModelEquipment* inventory = _inventory.Get()) {
            for (EquipmentItemType type :
                 {EquipmentItemType::Helmet, EquipmentItemType::Armor, EquipmentItemType::Shield,
                  EquipmentItemType::Weapon, EquipmentItemType::Cape, EquipmentItemType::Artifact}) {
                const auto descriptors = settings->GetEquipmentDescriptorsByType(type);
                // A type the settings list nothing of stays as the model shows it.
                if (!descriptors.empty())
                    inventory->EquipInventoryItem(type, lark::GetRandom(descriptors).Id());
            }
        }
        const auto backpacks = settings->Backpacks().Descriptors();
        if (session::CharacterBackpack* backpack = _backpack.Get(); backpack && !backpacks.empty())
            backpack->Select(lark::GetRandom(backpacks)->Id());
    }
    _nickname.Reset(session::AIPlayerNickname::Create(&GetTransform()));
}

// Both the nickname and the dummy's connection are released here, since a disabled character must
// not react to blows. OnEnable makes a new nickname.
void AIPlayerCharacter::OnDisable() {
    AINPC::OnDisable();
    if (session::AIPlayerNickname* nickname = _nickname.Get()) nickname->Destroy();
    _nickname.Reset(nullptr);
    _dummyAttacked.Disconnect();
}

Routine AIPlayerCharacter::BehaviourRoutine() {
    if (_abilityDemo) {
        Routine demo = AbilityDemoRoutine();
        co_await std::move(demo);
    } else {
        Routine walk = RunBehaviourRoutine();
        co_await std::move(walk);
    }
}

Routine AIPlayerCharacter::AbilityDemoRoutine() {
    while (true) {
        co_await WaitForSeconds{kDemoPeriod};
        // Checked after the wait and not before it: a loop that skipped ahead without suspending
        // would never give the frame back.
        if (_ability == AbilityAttackType::None) continue;
        if (scene::CharacterAnimator* animator = Animator())
            animator->DoCharacterAction(CharacterAction::UseSword);
        AbilityAttack::Create(_ability, _damageSource.Get());
        co_await WaitForSeconds{kDemoPoseSeconds};
        // The animator is looked up again because it may have changed during the pose.
        if (scene::CharacterAnimator* animator = Animator())
            animator->DoCharacterAction(CharacterAction::Empty);
    }
}

Routine AIPlayerCharacter::RunBehaviourRoutine() {
    // The route as it was when the walk started.
    const AIWay way = _way;
    // Index 0 is where the character was placed, so a route of 3 points has 2 legs. Walking over a
    // copy keeps the index valid if _way is replaced during a wait.
    for (std::size_t i = 1; i < way.size(); ++i) {
        // Spreads the characters around a point instead of sending them all to one spot. A
        // direction of (0.6, 0.8, 0) is flattened to (0.6, 0, 0) and stretched to (1, 0, 0). One
        // pointing almost straight up has no usable length left and gives no offset.
        Vector3 d = Random::OnUnitSphere();
        d.y = 0;
        d = d.Magnitude() > 1e-5f ? d.Normalized() : Vector3::zero;
        const AIWaypoint* point = way[i].Get();
        // A waypoint that no longer exists is passed over, without its linger time.
        if (!point) continue;
        const bool center = point->Type() == AIWaypointType::Center;
        Routine move = MoveTo(point->GetTransform().Position() + d * kPointOffset, {});
        co_await std::move(move);
        // One draw scales the range that fits the point: 0.5 gives the minimum plus half the
        // range, with separate limits for the center.
        const float u = Random::Value();
        co_await WaitForSeconds{center ? kCenterLingerMinSeconds + kCenterLingerRangeSeconds * u
                                       : kLingerMinSeconds + kLingerRangeSeconds * u};
    }
    // Fetched before Destroy, so that the check after it does not go through this component.
    GameObject* object = gameObject();
    Destroy();
    // Without a factory to take it back, the character still leaves the place.
    if (object->ActiveSelf()) object->SetActive(false);
}

// The character takes its place and the dummy's health from this marker and keeps no reference to
// the marker itself. When no character can be made, nothing else happens.
void AIPlayerCharacterAbilityDemo::Start() {
    AIPlayerCharacter::Create(*this);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIPlayerCharacter, "AIPlayerCharacter");
WF_COMPONENT(wf::creatures::AIPlayerCharacterAbilityDemo, "AIPlayerCharacterAbilityDemo");

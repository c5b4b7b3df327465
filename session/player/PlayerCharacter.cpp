/*
 * Runs the hero from creation to disabling: Create has the factory build it, and Initialize then
 * places it and decides how play begins. Stick input sets _moveDirection and a swipe sets
 * _rollDirection; FixedUpdate turns both into agent movement, facing, animator speed and the
 * permission to attack. OnEnable connects the live stats, whose handlers feed health, attack,
 * collector and bag, and OnDisable drops those connections. Flags such as _roll, _rollAction,
 * _dead and _fisherState decide which input counts. Attack, pet rider and pick-ups are reached
 * through interfaces and may be absent.
 */
#include "session/player/PlayerCharacter.h"

#include <stdexcept>

#include "creatures/core/Enemy.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "scene/effects/CustomVfx.h"
#include "session/camera/GameplayCamera.h"
#include "session/gameplay/GameplayData.h"
#include "session/input/GameInputActions.h"
#include "session/input/Joystick.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/player/IAnimalCarrier.h"
#include "session/player/IBackpackOffers.h"
#include "session/player/IEquipmentPickups.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::session {

namespace {

// One slot for the whole process, shared by every hero. As a function-local static it is built on
// first use, so it can be filled before any hero exists.
std::shared_ptr<IIntroProgress>& IntroProgressSlot() {
    static std::shared_ptr<IIntroProgress> progress;
    return progress;
}

// Starts empty; until SetToolPickupDrop fills it, DropToolPickup does nothing.
PlayerCharacter::ToolPickupDrop& ToolPickupDropSlot() {
    static PlayerCharacter::ToolPickupDrop drop;
    return drop;
}

// An installed progress object takes precedence over the save, and SetIntroWasPassed follows the
// same order, so reading and writing meet in the same place. With neither available the intro
// counts as not passed.
bool IntroWasPassed() {
    if (const auto& progress = IntroProgressSlot()) return progress->IntroWasPassed();
    auto save = storage::SaveGroup<storage::SaveHomeMembers>();
    return save && save->IntroWasPassed();
}

void SetIntroWasPassed() {
    if (const auto& progress = IntroProgressSlot())
        progress->SetIntroWasPassed();
    else if (auto save = storage::SaveGroup<storage::SaveHomeMembers>())
        save->SetIntroWasPassed(true);
}

}  // namespace

// ---- creation and placement ----

void PlayerCharacter::SetIntroProgress(std::shared_ptr<IIntroProgress> progress) {
    // Passing an empty pointer sends both intro functions back to the save.
    IntroProgressSlot() = std::move(progress);
}

void PlayerCharacter::SetToolPickupDrop(ToolPickupDrop drop) {
    ToolPickupDropSlot() = std::move(drop);
}

void PlayerCharacter::DropToolPickup(settings::UpgradeType type, Vector3 position) {
    if (const ToolPickupDrop& drop = ToolPickupDropSlot()) drop(type, position);
}

// Returns null, with an error logged, when there is no factory or the factory throws, so callers
// must check the result. Initialize runs after the factory has finished and outside the try block:
// an exception from it reaches the caller.
PlayerCharacter* PlayerCharacter::Create() {
    PlayerCharacterFactory* factory = PlayerCharacterFactory::Instance();
    if (!factory) {
        Debug::LogError("PlayerCharacter: the level has no PlayerCharacterFactory.");
        return nullptr;
    }
    PlayerCharacter* hero = nullptr;
    try {
        hero = factory->Create();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PlayerCharacter: ") + e.what());
        return nullptr;
    }
    hero->Initialize();
    return hero;
}

settings::PlayerCharacterDescriptor PlayerCharacter::Descriptor() const {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) return {};
    // Looked up on every call, so the descriptor reflects whether an animal is carried right now.
    // The result is a copy: a change in carrying reaches the agent's speed only when
    // UpdateMovementSpeed runs again.
    const IAnimalCarrier* carrier = GetGameObject().GetComponentInChildren<IAnimalCarrier>();
    return settings->GetPlayerCharacterDescriptor(carrier && carrier->IsHoldingAnimal());
}

// Resets the pose and roll flags, then picks one of three starts. In the intro scene, and in later
// play once the intro was passed, the first stick movement runs the level. Otherwise _needRiseUp
// makes the first movement in FixedUpdate start the rise-up instead.
void PlayerCharacter::Initialize() {
    _fakeDeath = false;
    _moveDirection = Vector3::zero;
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
    _dead = false;
    _roll = false;
    _rollAction = false;

    Location* location = Location::Instance();
    // Dropped before a new choice is made, so calling Initialize again leaves no handler from the
    // earlier start.
    _movedConnection.Disconnect();
    if (location && location->IsIntroScene()) {
        _needRiseUp = false;
        SubscribeJoystick();
    } else {
        _needRiseUp = !IntroWasPassed();
        if (!_needRiseUp) {
            SubscribeJoystick();
        } else {
            // The arrival pose is where the very first play begins; the rise-up takes the stick's role.
            if (location) {
                // Stored before the position is read back below, so the same placement code serves
                // both the arrival and an ordinary start.
                if (Transform* arrival = location->TryGetArrivalPoint())
                    location->SetStoredPlayerCurrentPosition(arrival->Position());
            }
            if (_animator) _animator->InitCharacterArrival();
        }
    }

    const Vector3 position = location ? location->StoredPlayerCurrentPosition() : GetTransform().Position();
    GetTransform().SetPosition(position);
    // An active agent is warped along with the transform, so that both hold the same position
    // before the first Move.
    if (_agent && _agent->IsActiveAndEnabled()) _agent->Warp(position);
    // A battle zone that is also the intro scene does not bring up the bar here; a boss zone does
    // in either case.
    if (location && ((location->IsBattleZone() && !location->IsIntroScene()) || location->IsBossZone())) {
        if (CharacterHealth* health = _characterHealth.Get()) health->ShowHealthBar();
    }
    // A cave puts back its enemies as they were kept and lays out what the hero dropped there on dying.
    if (ICaveState* cave = location ? location->CaveState() : nullptr) {
        cave->RestoreHealthCondition();
        cave->RestorePlayerResources(kRestoreAfterKillPlacement);
    }
}

void PlayerCharacter::SubscribeJoystick() {
    if (Joystick* joystick = Joystick::Instance())
        _movedConnection = joystick->Moved.Connect([this] { JoystickOnMoved(); });
}

// Disconnects itself first, so one subscription runs the level at most once, however long the
// stick keeps moving.
void PlayerCharacter::JoystickOnMoved() {
    _movedConnection.Disconnect();
    if (GameSession* session = GameSession::Instance()) session->RunLevel();
}

void PlayerCharacter::JoystickOnMovedRiseUp() {
    // The agent is off during the lock time of the rise-up. Movement in that time is ignored but
    // the connection stays, so the first movement after the lock breaks the pose and runs the
    // level.
    if (!_agent || !_agent->IsEnabled()) return;
    if (_animator) _animator->DoCharacterAction(settings::CharacterAction::RiseUpBreak);
    _movedConnection.Disconnect();
    if (GameSession* session = GameSession::Instance()) session->RunLevel();
}

Routine PlayerCharacter::RiseUpAnimation() {
    // Recorded before the animation starts, so leaving the game halfway through does not bring the
    // rise-up back at the next start.
    SetIntroWasPassed();
    // With the agent off, FixedUpdate neither walks nor turns the hero and OnPointerSwipe refuses
    // a roll, which holds it in place while it gets up.
    if (_agent) _agent->SetEnabled(false);
    if (_animator) _animator->DoCharacterAction(settings::CharacterAction::RiseUp);
    if (Joystick* joystick = Joystick::Instance())
        _movedConnection = joystick->Moved.Connect([this] { JoystickOnMovedRiseUp(); });
    // Both waits count real time, so a paused or slowed game clock does not lengthen the pose.
    co_await WaitForSecondsRealtime{kRiseUpLockSeconds};
    if (_agent) _agent->SetEnabled(true);
    co_await WaitForSecondsRealtime{kRiseUpBreakSeconds};
    if (_animator) _animator->DoCharacterAction(settings::CharacterAction::RiseUpBreak);
}

// ---- the camera target ----

Vector3 PlayerCharacter::Position() const {
    return GetTransform().Position() + _cameraOffset;
}

// The distance depends on _fisherState, which is why SetFisherState hands the camera its target
// again after changing the flag.
float PlayerCharacter::Distance() const {
    const Location* location = Location::Instance();
    if (!location) return kDefaultCameraDistance;
    return _fisherState ? location->BoatCameraDistance() : location->PlayerCameraDistance();
}

// ---- steering ----

void PlayerCharacter::OnDirectionUpdated(Vector2 vector2) {
    if (_dead) return;
    GameplayCamera* camera = GameplayCamera::Instance();
    if (!camera) return;
    Vector3 direction = StickToWorld(vector2, camera->GetTransform());
    // Without walking, the tilt gives only a direction: a stick at (0.3, 0.4) has length 0.5 and
    // becomes (0.6, 0.8), full speed. With walking allowed, or while swimming, the 0.5 is kept and
    // the hero moves at half speed. The epsilon test avoids normalising a released stick.
    if (!_allowWalking && !_fisherState)
        direction = direction.Magnitude() <= Vector3::kEpsilon ? Vector3::zero : direction.Normalized();
    _moveDirection = direction;
}

Vector3 PlayerCharacter::StickToWorld(Vector2 stick, const Transform& rig) {
    // Turned by the rig's rotation as it is, not flattened: a rig that carries only the yaw keeps the
    // movement level.
    return rig.Rotation() * Vector3(stick.x, 0, stick.y);
}

void PlayerCharacter::OnPointerDown(bool) {
    if (_dead) return;
    SetAnimatorFloat(MountIdx, static_cast<float>(Random::Range(0, 3)));
}

// ---- the dodge roll and the scripted walk ----

void PlayerCharacter::OnPointerSwipe(Vector2 direction, float time) {
    const settings::PlayerCharacterDescriptor descriptor = Descriptor();
    // Both limits are inclusive: a swipe lasting exactly RollSwipeTime and as long as exactly
    // RollSwipeSize still counts. Longer lasting or shorter ones are dropped before any other
    // state is looked at.
    if (!descriptor.UseRoll() || time > descriptor.RollSwipeTime()) return;
    if (direction.Magnitude() < descriptor.RollSwipeSize()) return;
    // A roll asked for is under way from the swipe on, before its first frame sets _rollAction.
    if (_rollAction || _rollRoutine.IsRunning() || _dead) return;
    GameplayCamera* camera = GameplayCamera::Instance();
    const Location* location = Location::Instance();
    if (!camera || !location || !location->IsBattleZone()) return;
    if (_fisherState || IsOnPet()) return;
    // A roll moves the agent: none while it is off (the hero rising up or lying down).
    if (!_agent || !_agent->IsActiveAndEnabled()) return;
    const Vector3 world = StickToWorld(direction, camera->GetTransform());
    const Vector3 unit = world.Magnitude() <= Vector3::kEpsilon ? Vector3::zero : world.Normalized();
    // Holds a velocity and not a unit vector, so FixedUpdate multiplies it by the time step alone.
    // The swipe's length decides only whether to roll, not how fast.
    _rollDirection = unit * descriptor.RollSpeed();
    DoRoll();
}

void PlayerCharacter::OnControllerSubmitPerformed() {
    GameManager* manager = GameManager::Instance();
    GameInputActions* actions = manager ? manager->InputActions() : nullptr;
    if (!actions) return;
    const Vector2 tilt = actions->Player().Joystick().ReadVector2();
    // The time of 0 passes the swipe's time limit, but the tilt must still reach RollSwipeSize and
    // all the other conditions of a swipe hold as well.
    if (tilt.Magnitude() >= kControllerRollTilt) OnPointerSwipe(tilt, 0.0f);
}

void PlayerCharacter::DoRoll() {
    // The handle is kept because OnPointerSwipe asks it whether a roll is already under way.
    _rollRoutine = StartRoutine(RollRoutine());
}

Routine PlayerCharacter::RollRoutine() {
    if (IPlayerCharacterAttack* attack = Attack()) attack->StopAttack();
    co_await NextFrame{};
    // One copy serves the whole roll, so a settings change between the waits does not alter a roll
    // that has begun.
    const settings::PlayerCharacterDescriptor descriptor = Descriptor();
    _roll = true;
    _rollAction = true;
    if (_animator) _animator->DoCharacterAction(settings::CharacterAction::Roll);
    co_await WaitForSeconds{descriptor.RollTime()};
    // Standing still: the roll action still blocks walking until the pause ends.
    _roll = false;
    co_await WaitForSeconds{descriptor.AttackDelayAfterRoll()};
    _rollAction = false;
    if (IPlayerCharacterAttack* attack = Attack()) attack->TryStartAttack();
}

void PlayerCharacter::Go(Vector3 direction, float distance) {
    StartRoutine(GoRoutine(direction, distance));
}

// Walks by setting the same _moveDirection the stick would, for distance / speed seconds: 6 units
// at speed 3 take 2 seconds. The distance holds for a direction of length 1, because FixedUpdate
// scales the step by that length. The speed is read once at the start; a change on the way changes
// the distance covered.
Routine PlayerCharacter::GoRoutine(Vector3 direction, float distance) {
    // The stick is cut off first; otherwise its next update would overwrite the scripted
    // direction.
    _directionConnection.Disconnect();
    _moveDirection = direction;
    const float speed = _agent ? _agent->speed() : 0.0f;
    // Without an agent, or with a speed of 0, the wait is skipped, which avoids dividing by zero
    // and gives the stick back at once.
    if (speed > 0) co_await WaitForSeconds{distance / speed};
    _moveDirection = Vector3::zero;
    ConnectDirection();
}

void PlayerCharacter::ConnectDirection() {
    if (Joystick* joystick = Joystick::Instance())
        _directionConnection =
            joystick->DirectionUpdated.Connect([this](Vector2 d) { OnDirectionUpdated(d); });
}

// An assigned _attack is the only component asked; the hero's own object is searched only when
// none is assigned. The result can be null, so each caller tests it.
IPlayerCharacterAttack* PlayerCharacter::Attack() const {
    if (Component* attack = _attack.Get()) return ComponentAs<IPlayerCharacterAttack>(attack);
    return GetComponent<IPlayerCharacterAttack>();
}

void PlayerCharacter::SetAnimatorFloat(int id, float value) {
    if (_animator) _animator->SetFloat(id, value);
}

// The ridden pet's speed replaces the descriptor's. The value is set once per call and not
// followed, so this has to run again after mounting or getting off.
void PlayerCharacter::UpdateMovementSpeed() {
    if (!_agent) return;
    if (const ICharacterPetRider* rider = PetRider(); rider && rider->IsOnPet()) {
        _agent->SetSpeed(rider->Speed());
        return;
    }
    _agent->SetSpeed(Descriptor().PlayerSpeed());
}

// Applies one physics step in a fixed order: walking, then the roll, then the values the animator
// and the attack read. _rollAction keeps walking out while a roll is active, so the two moves do
// not add up.
void PlayerCharacter::FixedUpdate() {
    const bool moving = _moveDirection.SqrMagnitude() > 0;
    NavMeshAgent* agent = _agent.Get();
    if (moving && agent && agent->IsActiveAndEnabled() && !_fakeDeath && !_rollAction) {
        // The first movement after an arrival is spent on getting up. The flag is cleared before
        // the routine starts, so it starts once, and this step ends without writing the animator
        // speed or the attack permission.
        if (_needRiseUp) {
            _needRiseUp = false;
            StartRoutine(RiseUpAnimation());
            return;
        }
        const float dt = Time::FixedDeltaTime();
        // Direction times speed times step: a full tilt at speed 5 with a step of 0.02 moves 0.1
        // units.
        agent->Move(_moveDirection * agent->speed() * dt);
        if (_fisherState) {
            // In the water the hero turns gradually: with an angular speed of 120 and a step of
            // 0.02, at most 2.4 degrees per step. On land it faces the new direction at once.
            const Quaternion target = Quaternion::LookRotation(_moveDirection);
            GetTransform().SetRotation(
                Quaternion::RotateTowards(GetTransform().Rotation(), target, dt * agent->angularSpeed()));
        } else {
            GetTransform().SetRotation(Quaternion::LookRotation(_moveDirection));
        }
    }
    // A roll under way when the agent goes off (a death pose) moves nothing further.
    if (_roll && agent && agent->IsActiveAndEnabled()) {
        agent->Move(_rollDirection * Time::FixedDeltaTime());
        const Vector3 forward =
            _rollDirection.Magnitude() <= Vector3::kEpsilon ? Vector3::zero : _rollDirection.Normalized();
        // A roll without a direction keeps the present facing, since a zero vector gives no
        // rotation to look along.
        if (forward.SqrMagnitude() > 0) GetTransform().SetRotation(Quaternion::LookRotation(forward));
    }
    if (_animator) _animator->SetSpeed(SpeedFactor());
    // The stick's direction counts as moving even when the agent is off or the hero cannot walk,
    // so holding the stick is enough to withhold the attack.
    if (IPlayerCharacterAttack* attack = Attack()) attack->SetCanAttack(!moving && !_rollAction);
}

// ---- swimming ----

void PlayerCharacter::SetFisherState(bool swimming) {
    // A repeated call with the same state must stop here, or it would reset the animator's
    // triggers and start the action afresh.
    if (swimming == _fisherState) return;
    _fisherState = swimming;
    if (_playerFisher) _playerFisher->SetEnabled(swimming);
    if (_fishingTrigger) _fishingTrigger->SetActive(swimming);
    if (_walkVfx) _walkVfx->SetActive(!swimming);
    if (_swimVfx) _swimVfx->SetActive(swimming);
    if (_animator) {
        // Pending triggers are cleared first, so that one set on land does not fire after the
        // switch to swimming, or the other way round.
        _animator->ResetAllTriggers();
        _animator->DoCharacterAction(swimming ? settings::CharacterAction::Swimming
                                              : settings::CharacterAction::Walking);
    }
    if (swimming && _resourceCollector) _resourceCollector->SelectTool(settings::CharacterAction::Swimming);
    if (GameplayCamera* camera = GameplayCamera::Instance()) camera->SetTarget(this);
}

// ---- life cycle ----

void PlayerCharacter::Awake() {
    SubscribeHealth();
    const settings::PlayerCharacterDescriptor descriptor = Descriptor();
    if (IPlayerCharacterAttack* attack = Attack()) attack->SetCriticalValue(descriptor.CriticalValue());
    if (_resourceCollector) _resourceCollector->SetInterval(descriptor.ResourceCollectInterval());
    if (auto save = storage::SaveGroup<storage::SaveBackpackMembers>())
        save->SetActivePlayerBackpack(save->GetActivePlayerBackpack());
    UpdatePlayerBagValue();
}

// ---- stats, tools and bag ----

void PlayerCharacter::UpdatePlayerBagValue() {
    scene::ResourceCollector* collector = _resourceCollector.Get();
    GameplayData* gameplay = GameplayData::Instance();
    if (!collector || !gameplay) return;
    auto save = storage::SaveGroup<storage::SaveBackpackMembers>();
    const float bonus = save ? static_cast<float>(save->CalculateFullBackpackBonus()) : 0.0f;
    // The sum is cut to a whole number after adding: a bonus of 5 and a bag value of 20.5 give a
    // limit of 25. Without a save the bonus is 0.
    collector->SetResourceLimit(static_cast<int>(bonus + gameplay->PlayerBag().Value()));
}

void PlayerCharacter::OnHealthValue(float value) {
    _healthValue = value;
    // While OnEnable is still setting up, _initialized is false and a new value starts the hero on
    // fresh health. Later changes, such as an upgrade during play, keep the current health.
    InitializeHealth(_initialized);
}

void PlayerCharacter::InitializeHealth(bool keepCurrent) {
    CharacterHealth* health = _characterHealth.Get();
    if (!health) return;
    // Read before SetParameters, which may change the current value; writing it back afterwards is
    // what keeps a hero at 80 from being healed by a rise of the maximum from 100 to 120.
    const float current = health->Value();
    health->SetParameters(_healthValue);
    if (keepCurrent) health->SetValue(current);
    health->Flash(0.0f, Color::white);
}

void PlayerCharacter::RestoreHealthAndHideHealthBar() {
    // Peace restores the whole life; keeping the current health here would heal nothing during play.
    InitializeHealth(false);
    if (CharacterHealth* health = _characterHealth.Get()) health->HideHealthBar();
}

void PlayerCharacter::InitializeUberParameters() {
    // The flag is down while the intro's fixed values go in and is raised at the end, so later
    // health changes keep the current health.
    _initialized = false;
    _healthValue = kIntroHealth;
    InitializeHealth(false);
    if (_characterHealthRestore) _characterHealthRestore->SetValue(kIntroHealthRestore);
    if (IPlayerCharacterAttack* attack = Attack()) attack->SetDamage(kIntroDamage);
    _initialized = true;
}

void PlayerCharacter::OnEnemyCountChanged() {
    const Location* location = Location::Instance();
    // Runs on every change of the count but acts only when no active enemy is left. The intro
    // scene is excluded, so its fixed health is not refilled here.
    if (!location || location->IsIntroScene() || !Enemy::ActiveEnemies().empty()) return;
    RestoreHealthAndHideHealthBar();
}

void PlayerCharacter::OnXPUpdated(int previousLevel, int currentLevel) {
    // Experience gained within a level changes nothing here; only a different level plays the
    // action and the effect.
    if (previousLevel == currentLevel) return;
    if (_animator) _animator->DoCharacterAction(settings::CharacterAction::Happy);
    if (_levelUpVfx) _levelUpVfx->Play();
}

namespace {

// A pet offer's id is the pet kind's name, a slash and the spawn point's index; none when malformed.
std::optional<settings::CharacterPetType> PetKindOfOfferId(const std::string& id) {
    // The part behind the slash must be a whole number, with an optional minus in front: a kind's
    // name followed by "/2" is accepted, while a missing slash, nothing behind it or "/2a" gives
    // none. Only the name is parsed into the kind; the index is checked and then left out.
    const std::size_t slash = id.find('/');
    if (slash == std::string::npos || slash + 1 >= id.size()) return std::nullopt;
    for (std::size_t i = slash + 1; i < id.size(); ++i)
        if ((id[i] < '0' || id[i] > '9') && !(i == slash + 1 && id[i] == '-')) return std::nullopt;
    return ser::EnumNames<settings::CharacterPetType>().Parse(std::string_view(id).substr(0, slash));
}

}  // namespace

// Picks the subscriber's pet: the first active pet offer wins, and the settings' choice fills in
// when there is no offer, its id cannot be read or it names None. Without a subscription this only
// clears _vipPetKind; it does not take the hero off a pet.
void PlayerCharacter::TryAutoEquipPet() {
    _vipPetKind.reset();
    if (!storage::SaveStoreMembers::HasAnySubscription()) return;
    std::optional<settings::CharacterPetType> kind;
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>()) {
        const auto& active = offers->CharacterActivePetOfferTimeContainer().ActiveMap();
        if (!active.empty()) kind = PetKindOfOfferId(active.begin()->first);
    }
    if (!kind || *kind == settings::CharacterPetType::None) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        kind = settings ? settings->CharacterPetVipAutoEquip() : settings::CharacterPetType::None;
    }
    if (*kind == settings::CharacterPetType::None) return;
    _vipPetKind = kind;
    if (ICharacterPetRider* rider = PetRider())
        rider->TakePet(storage::CharacterPetSpawnPointId::Create(*kind, 0));
}

// Unlike Attack, this also falls back to the hero's object when the assigned component is not a
// rider.
ICharacterPetRider* PlayerCharacter::PetRider() const {
    if (auto* rider = ComponentAs<ICharacterPetRider>(_characterPetController.Get())) return rider;
    return GetGameObject().GetComponent<ICharacterPetRider>();
}

void PlayerCharacter::SelectPet(const storage::CharacterPetSpawnPointId& id) {
    // The puff appears at the hero for every call, including getting off and a hero without a
    // rider.
    scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, GetTransform().Position());
    if (ICharacterPetRider* rider = PetRider()) rider->SetPetType(id);
}

storage::CharacterPetSpawnPointId PlayerCharacter::GetCurrentPet() const {
    const ICharacterPetRider* rider = PetRider();
    return rider ? rider->PetType() : storage::CharacterPetSpawnPointId::None();
}

storage::CharacterPetSpawnPointId PlayerCharacter::DismountForSwimming() {
    // Read before SelectPet clears it. The caller keeps the returned id and hands it to
    // RemountAfterSwimming; None means the hero was on foot.
    const storage::CharacterPetSpawnPointId pet = GetCurrentPet();
    if (!pet.IsNone()) SelectPet(storage::CharacterPetSpawnPointId::None());
    return pet;
}

void PlayerCharacter::RemountAfterSwimming(const storage::CharacterPetSpawnPointId& pet) {
    const ICharacterPetRider* rider = PetRider();
    // The rental may run out while the hero swims; the hero then stays on foot.
    if (!pet.IsNone() && rider && rider->IsRentalRunning(pet)) SelectPet(pet);
}

bool PlayerCharacter::IsOnPet() const {
    const ICharacterPetRider* rider = PetRider();
    return rider && rider->IsOnPet();
}

void PlayerCharacter::SubscribeStats() {
    // Starts from nothing, so calling this twice does not double the handlers. It also drops the
    // enemy count and experience connections, which OnEnable therefore makes only after this call.
    UnsubscribeStats();
    if (IBackpackOffers* offers = FindObjectOfType<IBackpackOffers>()) {
        _backpackOfferCreated = offers->BackpackOfferCreated().Connect(
            [this](const storage::BackpackOfferId& id, float time) { OnBackpackOfferCreated(id, time); });
        _backpackOfferExpired = offers->BackpackOfferExpired().Connect(
            [this](const storage::BackpackOfferId& id) { OnBackpackOfferExpired(id); });
    }
    GameplayData* gameplay = GameplayData::Instance();
    // The backpack offers above are followed even without gameplay data; everything below,
    // including the store and subscription events, is not.
    if (!gameplay) return;
    using Container = GameplayData::BaseValueContainer;
    auto bind = [this](Container& container, Container::Handler handler) {
        // Container and subscription id are kept as a pair, because UnsubscribeStats needs both to
        // remove a handler that holds this hero's pointer.
        _statSubscriptions.emplace_back(&container, container.Subscribe(std::move(handler)));
    };
    auto tool = [this, &bind](Container& container, settings::UpgradeType type) {
        // The stored handler takes the type by value and leaves bind out, since it outlives this
        // function and bind does not. The power is cut to a whole number: 3.9 becomes 3.
        bind(container, [this, type](float value) {
            if (_resourceCollector) _resourceCollector->SetPower(type, static_cast<int>(value));
        });
    };
    using settings::UpgradeType;
    bind(gameplay->Health(), [this](float value) { OnHealthValue(value); });
    bind(gameplay->HealthRestore(), [this](float value) {
        if (_characterHealthRestore) _characterHealthRestore->SetValue(value);
    });
    bind(gameplay->AttackPower(), [this](float value) {
        if (IPlayerCharacterAttack* attack = Attack()) attack->SetDamage(value);
    });
    bind(gameplay->AttackCriticalChance(), [this](float value) {
        if (IPlayerCharacterAttack* attack = Attack()) attack->SetCriticalChance(value);
    });
    tool(gameplay->Axe(), UpgradeType::Axe);
    tool(gameplay->Pickaxe(), UpgradeType::Pickaxe);
    tool(gameplay->NewAxe(), UpgradeType::NewAxe);
    tool(gameplay->NewPickaxe(), UpgradeType::NewPickaxe);
    tool(gameplay->Sickle(), UpgradeType::Sickle);
    tool(gameplay->Shovel(), UpgradeType::Shovel);
    tool(gameplay->FishingRod(), UpgradeType::FishingRod);
    bind(gameplay->PlayerBag(), [this](float) { UpdatePlayerBagValue(); });
    tool(gameplay->HuntTool(), UpgradeType::HuntTool);
    bind(gameplay->SeedTool(), [this](float value) {
        if (_resourceCollector)
            _resourceCollector->SetPower(settings::UpgradeType::SeedTool,
                                         std::max(1, static_cast<int>(value)));
    });
    bind(gameplay->DodgeChance(), [this](float value) {
        if (_characterHealth) _characterHealth->DodgeChance = value;
    });
    bind(gameplay->VampirismChance(), [this](float value) {
        if (_characterHealth) _characterHealth->VampirismChance = value;
    });

    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    if (products && store) {
        _upgradeUnlockedConnection =
            products->UpgradeUnlocked.Connect([this](settings::UpgradeType type) { UpgradeUnlocked(type); });
        _extendedBagConnection =
            store->ExtendedBagCapacityChanged.Connect([this] { OnExtendedBagCapacityChanged(); });
    }
    if (GameManager* manager = GameManager::Instance())
        if (IGameStore* gameStore = manager->GameStore())
            _subscriptionConnection = gameStore->SubscriptionStateChanged().Connect(
                [this](bool active) { OnPremiumStateChanged(active); });
}

void PlayerCharacter::OnBackpackOfferCreated(const storage::BackpackOfferId& backpackID, float /*time*/) {
    WearOfferedBackpack(backpackID.ID);
}

void PlayerCharacter::OnBackpackOfferExpired(const storage::BackpackOfferId& /*backpackID*/) {
    // The expired id is not needed: whichever offer ended, the hero returns to the last owned
    // backpack.
    if (auto bags = storage::SaveGroup<storage::SaveBackpackMembers>())
        WearOfferedBackpack(std::string(bags->LastOwnedBackpack()));
}

void PlayerCharacter::OnExtendedBagCapacityChanged() {
    UpdatePlayerBagValue();
}

void PlayerCharacter::OnPremiumStateChanged(bool /*active*/) {
    // The flag is ignored; the bag limit and the pet are both worked out again from the current
    // state, so gaining and losing the subscription take the same path.
    UpdatePlayerBagValue();
    TryAutoEquipPet();
}

void PlayerCharacter::WearOfferedBackpack(const std::string& id) {
    // Saved first, so the bag limit below is computed with the new backpack already active.
    if (auto bags = storage::SaveGroup<storage::SaveBackpackMembers>()) bags->SetActivePlayerBackpack(id);
    UpdatePlayerBagValue();
}

void PlayerCharacter::UnsubscribeStats() {
    GameplayData* gameplay = GameplayData::Instance();
    // The containers belong to the gameplay data, so without it the stored pointers are not
    // touched and the list is simply cleared.
    if (gameplay) {
        for (auto& [container, id] : _statSubscriptions)
            static_cast<GameplayData::BaseValueContainer*>(container)->Unsubscribe(id);
    }
    _statSubscriptions.clear();
    _upgradeUnlockedConnection.Disconnect();
    _extendedBagConnection.Disconnect();
    _subscriptionConnection.Disconnect();
    _backpackOfferCreated.Disconnect();
    _backpackOfferExpired.Disconnect();
    _enemyCountConnection.Disconnect();
    _xpConnection.Disconnect();
    _playerXpConnection.Disconnect();
}

void PlayerCharacter::DropInitialWeapon() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // Owning this very weapon is enough to skip the drop, so a repeated unlock does not hand out a
    // second one.
    if (!settings || !inventory || inventory->ContainsInventoryItem(settings->InitialWeaponId())) return;
    // An unassigned reference and a component of another kind both end up as null here and share
    // the error below.
    auto* pickups = dynamic_cast<IEquipmentPickups*>(_equipmentPickups.Get());
    if (!pickups) {
        Debug::LogError("PlayerCharacter: no equipment pick-ups to drop the first weapon " +
                        settings->InitialWeaponId() + " with.");
        return;
    }
    pickups->CreatePickup(settings->InitialWeaponId(), GetTransform().Position(), "unlock_inventory",
                          scene::ResourceBehaviourType::DontWaste);
}

// Makes up for a first weapon that was unlocked but is not in the inventory. It needs an attack
// power level above 0 and no weapon of any kind, a wider test than the one for the initial weapon
// in DropInitialWeapon, and then takes the same path as a fresh unlock.
void PlayerCharacter::DropFirstWeaponIfUnarmed() {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!products || !inventory) return;
    if (products->GetLevel(settings::UpgradeType::PlayerAttackPower) <= 0) return;
    if (inventory->ContainsInventoryItem(settings::EquipmentItemType::Weapon)) return;
    UpgradeUnlocked(settings::UpgradeType::PlayerAttackPower);
}

Routine PlayerCharacter::DropFirstWeaponOncePlaced() {
    // The hero is enabled as its factory makes it, at the factory's own position; the level puts it where
    // it starts (the stored position, the arrival point, the arena's spawn point) right after, in the same
    // frame. Checked at enable itself, the weapon would lie where the hero never stands, so it is laid on
    // the first frame after, under the hero's feet, before any input has moved it.
    co_await NextFrame{};
    DropFirstWeaponIfUnarmed();
}

// The listed tools are laid at the hero's feet through the installed drop, and attack power brings
// the first weapon. Other upgrades, Axe among them, leave nothing on the ground.
void PlayerCharacter::UpgradeUnlocked(settings::UpgradeType upgradeType) {
    using settings::UpgradeType;
    switch (upgradeType) {
        case UpgradeType::Pickaxe:
        case UpgradeType::Shovel:
        case UpgradeType::FishingRod:
        case UpgradeType::HuntTool:
        case UpgradeType::Sickle:
        case UpgradeType::SeedTool:
        case UpgradeType::SwimmingTool:
        case UpgradeType::TridentTool:
        case UpgradeType::NewAxe:
        case UpgradeType::NewPickaxe:
            DropToolPickup(upgradeType, GetTransform().Position());
            break;
        case UpgradeType::PlayerAttackPower:
            DropInitialWeapon();
            break;
        default:
            break;
    }
}

void PlayerCharacter::OnEnable() {
    // Stays false until the set-up is done, so health values arriving meanwhile are taken as the
    // starting health.
    _initialized = false;
    if (Joystick* joystick = Joystick::Instance()) {
        ConnectDirection();
        _pointerConnection = joystick->PointerDown.Connect([this](bool down) { OnPointerDown(down); });
        _swipeConnection = joystick->PointerSwipe.Connect(
            [this](Vector2 direction, float time) { OnPointerSwipe(direction, time); });
    }
    if (GameManager* manager = GameManager::Instance()) {
        if (GameInputActions* actions = manager->InputActions())
            _submitConnection = actions->UIView().Submit().performed.Connect(
                [this](const InputActionCallbackContext&) { OnControllerSubmitPerformed(); });
    }
    if (GameplayCamera* camera = GameplayCamera::Instance()) camera->SetTarget(this);
    _moveDirection = Vector3::zero;
    // Must come before the enemy count and experience connections below, since it begins by
    // disconnecting them.
    SubscribeStats();
    _firstWeaponRoutine = StartRoutine(DropFirstWeaponOncePlaced());
    const Location* location = Location::Instance();
    // In battle and boss zones the health bar stays up; elsewhere the hero heals once the enemies are gone.
    if (!location || (!location->IsBattleZone() && !location->IsBossZone()))
        _enemyCountConnection = Enemy::EnemyCountChanged().Connect([this] { OnEnemyCountChanged(); });
    // The walking speed is the descriptor's.
    UpdateMovementSpeed();
    _allowWalking = Descriptor().AllowWalking;
    // Comes after SubscribeStats, so the intro's fixed values replace any that were delivered
    // while subscribing.
    if (location && location->IsIntroScene()) InitializeUberParameters();
    if (auto experience = storage::SaveGroup<storage::SaveExperienceMembers>()) {
        // Both experience events share one handler, which passes on only the two levels.
        auto onXp = [this](std::int32_t, std::int32_t previousLevel, std::int32_t currentLevel,
                           std::optional<Vector3>) { OnXPUpdated(previousLevel, currentLevel); };
        _xpConnection = experience->XPUpdated.Connect(onXp);
        _playerXpConnection = experience->PlayerXPUpdated.Connect(onXp);
    }
    // Called once the UpgradeUnlocked handler is connected, so an unlock raised from here would be
    // heard.
    if (auto save = storage::SaveGroup<storage::SaveProductMembers>()) save->ValidateTools();
    _initialized = true;
    TryAutoEquipPet();
}

void PlayerCharacter::OnDisable() {
    // Without this, a hero disabled in its first frame could still lay down a weapon.
    if (_firstWeaponRoutine.IsRunning()) StopRoutine(_firstWeaponRoutine);
    UnsubscribeStats();
    _directionConnection.Disconnect();
    _pointerConnection.Disconnect();
    _swipeConnection.Disconnect();
    _submitConnection.Disconnect();
    _movedConnection.Disconnect();
    // Listeners are told after the hero's own connections are gone, and they receive it by
    // reference while it still exists.
    _disabled.Invoke(*this);
    // Tweens are found by the hero's address, so only those registered under this same pointer are
    // ended.
    Tweening::Kill(static_cast<const void*>(this));
}

}  // namespace wf::session

WF_COMPONENT(wf::session::PlayerCharacter, "PlayerCharacter");

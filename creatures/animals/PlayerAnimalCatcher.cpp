/*
 * Carries caught animals from first contact to release. A contact that passes the farm, view,
 * readiness and cooldown checks starts the target's hunt; FinishHunt settles the catching type and
 * its view for the whole load, and HandleDrop puts the load back into the level. CoughtAnimals,
 * _currentCatchingType and _currentView describe that one load and SetDefaultState clears them
 * together, while the cooldown timer runs on after it.
 */
#include "creatures/animals/PlayerAnimalCatcher.h"

#include <algorithm>

#include "creatures/animals/AnimalFarms.h"
#include "creatures/combat/PlayerCharacterAttack.h"
#include "economy/tips/MessageInfoHandlers.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/effects/CustomVfx.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::creatures {

// Call this before Start, which subscribes to the collector it finds at that moment and does not
// look again.
void PlayerAnimalCatcher::Setup(economy::ResourceCollector* collector, scene::CharacterAnimator* animator,
                                session::CharacterToolController* tools, HoldingViewHandler* holding,
                                SackViewHandler* sack) {
    _resourceCollector.Reset(collector);
    _playerAnimator.Reset(animator);
    _tools.Reset(tools);
    _holdingView.Reset(holding);
    _sackView.Reset(sack);
}

void PlayerAnimalCatcher::Start() {
    ResetCatchingState();
    if (economy::ResourceCollector* collector = _resourceCollector.Get()) {
        _collecting = collector->OnCollectingStarted.Connect([this] { HandleDrop(); });
        _boat = collector->EnterTheBoat.Connect([this] { HandleDrop(); });
    }
    if (PlayerCharacterAttack* attack = _attack.Get())
        _attackStarted = attack->OnAttackStarted.Connect([this] { HandleDrop(); });
}

void PlayerAnimalCatcher::OnDestroy() {
    _collecting = {};
    _boat = {};
    _attackStarted = {};
}

void PlayerAnimalCatcher::LateUpdate() {
    // The timer keeps falling below zero; CatcherCanCollect just asks whether it is at or under
    // it.
    _catchingCooldownTimer -= Time::DeltaTime();
}

bool PlayerAnimalCatcher::IsValid(AnimalCatchTarget& target) {
    // One animal at a time: another that comes in while one is inside is ignored.
    return Targets.empty() || std::find(Targets.begin(), Targets.end(), &target) != Targets.end();
}

bool PlayerAnimalCatcher::IsCharacterHoldingAnimalOfType(settings::ResourceType type) const {
    return !CoughtAnimals.empty() && _currentCatchingType == CatchingType::SingleAnimal &&
           CoughtAnimals.front().ResourceType == type;
}

bool PlayerAnimalCatcher::IsCharacterHoldingSackOfType(settings::ResourceType type) const {
    // The empty test is needed because all_of is true for an empty list. A sack with two resource
    // types in it answers false for both.
    return !CoughtAnimals.empty() && _currentCatchingType == CatchingType::AnimalSack &&
           std::all_of(CoughtAnimals.begin(), CoughtAnimals.end(),
                       [type](const CoughtAnimal& animal) { return animal.ResourceType == type; });
}

bool PlayerAnimalCatcher::HasAnimalActiveFactory(AnimalCatchTarget& target) {
    const BaseFarm* farm = BaseFarm::GetInstance(target.AnimalType());
    return farm && farm->HasActiveFactory();
}

bool PlayerAnimalCatcher::IsAnimalCanBeHunted(AnimalCatchTarget& target) {
    // With no view chosen yet nothing limits the catch; afterwards the view in use decides.
    return !_currentView || _currentView->IsAnimalCanBeCought(target);
}

void PlayerAnimalCatcher::OnBeginInteraction(AnimalCatchTarget& target) {
    // This is the one refusal that shows the player a message; the checks further down refuse
    // silently.
    if (!HasAnimalActiveFactory(target)) {
        if (economy::ResourceCollector* collector = _resourceCollector.Get())
            if (economy::MessageInfoHandlerResource* tip = collector->MessageTip())
                tip->ShowMessage(target.AnimalType());
        return;
    }
    if (IsAnimalCanBeHunted(target) && target.IsReadyToCollect() && CatcherCanCollect())
        target.BeginHunt(*this);
}

void PlayerAnimalCatcher::OnEndInteraction(AnimalCatchTarget& /*target*/) {
    if (economy::ResourceCollector* collector = _resourceCollector.Get())
        if (economy::MessageInfoHandlerResource* tip = collector->MessageTip()) tip->HideMessage();
}

void PlayerAnimalCatcher::FinishHunt(AnimalCatchTarget& target) {
    // Only the first catch of a load picks type and view. A second animal joins the view already
    // in use, whatever its own catching type says.
    if (_currentCatchingType == CatchingType::None) {
        _currentCatchingType = target.CatchingType();
        if (_currentCatchingType == CatchingType::AnimalSack)
            _currentView = _sackView.Get();
        else if (_currentCatchingType == CatchingType::SingleAnimal)
            _currentView = _holdingView.Get();
    }
    SetupCatch(target);
}

void PlayerAnimalCatcher::SetupCatch(AnimalCatchTarget& target) {
    if (session::CharacterToolController* tools = _tools.Get()) tools->RemoveTool();
    if (_currentView) _currentView->AddAnimalView(target);
    // Comes last so that the speed is worked out after the view has taken the animal.
    UpdateMovementSpeed();
}

void PlayerAnimalCatcher::UpdateMovementSpeed() {
    session::PlayerCharacter* hero = _playerCharacter.Get();
    // The hero found here is not stored, so an unset reference means a parent search on each call.
    if (!hero) hero = GetGameObject().GetComponentInParent<session::PlayerCharacter>();
    if (hero) hero->UpdateMovementSpeed();
}

void PlayerAnimalCatcher::HandleDrop() {
    // Two release events in a row act once: the first ends in SetDefaultState, which sets the type
    // to None, so the second returns here and does not restart the cooldown.
    if (_currentCatchingType == CatchingType::None) return;
    _catchingCooldownTimer = _catchingCooldownTime;
    AIAnimalFactory* factory = AIAnimalFactory::Instance();
    AnimalFarmManager* manager = AnimalFarmManager::Instance();
    const Vector3 hero = GetTransform().Position();
    for (const CoughtAnimal& caught : CoughtAnimals) {
        AIBaseAnimal* animal = factory ? TryCreate(*factory, caught.AIAnimalType) : nullptr;
        GameObject* own = caught.Animal.Get();
        if (!animal) {
            // With no factory product, the caught object itself returns to where it was caught. If
            // that is gone as well, the error is logged and the loop goes on to the other animals.
            if (own) {
                PutBack(*own, caught.From);
                continue;
            }
            Debug::LogError("A released animal has no template in the animal factory");
            continue;
        }
        // The factory's animal stands in for the one caught.
        if (own && !own->ActiveSelf()) Object::Destroy(own);
        // A released animal comes grown, as a wild farm's animals do.
        if (auto* growing = animal->GetGameObject().GetComponent<GrowingAnimal>())
            growing->GrowResourceOnStart = true;
        const Vector3 place = manager ? manager->ClosestPointToFarm(caught.AIAnimalType, hero) : hero;
        scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, place);
        animal->GetTransform().SetPosition(place);
        animal->Warp(place);
    }
    // Has to follow the loop, since it empties the list the loop reads.
    SetDefaultState();
}

void PlayerAnimalCatcher::ForgetAnimalObject(GameObject& object) {
    // The entry stays and loses just its object, so the animal still counts as carried and
    // HandleDrop can have the factory make it. Keeping the old pointer would let a release move or
    // destroy an object that the pool now owns.
    for (CoughtAnimal& caught : CoughtAnimals)
        if (caught.Animal.Get() == &object) caught.Animal.Reset(nullptr);
}

void PlayerAnimalCatcher::PutBack(GameObject& animal, Vector3 place) {
    scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, place);
    // Placed while still inactive, so that it does not show up at its old position first.
    animal.GetTransform().SetPosition(place);
    animal.SetActive(true);
    if (auto* walker = animal.GetComponent<AIBaseAnimal>()) walker->Warp(place);
}

// Places no animals: whatever is still in the list is simply dropped, so a release must put them
// back beforehand.
void PlayerAnimalCatcher::SetDefaultState() {
    if (scene::CharacterAnimator* animator = _playerAnimator.Get())
        animator->DoCharacterAction(settings::CharacterAction::Empty);
    if (session::CharacterToolController* tools = _tools.Get()) tools->SelectDefaultTool();
    IAnimalViewHandler* view = _currentView;
    // Cleared before ResetView, so a call back into the catcher from there finds no current view.
    _currentView = nullptr;
    if (view) view->ResetView();
    CoughtAnimals.clear();
    // Needs the list already emptied, because IsHoldingAnimal reads it and the speed depends on
    // the load.
    UpdateMovementSpeed();
    ClearHoldingFlag();
    _currentCatchingType = CatchingType::None;
}

// Lighter than SetDefaultState: the tool, the animation and the walking speed stay as they are.
void PlayerAnimalCatcher::ResetCatchingState() {
    _currentCatchingType = CatchingType::None;
    CoughtAnimals.clear();
    ClearHoldingFlag();
}

void PlayerAnimalCatcher::SendCount(int count) {
    // Only the view is told; CoughtAnimals is not changed here, and without a view the count is
    // ignored.
    if (_currentView) _currentView->RemoveCount(count);
}

void PlayerAnimalCatcher::ClearHoldingFlag() {
    // The flag lives in the save data, so Start clears it as well, to match a list that begins
    // empty.
    if (auto farms = storage::SaveGroup<storage::SaveFarmMembers>()) farms->IsHoldingAnimal = false;
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::PlayerAnimalCatcher, "PlayerAnimalCatcher");

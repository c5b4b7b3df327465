/*
 * Shows caught animals on the hero and keeps the catcher's CoughtAnimals list in step with what is
 * shown. IsAnimalCanBeCought is the check that must pass before AddAnimalView, which appends
 * without testing kind or room again. The arms add a display copy under the hero, while the sack
 * derives its slots and fill from the list after each change. Both handlers keep their records in
 * the catcher, so without one they add and remove nothing.
 */
#include "creatures/animals/AnimalViewHandlers.h"

#include <algorithm>

#include "creatures/animals/AnimalCatchTarget.h"
#include "creatures/animals/AnimalFarms.h"
#include "creatures/animals/PlayerAnimalCatcher.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"

namespace wf::creatures {

// ---- one sack slot ----

void SackView::SetActive(bool active, settings::ResourceType type) {
    GetGameObject().SetActive(active);
    // The models keep their state while the slot is off; the next activation sets each of them
    // anew.
    if (!active) return;
    for (Container& container : _containers)
        if (GameObject* model = container._object.Get()) model->SetActive(container._type == type);
}

// ---- held in the arms ----

bool HoldingViewHandler::IsAnimalCanBeCought(AnimalCatchTarget& animal) {
    PlayerAnimalCatcher* catcher = _animalCatcher.Get();
    return catcher && animal.CatchingType() == _typeStateHandler && catcher->CoughtAnimals.empty();
}

// Leaves the real animal active and records its position next to the copy. The record is added
// even when no copy could be made, because the list, not the copy, marks the arms as full.
void HoldingViewHandler::AddAnimalView(AnimalCatchTarget& animal) {
    PlayerAnimalCatcher* catcher = _animalCatcher.Get();
    if (!catcher) return;
    if (scene::CharacterAnimator* animator = _playerAnimator.Get())
        animator->DoCharacterAction(settings::CharacterAction::Holding);
    // The display copy of the kind in the hero's arms; a level without copies shows none.
    Ref<GameObject> copy;
    if (FakeAnimalFactory* factory = FakeAnimalFactory::Instance()) {
        scene::CharacterAnimator* animator = _playerAnimator.Get();
        Transform& hero = animator ? animator->GetTransform() : GetTransform();
        if (FakeAnimal* fake = TryCreate(*factory, animal.AnimalType(), &hero)) {
            fake->GetTransform().SetLocalPosition(Vector3::zero);
            copy.Reset(fake->gameObject());
        }
    }
    catcher->CoughtAnimals.push_back(CoughtAnimal{copy, animal.GetAnimalResourceType(), animal.AnimalType(),
                                                  Ref<GameObject>(animal.gameObject()),
                                                  animal.GetTransform().Position()});
}

// Destroys the display copies only; the records and the real animals stay as they are.
void HoldingViewHandler::ResetView() {
    if (PlayerAnimalCatcher* catcher = _animalCatcher.Get())
        for (CoughtAnimal& animal : catcher->CoughtAnimals)
            if (GameObject* copy = animal.FakeAnimalScript.Get()) Object::Destroy(copy);
}

// Touches neither the list nor the copies itself; both are left to the catcher's change of state.
void HoldingViewHandler::RemoveCount(int /*count*/) {
    if (PlayerAnimalCatcher* catcher = _animalCatcher.Get()) catcher->SetDefaultState();
}

// ---- carried in the sack ----

void SackViewHandler::Setup(PlayerAnimalCatcher* catcher, int space, GameObject* sack,
                            std::vector<SackView*> slots, Animator* animator) {
    // Slot order matters: slot i shows the animal at index i of the catcher's list.
    _animalCatcher.Reset(catcher);
    _sackSpace = space;
    _sackItself.Reset(sack);
    _chickens.clear();
    for (SackView* slot : slots) _chickens.emplace_back(slot);
    _sackAnimator.Reset(animator);
}

void SackViewHandler::Awake() {
    // A mismatch is logged and play goes on. With a space of 4 and 3 slots, a fourth animal still
    // counts towards the fill but gets no model.
    if (static_cast<int>(_chickens.size()) != _sackSpace) Debug::LogError(kSlotsMismatch);
    ResetView();
}

void SackViewHandler::OnDestroy() {
    // The tween's callbacks hold a bare pointer to this component, so the tween must not outlive
    // it.
    Tweening::Kill(this);
}

void SackViewHandler::ResetView() {
    if (GameObject* sack = _sackItself.Get(); sack && sack->ActiveSelf()) sack->SetActive(false);
}

bool SackViewHandler::IsAnimalCanBeCought(AnimalCatchTarget& animal) {
    PlayerAnimalCatcher* catcher = _animalCatcher.Get();
    // With a space of 4, a sack holding 0 to 3 animals takes another and one holding 4 refuses.
    return catcher && animal.CatchingType() == _typeStateHandler &&
           static_cast<int>(catcher->CoughtAnimals.size()) < _sackSpace;
}

void SackViewHandler::AddAnimalView(AnimalCatchTarget& animal) {
    PlayerAnimalCatcher* catcher = _animalCatcher.Get();
    if (!catcher) return;
    // Read before the append, so that the fill can animate from the old level to the new one.
    const int before = static_cast<int>(catcher->CoughtAnimals.size());
    GameObject& object = animal.GetGameObject();
    // The first field, the display copy, stays empty because the slots show the models of carried
    // animals.
    catcher->CoughtAnimals.push_back(CoughtAnimal{{},
                                                  animal.GetAnimalResourceType(),
                                                  animal.AnimalType(),
                                                  Ref<GameObject>(&object),
                                                  animal.GetTransform().Position()});
    HandleSackView(before);
    // Out of the world until it is delivered (then destroyed) or released (then put back).
    object.SetActive(false);
}

void SackViewHandler::RemoveCount(int count) {
    PlayerAnimalCatcher* catcher = _animalCatcher.Get();
    if (!catcher) return;
    std::vector<CoughtAnimal>& animals = catcher->CoughtAnimals;
    const int before = static_cast<int>(animals.size());
    // Keeps the erase range valid: a count of 5 with 3 animals held removes 3, and a negative
    // count removes none.
    const int removed = std::clamp(count, 0, before);
    // The objects must be destroyed before the erase below, which drops the references to them.
    for (int i = 0; i < removed; ++i)
        if (GameObject* delivered = animals[i].Animal.Get()) Object::Destroy(delivered, kDestroyDelay);
    animals.erase(animals.begin(), animals.begin() + removed);
    HandleSackView(before);
}

// Expects the list to be changed already and prevCount to be its size before that. With a space of
// 4, going from 1 animal to 2 sets the fill to 0.25 and runs it to 0.5; a full sack gives 1.0,
// which is cut to kMaxFill.
void SackViewHandler::HandleSackView(int prevCount) {
    // A tween still running from the last change would write the same value as the new one.
    Tweening::Kill(this);
    PlayerAnimalCatcher* catcher = _animalCatcher.Get();
    if (!catcher) return;
    const std::vector<CoughtAnimal>& animals = catcher->CoughtAnimals;
    const int count = static_cast<int>(animals.size());
    if (count > 0) {
        if (GameObject* sack = _sackItself.Get()) sack->SetActive(true);
        // All slots go off first because a removal shifts the remaining animals to lower indices,
        // leaving the last slots with nothing to show.
        for (const Ref<SackView>& slot : _chickens)
            if (SackView* view = slot.Get()) view->SetActive(false, settings::ResourceType::None);
        for (std::size_t i = 0; i < animals.size() && i < _chickens.size(); ++i)
            if (SackView* view = _chickens[i].Get()) view->SetActive(true, animals[i].ResourceType);
    } else {
        // The count was read before this call, so the fill still runs down to 0 whatever the call
        // does to the list.
        catcher->SetDefaultState();
    }
    // At least 1, so a space of zero cannot cause a division by zero.
    const float space = static_cast<float>(std::max(_sackSpace, 1));
    // Snaps to the old level, even if the previous tween was stopped halfway.
    SetValue(std::clamp(static_cast<float>(prevCount) / space, 0.0f, kMaxFill));
    const float target = std::clamp(static_cast<float>(count) / space, 0.0f, kMaxFill);
    Tweening::To([this] { return _value; }, [this](float value) { SetValue(value); }, target, kFillSeconds)
        .SetId(this);
}

void SackViewHandler::SetValue(float value) {
    _value = value;
    if (Animator* animator = _sackAnimator.Get()) {
        animator->SetFloat(FillingValue, value);
        // A zero time step makes the animator take up the new value without moving its time
        // forward.
        animator->Update(0.0f);
    }
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::SackView, "SackView");
WF_COMPONENT(wf::creatures::HoldingViewHandler, "HoldingViewHandler");
WF_COMPONENT(wf::creatures::SackViewHandler, "SackViewHandler");

#pragma once
// The two ways a catch is shown on the hero: one animal held in the arms, or up to a sack's space of
// small animals carried in a sack on the back, whose fill animates as animals go in and out.

#include <vector>

#include "creatures/animals/AnimalCatching.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "scene/animation/CharacterAnimator.h"

namespace wf::creatures {

class PlayerAnimalCatcher;

// One place in the sack: the models it can show, one per animal resource type.
class SackView : public Component {
public:
    struct Container {
        Ref<GameObject> _object;
        settings::ResourceType _type = settings::ResourceType::None;
        WF_SERIALIZABLE(Container, WF_FIELD(_object), WF_FIELD(_type))
    };

    // Activates the slot with the model of the type, or deactivates it.
    void SetActive(bool active, settings::ResourceType type);
    std::vector<Container>& Containers() { return _containers; }
    const std::vector<Container>& Containers() const { return _containers; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Container> _containers;

public:
    WF_SERIALIZABLE(SackView, WF_FIELD(_containers))
};

class HoldingViewHandler : public Component, public IAnimalViewHandler {
public:
    bool IsAnimalCanBeCought(AnimalCatchTarget& animal) override;
    void AddAnimalView(AnimalCatchTarget& animal) override;
    void ResetView() override;
    // The arms hold one animal: whatever the count, the catcher returns to its default state.
    void RemoveCount(int count) override;

    void Setup(PlayerAnimalCatcher* catcher, scene::CharacterAnimator* animator, CatchingType type) {
        _animalCatcher.Reset(catcher);
        _playerAnimator.Reset(animator);
        _typeStateHandler = type;
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<scene::CharacterAnimator> _playerAnimator;
    Ref<PlayerAnimalCatcher> _animalCatcher;
    CatchingType _typeStateHandler = CatchingType::SingleAnimal;

public:
    WF_SERIALIZABLE(HoldingViewHandler, WF_FIELD(_playerAnimator), WF_FIELD(_animalCatcher),
                    WF_FIELD(_typeStateHandler))
};

class SackViewHandler : public Component, public IAnimalViewHandler {
public:
    static constexpr const char* kSlotsMismatch =
        "Animals meshes in sack count is different from _sackSpace.Add to list or chacnge sackSpace";
    static constexpr float kFillSeconds = 0.25f;
    static constexpr float kMaxFill = 0.99f;
    static constexpr float kDestroyDelay = 0.1f;
    static constexpr int FillingValue = Animator::StringToHash("Value");

    bool IsAnimalCanBeCought(AnimalCatchTarget& animal) override;
    void AddAnimalView(AnimalCatchTarget& animal) override;
    void ResetView() override;
    // The oldest animals leave first.
    void RemoveCount(int count) override;
    float Value() const { return _value; }
    // The sack on the hero's back and its slots, one per place.
    GameObject* Sack() const { return _sackItself.Get(); }
    const std::vector<Ref<SackView>>& Slots() const { return _chickens; }

    void Setup(PlayerAnimalCatcher* catcher, int space, GameObject* sack, std::vector<SackView*> slots,
               Animator* animator);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void HandleSackView(int prevCount);
    void SetValue(float value);

    Ref<PlayerAnimalCatcher> _animalCatcher;
    int _sackSpace = 4;
    CatchingType _typeStateHandler = CatchingType::AnimalSack;
    Ref<GameObject> _sackItself;
    std::vector<Ref<SackView>> _chickens;
    Ref<Animator> _sackAnimator;
    float _value = 0;

public:
    WF_SERIALIZABLE(SackViewHandler, WF_FIELD(_animalCatcher), WF_FIELD(_sackSpace),
                    WF_FIELD(_typeStateHandler), WF_FIELD(_sackItself), WF_FIELD(_chickens),
                    WF_FIELD(_sackAnimator))
};

}  // namespace wf::creatures

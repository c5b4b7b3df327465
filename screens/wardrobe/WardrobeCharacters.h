#pragma once
// The character area of the wardrobe screen: one model per wardrobe character (the hero, the princess),
// the shown character's name, the button that switches to the next character, and turning the models
// with a finger. The models follow the wardrobe controller's previews; choosing a hair style takes the
// hero's helmet off once per set. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "scene/animation/CharacterAnimator.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/SettingsEnums.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"

namespace wf::equipment {
class WardrobeController;
}

namespace wf::screens {

using settings::WardrobeCharacterType;

// One character model on a wardrobe screen.
class WardrobeCharacter : public Component {
public:
    WardrobeCharacterType CharacterType() const { return _characterType; }
    GameObject* Character() const { return _character ? _character.Get() : &GetGameObject(); }
    scene::CharacterAnimator* Animator() const;
    scene::CharacterAction LastCharacterAction() const { return _lastCharacterAction; }

    // Hides the designer's equipment slots, takes the tool out of the hands and removes the outlines.
    void Initialize();
    // Plays a reaction other than the last one (Empty when the list offers none).
    void DoFeedback();
    // Empties the slot in the save when the model may take it off; false otherwise.
    bool TryUnEquipInventoryItem(settings::EquipmentItemType slot);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    WardrobeCharacterType _characterType = WardrobeCharacterType::Hero;
    Ref<GameObject> _character;
    std::vector<settings::EquipmentItemType> _inventoryItemsForUnEquip;
    std::vector<settings::EquipmentItemType> _inventoryItemsForHide;
    std::vector<scene::CharacterAction> _feedbackActions;
    Ref<scene::CharacterAnimator> _characterAnimator;
    scene::CharacterAction _lastCharacterAction = scene::CharacterAction::None;

public:
    WF_SERIALIZABLE(WardrobeCharacter, WF_FIELD(_characterType, ::wf::ser::EnumAsName()),
                    WF_FIELD(_character), WF_FIELD(_inventoryItemsForUnEquip),
                    WF_FIELD(_inventoryItemsForHide), WF_FIELD(_feedbackActions),
                    WF_FIELD(_characterAnimator))
};

// The button that switches the area to the next character: its icon is that character's, its badge
// shows while that character has a new outfit.
class WardrobeCharactersSwitchButton : public Component {
public:
    struct CharacterIcon {
        WardrobeCharacterType characterType = WardrobeCharacterType::None;
        Ref<GameObject> icon;

        WF_SERIALIZABLE(CharacterIcon, WF_FIELD(characterType, ::wf::ser::EnumAsName()), WF_FIELD(icon))
    };

    Event<WardrobeCharactersSwitchButton&> Clicked;

    void Initialize(equipment::WardrobeController& controller);
    void SetNextCharacter(WardrobeCharacterType type, bool animated);
    WardrobeCharacterType NextCharacterType() const { return _nextCharacterType; }
    ui::NotificationBadge* Badge() const { return _notificationBadge.Get(); }
    void Click() { Clicked(*this); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateBadge(bool animated);

    Ref<ui::NimboButton> _button;
    std::vector<CharacterIcon> _icons;
    Ref<ui::NotificationBadge> _notificationBadge;
    equipment::WardrobeController* _wardrobeController = nullptr;
    WardrobeCharacterType _nextCharacterType = WardrobeCharacterType::None;
    EventConnection _stateChanged;

public:
    WF_SERIALIZABLE(WardrobeCharactersSwitchButton, WF_FIELD(_button), WF_FIELD(_icons),
                    WF_FIELD(_notificationBadge))
};

// The character area: the shown model, its name, the switch button and the turning of the models.
class WardrobeCharactersController : public Component,
                                     public IPointerDownHandler,
                                     public IDragHandler,
                                     public IPointerUpHandler {
public:
    // The name shown for a character without a player name of its own.
    static const std::map<WardrobeCharacterType, std::string>& CharactersNameKeys();
    // Outfit sets that free an equipment slot when chosen: a new hair style takes the helmet off.
    static const std::map<std::string, settings::EquipmentItemType>& OutfitEquipmentPairs();
    // Below this a turning step takes all that is left.
    static constexpr float kMinRotationStep = 0.05f;

    void Initialize(equipment::WardrobeController& controller);
    // Raises the area's bottom edge.
    void ApplyBottomOffset(float offset);

    WardrobeCharacter* ShownCharacter() const;
    const std::vector<Ref<WardrobeCharacter>>& Characters() const { return _characters; }
    int SelectedCharacterIndex() const { return _selectedCharacterIndex; }
    WardrobeCharactersSwitchButton* SwitchButton() const { return _charactersSwitchButton.Get(); }
    services::LocalizedTextModule* CharacterName() const { return _characterName.Get(); }
    float TargetAngle() const { return _targetAngle; }
    bool IsRotating() const { return _isRotating; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // One frame of turning: a tenth of what is left, or all of it once that falls below the minimum step.
    void RotateStep();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Show(int index, bool shown);
    int NextIndex() const;
    void UpdateName();
    void OnActiveCharacterChanged();
    void OnOutfitSelected(WardrobeCharacterType type, const std::string& itemId);
    void OnOutfitPreviewed(WardrobeCharacterType type, bool isSelected);

    Ref<WardrobeCharactersSwitchButton> _charactersSwitchButton;
    Ref<services::LocalizedTextModule> _characterName;
    float _rotationSpeed = 1.0f;
    equipment::WardrobeController* _wardrobeController = nullptr;
    std::vector<Ref<WardrobeCharacter>> _characters;
    int _selectedCharacterIndex = 0;

    bool _isRotationActive = false;
    bool _isRotating = false;
    float _targetAngle = 0;
    Vector2 _pointerPosition;
    std::vector<EventConnection> _connections;
    SubscriptionId _switchClick = 0;

public:
    WF_SERIALIZABLE(WardrobeCharactersController, WF_FIELD(_charactersSwitchButton), WF_FIELD(_characterName),
                    WF_FIELD(_rotationSpeed))
};

}  // namespace wf::screens

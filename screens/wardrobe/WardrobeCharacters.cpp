/*
 * Drives the wardrobe's character models from the wardrobe controller's events.
 * WardrobeCharactersController gathers the models, keeps one index for the shown model and derives
 * the name, the switch button's icon and the badge from it. A click on the button goes to the
 * wardrobe controller, and the area changes models when that controller raises its change event,
 * not on the click itself. Drags add to a remaining angle that Update works off frame by frame.
 * Initialize must run before the models, the button's badge or the outfit events do anything.
 */
#include "screens/wardrobe/WardrobeCharacters.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "equipment/CharacterInventory.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "scene/helpers/Helpers.h"
#include "session/world/CharacterToolController.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::screens {

namespace {

// An empty string counts as blank, since all_of holds for an empty range. The unsigned char
// parameter matters because std::isspace is undefined for negative values, which bytes of
// non-ASCII names can be.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// ---- one model ----

scene::CharacterAnimator* WardrobeCharacter::Animator() const {
    if (_characterAnimator) return _characterAnimator.Get();
    return Character()->GetComponentInChildren<scene::CharacterAnimator>(true);
}

// The inventory and the tool controller are both optional; a model lacking either still has its
// outlines removed.
void WardrobeCharacter::Initialize() {
    GameObject* model = Character();
    auto* inventory = model->GetComponentInChildren<equipment::CharacterInventory>(true);
    if (!_inventoryItemsForHide.empty() && inventory) inventory->HideInventoryItems(_inventoryItemsForHide);
    if (auto* tools = model->GetComponentInChildren<session::CharacterToolController>(true))
        tools->RemoveTool();
    const std::vector<Renderer*> renderers = model->GetComponentsInChildren<Renderer>(true);
    scene::Helpers::RemoveRendererStrokes(renderers);
}

// Picks at random among the listed actions except the last one played; an action listed twice is
// twice as likely. With a single action A, the calls give A, then Empty, then A again, because
// Empty is remembered as the last action and frees A.
void WardrobeCharacter::DoFeedback() {
    std::vector<scene::CharacterAction> choices;
    for (scene::CharacterAction action : _feedbackActions)
        if (action != _lastCharacterAction) choices.push_back(action);
    const scene::CharacterAction action =
        choices.empty()
            ? scene::CharacterAction::Empty
            : choices[static_cast<std::size_t>(Random::Range(0, static_cast<int>(choices.size())))];
    _lastCharacterAction = action;
    if (scene::CharacterAnimator* animator = Animator()) animator->DoCharacterAction(action);
}

// All the refusals come before the save is touched: the slot is not listed for this model, the
// model has no inventory, or the save group is missing. True means the save was told to empty the
// slot, whether or not anything was in it.
bool WardrobeCharacter::TryUnEquipInventoryItem(settings::EquipmentItemType slot) {
    if (std::find(_inventoryItemsForUnEquip.begin(), _inventoryItemsForUnEquip.end(), slot) ==
        _inventoryItemsForUnEquip.end())
        return false;
    if (!Character()->GetComponentInChildren<equipment::CharacterInventory>(true)) return false;
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return false;
    inventory->UnEquipItem(slot);
    return true;
}

// ---- the switch button ----

void WardrobeCharactersSwitchButton::Awake() {
    if (_button) _button->AddOnClick([this] { Click(); });
}

void WardrobeCharactersSwitchButton::Initialize(equipment::WardrobeController& controller) {
    _wardrobeController = &controller;
    // Any item's state change triggers a recheck, as the item id alone does not say whether the
    // next character still has something new.
    _stateChanged = controller.OutfitItemStateChanged.Connect(
        [this](equipment::WardrobeController&, const std::string&) { UpdateBadge(true); });
}

// The type is stored before UpdateBadge, which reads it. Icons of other types are switched off, so
// with no icon for the type none is shown.
void WardrobeCharactersSwitchButton::SetNextCharacter(WardrobeCharacterType type, bool animated) {
    _nextCharacterType = type;
    for (const CharacterIcon& icon : _icons)
        if (icon.icon) icon.icon->SetActive(icon.characterType == type);
    UpdateBadge(animated);
}

void WardrobeCharactersSwitchButton::UpdateBadge(bool animated) {
    // Before Initialize there is no controller to ask, so the badge is left as it is.
    if (!_notificationBadge || !_wardrobeController) return;
    const bool isNew = _nextCharacterType != WardrobeCharacterType::None &&
                       _wardrobeController->IsAnyNewOutfit(_nextCharacterType);
    _notificationBadge->SetActive(isNew, animated);
}

void WardrobeCharactersSwitchButton::OnDestroy() {
    _stateChanged.Disconnect();
}

// ---- the character area ----

const std::map<WardrobeCharacterType, std::string>& WardrobeCharactersController::CharactersNameKeys() {
    static const std::map<WardrobeCharacterType, std::string> keys{
        {WardrobeCharacterType::Hero, "player_name_key"},
        {WardrobeCharacterType::Princess, "princess_name_key"},
    };
    return keys;
}

// Keyed by set id, not item id, so one entry covers all the items of the set.
const std::map<std::string, settings::EquipmentItemType>&
WardrobeCharactersController::OutfitEquipmentPairs() {
    static const std::map<std::string, settings::EquipmentItemType> pairs{
        {"hair", settings::EquipmentItemType::Helmet},
    };
    return pairs;
}

// Connects to the controller, collects the models with all of them hidden, then shows the one
// matching the screen's active character. If several match, the first is taken; if none does,
// index 0 stays selected.
void WardrobeCharactersController::Initialize(equipment::WardrobeController& controller) {
    _wardrobeController = &controller;
    _connections.push_back(controller.ActiveScreenCharacterChanged.Connect(
        [this](equipment::WardrobeController&, WardrobeCharacterType) { OnActiveCharacterChanged(); }));
    _connections.push_back(controller.CharacterOutfitSelected.Connect(
        [this](equipment::WardrobeController&, WardrobeCharacterType type, const std::string& itemId) {
            OnOutfitSelected(type, itemId);
        }));
    _connections.push_back(controller.CharacterOutfitPreviewed.Connect(
        [this](equipment::WardrobeController&, WardrobeCharacterType type, const std::set<std::string>&,
               bool isSelected) { OnOutfitPreviewed(type, isSelected); }));
    // Changing category drops the previews, so an outfit tried on in one category does not carry
    // over to the next.
    _connections.push_back(controller.ActiveScreenCharacterCategoryChanged.Connect(
        [this](equipment::WardrobeController& wardrobe, int) { wardrobe.ResetCharactersOutfitsPreview(); }));

    _characters.clear();
    for (WardrobeCharacter* character : GetGameObject().GetComponentsInChildren<WardrobeCharacter>()) {
        character->Initialize();
        character->GetGameObject().SetActive(false);
        _characters.emplace_back(character);
    }
    _selectedCharacterIndex = 0;
    for (std::size_t i = 0; i < _characters.size(); ++i)
        if (_characters[i]->CharacterType() == controller.ScreenState.activeCharacterType) {
            _selectedCharacterIndex = static_cast<int>(i);
            break;
        }
    Show(_selectedCharacterIndex, true);

    if (WardrobeCharactersSwitchButton* button = _charactersSwitchButton.Get()) {
        // The button needs its controller before SetNextCharacter below, or the first badge update
        // would do nothing.
        button->Initialize(controller);
        _switchClick = button->Clicked.Subscribe([this](WardrobeCharactersSwitchButton&) {
            // The click only requests the next character; OnActiveCharacterChanged swaps the
            // models when the controller answers.
            if (_wardrobeController && !_characters.empty())
                _wardrobeController->SetScreenActiveCharacter(_characters[NextIndex()]->CharacterType());
        });
    }
    UpdateName();
    if (_charactersSwitchButton && !_characters.empty())
        _charactersSwitchButton->SetNextCharacter(_characters[NextIndex()]->CharacterType(), false);
}

// Adds to the present offset, so calls accumulate: 40 applied twice raises the edge by 80.
void WardrobeCharactersController::ApplyBottomOffset(float offset) {
    if (auto* rect = GetComponent<RectTransform>()) {
        Vector2 min = rect->OffsetMin();
        rect->SetOffsetMin(Vector2(min.x, min.y + offset));
    }
}

WardrobeCharacter* WardrobeCharactersController::ShownCharacter() const {
    // Index 0 is also the value for an empty list, so the upper bound check is what protects that
    // case.
    if (_selectedCharacterIndex < 0 || _selectedCharacterIndex >= static_cast<int>(_characters.size()))
        return nullptr;
    return _characters[_selectedCharacterIndex].Get();
}

// Wraps round: with two models 0 gives 1 and 1 gives 0, and a single model is its own next. The
// empty check avoids a modulo by zero.
int WardrobeCharactersController::NextIndex() const {
    if (_characters.empty()) return 0;
    return (_selectedCharacterIndex + 1) % static_cast<int>(_characters.size());
}

void WardrobeCharactersController::Show(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(_characters.size()) || !_characters[index]) return;
    _characters[index]->GetGameObject().SetActive(shown);
}

void WardrobeCharactersController::UpdateName() {
    services::LocalizedTextModule* name = _characterName.Get();
    WardrobeCharacter* shown = ShownCharacter();
    if (!name || !shown) return;
    const WardrobeCharacterType type = shown->CharacterType();
    // A hero with a player name shows it as custom text; a blank name falls through to the
    // localized key like any other character's.
    if (type == WardrobeCharacterType::Hero) {
        auto core = storage::SaveGroup<storage::SaveCoreMembers>();
        if (core && !IsBlank(core->PlayerName())) {
            name->SetCustomText(core->PlayerName(), true);
            return;
        }
    }
    // The label is shared by all characters, so the player's name has to be cleared before another
    // character's key is set. A type with no entry gets an empty key.
    name->RemoveCustomText(false);
    const auto key = CharactersNameKeys().find(type);
    name->SetKey(key == CharactersNameKeys().end() ? std::string() : key->second, true);
}

// Steps to the next index without reading the event's type. This agrees with the switch button,
// which requests the type found at NextIndex. The old model is hidden before the index moves,
// since Show works by index.
void WardrobeCharactersController::OnActiveCharacterChanged() {
    if (_characters.empty()) return;
    Show(_selectedCharacterIndex, false);
    _selectedCharacterIndex = NextIndex();
    Show(_selectedCharacterIndex, true);
    if (_charactersSwitchButton)
        _charactersSwitchButton->SetNextCharacter(_characters[NextIndex()]->CharacterType(), true);
    UpdateName();
}

// Frees the paired equipment slot for the shown character. For a set "hair" that is the helmet;
// sets without a pair are left alone.
void WardrobeCharactersController::OnOutfitSelected(WardrobeCharacterType type, const std::string& itemId) {
    WardrobeCharacter* shown = ShownCharacter();
    if (!shown || !_wardrobeController || shown->CharacterType() != type) return;
    const settings::CharacterOutfitItemsSet* set = _wardrobeController->GetOutfitItemSet(itemId);
    if (!set) return;
    const auto pair = OutfitEquipmentPairs().find(set->SetId());
    if (pair == OutfitEquipmentPairs().end()) return;
    if (_wardrobeController->IsAnySetItemUnEquipped(type, set->SetId())) return;
    // The set is marked only after the slot was really released, so a refused attempt is tried
    // again at the next selection.
    if (shown->TryUnEquipInventoryItem(pair->second))
        _wardrobeController->UnEquipItemFromSet(type, set->SetId());
}

void WardrobeCharactersController::OnOutfitPreviewed(WardrobeCharacterType type, bool isSelected) {
    WardrobeCharacter* shown = ShownCharacter();
    // The model reacts to a preview on the shown character, not to one flagged as a selection.
    if (!isSelected && shown && shown->CharacterType() == type) shown->DoFeedback();
}

// ---- turning the models ----

void WardrobeCharactersController::OnPointerDown(PointerEventData& eventData) {
    _isRotationActive = true;
    _pointerPosition = eventData.position;
}

void WardrobeCharactersController::OnDrag(PointerEventData& eventData) {
    if (!_isRotationActive) return;
    // Only the movement since the last event is added, and moving right lowers the angle: at speed
    // 1, going from x 100 to 110 adds -10.
    _targetAngle += (_pointerPosition.x - eventData.position.x) * _rotationSpeed;
    _pointerPosition = eventData.position;
    _isRotating = true;
}

void WardrobeCharactersController::OnPointerUp(PointerEventData& /*eventData*/) {
    // Ends the drag but leaves _isRotating set, so the model eases through the angle still left.
    _isRotationActive = false;
}

void WardrobeCharactersController::Update() {
    if (_isRotating) RotateStep();
}

void WardrobeCharactersController::RotateStep() {
    // A tenth of what is left each frame (the easing is per frame, not per second).
    float step = _targetAngle - Mathf::Lerp(_targetAngle, 0.0f, 0.1f);
    // The limit applies to the step, not to the angle left. With 30 left the step is 3 and 27
    // remain; with 0.4 left it would be 0.04, below 0.05, so the whole 0.4 is taken. Without this
    // the angle would keep shrinking by tenths long after the turn is visible.
    if (std::abs(step) < kMinRotationStep) step = _targetAngle;
    for (const Ref<WardrobeCharacter>& character : _characters) {
        // Hidden models keep their own angle. What is left of a turn passes to the newly shown
        // model if the character changes midway.
        if (!character || !character->GetGameObject().ActiveSelf()) continue;
        Transform& transform = character->Character()->GetTransform();
        Vector3 angles = transform.LocalEulerAngles();
        angles.y += step;
        transform.SetLocalEulerAngles(angles);
    }
    _targetAngle -= step;
    if (Mathf::Approximately(_targetAngle, 0.0f)) _isRotating = false;
}

void WardrobeCharactersController::OnDestroy() {
    // The handlers capture this, so both the controller's connections and the button's
    // subscription are let go of here. An id of 0 means there is no click subscription.
    _connections.clear();
    if (_charactersSwitchButton && _switchClick) _charactersSwitchButton->Clicked.Unsubscribe(_switchClick);
    _switchClick = 0;
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::WardrobeCharacter, "WardrobeCharacter");
WF_COMPONENT(wf::screens::WardrobeCharactersSwitchButton, "WardrobeCharactersSwitchButton");
WF_COMPONENT(wf::screens::WardrobeCharactersController, "WardrobeCharactersController");

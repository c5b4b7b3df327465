/*
 * Turns pointer, selection and canvas group callbacks into one visual state per control. The
 * handlers record flags, then EvaluateAndTransitionToSelectionState derives the state from them
 * and DoStateTransition shows it on the target graphic. Enabling and disabling call
 * DoStateTransition directly and without a fade. Enabled controls are also kept in one static list
 * shared by all instances. Button adds a click event behind the same interactable check.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace wf {
namespace {

// Built on first use, so it does not depend on the order of static initialisation. The pointers do
// not own their controls, which is why both OnDisable and the destructor remove them.
std::vector<Selectable*>& Enabled() {
    static std::vector<Selectable*> selectables;
    return selectables;
}

}  // namespace

// This is the live list: enabling or disabling a control while iterating over it changes it and
// can invalidate iterators.
const std::vector<Selectable*>& Selectable::AllSelectables() {
    return Enabled();
}

Selectable::~Selectable() {
    auto& s = Enabled();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    // Without a game object there are no groups to ask, and the own flag alone decides.
    return !gameObject() || CanvasGroup::InteractableAt(GetGameObject());
}

void Selectable::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    // A control switched off by its own flag gives up the selection if it holds it. A canvas group
    // change only refreshes the look and leaves the selection alone.
    if (!_interactable && gameObject())
        if (EventSystem* es = EventSystem::current(); es && es->CurrentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    EvaluateAndTransitionToSelectionState();
}

// Does not undo what the previous mode showed: going from ColorTint to None leaves the last tint
// on the graphic.
void Selectable::SetTransition(Transition transition) {
    if (transition == _transition) return;
    _transition = transition;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (graphic == _targetGraphic.Get()) return;
    _targetGraphic.Reset(graphic);
    EvaluateAndTransitionToSelectionState();
}

Image* Selectable::GetImage() const {
    return dynamic_cast<Image*>(_targetGraphic.Get());
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsPressed() const {
    // The press flag is recorded even on a control that is not interactable, so it has to be
    // masked here.
    return IsActive() && IsInteractable() && _pointerDown;
}

bool Selectable::IsHighlighted() const {
    return IsActive() && IsInteractable() && _pointerInside && !_pointerDown && !_hasSelection;
}

// The order of the tests is the priority. A control that is held, selected and under the pointer
// is Pressed; after the release it is Selected, not Highlighted.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (!es || !gameObject()) return;
    // The selection flag is not set here; it changes when OnSelect arrives.
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable())
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), eventData);
    // Recorded even when not interactable, so a control that becomes interactable while held shows
    // as Pressed.
    _pointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Cleared without an interactable check, so a control disabled during a press does not stay
    // pressed.
    _pointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    _pointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    _pointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
    // A graphic assigned beforehand wins over the one on the same object.
    if (!_targetGraphic) _targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    auto& s = Enabled();
    if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
    // OnDisable cleared the flag, so the selection is read back from the event system.
    if (EventSystem* es = EventSystem::current(); es && es->CurrentSelectedGameObject() == gameObject())
        _hasSelection = true;
    _pointerDown = false;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    auto& s = Enabled();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    _pointerInside = false;
    _pointerDown = false;
    _hasSelection = false;
    // Called directly because EvaluateAndTransitionToSelectionState returns early for an inactive
    // control, which would leave the old tint or sprite in place.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnCanvasGroupChanged() {
    EvaluateAndTransitionToSelectionState();
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // Changes made while inactive are not shown now; OnEnable applies the state that results from
    // them.
    if (!gameObject() || !IsActive()) return;
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (_transition) {
        case Transition::ColorTint: {
            Graphic* target = _targetGraphic.Get();
            if (!target) return;
            Color tint = _colors.normalColor;
            switch (state) {
                case SelectionState::Normal:
                    tint = _colors.normalColor;
                    break;
                case SelectionState::Highlighted:
                    tint = _colors.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    tint = _colors.pressedColor;
                    break;
                case SelectionState::Selected:
                    tint = _colors.selectedColor;
                    break;
                case SelectionState::Disabled:
                    tint = _colors.disabledColor;
                    break;
            }
            // Leaving the control (disable) clears the tint.
            if (!IsActive() && state == SelectionState::Normal) tint = Color::white;
            // The multiplier scales the clearing white as well, so the graphic returns to plain
            // white only with a multiplier of 1.
            target->CrossFadeColor(tint * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration,
                                   true, true);
            break;
        }
        case Transition::SpriteSwap: {
            Image* image = GetImage();
            if (!image) return;
            std::shared_ptr<Sprite> sprite;
            switch (state) {
                // The sprite stays null, which removes the override and lets the image's own
                // sprite show. A state with no sprite assigned ends the same way.
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    sprite = _spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    sprite = _spriteState.pressedSprite;
                    break;
                case SelectionState::Selected:
                    sprite = _spriteState.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    sprite = _spriteState.disabledSprite;
                    break;
            }
            image->SetOverrideSprite(std::move(sprite));
            break;
        }
        case Transition::None:
        case Transition::Animation:  // the triggers are kept for an animator; nothing plays them headless
            break;
    }
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData& /*eventData*/) {
    Press();
}

void Button::Press() {
    // Clicks and submits both pass through here, so neither handler needs its own check; a
    // listener runs only while the control is active and interactable.
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace wf

WF_COMPONENT(wf::Selectable, "Selectable");
WF_COMPONENT(wf::Button, "Button");

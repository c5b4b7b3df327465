#pragma once
// The standard controls. A selectable reacts to the pointer (press, release, enter, exit) and to
// selection, keeps its pressed and highlighted state, and is interactable when its own flag is set and
// every canvas group above it (up to one that ignores its parents) is interactable. Its transition mode
// is kept; the colour tint lays the state's colour over the target graphic (at once, headless); sprite
// swaps show the state's sprite on the target image; animation triggers are only kept.
//
// A button raises onClick for a click (a press and release on it) while it is active and interactable,
// and for the submit action. Derived controls override the pointer handlers and call the base.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventSystem.h"

namespace wf {

class Image;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return ColorBlock{}; }

    WF_SERIALIZABLE(ColorBlock, WF_MEMBER("m_NormalColor", normalColor),
                    WF_MEMBER("m_HighlightedColor", highlightedColor),
                    WF_MEMBER("m_PressedColor", pressedColor), WF_MEMBER("m_SelectedColor", selectedColor),
                    WF_MEMBER("m_DisabledColor", disabledColor),
                    WF_MEMBER("m_ColorMultiplier", colorMultiplier),
                    WF_MEMBER("m_FadeDuration", fadeDuration))
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;

    WF_SERIALIZABLE(SpriteState, WF_MEMBER("m_HighlightedSprite", highlightedSprite),
                    WF_MEMBER("m_PressedSprite", pressedSprite),
                    WF_MEMBER("m_SelectedSprite", selectedSprite),
                    WF_MEMBER("m_DisabledSprite", disabledSprite))
};

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";

    WF_SERIALIZABLE(AnimationTriggers, WF_MEMBER("m_NormalTrigger", normalTrigger),
                    WF_MEMBER("m_HighlightedTrigger", highlightedTrigger),
                    WF_MEMBER("m_PressedTrigger", pressedTrigger),
                    WF_MEMBER("m_SelectedTrigger", selectedTrigger),
                    WF_MEMBER("m_DisabledTrigger", disabledTrigger))
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable() = default;
    ~Selectable() override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // The own flag and the canvas groups above.
    virtual bool IsInteractable() const;

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic as an image; null when it is none.
    Image* GetImage() const;
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& GetSpriteState() const { return _spriteState; }
    void SetSpriteState(const SpriteState& state) { _spriteState = state; }
    const AnimationTriggers& GetAnimationTriggers() const { return _animationTriggers; }
    void SetAnimationTriggers(const AnimationTriggers& triggers) { _animationTriggers = triggers; }

    bool IsPressed() const;
    bool IsHighlighted() const;
    SelectionState CurrentSelectionState() const;
    // Makes this the current event system's selection.
    virtual void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // Every enabled selectable on an active object.
    static const std::vector<Selectable*>& AllSelectables();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    // Shows the state through the transition mode.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    SpriteState _spriteState;
    AnimationTriggers _animationTriggers;
    bool _pointerDown = false;
    bool _pointerInside = false;
    bool _hasSelection = false;

    WF_SERIALIZABLE(Selectable, WF_MEMBER("m_Interactable", _interactable),
                    WF_MEMBER("m_Transition", _transition), WF_MEMBER("m_TargetGraphic", _targetGraphic),
                    WF_MEMBER("m_Colors", _colors), WF_MEMBER("m_SpriteState", _spriteState),
                    WF_MEMBER("m_AnimationTriggers", _animationTriggers))
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Button() = default;

    // Raised by a click while active and interactable, or by the submit action.
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();

    WF_SERIALIZABLE_DERIVED(Button, Selectable)
};

}  // namespace wf

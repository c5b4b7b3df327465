#pragma once
// The parts of the arena portal's screen: one glyph slot (its glyph pictures and the link trail drawn from
// the slot to the portal's centre), the resource button of the kind picker and the picker itself. Main
// thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"

namespace wf::caves {

class GlyphSlot : public Component {
public:
    // A change of state by less than 2 (Common to Special, or none) shows at once; to or from None animates.
    enum class State : std::int32_t { None = -1, Common = 1, Special = 2 };

    static constexpr float FadeDuration = 0.15f;
    static constexpr float TrailFillDuration = 0.3f;
    static constexpr float TrailFillDelay = 0.25f;

    Event<GlyphSlot&> Pressed;
    // The link's fill passed one half.
    Event<> TrailActivated;

    State CurrentState() const { return _state; }
    // Stores the state without animation; None re-arms the trail and hides the link, a glyph counts its
    // trail as already run.
    void Init(State state);
    void SetState(State state);
    void SetButtonEnable(bool enabled);
    bool ButtonEnabled() const;
    void FillProgressSetter(float value);
    // 0 without a link.
    float FillProgressGetter() const;
    void StopAnimations();

    ui::NimboButton* Button() const { return _button.Get(); }
    Image* Link() const { return _link.Get(); }
    const std::vector<Ref<Image>>& Glyphs() const { return _glyphs; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetGlyphsState(State state, bool animate);

    Ref<ui::NimboButton> _button;
    Ref<Image> _link;
    std::vector<Ref<Image>> _glyphs;
    State _state = State::None;
    bool _isTrailActivated = false;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(GlyphSlot, WF_FIELD(_button), WF_FIELD(_link), WF_FIELD(_glyphs))
};

// A button that names a resource kind.
class ResourceSelector : public Component {
public:
    Event<settings::ResourceType> ResourceSelected;

    settings::ResourceType ResourceType() const { return _resourceType; }
    ui::NimboButton* Button() const { return _button.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    settings::ResourceType _resourceType = settings::ResourceType::None;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(ResourceSelector, WF_FIELD(_button), WF_FIELD(_resourceType))
};

// The small popup that asks which glyph kind goes into a slot. A kind's button raises ResourceSelected
// with it, the close button with -1; either hides the popup.
class GlyphSelector : public Component {
public:
    static constexpr float ShowDuration = 0.25f;
    static constexpr float ShowMaxScale = 1.1f;

    Event<settings::ResourceType> ResourceSelected;

    void Show(Vector3 worldPosition);
    void Hide();

    const std::vector<Ref<ResourceSelector>>& Selectors() const { return _selectors; }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Select(settings::ResourceType type);

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    std::vector<Ref<ResourceSelector>> _selectors;
    std::vector<EventConnection> _selections;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE(GlyphSelector, WF_FIELD(_canvasGroup), WF_FIELD(_closeButton), WF_FIELD(_selectors))
};

}  // namespace wf::caves

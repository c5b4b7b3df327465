#pragma once
// The game's on/off switch (music, sound, haptics and similar settings): the engine's toggle with a knob
// that slides between an on and an off position over a background that changes colour, both over 0.4 s
// of real time, and a switch sound with a selection haptic. The first change after creation is silent (it
// is normally the settings screen showing the stored state); every later change sounds.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "ui/core/INimboUi.h"

namespace wf {
class Text;
}

namespace wf::ui {

class NimboToggle : public Toggle, public INimboUi {
public:
    // Duration of the knob and colour animations.
    static constexpr float SwitchingTime = 0.4f;

    // Adds or removes a handler of the new state on the base toggle's value-changed event.
    SubscriptionId AddOnValueChanged(std::function<void(bool)> handler);
    void RemoveOnValueChanged(SubscriptionId id);

    // The canvas group's alpha, 0 without one; setting it does nothing without one.
    float alpha() const override;
    void SetAlpha(float value) override;
    Transform* transform() const override { return &GetTransform(); }

    // The label's text, empty without a label; setting it does nothing without one.
    std::string Text() const;
    void SetText(const std::string& text);

    // Shows a state without animation: the on flag := value (a change runs the value-changed handling),
    // then the knob's position and the background's colour are set at once.
    void InitWith(bool value);

    // Editor reset: takes the object's canvas group, adding one when there is none.
    virtual void Reset();

    // Designer data for a toggle built in code.
    void SetParts(Graphic* knob, Graphic* back, wf::Text* label = nullptr);
    void SetPositions(Vector3 onPosition, Vector3 offPosition);
    void SetColors(Color onColor, Color offColor);
    void SetCustomSfx(AudioClipPtr clip);
    CanvasGroup* GetCanvasGroup() const { return _group.Get(); }
    void SetCanvasGroup(CanvasGroup* group) { _group.Reset(group); }
    // A value change has happened since creation.
    bool IsInited() const { return _isInited; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnToggleValueChanged(bool value);
    const std::string& CustomSfxPath() const { return _customSfxPath; }
    void SetCustomSfxPath(std::string path);

    Ref<CanvasGroup> _group;
    Ref<Graphic> _switch;
    Ref<Graphic> _back;
    Ref<wf::Text> _text;
    AudioClipPtr _customSfx;
    std::string _customSfxPath;
    Color _onColor{0, 1, 0, 1};
    Vector3 _onPosition;
    Color _offColor{1, 0, 0, 1};
    Vector3 _offPosition;
    bool _isInited = false;
    Tween _switchTweener;
    Tween _colorTweener;
    SubscriptionId _ownHandler = 0;

public:
    WF_SERIALIZABLE_DERIVED(NimboToggle, Toggle, WF_FIELD(_group), WF_FIELD(_switch), WF_FIELD(_back),
                            WF_FIELD(_text), WF_PROPERTY("_customSfx", CustomSfxPath, SetCustomSfxPath),
                            WF_FIELD(_onColor), WF_FIELD(_onPosition), WF_FIELD(_offColor),
                            WF_FIELD(_offPosition))
};

}  // namespace wf::ui

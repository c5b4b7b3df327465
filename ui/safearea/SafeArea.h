#pragma once
// Fits a UI panel to the part of the screen the device leaves free of notches, rounded corners and system
// bars: the panel is stretched over its parent and each side is inset by the device's unsafe margin,
// multiplied by the canvas's scale factor. Sides can be left alone, and on chosen platforms part of the
// margin can be given back.

#include <cstdint>

#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/UIBehaviour.h"

namespace wf {
class Canvas;
class RectTransform;
}  // namespace wf

namespace wf::ui {

class SafeArea : public UIBehaviour {
public:
    // When the panel is fitted (flags): after creation, after start, when enabled. A change of the panel's
    // size always refits it.
    enum class LayoutTrigger : std::int32_t {
        None = 0,
        Created = 1,
        Started = 2,
        Enabled = 4,
        SizeChanged = 8
    };
    // Platforms on which the expand area applies (flags).
    enum class Platforms : std::int32_t { iOS = 1, Android = 2 };

    static constexpr LayoutTrigger DefaultLayoutTrigger = LayoutTrigger(13);  // Created, Enabled, SizeChanged

    // Fits the panel; nothing while a fit is being written, while disabled or inactive. Logs "Cannot find
    // canvas in parent." and keeps the layout when there is no canvas on the panel or above it.
    void UpdateRectTransform();

    // The screen's size in whole pixels and the device's safe area in pixels (origin at the lower-left
    // corner of the screen).
    static void GetScreenData(Vector2Int& screenSize, Rect& safeArea);

    // The panel's own layout rectangle (added when it has none), found on first use.
    wf::RectTransform& GetRectTransform();
    // The nearest canvas on the panel or above it, found on first use; null when there is none.
    Canvas* GetCanvas();

    // The platform the expand area is measured against: Android, or iOS on that platform.
    static Platforms RunningPlatform();

    LayoutTrigger GetLayoutTrigger() const { return _layoutTrigger; }
    void SetLayoutTrigger(LayoutTrigger trigger) { _layoutTrigger = trigger; }
    bool IgnoreTop() const { return _ignoreTop; }
    void SetIgnoreTop(bool value) { _ignoreTop = value; }
    bool IgnoreRight() const { return _ignoreRight; }
    void SetIgnoreRight(bool value) { _ignoreRight = value; }
    bool IgnoreBottom() const { return _ignoreBottom; }
    void SetIgnoreBottom(bool value) { _ignoreBottom = value; }
    bool IgnoreLeft() const { return _ignoreLeft; }
    void SetIgnoreLeft(bool value) { _ignoreLeft = value; }
    const RectOffset& ExpandArea() const { return _expandArea; }
    void SetExpandArea(const RectOffset& area) { _expandArea = area; }
    Platforms ExpandPlatforms() const { return _expandPlatforms; }
    void SetExpandPlatforms(Platforms platforms) { _expandPlatforms = platforms; }
    bool DoNotExpandOnOldIphones() const { return _doNotExpandOnOldIphones; }
    void SetDoNotExpandOnOldIphones(bool value) { _doNotExpandOnOldIphones = value; }

    // The offsets given back in the last fit (the expand area, or all zero).
    const RectOffset& Expand() const { return _expand; }
    // Whether the panel's anchors, position and size are registered as driven by this component (between
    // enable and disable).
    bool IsDrivingLayout() const { return _transformTracker.rect != nullptr; }
    // How many fits wrote the layout (a fit that finds the panel already in place writes nothing).
    int LayoutWriteCount() const { return _layoutWrites; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Records which layout properties of which rectangle this component controls, so that editors show
    // them locked; cleared when the component is disabled.
    struct DrivenTracker {
        const wf::RectTransform* rect = nullptr;
        void Add(const wf::RectTransform& driven) { rect = &driven; }
        void Clear() { rect = nullptr; }
    };

    bool Has(LayoutTrigger trigger) const;

    LayoutTrigger _layoutTrigger = DefaultLayoutTrigger;
    bool _ignoreTop = false;
    bool _ignoreRight = false;
    bool _ignoreBottom = false;
    bool _ignoreLeft = false;
    RectOffset _expandArea;
    Platforms _expandPlatforms = Platforms::iOS;
    bool _doNotExpandOnOldIphones = true;
    DrivenTracker _transformTracker;
    Ref<wf::RectTransform> _rectTransform;
    Ref<Canvas> _canvas;
    bool _layoutLocked = false;
    RectOffset _expand;
    int _layoutWrites = 0;

    WF_ENUM_NAMES_IN_CLASS(LayoutTrigger, None, Created, Started, Enabled, SizeChanged)
    WF_ENUM_NAMES_IN_CLASS(Platforms, iOS, Android)

    WF_SERIALIZABLE(SafeArea, WF_FIELD(_layoutTrigger), WF_FIELD(_ignoreTop), WF_FIELD(_ignoreRight),
                    WF_FIELD(_ignoreBottom), WF_FIELD(_ignoreLeft), WF_FIELD(_expandArea),
                    WF_FIELD(_expandPlatforms), WF_FIELD(_doNotExpandOnOldIphones))
};

constexpr SafeArea::LayoutTrigger operator|(SafeArea::LayoutTrigger a, SafeArea::LayoutTrigger b) {
    return SafeArea::LayoutTrigger(std::int32_t(a) | std::int32_t(b));
}
constexpr SafeArea::Platforms operator|(SafeArea::Platforms a, SafeArea::Platforms b) {
    return SafeArea::Platforms(std::int32_t(a) | std::int32_t(b));
}

}  // namespace wf::ui

#pragma once
// The information screen about the two glyph kinds: what one glyph of each adds to an arena's reward
// (spheres and runes) and, when hints are allowed, a find-glyph button. The screen only reports the hint
// request (HintRequested, raised before it closes); the opener shows the hint. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "caves/raids/ResourceHintResult.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/buttons/NimboButton.h"
#include "ui/hud/GlyphInfoControl.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct GlyphScreenParameters {
    bool IsHintsAvailable = true;
};

class GlyphScreen : public ui::UIScreen<GlyphScreen, GlyphScreenParameters> {
public:
    using Parameters = GlyphScreenParameters;
    static constexpr std::string_view kTypeName = "Arena.GlyphScreen";

    // Raised by either find-glyph button, before the screen closes.
    Event<> HintRequested;

    bool IsHintsAvailable() const { return _hintsAvailable; }
    ui::GlyphInfoControl* CommonGlyphControl() const { return _commonGlyphControl.Get(); }
    ui::GlyphInfoControl* SpecialGlyphControl() const { return _specialGlyphControl.Get(); }
    CanvasGroup* Panel() const { return _canvasGroup.Get(); }
    static constexpr float kAnimationTime = 0.3f;
    void OnHintScreenRequested();

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void CloseOnce();

    // The shade behind the panel, faded in with it; the panel, which pops in and takes taps once it has.
    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::GlyphInfoControl> _commonGlyphControl;
    Ref<ui::GlyphInfoControl> _specialGlyphControl;
    bool _hintsAvailable = true;
    bool _closing = false;
    std::vector<EventConnection> _connections;
    SubscriptionId _closeClick = 0;
    SubscriptionId _blockerClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(GlyphScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_touchBlocker), WF_FIELD(_commonGlyphControl),
                            WF_FIELD(_specialGlyphControl))
};

// Opens the glyph screen for the arena portal's hint button (the portal's scene names it): with hints, and
// the portal's hint request subscribed once the screen shows.
class GlyphScreenOpener : public Component, public caves::IGlyphInfoScreen {
public:
    void Show(std::function<void()> hintRequested) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(GlyphScreenOpener)
};

}  // namespace wf::screens

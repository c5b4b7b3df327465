#pragma once
// The information screen about the two glyph kinds: what one glyph of each adds to an arena's reward
// (spheres and runes) and, when hints are allowed, a find-glyph button. The screen only reports the hint
// request (HintRequested, raised before it closes); the opener shows the hint. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "app/lark/MinMax.h"
#include "caves/raids/ResourceHintResult.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

// One glyph kind's reward: the sphere and rune ranges after "x", and the find-glyph button.
class GlyphInfoControl : public Component {
public:
    static constexpr const char* kPrefix = "x";

    Event<> HintScreenRequested;

    void Initialize(settings::ResourceType glyph, bool hintsAvailable);
    // "x5" for equal bounds, "x1-3" for different ones; empty for a zero range (its counter hides).
    static std::string RangeText(const lark::MinMaxInt& range);
    settings::ResourceType Glyph() const { return _glyph; }
    ui::NimboButton* FindButton() const { return _findButton.Get(); }

    void SetupParts(Text* sphereCount, Text* runeCount, ui::NimboButton* findButton) {
        _sphereCount.Reset(sphereCount);
        _runeCount.Reset(runeCount);
        _findButton.Reset(findButton);
    }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Text> _sphereCount;
    Ref<Text> _runeCount;
    Ref<ui::NimboButton> _findButton;
    settings::ResourceType _glyph = settings::ResourceType::None;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(GlyphInfoControl, WF_FIELD(_sphereCount), WF_FIELD(_runeCount), WF_FIELD(_findButton))
};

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
    GlyphInfoControl* CommonGlyphControl() const { return _commonGlyphControl.Get(); }
    GlyphInfoControl* SpecialGlyphControl() const { return _specialGlyphControl.Get(); }
    void OnHintScreenRequested();

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void CloseOnce();

    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<GlyphInfoControl> _commonGlyphControl;
    Ref<GlyphInfoControl> _specialGlyphControl;
    bool _hintsAvailable = true;
    bool _closing = false;
    std::vector<EventConnection> _connections;
    SubscriptionId _closeClick = 0;
    SubscriptionId _blockerClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(GlyphScreen, ui::UIScreenBase, WF_FIELD(_closeButton), WF_FIELD(_touchBlocker),
                            WF_FIELD(_commonGlyphControl), WF_FIELD(_specialGlyphControl))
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

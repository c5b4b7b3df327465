#pragma once
// The arena panel that tells what a glyph gives (spheres and runes, "x3" or "x2-4") with a button that
// asks for a hint; the owning screen opens the hint when HintScreenRequested is raised. Each count is a
// counter view that hides itself at 0.

#include <string>

#include "app/lark/MinMax.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::ui {

class NimboButton;
class VisibleCounterView;

class GlyphInfoControl : public Component {
public:
    static constexpr const char* Prefix = "x";

    Event<> HintScreenRequested;

    // "x3" for equal bounds, else "x2-4".
    static std::string CountText(const lark::MinMaxInt& range);
    static bool IsGlyph(settings::ResourceType type);

    // Nothing for a resource that is no glyph.
    void Init(settings::ResourceType glyph, bool isHintsAvailable);

    void Setup(VisibleCounterView* spheres, VisibleCounterView* runes, NimboButton* findGlyphButton);
    NimboButton* FindGlyphButton() const { return _findGlyphButton.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    static void ShowCount(VisibleCounterView* counter, const lark::MinMaxInt& range);

    Ref<VisibleCounterView> _spheresCounter;
    Ref<VisibleCounterView> _runesCounter;
    Ref<NimboButton> _findGlyphButton;
    SubscriptionId _clickSubscription = 0;

public:
    WF_SERIALIZABLE(GlyphInfoControl, WF_FIELD(_spheresCounter), WF_FIELD(_runesCounter),
                    WF_FIELD(_findGlyphButton))
};

}  // namespace wf::ui

/*
 * Fills two counters with the sphere and rune ranges of a glyph's arena reward and passes clicks
 * on the hint button on as an event. Init chooses the reward from the settings by glyph type, and
 * ShowCount writes each range. The click handler lives only from enable to disable.
 */
#include "ui/hud/GlyphInfoControl.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"
#include "ui/buttons/NimboButton.h"
#include "ui/widgets/SmallWidgets.h"

namespace wf::ui {

std::string GlyphInfoControl::CountText(const lark::MinMaxInt& range) {
    if (range.Min == range.Max) return Format(CultureInfo::Invariant(), "{0}{1}", Prefix, range.Min);
    return Format(CultureInfo::Invariant(), "{0}{1}-{2}", Prefix, range.Min, range.Max);
}

bool GlyphInfoControl::IsGlyph(settings::ResourceType type) {
    return type == settings::ResourceType::GlyphCommon || type == settings::ResourceType::GlyphSpecial;
}

// Only stores the parts. The click is attached in OnEnable, so the button has to be set before
// that.
void GlyphInfoControl::Setup(VisibleCounterView* spheres, VisibleCounterView* runes,
                             NimboButton* findGlyphButton) {
    _spheresCounter.Reset(spheres);
    _runesCounter.Reset(runes);
    _findGlyphButton.Reset(findGlyphButton);
}

void GlyphInfoControl::ShowCount(VisibleCounterView* counter, const lark::MinMaxInt& range) {
    if (!counter) return;
    // Equal bounds: one number, and the view hides itself at 0; a range always shows.
    if (range.Min == range.Max)
        counter->SetCounter(range.Min, Prefix);
    else
        counter->SetCustomText(CountText(range));
}

void GlyphInfoControl::Init(settings::ResourceType glyph, bool isHintsAvailable) {
    // Any other resource leaves the counters and the hint button as they were.
    if (!IsGlyph(glyph)) return;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Without settings the counts keep their old text, but the hint button is still switched
    // below.
    if (settings) {
        // IsGlyph has let only two types through, so whatever is not GlyphCommon here is
        // GlyphSpecial.
        const settings::ArenaRewardSetup& reward = glyph == settings::ResourceType::GlyphCommon
                                                       ? settings->BaseGlyphArenaReward()
                                                       : settings->SpecialGlyphArenaReward();
        ShowCount(_spheresCounter.Get(), reward.SphereCount());
        ShowCount(_runesCounter.Get(), reward.RuneCount());
    }
    if (NimboButton* button = _findGlyphButton.Get()) button->GetGameObject().SetActive(isHintsAvailable);
}

void GlyphInfoControl::OnEnable() {
    if (NimboButton* button = _findGlyphButton.Get())
        _clickSubscription = button->AddOnClick([this] { HintScreenRequested.Invoke(); });
}

void GlyphInfoControl::OnDisable() {
    // Takes away the handler OnEnable added; otherwise the next enable would add a second one and
    // a click would raise the event twice.
    if (NimboButton* button = _findGlyphButton.Get()) button->RemoveOnClick(_clickSubscription);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::GlyphInfoControl, "GlyphInfoControl");

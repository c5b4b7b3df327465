#include "tools/wrenfall/DungeonWatch.h"

#include "caves/dungeons/DungeonCarousel.h"
#include "caves/dungeons/DungeonSelectionAnalytics.h"
#include "caves/dungeons/DungeonSelectionScreen.h"
#include "caves/raids/GlyphSelectionScreen.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/ui/text/Text.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"

namespace wf::tools {

namespace {

// "2" for a range of one value, else "1-2".
std::string Range(const lark::MinMaxInt& range) {
    return range.Min == range.Max ? Format(CultureInfo::Invariant(), "{0}", range.Min)
                                  : Format(CultureInfo::Invariant(), "{0}-{1}", range.Min, range.Max);
}

std::string TextOf(GameObject* object) {
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? StripRichText(text->GetText()) : std::string();
}

std::string NameOf(const caves::DungeonPreview& view) {
    const Transform* name = view.GetTransform().Find("DungeonInfo/DungeonName");
    const std::string shown = name ? TextOf(name->gameObject()) : std::string();
    return shown.empty() ? view.ArenaName() : "\"" + shown + "\"";
}

// The countdown text the entry shows; empty while it is open.
std::string CountdownOf(const caves::DungeonPreview& view) {
    if (!view.Timer() || !view.Timer()->IsActive()) return {};
    const auto* timer = view.GetGameObject().GetComponentInChildren<caves::TextTimerView>();
    return timer ? TextOf(timer->gameObject()) : std::string();
}

std::string ButtonOf(const caves::DungeonSelectionScreen& screen) {
    const ui::NimboButton* pay = screen.PayButton();
    const ui::ResourceButtonModule* price = screen.EnterResourceModule();
    if (pay && pay->GetGameObject().ActiveSelf() && price)
        return Format(CultureInfo::Invariant(), "the pay button asks {0} {1}", price->Amount(),
                      ser::NameOrNumber(price->ResourceType()));
    const ui::NimboButton* enter = screen.EnterButton();
    if (enter && enter->GetGameObject().ActiveSelf()) return "the enter button shows";
    return "no button shows";
}

}  // namespace

void DungeonWatch::Clear() {
    _connections.clear();
    _glyphs.Reset(nullptr);
    _selection.Reset(nullptr);
    _glyphScreens.clear();
    _selectionScreens.clear();
    _entriesTold = false;
    _countdown.clear();
    _choice.clear();
}

void DungeonWatch::Watch(const std::vector<GameObject*>& appeared) {
    Remember(_glyphScreens, appeared);
    Remember(_selectionScreens, appeared);
    WatchGlyphs();
    WatchSelection();
    WatchCountdown();
}

void DungeonWatch::WatchGlyphs() {
    using caves::GlyphSelectionScreen;
    GlyphSelectionScreen* screen = FirstActive(_glyphScreens);
    if (!screen || screen == _glyphs.Get() || !screen->ScreenHandle()) return;
    _glyphs.Reset(screen);
    Tell(Format(CultureInfo::Invariant(),
                "glyph screen opens: {0} common and {1} special glyphs to place; the arena chest gives {2} "
                "spheres, {3} dust and {4} runes",
                screen->CommonGlyphsLeft(), screen->SpecialGlyphsLeft(), Range(screen->SphereRange()),
                Range(screen->DustRange()), Range(screen->RuneRange())));
    _connections.push_back(screen->ScreenClosed.Connect([](GlyphSelectionScreen::Result result) {
        if (result.IsConfirmed)
            Tell("glyph screen closes: into the arena");
        else if (result.HintResult != caves::ResourceHintResult::None)
            Tell(Format(CultureInfo::Invariant(), "glyph screen closes with the hint {0}",
                        static_cast<int>(result.HintResult)));
        else
            Tell("glyph screen closes without entering");
    }));
}

void DungeonWatch::WatchSelection() {
    using caves::DungeonSelectionScreen;
    DungeonSelectionScreen* screen = FirstActive(_selectionScreens);
    if (screen && screen != _selection.Get() && screen->ScreenHandle()) {
        _selection.Reset(screen);
        _entriesTold = false;
        _countdown.clear();
        _choice = caves::DungeonSelectionAnalytics::ToString(caves::DungeonSelectionAnalytics::Data());
        _connections.push_back(screen->ScreenClosing.Connect([this](DungeonSelectionScreen&) {
            const std::string choice =
                caves::DungeonSelectionAnalytics::ToString(caves::DungeonSelectionAnalytics::Data());
            if (choice != _choice) Tell("the dungeon choice is recorded: " + choice);
            _choice = choice;
            Tell("dungeon selection closes");
        }));
    }
    screen = _selection.Get();
    if (!screen || _entriesTold || !screen->IsSetUp() || !screen->PreviewScroll()) return;
    caves::DungeonPreviewAdapter& carousel = *screen->PreviewScroll();
    const caves::DungeonPreview* focused = carousel.GetFocusedDungeonPreview();
    if (!focused) return;
    _entriesTold = true;
    Tell(Format(CultureInfo::Invariant(),
                "dungeon selection opens with {0} entries:", carousel.Views().size()));
    for (const Ref<caves::DungeonPreview>& view : carousel.Views()) {
        if (!view) continue;
        const std::string countdown = CountdownOf(*view);
        Tell("  " + NameOf(*view) +
             (countdown.empty() ? std::string(", open") : ", locked for " + countdown) +
             (view.Get() == focused ? " (in focus)" : ""));
    }
    Tell("dungeon selection: " + ButtonOf(*screen));
    _countdown = CountdownOf(*focused);
}

void DungeonWatch::WatchCountdown() {
    const caves::DungeonSelectionScreen* screen = _selection.Get();
    if (!screen || !_entriesTold || !screen->ScreenHandle() || !screen->PreviewScroll()) return;
    const caves::DungeonPreview* focused = screen->PreviewScroll()->GetFocusedDungeonPreview();
    if (!focused) return;
    const std::string countdown = CountdownOf(*focused);
    if (countdown == _countdown) return;
    _countdown = countdown;
    Tell(countdown.empty() ? NameOf(*focused) + " is open"
                           : NameOf(*focused) + " opens in " + countdown + "; " + ButtonOf(*screen));
}

}  // namespace wf::tools

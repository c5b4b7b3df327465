#include "tools/wrenfall/DungeonWatch.h"

#include <algorithm>

#include "caves/DungeonDoor.h"
#include "caves/DungeonTraps.h"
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
#include "session/location/Location.h"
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

namespace {

// Within this distance of the hero a trap's rhythm is what the player watches.
constexpr float kTrapReach = 4.0f;

std::string DoorWords(const caves::DungeonDoor& door, bool opened) {
    const std::string name = door.gameObject()->Name();
    if (door.GetComponent<caves::VfxDungeonDoorView>())
        return opened ? "the curtain of " + name + " goes out: the way is open"
                      : "the curtain of " + name + " lights up: the way is shut";
    return opened ? "the door " + name + " slides open" : "the door " + name + " slides shut";
}

bool NearTheHero(const Component& trap) {
    const session::Location* location = session::Location::Instance();
    const session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    return hero &&
           Vector3::Distance(hero->GetTransform().Position(), trap.GetTransform().Position()) <= kTrapReach;
}

}  // namespace

void DungeonRoomWatch::Clear() {
    _connections.clear();
    _buttons.clear();
    _sets.clear();
    _doors.clear();
    _intervals.clear();
    _crushers.clear();
    _floors.clear();
}

void DungeonRoomWatch::Watch(const std::vector<GameObject*>& appeared) {
    for (caves::DungeonButton* button : ComponentsOf<caves::DungeonButton>(appeared)) {
        if (std::any_of(_buttons.begin(), _buttons.end(), [&](const auto& b) { return b.Get() == button; }))
            continue;
        _buttons.emplace_back(button);
        Ref<caves::DungeonButton> self(button);
        _connections.push_back(button->StateChanged.Connect([self] {
            if (!self) return;
            Tell("the floor plate " + self->gameObject()->Name() +
                 (self->Pressed() ? " sinks under the hero" : " rises again"));
        }));
    }
    for (caves::DungeonButtonSet* set : ComponentsOf<caves::DungeonButtonSet>(appeared)) {
        if (std::any_of(_sets.begin(), _sets.end(), [&](const auto& s) { return s.Get() == set; })) continue;
        _sets.emplace_back(set);
        Ref<caves::DungeonButtonSet> self(set);
        _connections.push_back(set->StateChanged.Connect([self] {
            if (!self) return;
            Tell("the plates of " + self->gameObject()->Name() +
                 (self->Pressed() ? " are all down" : " are no longer all down"));
        }));
    }
    // The arena's corridor doors have no view of their own; the arena watch tells them.
    for (caves::DungeonDoor* door : ComponentsOf<caves::DungeonDoor>(appeared))
        if (door->GetComponent<caves::DungeonDoorView>() &&
            std::none_of(_doors.begin(), _doors.end(), [&](const Door& d) { return d.door.Get() == door; }))
            _doors.push_back({Ref<caves::DungeonDoor>(door), door->IsOpened()});
    for (caves::DungeonTrapInterval* trap : ComponentsOf<caves::DungeonTrapInterval>(appeared))
        if (std::none_of(_intervals.begin(), _intervals.end(),
                         [&](const Interval& i) { return i.trap.Get() == trap; }))
            _intervals.push_back({Ref<caves::DungeonTrapInterval>(trap), trap->IsActive()});
    for (caves::DungeonTrapTriggered* trap : ComponentsOf<caves::DungeonTrapTriggered>(appeared))
        if (std::none_of(_crushers.begin(), _crushers.end(),
                         [&](const Crusher& c) { return c.trap.Get() == trap; }))
            _crushers.push_back({Ref<caves::DungeonTrapTriggered>(trap), trap->IsCycling()});
    for (caves::DungeonFallingFloor* floor : ComponentsOf<caves::DungeonFallingFloor>(appeared))
        if (std::none_of(_floors.begin(), _floors.end(),
                         [&](const Floor& f) { return f.floor.Get() == floor; }))
            _floors.push_back({Ref<caves::DungeonFallingFloor>(floor), floor->Fell()});

    for (Door& entry : _doors) {
        if (!entry.door || entry.door->IsOpened() == entry.opened) continue;
        entry.opened = entry.door->IsOpened();
        Tell(DoorWords(*entry.door, entry.opened));
    }
    for (Interval& entry : _intervals) {
        if (!entry.trap || entry.trap->IsActive() == entry.active) continue;
        entry.active = entry.trap->IsActive();
        if (NearTheHero(*entry.trap))
            Tell("the trap " + entry.trap->gameObject()->Name() + (entry.active ? " comes on" : " goes off"));
    }
    for (Crusher& entry : _crushers) {
        if (!entry.trap || entry.trap->IsCycling() == entry.cycling) continue;
        entry.cycling = entry.trap->IsCycling();
        Tell("the crusher " + entry.trap->gameObject()->Name() +
             (entry.cycling ? " slides out across the way" : " comes to rest"));
    }
    for (Floor& entry : _floors) {
        if (!entry.floor || entry.floor->Fell() == entry.fell) continue;
        entry.fell = entry.floor->Fell();
        Tell("the floor tile " + entry.floor->gameObject()->Name() +
             (entry.fell ? " gives way and drops" : " lies in place again"));
    }
}

}  // namespace wf::tools

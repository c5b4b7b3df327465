/*
 * Holds two watches that turn dungeon scenes into told lines. DungeonWatch follows the glyph and
 * selection screens: it keeps the screens that have appeared, picks the active one, tells its
 * contents once it is ready, and then tells changes of the focused entry's countdown and the
 * question marks. DungeonRoomWatch follows the moving parts of the rooms: plates report through
 * events, while doors, traps and floors are polled against a remembered state. Both expect Watch
 * to be called with each frame's newly appeared objects, and Clear to forget everything followed.
 */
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
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/ui/text/Text.h"
#include "scene/effects/TransformCopy.h"
#include "session/location/Location.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/PlayWatch.h"
#include "tools/wrenfall/RichText.h"

namespace wf::tools {

namespace {

// "2" for a range of one value, else "1-2".
std::string Range(const lark::MinMaxInt& range) {
    return range.Min == range.Max ? Format(CultureInfo::Invariant(), "{0}", range.Min)
                                  : Format(CultureInfo::Invariant(), "{0}-{1}", range.Min, range.Max);
}

// Strips the rich-text tags, so that callers compare and print only the visible words; a missing
// object or Text gives an empty string.
std::string TextOf(GameObject* object) {
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? StripRichText(text->GetText()) : std::string();
}

// Quotes mark a name read from the screen. When no name is shown, the arena's own name stands in
// without quotes.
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

// The pay button wins when both are active, but only if its price module exists, since the line
// needs the amount and resource.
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

// The connections go first, because the selection handler holds this object and writes _choice.
void DungeonWatch::Clear() {
    _connections.clear();
    _glyphs.Reset(nullptr);
    _selection.Reset(nullptr);
    _glyphScreens.clear();
    _selectionScreens.clear();
    _entriesTold = false;
    _marksTold.clear();
    _countdown.clear();
    _choice.clear();
}

// The order matters: WatchSelection lists the entries and sets _entriesTold, which the countdown
// and question-mark steps wait for, so their lines follow the list even within one frame.
void DungeonWatch::Watch(const FrameObjects& appeared) {
    Remember(_glyphScreens, appeared);
    Remember(_selectionScreens, appeared);
    WatchGlyphs();
    WatchSelection();
    WatchCountdown();
    WatchQuestionMarks();
}

void DungeonWatch::WatchQuestionMarks() {
    const caves::DungeonSelectionScreen* screen = _selection.Get();
    // Waits for the entry list, since each mark is told as an indented line that belongs under it.
    if (!screen || !_entriesTold || !screen->PreviewScroll()) return;
    for (const Ref<caves::DungeonPreview>& view : screen->PreviewScroll()->Views()) {
        const scene::TransformCopy* follower = view ? view->QuestionMarkFollower() : nullptr;
        const Transform* mark = follower ? follower->Target() : nullptr;
        if (!mark || !follower->GetGameObject().ActiveInHierarchy()) continue;
        // Each entry's mark is told once per opening; WatchSelection empties _marksTold when it
        // takes up a new screen.
        if (std::any_of(_marksTold.begin(), _marksTold.end(),
                        [&view](const Ref<Object>& told) { return told.Get() == view.Get(); }))
            continue;
        // Told once the follower has caught up with the mark, after a frame's movement.
        const Vector3 at = mark->Position();
        // The squared limit 1e-8 means a distance of 0.0001, so the follower must practically
        // coincide with the mark. Until then the entry is left unmarked and tried again on the
        // next frame.
        if ((follower->GetTransform().Position() - at).SqrMagnitude() > 1e-8f) continue;
        _marksTold.emplace_back(view.Get());
        // Whether the scenery's own camera draws the mark, by the mark's layer.
        const int layer = mark->GetGameObject().Layer();
        const ui::UI3DScene* scenery = view->SceneryView();
        const Camera* camera = scenery ? scenery->StageCamera() : nullptr;
        // The culling mask has one bit per layer: for layer 5 the test is against 1 << 5, which is
        // 32. Without a scenery camera the mark counts as hidden.
        const bool drawn = camera && (camera->CullingMask() & (1 << layer)) != 0;
        Tell("  " + NameOf(*view) + ": its question mark shows, " + follower->GetGameObject().Name() +
             " on " + mark->GetGameObject().Name() + " at " + Place(at) + ", the mark on layer \"" +
             LayerMask::LayerToName(layer) + "\"" +
             (drawn ? std::string(", which the scenery's camera draws")
                    : std::string(", hidden from the scenery's camera")));
    }
}

void DungeonWatch::WatchGlyphs() {
    using caves::GlyphSelectionScreen;
    GlyphSelectionScreen* screen = FirstActive(_glyphScreens);
    // A screen already told is skipped, and one without its handle is left for a later frame.
    if (!screen || screen == _glyphs.Get() || !screen->ScreenHandle()) return;
    _glyphs.Reset(screen);
    Tell(Format(CultureInfo::Invariant(),
                "glyph screen opens: {0} common and {1} special glyphs to place; the arena chest gives {2} "
                "spheres, {3} dust and {4} runes",
                screen->CommonGlyphsLeft(), screen->SpecialGlyphsLeft(), Range(screen->SphereRange()),
                Range(screen->DustRange()), Range(screen->RuneRange())));
    // Confirmation is tested first, so a hint is told only for a screen closed without entering
    // the arena, and as its bare number.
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

// Works in two stages that may fall in different frames: a new screen is taken up as soon as it
// has a handle, and its entries are told once it is set up and has a focused preview.
void DungeonWatch::WatchSelection() {
    using caves::DungeonSelectionScreen;
    DungeonSelectionScreen* screen = FirstActive(_selectionScreens);
    if (screen && screen != _selection.Get() && screen->ScreenHandle()) {
        _selection.Reset(screen);
        _entriesTold = false;
        _marksTold.clear();
        _countdown.clear();
        // Records the choice as it stood at opening, so that closing tells it only if this visit
        // changed it.
        _choice = caves::DungeonSelectionAnalytics::ToString(caves::DungeonSelectionAnalytics::Data());
        _connections.push_back(screen->ScreenClosing.Connect([this](DungeonSelectionScreen&) {
            const std::string choice =
                caves::DungeonSelectionAnalytics::ToString(caves::DungeonSelectionAnalytics::Data());
            if (choice != _choice) Tell("the dungeon choice is recorded: " + choice);
            _choice = choice;
            Tell("dungeon selection closes");
        }));
    }
    // Goes on with the followed screen, which may have been taken up in an earlier frame and need
    // not be the one found active above.
    screen = _selection.Get();
    if (!screen || _entriesTold || !screen->IsSetUp() || !screen->PreviewScroll()) return;
    caves::DungeonPreviewAdapter& carousel = *screen->PreviewScroll();
    const caves::DungeonPreview* focused = carousel.GetFocusedDungeonPreview();
    if (!focused) return;
    // Set only after all the checks have passed; an earlier return leaves it false, so the list is
    // tried again next frame.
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
    // Starts from the countdown just listed, so WatchCountdown stays quiet until the text differs.
    _countdown = CountdownOf(*focused);
}

// Compares the focused entry's text with the last one told, so both a tick and a move of focus can
// bring a line. Moving from an open entry to one showing "05:00" is told as opening in 05:00,
// while moving between two open entries leaves the text empty and says nothing.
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

// Doors with the effect view are told as a curtain that lights up or goes out, the others as
// sliding.
std::string DoorWords(const caves::DungeonDoor& door, bool opened) {
    const std::string name = door.gameObject()->Name();
    if (door.GetComponent<caves::VfxDungeonDoorView>())
        return opened ? "the curtain of " + name + " goes out: the way is open"
                      : "the curtain of " + name + " lights up: the way is shut";
    return opened ? "the door " + name + " slides open" : "the door " + name + " slides shut";
}

// The limit itself still counts as near. Without a location or hero nothing is near, so the
// interval traps stay silent.
bool NearTheHero(const Component& trap) {
    const session::Location* location = session::Location::Instance();
    const session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    return hero &&
           Vector3::Distance(hero->GetTransform().Position(), trap.GetTransform().Position()) <= kTrapReach;
}

}  // namespace

// Follows the components of type T that appeared, each with the state read says it has now.
template <class T, class Read>
void Follow(std::vector<DungeonRoomWatch::Followed<T>>& followed, const FrameObjects& appeared, Read read) {
    // The state is read at the moment of following, so a door that appears already open is not
    // told as opening. The search by pointer keeps a component from being followed twice.
    for (T* component : ComponentsOf<T>(appeared))
        if (std::none_of(followed.begin(), followed.end(),
                         [&](const auto& f) { return f.it.Get() == component; }))
            followed.push_back({Ref<T>(component), read(*component)});
}

// Says, for each followed component whose state changed since the last frame, what the player sees.
template <class T, class Read, class Say>
void Poll(std::vector<DungeonRoomWatch::Followed<T>>& followed, Read read, Say say) {
    for (auto& entry : followed) {
        // An entry whose component is gone is skipped but stays in the list.
        if (!entry.it || read(*entry.it) == entry.state) continue;
        // Stored before say runs, so the change counts as seen even if say decides to stay silent.
        entry.state = read(*entry.it);
        say(*entry.it, entry.state);
    }
}

// Tells each change of a plate or a set of plates as it happens, before the door it opens.
template <class T>
void FollowPlates(std::vector<Ref<T>>& known, const FrameObjects& appeared,
                  std::vector<EventConnection>& connections, const char* what, const char* down,
                  const char* up) {
    for (T* plate : ComponentsOf<T>(appeared)) {
        // A plate reported again must not be connected twice, or each press would be told twice.
        if (std::any_of(known.begin(), known.end(), [&](const Ref<T>& k) { return k.Get() == plate; }))
            continue;
        known.emplace_back(plate);
        // The handler keeps its own reference and checks it, so an event after the plate is gone
        // tells nothing.
        Ref<T> self(plate);
        connections.push_back(plate->StateChanged.Connect([self, what, down, up] {
            if (self) Tell(what + self->gameObject()->Name() + (self->Pressed() ? down : up));
        }));
    }
}

void DungeonRoomWatch::Clear() {
    _connections.clear();
    _buttons.clear();
    _sets.clear();
    _doors.clear();
    _intervals.clear();
    _crushers.clear();
    _floors.clear();
}

void DungeonRoomWatch::Watch(const FrameObjects& appeared) {
    // Plates are told from inside their own event, while the doors wait for the polls below. This
    // is what puts a plate's line before that of the door it opens.
    FollowPlates(_buttons, appeared, _connections, "the floor plate ", " sinks under the hero",
                 " rises again");
    FollowPlates(_sets, appeared, _connections, "the plates of ", " are all down", " are no longer all down");
    const auto opened = [](const caves::DungeonDoor& door) { return door.IsOpened(); };
    const auto active = [](const caves::DungeonTrapInterval& trap) { return trap.IsActive(); };
    const auto cycling = [](const caves::DungeonTrapTriggered& trap) { return trap.IsCycling(); };
    const auto fell = [](const caves::DungeonFallingFloor& floor) { return floor.Fell(); };
    // The arena's corridor doors have no view of their own; the arena watch tells them.
    std::vector<GameObject*> viewed;
    // Only objects with a door view are passed on, so doors without one are never followed here.
    for (GameObject* object : appeared)
        if (object->GetComponent<caves::DungeonDoorView>()) viewed.push_back(object);
    // Following comes before polling, so a component new in this frame already has its starting
    // state when it is first compared.
    Follow(_doors, viewed, opened);
    Follow(_intervals, appeared, active);
    Follow(_crushers, appeared, cycling);
    Follow(_floors, appeared, fell);

    Poll(_doors, opened, [](const caves::DungeonDoor& door, bool open) { Tell(DoorWords(door, open)); });
    Poll(_intervals, active, [](const caves::DungeonTrapInterval& trap, bool on) {
        // Checked only when the state changes: a trap that came on while the hero was far away is
        // not told when he walks up, but its next change within reach is.
        if (NearTheHero(trap))
            Tell("the trap " + trap.gameObject()->Name() + (on ? " comes on" : " goes off"));
    });
    // Crushers, like the floor tiles below, are told at any distance from the hero, unlike the
    // interval traps.
    Poll(_crushers, cycling, [](const caves::DungeonTrapTriggered& trap, bool out) {
        Tell("the crusher " + trap.gameObject()->Name() +
             (out ? " slides out across the way" : " comes to rest"));
    });
    Poll(_floors, fell, [](const caves::DungeonFallingFloor& floor, bool down) {
        Tell("the floor tile " + floor.gameObject()->Name() +
             (down ? " gives way and drops" : " lies in place again"));
    });
}

}  // namespace wf::tools

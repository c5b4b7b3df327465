/*
 * Turns what changes around the world's zones into printed lines by comparing each frame with the
 * state kept from earlier ones. Watch drives it: it registers new zones, checks their buttons and
 * signs, follows the merge and patrol screens, then calls WatchWaterWorker, WatchEditor and
 * WatchHud. Buttons, signs and the editor's fields are polled, while screen closings, hires and
 * save updates arrive through event connections. Objects are held by Ref, and the lists drop
 * entries whose object is gone. Clear empties all of this, so the next Watch starts as if nothing
 * had been told.
 */
#include "tools/wrenfall/ZoneWatch.h"

#include <algorithm>

#include "caves/afk/AfkRaidScreen.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "screens/itemops/ItemsUpgradeScreen.h"
#include "session/markers/TimerIcons.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveTradePortMembers.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "travel/Flag.h"
#include "travel/VezoderuScreen.h"
#include "ui/prices/ResourceButtonModule.h"
#include "worldui/triggers/WaterWorker.h"
#include "worldui/triggers/WorldZones.h"

namespace wf::tools {

namespace {

// The side a view zone's canvas stands on, in the compass's words (north is +z, east +x).
std::string Side(const Vector3& local) {
    // North or south is written first so that a corner reads as one word: a local position with x
    // 2 and z -3 gives "to the southeast". Offsets within 0.001 of zero count as none, and with
    // both that small the canvas is "over the zone".
    std::string side;
    if (local.z > 0.001f) side = "north";
    if (local.z < -0.001f) side = "south";
    if (local.x > 0.001f) side += "east";
    if (local.x < -0.001f) side += "west";
    return side.empty() ? "over the zone" : "to the " + side;
}

// A flag record as the player sees it: the background, then the emblem and the pattern with their colours.
std::string Describe(const storage::FlagDataContainer& flag) {
    // WatchEditor also compares this text to notice an edit, so a property left out of it could
    // change without a line being told.
    return ser::NameOrNumber(flag.FlagColorType()) + ", emblem " + ser::NameOrNumber(flag.FlagEmblemType()) +
           " in " + ser::NameOrNumber(flag.FlagEmblemColorType()) + ", pattern " +
           ser::NameOrNumber(flag.FlagPatternType()) + " in " +
           ser::NameOrNumber(flag.FlagPatternColorType());
}

}  // namespace

void ZoneWatch::Clear() {
    _zones.clear();
    _screens.clear();
    _connections.clear();
    _editor = {};
    _hudFlags.clear();
    _hudNames.clear();
    // An empty connection reads as not connected, which makes WatchHud and WatchWaterWorker
    // connect again to the save groups they find on the next Watch.
    _flagUpdated = {};
    _nameUpdated = {};
    _flagRedrawn = _nameRedrawn = false;
    _waterScreen = {};
    _waterScreenTold = false;
    _waterScreenLoading = false;
    _waterHired = {};
    _waterTimers.clear();
}

void ZoneWatch::WatchEditor(const FrameObjects& screens) {
    using session::travel::VezoderuScreen;
    for (auto* screen : ComponentsOf<VezoderuScreen>(screens)) {
        // A screen already followed can be listed again. Passing it over keeps its told state and
        // avoids a second closing connection, which would print the closing twice.
        if (_editor.screen.Get() == screen) continue;
        _editor = Editor{};
        _editor.screen.Reset(screen);
        _connections.push_back(screen->ScreenClosing.Connect([](auto&) { Tell("the flag editor closes"); }));
    }
    auto* editor = CachedCast<VezoderuScreen>(_editor.screen.Get());
    // Told once it has loaded: loading selects its first tab.
    if (!editor || editor->SelectedPart() == session::travel::VezoderuFlagPartType::None) return;
    // The words "no flag" stand in for a missing record because an empty _editor.flag means that
    // the opening has not been told yet; an empty text here would tell the opening again each
    // frame.
    const std::string flag = editor->EditedFlag() ? Describe(*editor->EditedFlag()) : "no flag";
    if (_editor.flag.empty()) {
        InputField* name = editor->NameInput();
        Tell("the flag editor opens for the island \"" + editor->IslandId() + "\": " + flag +
             "; the name field reads \"" + (name ? name->Text() : std::string()) + "\"");
    } else if (flag != _editor.flag) {
        Tell("the flag editor's flag: " + flag);
    }
    _editor.flag = flag;
    const std::string tab = ser::NameOrNumber(editor->SelectedPart());
    // The kept tab starts empty, so the first tab is told right after the opening line.
    if (tab != _editor.tab) Tell("the flag editor's " + tab + " tab is chosen");
    _editor.tab = tab;
    // Told on the change from closed to editable only; the field closing again just resets typing,
    // so that the next opening is told.
    if (editor->IsNameInputEditable() && !_editor.typing)
        Tell("the flag editor's name field opens for typing");
    _editor.typing = editor->IsNameInputEditable();
}

// Works over two calls: the save's events only raise _flagRedrawn or _nameRedrawn, and the next
// call reads the labels and flags on the HUD and lowers the mark. Several updates between two
// calls therefore give one round of lines.
void ZoneWatch::WatchHud(const FrameObjects& level) {
    const auto keep = [](std::vector<Ref<Object>>& seen, Object* object) {
        if (std::none_of(seen.begin(), seen.end(),
                         [object](const Ref<Object>& s) { return s.Get() == object; }))
            seen.emplace_back(object);
    };
    for (auto* flag : ComponentsOf<session::travel::Flag>(level)) keep(_hudFlags, flag);
    for (auto* name : ComponentsOf<session::travel::IslandName>(level)) keep(_hudNames, name);
    // Dropped before the telling below, so that flags and labels already destroyed are not gone
    // through.
    std::erase_if(_hudFlags, [](const Ref<Object>& s) { return !s; });
    std::erase_if(_hudNames, [](const Ref<Object>& s) { return !s; });
    // Told on the frame after the save's event, once every listener of the game has redrawn.
    if (_flagRedrawn) {
        _flagRedrawn = false;
        for (const Ref<Object>& seen : _hudFlags)
            if (auto* flag = CachedCast<session::travel::Flag>(seen.Get()))
                Tell("the HUD's flag " + flag->GetGameObject().Name() + " shows " +
                     Describe(flag->FlagData()));
    }
    if (_nameRedrawn) {
        _nameRedrawn = false;
        for (const Ref<Object>& seen : _hudNames)
            if (auto* name = CachedCast<session::travel::IslandName>(seen.Get()); name && name->Label())
                Tell("the HUD's island name reads \"" + name->Label()->GetText() + "\"");
    }
    // One connection is tested for both, since the two are made together. This return has to stay
    // behind the telling above, which would otherwise stop once connected. While there is no save
    // group yet, each call tries again.
    if (_flagUpdated.IsConnected()) return;
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!save) return;
    _flagUpdated = save->FlagUpdated.Connect([this] { _flagRedrawn = true; });
    _nameUpdated = save->IslandNameUpdated.Connect([this] { _nameRedrawn = true; });
}

void ZoneWatch::WatchWaterWorker(const FrameObjects& level, const FrameObjects& screens) {
    for (auto* screen : ComponentsOf<worldui::WaterWorkerScreen>(screens)) {
        if (_waterScreen.Get() == screen) continue;
        _waterScreen.Reset(screen);
        _waterScreenTold = false;
        _waterScreenLoading = false;
    }
    // Told once it has loaded its offers: its panel takes taps once it has popped in.
    auto* screen = CachedCast<worldui::WaterWorkerScreen>(_waterScreen.Get());
    // The panel has to be seen refusing taps once before taking them counts as loaded. A panel
    // that reads interactable, then not, then interactable again is told on the third reading, not
    // on the first, when its offers may not be filled in.
    if (screen && !screen->PanelInteractable()) _waterScreenLoading = true;
    if (screen && !_waterScreenTold && _waterScreenLoading && screen->PanelInteractable()) {
        const auto text = [](const services::LocalizedTextModule* module) {
            const Text* label = module ? module->MainComponent() : nullptr;
            return label ? label->GetText() : std::string();
        };
        _waterScreenTold = true;
        const auto* video = screen->VideoModule();
        const auto* price = screen->PriceModule();
        std::vector<std::string> offers;
        // A module that exists but is inactive in the hierarchy is not on the screen, so it makes
        // no offer.
        if (video && video->GetGameObject().ActiveInHierarchy())
            offers.push_back("a video hires it for " + text(screen->RewardedTimeText()));
        if (price && price->GetGameObject().ActiveInHierarchy())
            offers.push_back(std::to_string(price->Amount()) + " " +
                             ser::NameOrNumber(price->ResourceType()) + " hire it for " +
                             text(screen->PriceTimeText()));
        std::string line = "the water worker's hire screen opens";
        // The first offer follows a colon and later ones a semicolon, as in "opens: a video hires
        // it for ...; 50 ... hire it for ...".
        for (std::size_t i = 0; i < offers.size(); ++i) line += (i == 0 ? ": " : "; ") + offers[i];
        Tell(offers.empty() ? line + " with nothing to buy" : line);
        // Connected only once the opening is told, so a screen that closes while still loading
        // prints neither line.
        _connections.push_back(
            screen->ScreenClosing.Connect([](auto&) { Tell("the water worker's hire screen closes"); }));
    }
    if (!_waterHired.IsConnected())
        if (auto workers = storage::SaveGroup<storage::SaveTradePortMembers>())
            _waterHired = workers->WaterWorkerTimeAdded.Connect([](const std::string& id) {
                // Looked up again when the event fires instead of capturing the pointer found at
                // connection time; with no group there, the line gives 0 s.
                auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
                Tell(
                    "the water worker " + id + " is hired: " +
                    Format(CultureInfo::Invariant(), "{0:0}", save ? save->GetWorkerActivityTime(id) : 0.0f) +
                    " s of work left");
            });
    for (auto* icon : ComponentsOf<session::TimerIcon>(level)) {
        if (icon->Type() != session::TimerIconType::WarerWorker || !icon->GetGameObject().ActiveInHierarchy())
            continue;
        // An icon is told once for as long as it lives, with the time it showed when first seen,
        // even if it is listed again later.
        if (std::any_of(_waterTimers.begin(), _waterTimers.end(),
                        [icon](const Ref<Object>& s) { return s.Get() == icon; }))
            continue;
        _waterTimers.emplace_back(icon);
        Tell("a water worker's timer shows on the HUD: " +
             Format(CultureInfo::Invariant(), "{0:0}", icon->CurrentTime()) + " s left");
    }
    std::erase_if(_waterTimers, [](const Ref<Object>& s) { return !s; });
}

void ZoneWatch::Watch(const FrameObjects& level, const FrameObjects& screens) {
    const auto add = [this](Component* zone, std::string name) {
        // A zone can be met by more than one of the loops below when its class derives from
        // another kind, or be listed again later. The first loop to meet it gives the name, while
        // the order of the tests here decides the kind.
        if (std::any_of(_zones.begin(), _zones.end(), [zone](const Zone& z) { return z.zone.Get() == zone; }))
            return;
        // The first of the kinds, in the order they are told, that the zone's class is.
        const int kind = ComponentAs<worldui::AfkRaiderTrigger>(zone)           ? 0
                         : ComponentAs<worldui::WaterWorkerScreenTrigger>(zone) ? 1
                         : ComponentAs<worldui::VezoderuScreenTrigger>(zone)    ? 2
                         : ComponentAs<worldui::CanvasViewTrigger>(zone)        ? 3
                                                                                : 4;
        _zones.push_back({Ref<Component>(zone), std::move(name), kind});
    };
    for (auto* zone : ComponentsOf<worldui::AfkRaiderTrigger>(level)) add(zone, "the idle raider");
    for (auto* zone : ComponentsOf<worldui::VezoderuScreenTrigger>(level)) add(zone, "the island flag");
    for (auto* zone : ComponentsOf<worldui::WaterWorkerScreenTrigger>(level)) add(zone, "the water worker");
    // Goes last, so that a zone which is also one of the kinds above keeps that name and not the
    // general one.
    for (auto* zone : ComponentsOf<worldui::CanvasViewTrigger>(level))
        add(zone, "the view zone " + zone->GetGameObject().Name());
    // Has to come before the loop, which casts and reads each zone without testing whether it is
    // still there.
    std::erase_if(_zones, [](const Zone& z) { return !z.zone; });

    for (Zone& seen : _zones) {
        Component* zone = seen.zone.Get();
        if (auto* raider = seen.kind == 0 ? ComponentAs<worldui::AfkRaiderTrigger>(zone) : nullptr) {
            const bool shown = raider->IsRaiderActive();
            // The told mark makes the raider's stand speak on first sight even when hidden, since
            // shown starts out false and would show no change. The other kinds have no such mark:
            // a button or sign that is absent at first prints nothing.
            if (!seen.told || shown != seen.shown)
                Tell(seen.name +
                     (shown ? "'s stand is there" : "'s stand is hidden: the patrol is not open yet"));
            seen.shown = shown;
            seen.told = true;
            const bool button = raider->Button() != nullptr;
            if (button != seen.button) Tell(seen.name + "'s raid button " + (button ? "shows" : "goes"));
            seen.button = button;
        } else if (auto* water =
                       seen.kind == 1 ? ComponentAs<worldui::WaterWorkerScreenTrigger>(zone) : nullptr) {
            const bool button = water->Button() != nullptr;
            if (button != seen.button) Tell(seen.name + "'s hire button " + (button ? "shows" : "goes"));
            seen.button = button;
        } else if (auto* flag =
                       seen.kind == 2 ? ComponentAs<worldui::VezoderuScreenTrigger>(zone) : nullptr) {
            const bool button = flag->Button() != nullptr;
            if (button != seen.button) Tell(seen.name + "'s button " + (button ? "shows" : "goes"));
            seen.button = button;
        } else if (auto* view = seen.kind == 3 ? ComponentAs<worldui::CanvasViewTrigger>(zone) : nullptr) {
            const Canvas* canvas = view->ViewCanvas();
            const bool shown = canvas && canvas->IsEnabled();
            // Reading the canvas's transform relies on shown, which is true only with a canvas
            // present; the other branch must not touch it, as the canvas may be null there.
            if (shown != seen.shown)
                Tell(seen.name + (shown ? "'s sign pops in " + Side(canvas->GetTransform().LocalPosition())
                                        : std::string("'s sign shrinks away")));
            seen.shown = shown;
        }
    }

    // The closing handler keeps the name as a bare pointer until the connection goes, so callers
    // have to pass text that lives that long, as the string literals below do.
    const auto follow = [this](auto* screen, const char* name) {
        if (std::any_of(_screens.begin(), _screens.end(),
                        [screen](const Ref<Object>& s) { return s.Get() == screen; }))
            return;
        _screens.emplace_back(screen);
        Tell(std::string(name) + " opens");
        _connections.push_back(
            screen->ScreenClosing.Connect([name](auto&) { Tell(std::string(name) + " closes"); }));
    };
    for (auto* screen : ComponentsOf<screens::ItemsUpgradeScreen>(screens))
        follow(screen, "the equipment merge");
    for (auto* screen : ComponentsOf<caves::AfkRaidScreen>(screens))
        follow(screen, "the idle raider's patrol");
    WatchWaterWorker(level, screens);
    // Runs after both follow loops. Dropping a destroyed screen's entry lets a later screen of the
    // same class be told as a new opening.
    std::erase_if(_screens, [](const Ref<Object>& s) { return !s; });
    // Runs ahead of WatchHud, so within one frame the editor's lines are printed before those of
    // the HUD redrawn from the save.
    WatchEditor(screens);
    WatchHud(level);
}

}  // namespace wf::tools

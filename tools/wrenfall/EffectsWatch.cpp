/*
 * Polls the effects once a frame and logs what starts, changes or ends, by comparing what the
 * components show now with what was remembered on earlier frames. The passes for spinners, dots
 * and flashes first update or close their running entries and only then take up new components, so
 * an entry's first update comes on a later call than its opening line. Entries keep a Ref that is
 * tested before use, plus their own copy of the name, start time and last readings, so a closing
 * line can be written after the component is gone. The safe area pass runs even while the rest is
 * switched off.
 */
#include "tools/wrenfall/EffectsWatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "session/manager/GameSession.h"
#include "ui/buttons/ClickableNimboButton.h"
#include "ui/buttons/NimboButton.h"
#include "ui/buttons/ScalableNimboButton.h"
#include "ui/controls/LoadingIndicators.h"
#include "ui/controls/Rotators.h"
#include "ui/effects/StatusEffects.h"
#include "ui/effects/UIEffects.h"
#include "ui/effects/UIResourceUpdateBounce.h"
#include "ui/hud/SafeAreaCanvas.h"
#include "ui/hud/UIInventoryButton.h"
#include "ui/safearea/SafeArea.h"

namespace wf::tools {

namespace {

// A spinner that turns, or loading dots that show: enabled, on an object active in the hierarchy.
constexpr auto Turning = [](const Component& component) { return component.IsActiveAndEnabled(); };

// What a watched effect does, on the HUD unless told where.
void Say(const std::string& what, const char* where = "HUD: ") {
    // The invariant culture keeps the decimal point the same whatever the device's language.
    // Nothing is put between where and what, so a caller whose sentence names its own screen or
    // object passes an empty where.
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}{2}", Time::RealtimeSinceStartup(),
                      where, what));
}

}  // namespace

// Drops the running entries along with the searches that find components. Effects still running
// get no closing line, and _enabled keeps its value.
void EffectsWatch::Clear() {
    _bagBounce.Reset(nullptr);
    _bagBouncing = false;
    _bagPeak = 0;
    _fitted.clear();
    _safeCanvases.Clear();
    _safePanels.Clear();
    _fittedPanels.clear();
    _spinners.clear();
    _dots.clear();
    _smoothSpinners.clear();
    _pressedButtons.clear();
    _droppedButtons.clear();
    _flashes.clear();
    _vipBadges.clear();
    _vipBadgesToTell.clear();
    _rotators.Clear();
    _baids.Clear();
    _badges.Clear();
    _smoothRotators.Clear();
    _clickableButtons.Clear();
    _scalableButtons.Clear();
    _loadingDots.Clear();
}

// The safe area pass must stay ahead of the _enabled test, since it reports whatever the play
// watches. The other passes keep separate lists, so their order only decides the order of their
// log lines within a frame.
void EffectsWatch::Watch() {
    WatchSafeArea();
    if (!_enabled) return;
    WatchBagBounce();
    WatchSpinners();
    WatchLoadingDots();
    WatchSmoothSpinners();
    WatchPressedButtons();
    WatchFlashes();
    WatchVipBadges();
}

// Tells the badges queued by the previous call, then queues the new ones. Swapping the two loops
// would tell a badge on the frame it is found, before the wait the queue is there to give.
void EffectsWatch::WatchVipBadges() {
    for (const Ref<ui::VipStatusItem>& badge : _vipBadgesToTell) {
        // A badge destroyed while it waited is dropped without a line, as the queue is emptied
        // after the loop.
        if (!badge) continue;
        // The topmost ancestor gives the screen's name; a badge without a parent is its own root.
        const Transform* root = &badge->GetTransform();
        while (root->Parent()) root = root->Parent();
        // ActiveSelf reads the badge's own switch, so a badge under an inactive parent can still
        // be told as shown.
        Say("the " + root->GetGameObject().Name() + "'s " + badge->GetGameObject().Name() +
                (badge->GetGameObject().ActiveSelf() ? " shows: the player subscribes"
                                                     : " stays hidden: the player does not subscribe"),
            "");
    }
    _vipBadgesToTell.clear();
    // This list holds bare Refs rather than structs, hence std::identity where the other passes
    // name a member.
    for (ui::VipStatusItem* badge : _badges.New(true, _vipBadges, std::identity())) {
        _vipBadges.emplace_back(badge);
        _vipBadgesToTell.emplace_back(badge);
    }
}

// An entry lasts while its UIBaid plays. It is erased at the end, so the same component can be
// told again the next time it plays.
void EffectsWatch::WatchFlashes() {
    const double now = Time::RealtimeSinceStartup();
    // Without a CanvasGroup the alpha reads 0, and the flash is then told with a brightest alpha
    // of 0.00.
    const auto alpha = [](ui::UIBaid& baid) {
        const CanvasGroup* group = baid.GetGameObject().GetComponent<CanvasGroup>();
        return group ? group->Alpha() : 0.0f;
    };
    // The iterator moves on only for entries that stay; for the others erase returns the next one.
    for (auto it = _flashes.begin(); it != _flashes.end();) {
        ui::UIBaid* baid = it->baid.Get();
        if (baid && baid->IsPlaying()) {
            // Sampled once a call, so a peak that falls between two frames is not seen.
            it->brightest = std::max(it->brightest, alpha(*baid));
            ++it;
            continue;
        }
        // The present alpha is added only if the component still exists. A flash since 10.00 that
        // ends at 11.25 is told as 1.25 s.
        Say(Format(CultureInfo::Invariant(),
                   "the {0} fades out after {1:0.00} s, at its brightest alpha {2:0.00}{3}", it->name,
                   now - it->since, it->brightest,
                   baid ? Format(CultureInfo::Invariant(), ", now {0:0.00}", alpha(*baid)) : std::string()),
            "");
        it = _flashes.erase(it);
    }
    for (ui::UIBaid* baid :
         _baids.New(false, _flashes, &Flash::baid, [](ui::UIBaid& each) { return each.IsPlaying(); })) {
        Flash flash;
        flash.baid.Reset(baid);
        // The name comes from the grandparent: "Glow" under "Panel" under "Mine" becomes "Mine's
        // Glow", and without a grandparent just "Glow".
        const Transform* parent = baid->GetTransform().Parent();
        const Transform* holder = parent ? parent->Parent() : nullptr;
        flash.name =
            (holder ? holder->GetGameObject().Name() + "'s " : std::string()) + baid->GetGameObject().Name();
        flash.since = now;
        // Starting from the current alpha counts a flash that is brightest on the frame it is
        // found.
        flash.brightest = alpha(*baid);
        Say("the " + flash.name + " lights up", "");
        // The move comes last because the log line above still needs the name.
        _flashes.push_back(std::move(flash));
    }
}

// Follows each rotator while it is active and enabled, counting a step whenever its angle differs
// from the one read on the call before.
void EffectsWatch::WatchSpinners() {
    const double now = Time::RealtimeSinceStartup();
    for (auto it = _spinners.begin(); it != _spinners.end();) {
        ui::DiscreteRotator* rotator = it->rotator.Get();
        if (rotator && rotator->IsActiveAndEnabled()) {
            const float angle = rotator->GetTransform().LocalEulerAngles().z;
            // The tolerance hides rounding noise. Readings of 0, 0, 330, 330, 300 count as 2
            // steps; several steps between two calls count as one.
            if (std::abs(angle - it->angle) > 0.01f) ++it->steps;
            it->angle = angle;
            ++it;
            continue;
        }
        // The rotator may already be destroyed here, so the angle told is the last one read while
        // it was active.
        Say(Format(CultureInfo::Invariant(),
                   "the {0} stops turning after {1:0.00} s: {2} steps, last at {3:0} degrees", it->name,
                   now - it->since, it->steps, it->angle),
            "");
        it = _spinners.erase(it);
    }
    for (ui::DiscreteRotator* rotator : _rotators.New(false, _spinners, &Spinner::rotator, Turning)) {
        Spinner spinner;
        spinner.rotator.Reset(rotator);
        spinner.name = rotator->GetGameObject().Name() == "LoadingIndicator"
                           ? "loading indicator"
                           : rotator->GetGameObject().Name();
        spinner.since = now;
        // The starting angle is the base for the first comparison, so being found does not count
        // as a step.
        spinner.angle = rotator->GetTransform().LocalEulerAngles().z;
        Say("the " + spinner.name + " turns in steps", "");
        _spinners.push_back(std::move(spinner));
    }
}

// Adds up signed changes of angle from call to call, since the angle itself wraps at 360 and
// cannot tell how far the spinner has turned.
void EffectsWatch::WatchSmoothSpinners() {
    const double now = Time::RealtimeSinceStartup();
    for (auto it = _smoothSpinners.begin(); it != _smoothSpinners.end();) {
        ui::Rotator* rotator = it->rotator.Get();
        if (rotator && rotator->IsActiveAndEnabled()) {
            const float angle = rotator->GetTransform().LocalEulerAngles().z;
            // Brings the change into the range above -180 up to 180, the shorter way round. From
            // 350 to 10 the difference is -340, which becomes +20; from 10 to 350 it is 340, which
            // becomes -20. A turn of more than half a circle between two calls would be read as
            // going the other way.
            float step = std::fmod(angle - it->angle, 360.0f);
            if (step > 180) step -= 360;
            if (step <= -180) step += 360;
            it->turned += step;
            it->angle = angle;
            ++it;
            continue;
        }
        // This is the net turn, so movement back and forth cancels out. The sign becomes the word
        // for the direction, and exactly 0 reads as anticlockwise.
        Say(Format(CultureInfo::Invariant(), "the {0} stops turning after {1:0.00} s, {2:0} degrees {3}",
                   it->name, now - it->since, std::abs(it->turned),
                   it->turned < 0 ? "clockwise" : "anticlockwise"),
            "");
        it = _smoothSpinners.erase(it);
    }
    for (ui::Rotator* rotator :
         _smoothRotators.New(false, _smoothSpinners, &SmoothSpinner::rotator, Turning)) {
        SmoothSpinner spinner;
        spinner.rotator.Reset(rotator);
        const Transform* parent = rotator->GetTransform().Parent();
        spinner.name = (parent ? parent->GetGameObject().Name() + "'s " : std::string()) +
                       rotator->GetGameObject().Name();
        spinner.since = now;
        spinner.angle = rotator->GetTransform().LocalEulerAngles().z;
        // A negative speed is told as clockwise, the same sign rule as for the summed turn.
        Say(Format(CultureInfo::Invariant(), "the {0} turns smoothly {1}, {2:0.#} degrees a frame",
                   spinner.name, rotator->Speed() < 0 ? "clockwise" : "anticlockwise",
                   std::abs(rotator->Speed())),
            "");
        _smoothSpinners.push_back(std::move(spinner));
    }
}

// Handles two kinds of button, one that changes height and one that changes scale. Entries stay
// until Clear, and a flag in each flips between pressed and released, so a line is written only
// when the state changes.
void EffectsWatch::WatchPressedButtons() {
    // New buttons are added before the loop below, so one found already pressed is told in the
    // same call.
    for (ui::ClickableNimboButton* button :
         _clickableButtons.New(false, _droppedButtons, &DroppedButton::button))
        _droppedButtons.push_back({Ref<ui::ClickableNimboButton>(button), false});
    for (DroppedButton& watched : _droppedButtons) {
        const ui::ClickableNimboButton* button = watched.button.Get();
        const auto* rect = button ? button->GetGameObject().GetComponent<RectTransform>() : nullptr;
        // A button that is gone or has no RectTransform is passed over, with its entry and flag
        // left as they were.
        if (!rect) continue;
        const float height = rect->SizeDelta().y;
        // The second condition leaves out buttons whose two heights are nearly equal; those would
        // match both states and log on every frame. With heights 100 and 90, a reading of 90.3
        // tells the drop, 95 changes nothing and 99.7 tells the return.
        if (!watched.dropped && std::abs(height - button->PressedHeight()) < 0.5f &&
            std::abs(button->PressedHeight() - button->InitHeight()) >= 0.5f) {
            watched.dropped = true;
            Say(Format(CultureInfo::Invariant(), "the {0} drops from {1:0} to {2:0} high while it is held",
                       button->GetGameObject().Name(), button->InitHeight(), height),
                "");
        } else if (watched.dropped && std::abs(height - button->InitHeight()) < 0.5f) {
            watched.dropped = false;
            Say(Format(CultureInfo::Invariant(), "the {0} is back to {1:0} high once let go",
                       button->GetGameObject().Name(), height),
                "");
        }
    }
    for (ui::ScalableNimboButton* button :
         _scalableButtons.New(false, _pressedButtons, &PressedButton::button))
        _pressedButtons.push_back({Ref<ui::ScalableNimboButton>(button), false});
    for (PressedButton& watched : _pressedButtons) {
        const ui::ScalableNimboButton* button = watched.button.Get();
        const Transform* content = button ? button->ContentTransform() : nullptr;
        if (!content) continue;
        const Vector3 scale = content->LocalScale();
        const Vector2 pressed = button->PressScale();
        // Both axes must be near the pressed scale, though only x is logged. With a press scale of
        // 0.90, a reading of 0.903 counts as pressed and 0.95 leaves the flag alone.
        if (!watched.shrunk && std::abs(scale.x - pressed.x) < 0.005f &&
            std::abs(scale.y - pressed.y) < 0.005f) {
            watched.shrunk = true;
            Say(Format(CultureInfo::Invariant(), "the {0} shrinks to {1:0.00} while it is held",
                       button->GetGameObject().Name(), pressed.x),
                "");
        } else if (watched.shrunk && std::abs(scale.x - 1) < 0.005f && std::abs(scale.y - 1) < 0.005f) {
            // Full size means a scale of 1 on both axes, not a starting scale read from the
            // button.
            watched.shrunk = false;
            Say("the " + button->GetGameObject().Name() + " is back to full size once let go", "");
        }
    }
}

// Records for each set of dots how high each one got and when it first rose, then sums this up
// once the dots are gone.
void EffectsWatch::WatchLoadingDots() {
    const double now = Time::RealtimeSinceStartup();
    // A button that is null or carries no NimboButton reads as taking no taps.
    auto takesTaps = [](const GameObject* button) {
        const auto* nimbo = button ? button->GetComponent<ui::NimboButton>() : nullptr;
        return nimbo && nimbo->Interactable() ? "takes taps" : "takes no taps";
    };
    for (auto it = _dots.begin(); it != _dots.end();) {
        ui::LoadingDots* dots = it->dots.Get();
        if (dots && dots->IsActiveAndEnabled()) {
            const float half = dots->JumpHeight() / 2;
            // highest and risen were sized when the dots were found, so the second bound keeps the
            // index inside them if the component has more dots by now.
            for (std::size_t i = 0; i < dots->Dots().size() && i < it->highest.size(); ++i) {
                const Image* dot = dots->Dots()[i].Get();
                const float y = dot ? dot->GetTransform().LocalPosition().y : 0.0f;
                it->highest[i] = std::max(it->highest[i], y);
                // A negative time means not risen yet, so only the first rise is kept. With a jump
                // height of 20 the dot has to reach 10.
                if (y >= half && it->risen[i] < 0) it->risen[i] = now;
            }
            ++it;
            continue;
        }
        // The dots in the order they first rose; those that never did are left out.
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < it->risen.size(); ++i)
            if (it->risen[i] >= 0) order.push_back(i);
        // Dots that rose on the same frame share one time, and the stable sort keeps them in index
        // order. Times of 2.0, 1.5, -1 and 2.0 are told as "2, 1, 4".
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return it->risen[a] < it->risen[b]; });
        std::string turns;
        // The minimum covers dots that never reached half height too, so "each at least" holds for
        // the whole set.
        float lowestTop = it->highest.empty() ? 0.0f : it->highest.front();
        for (std::size_t i : order) turns += (turns.empty() ? "" : ", ") + std::to_string(i + 1);
        for (float top : it->highest) lowestTop = std::min(lowestTop, top);
        Say(Format(
                CultureInfo::Invariant(),
                "the {0}'s loading dots go after {1:0.00} s: they rose in the order {2}, each at least {3:0} "
                "high; the button {4} again",
                it->name, now - it->since, turns.empty() ? std::string("none") : turns, lowestTop,
                takesTaps(it->button.Get())),
            "");
        it = _dots.erase(it);
    }
    for (ui::LoadingDots* dots : _loadingDots.New(false, _dots, &Dots::dots, Turning)) {
        Dots watched;
        watched.dots.Reset(dots);
        const Transform* parent = dots->GetTransform().Parent();
        // The parent is taken to be the button. Without one the Ref stays null and the name falls
        // back to the dots' own object.
        watched.button.Reset(parent ? &parent->GetGameObject() : nullptr);
        watched.name = parent ? parent->GetGameObject().Name() : dots->GetGameObject().Name();
        watched.since = now;
        watched.highest.assign(dots->Dots().size(), 0.0f);
        watched.risen.assign(dots->Dots().size(), -1.0);
        // Whether the button's own label still shows beside the dots.
        bool labelShown = false;
        // Only direct children are checked, so a Text nested deeper does not count as the label.
        if (parent)
            for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
                const GameObject& child = parent->GetChild(i)->GetGameObject();
                if (child.ActiveSelf() && child.GetComponent<Text>()) labelShown = true;
            }
        Say("the " + watched.name + " shows " + std::to_string(dots->Dots().size()) + " loading dots " +
                (labelShown ? "beside its label" : "in its label's place") + " and " +
                takesTaps(watched.button.Get()),
            "");
        _dots.push_back(std::move(watched));
    }
}

// Does nothing when the safe area is as large as the screen. Panels come before the session test
// because they need no session.
void EffectsWatch::WatchSafeArea() {
    const Rect safe = Screen::SafeArea();
    if (safe.width == float(Screen::Width()) && safe.height == float(Screen::Height())) return;
    WatchSafePanels();
    session::GameSession* session = session::GameSession::Instance();
    if (!session) return;
    for (ui::SafeAreaCanvas* canvas : _safeCanvases.In(session->GetGameObject(), true)) {
        const bool seen =
            std::any_of(_fitted.begin(), _fitted.end(),
                        [&](const Ref<ui::SafeAreaCanvas>& each) { return each.Get() == canvas; });
        RectTransform* zone = canvas->SafeZoneRectTransform();
        // A canvas without a zone is not remembered, so it is tried again on the next call. One
        // already told is skipped, even if its anchors change later.
        if (seen || !zone) continue;
        _fitted.emplace_back(canvas);
        const Vector2 min = zone->AnchorMin(), max = zone->AnchorMax();
        const float height = float(Screen::Height()), width = float(Screen::Width());
        // Anchors are fractions, turned into pixels as if the zone's parent filled the screen. On
        // a height of 2000, a top anchor of 0.95 lies 100 px under the top and a bottom anchor of
        // 0.02 lies 40 px above the bottom.
        Say(Format(
            CultureInfo::Invariant(),
            "{0} fits the safe area: anchors ({1:0.000}, {2:0.000})-({3:0.000}, {4:0.000}), its edges "
            "{5:0} px under the screen's top, {6:0} above its bottom, {7:0} from its left and {8:0} from "
            "its right",
            zone->GetGameObject().Name(), min.x, min.y, max.x, max.y, (1 - max.y) * height, min.y * height,
            min.x * width, (1 - max.x) * width));
    }
}

void EffectsWatch::WatchSafePanels() {
    // An upper-right offset counts inward as it goes negative; an untouched side reads 0, not -0.
    const auto inward = [](float offset) { return offset == 0 ? 0.0f : -offset; };
    for (ui::SafeArea* panel : _safePanels.Found()) {
        auto* rect = panel->GetGameObject().GetComponent<RectTransform>();
        // Offsets equal the distances from the parent's edges only when the anchors span the whole
        // parent, so other panels are left out.
        if (!rect || rect->AnchorMin() != Vector2(0, 0) || rect->AnchorMax() != Vector2(1, 1)) continue;
        const Vector2 offsetMin = rect->OffsetMin(), offsetMax = rect->OffsetMax();
        auto told = std::find_if(_fittedPanels.begin(), _fittedPanels.end(),
                                 [&](const FittedPanel& each) { return each.panel.Get() == panel; });
        // The comparison is exact: a panel whose offsets keep moving is told on each call that
        // finds them changed.
        if (told != _fittedPanels.end() && told->offsetMin == offsetMin && told->offsetMax == offsetMax)
            continue;
        if (told == _fittedPanels.end()) {
            _fittedPanels.push_back({Ref<ui::SafeArea>(panel), offsetMin, offsetMax});
        } else {
            told->offsetMin = offsetMin;
            told->offsetMax = offsetMax;
        }
        const Transform* root = &panel->GetTransform();
        while (root->Parent()) root = root->Parent();
        // These distances are in the parent's units, not screen pixels. An offsetMax of (0, -88)
        // with an offsetMin of (0, 34) reads as 88 under the top, 34 above the bottom and 0 at
        // both sides.
        Say(Format(
                CultureInfo::Invariant(),
                "the {0}'s {1} fits the safe area: its edges {2:0} under its parent's top, {3:0} above its "
                "bottom, {4:0} in from its left and {5:0} from its right",
                root->GetGameObject().Name(), panel->GetGameObject().Name(), inward(offsetMax.y), offsetMin.y,
                offsetMin.x, inward(offsetMax.x)),
            "");
    }
}

// Logs only when the bounce starts or stops, by comparing IsBouncing with the value kept from the
// last call.
void EffectsWatch::WatchBagBounce() {
    ui::UIInventoryButton* bag = ui::UIInventoryButton::Instance();
    const Text* counter = bag ? bag->Counter() : nullptr;
    ui::UIResourceUpdateBounce* bounce =
        counter ? counter->GetGameObject().GetComponent<ui::UIResourceUpdateBounce>() : nullptr;
    // When the counter's bounce component is replaced or gone, the flag starts over and the old
    // one gets no settling line.
    if (bounce != _bagBounce.Get()) {
        _bagBounce.Reset(bounce);
        _bagBouncing = false;
    }
    if (!bounce) return;
    const bool bouncing = bounce->IsBouncing();
    const float scale = bounce->GetTransform().LocalScale().x;
    // Taken before the early return below, so frames in the middle of a bounce count towards the
    // peak.
    if (bouncing) _bagPeak = std::max(_bagPeak, scale);
    if (bouncing == _bagBouncing) return;
    _bagBouncing = bouncing;
    if (bouncing) {
        Say("the bag counter swells: the bag's content changed");
        return;
    }
    Say(Format(CultureInfo::Invariant(),
               "the bag counter settles back to scale {0:0.00} after swelling to {1:0.00}", scale, _bagPeak));
    // Reset so that a smaller bounce later does not report this one's peak.
    _bagPeak = 0;
}

}  // namespace wf::tools

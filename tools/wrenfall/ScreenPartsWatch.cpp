/*
 * Tells, line by line, what the small parts of screens do by themselves: painting, showing their
 * partners, scaling, widening, standing upright. Watch() has to be called again and again while
 * the game runs, since it works by comparison: each kind of part has a finder and a list of
 * records, and a line is told only where the part found differs from its record. Some lines need
 * two sightings, as a width or a scale is told only on a later call than the first. A record is
 * dropped once its part goes, so a screen built again is told again.
 */
#include "tools/wrenfall/ScreenPartsWatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/lark/ColorSchemeComponent.h"
#include "app/lark/ComponentReactivator.h"
#include "app/lark/MaxTextSize.h"
#include "app/lark/StateNotifiers.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/effects/UIEffects.h"
#include "ui/widgets/SmallWidgets.h"

namespace wf::tools {

namespace {

// The object with its screen: "the BackpackResourcesScreen's VipBadge".
std::string NameOf(const GameObject& object) {
    // Climbs to the topmost object and names only that and the object itself, leaving out the
    // levels between. An object without a parent is its own top and gets no owner: "the Hud".
    const Transform* top = &object.GetTransform();
    while (top->Parent()) top = top->Parent();
    return "the " + (top != &object.GetTransform() ? top->GetGameObject().Name() + "'s " : std::string()) +
           object.Name();
}

// A part counts as gone as soon as its destruction is requested, even while the reference still
// finds it, so its record doesn't outlast that request.
template <class T>
bool Gone(const Ref<T>& ref) {
    return !ref.Get() || ref.Get()->IsDestroyRequested();
}

}  // namespace

// Empties the finders and the records together: a record left behind would keep a part that is
// still there from being told again. Whether watching is enabled stays as it was.
void ScreenPartsWatch::Clear() {
    _schemes.Clear();
    _syncs.Clear();
    _reactivators.Clear();
    _fitters.Clear();
    _caps.Clear();
    _rows.Clear();
    _rebuilders.Clear();
    _rotators.Clear();
    _painted.clear();
    _synced.clear();
    _reactivated.clear();
    _fitting.clear();
    _fitted.clear();
    _capped.clear();
    _buttonRows.clear();
    _rebuilt.clear();
    _upright.clear();
}

// While watching is disabled the records stay untouched. The order of the calls is the order of
// the lines told in one call, and the plays check their lines in order, so moving a call can break
// them.
void ScreenPartsWatch::Watch() {
    if (!_enabled) return;
    WatchPainted();
    WatchSynced();
    WatchReactivated();
    WatchFitted();
    WatchCapped();
    WatchButtonRows();
    WatchRebuilt();
    WatchUpright();
}

// Tells a scheme once, on the first call that finds it active and enabled; until then it is passed
// over without a record and looked at again.
void ScreenPartsWatch::WatchPainted() {
    std::erase_if(_painted, [](const auto& ref) { return Gone(ref); });
    for (lark::ColorSchemeComponent* scheme : _schemes.Found()) {
        if (!scheme->IsActiveAndEnabled() ||
            std::any_of(_painted.begin(), _painted.end(),
                        [&](const auto& each) { return each.Get() == scheme; }))
            continue;
        _painted.emplace_back(scheme);
        std::string colours;
        // The colours are read from the graphics themselves, so the line shows what they wear and
        // not what the scheme would give them. Empty places in a collection are skipped.
        for (const lark::GraphicCollection& collection : scheme->Collections())
            for (int i = 0; i < collection.Length(); ++i)
                if (const Graphic* graphic = collection.Item(i))
                    colours += (colours.empty() ? "" : ", ") + graphic->GetGameObject().Name() + " " +
                               Hex(graphic->GetColor());
        // The number told is the palette's length, not the number of graphics painted; a scheme
        // without a palette tells 0.
        const std::shared_ptr<lark::ColorScheme>& palette = scheme->GetColorScheme();
        Tell(Format(CultureInfo::Invariant(), "{0} is painted from its colour scheme of {1}: {2}",
                    NameOf(scheme->GetGameObject()), palette ? palette->Length() : 0,
                    colours.empty() ? std::string("nothing") : colours));
    }
}

void ScreenPartsWatch::WatchSynced() {
    std::erase_if(_synced, [](const Synced& each) { return Gone(each.sync); });
    for (lark::StateSyncComponent* sync : _syncs.Found(true)) {
        auto it = std::find_if(_synced.begin(), _synced.end(),
                               [&](const Synced& each) { return each.sync.Get() == sync; });
        // The records go by position in this list: shown[i] belongs to bound[i]. A missing object
        // counts as hidden and is told as "object".
        const std::vector<Ref<GameObject>>& bound = sync->Bind();
        if (it == _synced.end()) {
            // First seen: its bound objects are told as they stand, then as they change.
            Synced synced;
            synced.sync.Reset(sync);
            for (const Ref<GameObject>& object : bound) {
                const bool shown = object && object->ActiveSelf();
                synced.shown.push_back(shown);
                // The first sight says "is hidden", a later change "hides". The bag's play
                // searches for "hides, and with it its VipFrame" to prove that a subscriber's
                // frame never went away, so the two wordings must stay apart.
                Tell(NameOf(sync->GetGameObject()) +
                     (shown ? " shows, and with it its " : " is hidden, and so is its ") +
                     (object ? object->Name() : std::string("object")));
            }
            _synced.push_back(std::move(synced));
            continue;
        }
        // Stops at the shorter of the two lists, so a bound list that has changed its length since
        // the first sight is never read past its end.
        for (std::size_t i = 0; i < bound.size() && i < it->shown.size(); ++i) {
            const GameObject* object = bound[i].Get();
            const bool shown = object && object->ActiveSelf();
            if (shown == it->shown[i]) continue;
            it->shown[i] = shown;
            Tell(NameOf(sync->GetGameObject()) +
                 (shown ? " shows, and with it its " : " hides, and with it its ") +
                 (object ? object->Name() : std::string("object")));
        }
    }
}

// Follows one switch off and on for each reactivator: waiting for the target to be off, then for
// it to be on, then done. A target that is never seen off is never told.
void ScreenPartsWatch::WatchReactivated() {
    std::erase_if(_reactivated, [](const Reactivated& each) { return Gone(each.reactivator); });
    for (lark::ComponentReactivator* reactivator : _reactivators.Found()) {
        const Component* target = reactivator->Target();
        if (!target) continue;
        auto it = std::find_if(_reactivated.begin(), _reactivated.end(), [&](const Reactivated& each) {
            return each.reactivator.Get() == reactivator;
        });
        if (it == _reactivated.end()) {
            _reactivated.push_back({Ref<lark::ComponentReactivator>(reactivator), false, 0, false});
            it = _reactivated.end() - 1;
        }
        if (it->done) continue;
        const std::string name = NameOf(target->GetGameObject()) + "'s " + target->TypeName();
        if (!it->off && !target->IsEnabled()) {
            it->off = true;
            // Frames are counted from the call that first saw the target off: seen off in frame
            // 100 and on in frame 102, it is told as 2 frames later.
            it->offSince = Time::FrameCount();
            Tell(name + " is switched off as it is made");
        } else if (it->off && target->IsEnabled()) {
            it->done = true;
            Tell(Format(CultureInfo::Invariant(), "{0} is switched on again {1} frames later", name,
                        Time::FrameCount() - it->offSince));
        }
    }
}

void ScreenPartsWatch::WatchFitted() {
    std::erase_if(_fitted, [](const auto& ref) { return Gone(ref); });
    std::erase_if(_fitting, [](const auto& ref) { return Gone(ref); });
    const auto in = [](const std::vector<Ref<ui::UIScaleFitter>>& list, const ui::UIScaleFitter* fitter) {
        return std::any_of(list.begin(), list.end(), [&](const auto& each) { return each.Get() == fitter; });
    };
    for (ui::UIScaleFitter* fitter : _fitters.Found()) {
        if (!fitter->IsActiveAndEnabled() || in(_fitted, fitter)) continue;
        // The first sight only notes the fitter and the next call reads its numbers, as a scale
        // read at once might be the one from before the fitting.
        if (!in(_fitting, fitter)) {
            _fitting.emplace_back(fitter);
            continue;
        }
        std::erase_if(_fitting, [&](const auto& each) { return each.Get() == fitter; });
        _fitted.emplace_back(fitter);
        const RectTransform* area = fitter->TargetArea();
        // The width told for the fitter's own object is the one before scaling: 600 at a scale of
        // 1.50 fills the area's 900.
        const RectTransform& own = GetRectTransform(fitter->GetGameObject());
        Tell(Format(CultureInfo::Invariant(),
                    "{0} is scaled to {1:0.00} to fit the {2}'s width: {3:0} for its own {4:0}",
                    NameOf(fitter->GetGameObject()), fitter->GetTransform().LocalScale().x,
                    area ? area->GetGameObject().Name() : std::string("nothing"),
                    area ? area->GetRect().width : 0.0f, own.GetRect().width));
    }
}

void ScreenPartsWatch::WatchCapped() {
    std::erase_if(_capped, [](const Capped& each) { return Gone(each.cap); });
    for (lark::MaxTextSize* cap : _caps.Found()) {
        const Text* label = cap->Label();
        if (!label || !cap->IsActiveAndEnabled()) continue;
        auto it = std::find_if(_capped.begin(), _capped.end(),
                               [&](const Capped& each) { return each.cap.Get() == cap; });
        if (it == _capped.end()) {
            _capped.push_back({Ref<lark::MaxTextSize>(cap), std::string(), -1});
            it = _capped.end() - 1;
        }
        // An empty label is not told, nor is a text already told, so a line comes only when the
        // text changes.
        if (label->GetText().empty() || label->GetText() == it->text) continue;
        // A new text waits for a later frame, so that the width told is not the one the label had
        // for its old text. Seen first in frame 50, it is passed over for the rest of that frame
        // and told in 51; -1 means that no text is waiting.
        if (it->since < 0 || it->since == Time::FrameCount()) {
            it->since = Time::FrameCount();
            continue;
        }
        it->since = -1;
        it->text = label->GetText();
        const float width = GetRectTransform(cap->GetGameObject()).GetRect().width;
        // Tells the width the label has beside the one its text would take, so that a capped label
        // can be told from a fitting one: 300 against 360 is held by the cap, 120 against 120 is
        // not.
        Tell(Format(CultureInfo::Invariant(),
                    "{0} is {1:0} wide for \"{2}\" (its text would take {3:0}, capped at {4:0})",
                    NameOf(cap->GetGameObject()), width, it->text, label->PreferredWidth(), cap->MaxWidth()));
    }
}

void ScreenPartsWatch::WatchButtonRows() {
    std::erase_if(_buttonRows, [](const auto& ref) { return Gone(ref); });
    for (ui::ButtonsContainer* row : _rows.Found()) {
        if (!row->IsActiveAndEnabled() || std::any_of(_buttonRows.begin(), _buttonRows.end(),
                                                      [&](const auto& each) { return each.Get() == row; }))
            continue;
        // A row is told once, with its state at first sight; a row raised or lowered after that
        // gives no further line.
        _buttonRows.emplace_back(row);
        Tell(NameOf(row->GetGameObject()) +
             (row->Raised()
                  ? Format(CultureInfo::Invariant(), " row stands {0:0} higher, clear of the banner ad",
                           ui::ButtonsContainer::kBannerOffset)
                  : std::string(" row stands in its place: no banner ad shows")));
    }
}

void ScreenPartsWatch::WatchRebuilt() {
    std::erase_if(_rebuilt, [](const Rebuilt& each) { return Gone(each.helper); });
    for (ui::CanvasRebuildHelper* helper : _rebuilders.Found(true)) {
        auto it = std::find_if(_rebuilt.begin(), _rebuilt.end(),
                               [&](const Rebuilt& each) { return each.helper.Get() == helper; });
        if (it == _rebuilt.end()) {
            _rebuilt.push_back({Ref<ui::CanvasRebuildHelper>(helper), -1});
            it = _rebuilt.end() - 1;
        }
        const std::int64_t rebuilt = helper->RebuiltFrame();
        // A negative frame means that no new layout has happened yet. Comparing with the frame
        // last told gives one line for each new layout, however many calls see it.
        if (rebuilt < 0 || rebuilt == it->told) continue;
        it->told = rebuilt;
        int children = 0;
        const Transform& own = helper->GetTransform();
        // Counts direct children by their own active flag, as they stand at this call.
        for (std::size_t i = 0; i < own.ChildCount(); ++i)
            if (own.GetChild(i)->GetGameObject().ActiveSelf()) ++children;
        // Enabled in frame 200 and laid out in 201 gives 1, told as "a frame"; other differences
        // are told as a number.
        const std::int64_t frames = rebuilt - helper->EnabledFrame();
        Tell(NameOf(helper->GetGameObject()) + " is laid out again " +
             (frames == 1 ? std::string("a frame") : Format(CultureInfo::Invariant(), "{0} frames", frames)) +
             " after it shows, " +
             (children == 0   ? std::string("with nothing shown in it")
              : children == 1 ? std::string("with its 1 shown child")
                              : Format(CultureInfo::Invariant(), "with its {0} shown children", children)));
    }
}

void ScreenPartsWatch::WatchUpright() {
    std::erase_if(_upright, [](const Upright& each) { return Gone(each.handler); });
    for (ui::CanvasRotationHandler* handler : _rotators.Found(true)) {
        auto it = std::find_if(_upright.begin(), _upright.end(),
                               [&](const Upright& each) { return each.handler.Get() == handler; });
        if (it == _upright.end()) {
            // Starts as hidden, so a canvas already showing at first sight is told at once.
            _upright.push_back({Ref<ui::CanvasRotationHandler>(handler), false});
            it = _upright.end() - 1;
        }
        const bool shown = handler->IsActiveAndEnabled();
        if (shown == it->shown) continue;
        // Hiding is recorded though not told; without that the next showing would look like no
        // change and give no line.
        it->shown = shown;
        if (!shown) continue;
        const Transform& own = handler->GetTransform();
        const Transform* parent = own.Parent();
        // Whole degrees, without the sign of a turn that rounds to nothing.
        const auto whole = [](Vector3 angles) {
            // Rounding -0.3 gives -0, which could be printed with its sign; adding 0.0f makes it a
            // plain 0.
            return Vector3(std::round(angles.x) + 0.0f, std::round(angles.y) + 0.0f,
                           std::round(angles.z) + 0.0f);
        };
        const Vector3 turn = whole(own.EulerAngles());
        const Vector3 parentTurn = whole(parent ? parent->EulerAngles() : Vector3(0, 0, 0));
        Tell(Format(
            CultureInfo::Invariant(),
            "{0} stands upright, turned ({1:0}, {2:0}, {3:0}), under its {4} turned ({5:0}, {6:0}, {7:0})",
            NameOf(handler->GetGameObject()), turn.x, turn.y, turn.z,
            parent ? parent->GetGameObject().Name() : std::string("nothing"), parentTurn.x, parentTurn.y,
            parentTurn.z));
    }
}

}  // namespace wf::tools

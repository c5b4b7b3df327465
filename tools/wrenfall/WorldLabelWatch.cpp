/*
 * Logs what the world's labels and rows of clones do, each at the moment its state is ready to be
 * read. Watch runs four passes over components found through the shared scene search, and each
 * pass keeps its own list of what it has already told, so a state is logged once and not on every
 * frame. Visibility is passed before facing, so a label's "comes into view" line precedes its
 * "faces the camera" line. Clear forgets both the found components and the told lists.
 */
#include "tools/wrenfall/WorldLabelWatch.h"

#include <algorithm>

#include "app/lark/Aligner.h"
#include "app/lark/LarkText.h"
#include "app/lark/SpriteCameraFollower.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/PlayWatch.h"
#include "ui/effects/VisibilityTrigger.h"

namespace wf::tools {

namespace {

// Invariant formatting keeps the decimal point whatever the system's locale: 12.5 seconds gives
// "Play 12.500 s: ". The plays' tests match from "s: " on, so the time itself may differ.
void Say(const std::string& what) {
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}", Time::RealtimeSinceStartup(), what));
}

// "the FieldSignZone's SignLabel": the label with the object it stands on.
std::string NameOf(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return "the " + (parent ? parent->GetGameObject().Name() + "'s " : std::string()) + object.Name();
}

// Compares by address, so two labels with the same name or text stay distinct.
template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<T>& each) { return each.Get() == item; });
}

}  // namespace

// Leaves _enabled as it is. With the lists empty, a label that still exists is told again as if
// new.
void WorldLabelWatch::Clear() {
    _texts.Clear();
    _triggers.Clear();
    _followers.Clear();
    _aligners.Clear();
    _laidOut.clear();
    _seen.clear();
    _turning.clear();
    _told.clear();
    _rows.clear();
}

// Does nothing while disabled, so whatever changed meanwhile is compared only once watching is on
// again.
void WorldLabelWatch::Watch() {
    if (!_enabled) return;
    WatchTexts();
    WatchVisibility();
    WatchFacing();
    WatchRows();
}

// Tells each label once, at its first finished layout; later changes of its text give no line.
void WorldLabelWatch::WatchTexts() {
    for (lark::LarkText* text : _texts.Found()) {
        const std::shared_ptr<Mesh>& mesh = text->GetMesh();
        // A dirty text still has a layout to come, and its mesh could belong to older words. Such
        // a label is not marked, so the next call tries again.
        if (!mesh || text->Dirty() || Contains(_laidOut, text)) continue;
        _laidOut.emplace_back(text);
        const std::optional<lark::LarkTextInfo> wrapped = text->GetWrappedText();
        std::string lines;
        // Two wrapped lines A and B read "A" / "B". Without wrapped text the loop does not run and
        // the line count is told as 0.
        for (std::size_t i = 0; wrapped && i < wrapped->String.size(); ++i)
            lines += (i ? " / \"" : "\"") + wrapped->Line(i) + "\"";
        // The mesh keeps a slot of four corners per character and effect; a space's slot stays empty.
        int quads = 0;
        const std::vector<Vector3>& corners = mesh->Vertices();
        // A slot counts as drawn if one of its four corners is off the origin. "Rock Field" with
        // eight outline quads per glyph has 10 characters of 9 slots, 90 in all; the space's 9
        // stay empty, which leaves 81.
        for (std::size_t q = 0; q + 3 < corners.size(); q += 4)
            if (std::any_of(corners.begin() + q, corners.begin() + q + 4,
                            [](const Vector3& corner) { return corner != Vector3{}; }))
                ++quads;
        Say(Format(CultureInfo::Invariant(), "{0} reads \"{1}\" in {2} {3} ({4}): {5} quads drawn{6}",
                   NameOf(text->GetGameObject()), text->GetText(), wrapped ? wrapped->String.size() : 0,
                   wrapped && wrapped->String.size() == 1 ? "line" : "lines", lines, quads,
                   text->IsOutlineActive() ? " with its outline" : ""));
    }
}

// Tells a label's line when its trigger's visible flag flips.
void WorldLabelWatch::WatchVisibility() {
    for (ui::VisibilityTrigger* trigger : _triggers.Found()) {
        auto it = std::find_if(_seen.begin(), _seen.end(),
                               [&](const Seen& seen) { return seen.trigger.Get() == trigger; });
        // A new trigger is entered as not visible: one that starts out of view tells nothing, and
        // one already in view tells its line at once.
        if (it == _seen.end()) {
            _seen.push_back({Ref<ui::VisibilityTrigger>(trigger), false});
            // The push may have moved the vector's storage, so the iterator is taken afresh.
            it = _seen.end() - 1;
        }
        if (it->visible == trigger->Visible()) continue;
        it->visible = trigger->Visible();
        std::string parts;
        // The words about turning are added only if a camera follower sits on the trigger's own
        // object.
        for (const auto& attached : trigger->GetGameObject().Components()) {
            const auto* follower = ComponentAs<lark::SpriteCameraFollower>(attached.get());
            if (!follower) continue;
            parts = it->visible ? ": it turns to face the camera" : ": it stops turning to the camera";
        }
        Say(NameOf(trigger->GetGameObject()) + (it->visible ? " comes into view" : " goes out of view") +
            " at " + Place(trigger->GetTransform().Position()) + parts);
    }
}

void WorldLabelWatch::WatchFacing() {
    // A follower that was switched off or destroyed is forgotten, so its facing is told anew the
    // next time it comes on.
    std::erase_if(_told, [](const Ref<lark::SpriteCameraFollower>& follower) {
        return !follower.Get() || !follower.Get()->IsActiveAndEnabled();
    });
    for (lark::SpriteCameraFollower* follower : _followers.Found()) {
        if (!follower->IsActiveAndEnabled() || Contains(_told, follower)) continue;
        // Told the frame after it is seen on, once its update has turned it.
        if (!Contains(_turning, follower)) {
            _turning.emplace_back(follower);
            continue;
        }
        // Taken off the waiting list as it is told, so that after being switched off and on it
        // waits a frame again before its direction is read.
        std::erase_if(_turning,
                      [&](const Ref<lark::SpriteCameraFollower>& each) { return each.Get() == follower; });
        _told.emplace_back(follower);
        Say(NameOf(follower->GetGameObject()) + " faces the camera: its front points " +
            Place(follower->GetTransform().Forward()));
    }
}

void WorldLabelWatch::WatchRows() {
    std::erase_if(_rows, [](const Ref<lark::Aligner>& row) { return !row.Get(); });
    for (lark::Aligner* row : _aligners.Found()) {
        // A row whose clones are not made yet is left unmarked and looked at again on the next
        // call.
        if (row->Items().empty() || Contains(_rows, row)) continue;
        _rows.emplace_back(row);
        std::string places;
        std::string item;
        for (const Ref<Transform>& each : row->Items()) {
            const Transform* placed = each.Get();
            if (!placed) continue;
            // Local positions place each clone relative to its parent, so the line stays the same
            // wherever the row stands in the world.
            places += (places.empty() ? "" : ", ") + Place(placed->LocalPosition());
            if (item.empty()) item = placed->GetGameObject().Name();
        }
        Say(Format(CultureInfo::Invariant(), "{0} lays out {1} {2} in a row: at {3} from its middle",
                   NameOf(row->GetGameObject()), row->Items().size(), item, places));
    }
}

}  // namespace wf::tools

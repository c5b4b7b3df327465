/*
 * Each frame this code reads the storage rows, fill animations and counter labels it follows and
 * tells those whose value changed. Newly appeared views are added first and read in the same call.
 * The first value read from a view is only remembered, so the play's log holds changes and not
 * starting states.
 */
#include "tools/wrenfall/StorageViewWatch.h"

#include <algorithm>
#include <cmath>

#include "economy/receivers/ResourceCounter.h"
#include "economy/storages/ResourceStorageDiscreteFillView.h"
#include "economy/storages/ResourceStorageFillView.h"
#include "engine/animation/Animator.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

// Adds an entry only when no existing one holds this same object, so a view reported again keeps
// its last value and is not treated as new. The entry type needs a view member that holds the
// reference.
template <class TView>
void Follow(std::vector<TView>& known, Object* view) {
    if (std::none_of(known.begin(), known.end(), [view](const TView& v) { return v.view.Get() == view; })) {
        TView entry;
        entry.view = Ref<Object>(view);
        known.push_back(std::move(entry));
    }
}

}  // namespace

StorageViewWatch::StorageViewWatch() = default;
StorageViewWatch::~StorageViewWatch() = default;

void StorageViewWatch::Clear() {
    _rows.clear();
    _fills.clear();
    _counters.clear();
}

void StorageViewWatch::Watch(const FrameObjects& appeared) {
    for (auto* row : ComponentsOf<economy::ResourceStorageDiscreteFillView>(appeared)) Follow(_rows, row);
    for (auto* fill : ComponentsOf<economy::ResourceStorageFillView>(appeared)) Follow(_fills, fill);
    for (auto* counter : ComponentsOf<economy::WorldResourceCounter>(appeared)) Follow(_counters, counter);
    for (Counter& entry : _counters) {
        auto* counter = CachedCast<economy::WorldResourceCounter>(entry.view.Get());
        const Text* label = counter ? counter->CounterLabel() : nullptr;
        // The text last seen is compared before anything is noted, so an unchanged label costs no
        // line.
        if (!label || label->GetText() == entry.text) continue;
        const bool first = !entry.seen;
        entry.seen = true;
        entry.text = label->GetText();
        if (!first)
            Tell(Format(CultureInfo::Invariant(), "{0} reads {1}", counter->GetGameObject().Name(),
                        entry.text));
    }
    for (View& entry : _rows) {
        auto* row = CachedCast<economy::ResourceStorageDiscreteFillView>(entry.view.Get());
        if (!row) continue;
        const auto& views = row->Views();
        // Counts the places whose object still exists and is active. A row first read with 3 of 5
        // active stays silent, and when a fourth turns on it reads "shows 4 of 5".
        const int shown = static_cast<int>(std::count_if(
            views.begin(), views.end(), [](const Ref<GameObject>& v) { return v.Get() && v->ActiveSelf(); }));
        // A negative number means the row was never read. This must be worked out before the new
        // count overwrites it.
        const bool first = entry.shown < 0;
        if (shown == entry.shown) continue;
        entry.shown = shown;
        if (!first)
            Tell(Format(CultureInfo::Invariant(), "{0} shows {1} of {2}", row->GetGameObject().Name(), shown,
                        views.size()));
    }
    for (View& entry : _fills) {
        auto* fill = CachedCast<economy::ResourceStorageFillView>(entry.view.Get());
        auto* animator = fill ? CachedCast<Animator>(fill->FillingAnimator()) : nullptr;
        if (!animator) continue;
        const float value = animator->GetFloat(economy::ResourceStorageFillView::FillingValue);
        // Comparing whole hundredths keeps tiny animation steps out of the log: going from 0.501
        // to 0.504 stays at 50 and is silent, while 0.506 rounds to 51 and is told as 0.51.
        const int hundredths = static_cast<int>(std::lround(value * 100.0f));
        const bool first = entry.shown < 0;
        if (hundredths == entry.shown) continue;
        entry.shown = hundredths;
        if (!first)
            Tell(Format(CultureInfo::Invariant(), "{0} fills to {1:0.00}", fill->GetGameObject().Name(),
                        value));
    }
}

}  // namespace wf::tools

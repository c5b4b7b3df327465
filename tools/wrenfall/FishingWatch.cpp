/*
 * Tells the fishing side of a play: rises of the fisher level, the model on the boat's fish set,
 * catches, schools that fill or leave, and locks shown over fish. Catches come from events
 * connected when a place appears; the rest is found by comparing each call's state with the one
 * stored before. A school grows over several frames, so it is told when its size holds still
 * between two calls. Followed objects that no longer exist are erased before the loops that use
 * them without a test.
 */
#include "tools/wrenfall/FishingWatch.h"

#include <map>
#include <string>

#include "economy/fishing/Fishing.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// "Fish1 x3, Fish2 x10" in the kinds' order.
template <class Kinds>
std::string Listed(const Kinds& kinds) {
    // The map both counts and sorts by the kind's enum value, so the text does not depend on the
    // order of the fish, and two plays can be compared line by line.
    std::map<economy::FishResourceType, int> counts;
    for (economy::FishResourceType kind : kinds) ++counts[kind];
    std::string text;
    for (const auto& [kind, count] : counts) {
        if (!text.empty()) text += ", ";
        text += ser::NameOrNumber(kind) + " x" + std::to_string(count);
    }
    return text.empty() ? "none" : text;
}

// Empty references are skipped, so the kinds listed can add up to less than the size of the
// school.
std::vector<economy::FishResourceType> KindsOf(const std::vector<Ref<economy::FishResource>>& school) {
    std::vector<economy::FishResourceType> kinds;
    for (const Ref<economy::FishResource>& fish : school)
        if (fish) kinds.push_back(fish->Type());
    return kinds;
}

}  // namespace

void FishingWatch::Clear() {
    _connections.clear();
    _places.clear();
    _specialPlaces.clear();
    _locked.clear();
    _fishSets.clear();
    // -1 means no level read yet, which keeps the first level found from being told as a rise.
    _fisherLevel = -1;
}

void FishingWatch::Watch(const FrameObjects& appeared) {
    if (auto farm = storage::SaveGroup<storage::SaveFarmMembers>()) {
        const int level = farm->FisherLevel();
        // Going from -1 to 3 is silent and from 3 to 4 is told. A lower level is stored without a
        // line.
        if (_fisherLevel >= 0 && level > _fisherLevel)
            Tell(Format(CultureInfo::Invariant(), "the fisher level rises to {0}", level));
        _fisherLevel = level;
    }
    // The model shown at the start is stored as already known, so only later changes are told.
    for (economy::FishSet* set : ComponentsOf<economy::FishSet>(appeared))
        _fishSets.emplace_back(Ref<economy::FishSet>(set), static_cast<int>(set->Shown()));
    // Has to come before the loop below, which uses each set without testing it.
    std::erase_if(_fishSets, [](const auto& followed) { return !followed.first; });
    for (auto& [set, shown] : _fishSets) {
        const int now = static_cast<int>(set->Shown());
        if (now == shown) continue;
        // A negative value means that no model shows, so there is no name to print.
        if (now >= 0)
            Tell("the boat's fish set shows the " + ser::NameOrNumber(set->Shown()) + " model");
        else
            Tell("the boat's fish set hides its models");
        shown = now;
    }
    // The loop over _places further down dereferences every entry, so those whose place is gone
    // must be out by then.
    std::erase_if(_places, [](const Followed& followed) { return !followed.place; });
    for (economy::FishingPlace* place : ComponentsOf<economy::FishingPlace>(appeared)) {
        _places.push_back({Ref<economy::FishingPlace>(place), 0, false});
        _connections.push_back(place->FishCaught.Connect([](economy::FishingPlace& where,
                                                            economy::FishResource& fish) {
            const economy::Resource* pickup = fish.GetResource();
            // A fish without a pick-up is told with an amount of 0.
            Tell(Format(CultureInfo::Invariant(), "the hero catches a {0} ({1} {2}) at {3}; {4} remembered",
                        ser::NameOrNumber(fish.Type()), pickup ? pickup->Amount() : 0,
                        ser::NameOrNumber(fish.ResourceType()), where.gameObject()->Name(),
                        where.FishSchoolSet().size()));
        }));
    }
    std::erase_if(_specialPlaces, [](const FollowedSpecial& followed) { return !followed.place; });
    for (economy::SpecialFishingPlace* place : ComponentsOf<economy::SpecialFishingPlace>(appeared)) {
        _specialPlaces.push_back({Ref<economy::SpecialFishingPlace>(place), 0, false});
        _connections.push_back(
            place->FishCaught.Connect([](economy::SpecialFishingPlace& where, economy::FishResource& fish) {
                const economy::Resource* pickup = fish.GetResource();
                Tell(Format(CultureInfo::Invariant(),
                            "the hero catches a {0} ({1} {2}) at {3}, which never runs out",
                            ser::NameOrNumber(fish.Type()), pickup ? pickup->Amount() : 0,
                            ser::NameOrNumber(fish.ResourceType()), where.gameObject()->Name()));
            }));
    }
    // The place fills one fish a frame up to its whole collection, and keeps it full.
    for (FollowedSpecial& followed : _specialPlaces) {
        const std::size_t size = followed.place->Fish().size();
        // With sizes 3, 4, 5, 5 on successive calls the line comes at the second 5. An empty place
        // says nothing, and told is not reset, so each entry speaks once.
        if (!followed.told && size > 0 && size == followed.lastSize) {
            followed.told = true;
            Tell(Format(CultureInfo::Invariant(), "{0} fish swim at {1} ({2})", size,
                        followed.place->gameObject()->Name(), Listed(KindsOf(followed.place->Fish()))));
        }
        followed.lastSize = size;
    }
    for (Followed& followed : _places) {
        economy::FishingPlace& place = *followed.place;
        const std::size_t size = place.FishSchool().size();
        // Growth arms the line and the first call without a change fires it: sizes 0, 1, 2, 2 tell
        // 2 fish. A catch from 2 to 1 does not arm it, but a refill to 2 that then holds is told
        // again.
        if (size > followed.lastSize) {
            followed.growing = true;
        } else if (followed.growing && size == followed.lastSize && size > 0) {
            followed.growing = false;
            Tell(Format(CultureInfo::Invariant(), "{0} fish swim at {1} ({2})", size,
                        place.gameObject()->Name(), Listed(KindsOf(place.FishSchool()))));
        }
        // Fires on the step to zero, also for a school that never held still long enough to be
        // told. What it remembers is read from the place's own set, not from the school that is
        // now empty.
        if (size == 0 && followed.lastSize > 0)
            Tell(Format(CultureInfo::Invariant(), "the fish of {0} swim away; it remembers {1}",
                        place.gameObject()->Name(), Listed(place.FishSchoolSet())));
        // Stored last, as the comparisons above need the size of the previous call.
        followed.lastSize = size;
        for (const Ref<economy::FishResource>& fish : place.FishSchool()) {
            if (!fish) continue;
            const bool shown = fish->InfoShown();
            // Being in _locked is the remembered state, so equal values mean no change. A lock
            // that comes up is told and recorded; one that goes is removed silently, so that its
            // next showing is told again.
            if (shown == _locked.contains(fish.Get())) continue;
            if (shown) {
                _locked.insert(fish.Get());
                Tell(Format(CultureInfo::Invariant(), "a {0} shows its lock: fisher level {1} needed",
                            ser::NameOrNumber(fish->Type()), fish->Level()));
            } else {
                _locked.erase(fish.Get());
            }
        }
    }
}

}  // namespace wf::tools

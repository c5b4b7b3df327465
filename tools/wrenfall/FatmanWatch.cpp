/*
 * Puts the course of a fat man boss into play lines: where he sits and his price, his bites, his
 * leaving and his vanishing. A boss among the new objects gets an entry in _followed with the
 * state he was found in and the connection to his receiver. Bites are told from that event, while
 * leaving and vanishing come from comparing the entry with the boss on each call. The entry's
 * flags are what keep a lasting state from being told again every frame.
 */
#include "tools/wrenfall/FatmanWatch.h"

#include <algorithm>
#include <string>

#include "creatures/bosses/FatmanBoss.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/animation/Animator.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// Joins the receiver's sets in their own order: sets of 5 and 2 give "5 X, 2 Y" with the type
// names in place of X and Y. A receiver without sets reads "nothing", the same word Watch uses
// when there is no receiver.
std::string Price(economy::LimitedResourceReceiverBase& receiver) {
    std::string text;
    for (const settings::ResourceSet& set : receiver.ResourceSets())
        text += (text.empty() ? "" : ", ") +
                Format(CultureInfo::Invariant(), "{0} {1}", set.Count(), ser::NameOrNumber(set.Type()));
    return text.empty() ? std::string("nothing") : text;
}

}  // namespace

void FatmanWatch::Watch(const FrameObjects& appeared) {
    for (creatures::FatmanBoss* boss : ComponentsOf<creatures::FatmanBoss>(appeared)) {
        // A boss can be among the appeared objects again; a second entry would repeat his arrival
        // line and connect to his receiver twice.
        if (std::any_of(_followed.begin(), _followed.end(),
                        [&](const Followed& followed) { return followed.boss.Get() == boss; }))
            continue;
        Followed followed;
        followed.boss.Reset(boss);
        // Starting from the present state keeps a boss who was hidden when found from being told
        // later as going in a puff.
        followed.shown = boss->Shown();
        const Vector3 at = boss->GetTransform().Position();
        economy::LimitedResourceReceiverBase* receiver = boss->Receiver();
        if (!followed.shown) {
            Tell(Format(CultureInfo::Invariant(),
                        "the fat man at ({0:0.00}, {1:0.00}) is gone: he was fed before", at.x, at.z));
        } else {
            Tell(Format(CultureInfo::Invariant(),
                        "the fat man blocks the way at ({0:0.00}, {1:0.00}): he asks {2}", at.x, at.z,
                        receiver ? Price(*receiver) : std::string("nothing")));
            if (receiver) {
                // The handler holds a Ref and asks it again at each event, since the boss may be
                // gone by then. The connection lives in the entry, so it goes when the entry is
                // erased.
                Ref<creatures::FatmanBoss> watched(boss);
                followed.connections.push_back(
                    receiver->ResourceViewReceived.Connect([watched](settings::ResourceType type) {
                        const creatures::FatmanBoss* fatman = watched.Get();
                        const Animator* animator = fatman ? fatman->FigureAnimator() : nullptr;
                        // Receiving a resource is not enough: the eating trigger must be set at
                        // that moment, and a boss who already counts as completed gets no bite
                        // line.
                        if (fatman && !fatman->Completed() && animator &&
                            animator->IsTriggerSet(Animator::StringToHash(creatures::FatmanBoss::kEating)))
                            Tell("the fat man eats the " + ser::NameOrNumber(type) + " brought to him");
                    }));
            }
        }
        _followed.push_back(std::move(followed));
    }
    // Entries whose boss no longer exists are dropped here, and their connections with them.
    std::erase_if(_followed, [](const Followed& followed) { return !followed.boss; });
    for (Followed& followed : _followed) {
        auto* boss = CachedCast<creatures::FatmanBoss>(followed.boss.Get());
        if (!boss) continue;
        const Animator* animator = boss->FigureAnimator();
        // The trigger may stay set for several frames, so leaving latches and the line comes once
        // per entry.
        if (!followed.leaving && boss->Completed() && animator &&
            animator->IsTriggerSet(Animator::StringToHash(creatures::FatmanBoss::kAway))) {
            followed.leaving = true;
            Tell("the fat man is fed: he gets up and leaves, the ground shaking under him");
        }
        const bool shown = boss->Shown();
        // Tells just the change from shown to hidden; the flag is then stored whichever way it
        // changed.
        if (followed.shown && !shown) Tell("the fat man is gone in a puff: the way is free");
        followed.shown = shown;
    }
}

}  // namespace wf::tools

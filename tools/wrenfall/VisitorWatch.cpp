/*
 * Logs AI players as they arrive, enter or leave water, cast abilities and go away. The players
 * already followed are checked first, against the position and swimming state kept from the call
 * before; only then are the newly appeared ones logged and added, so a newcomer is first compared
 * on the next call. Casts are read straight from the abilities that appeared and leave no state
 * behind.
 */
#include "tools/wrenfall/VisitorWatch.h"

#include <string>

#include "creatures/abilities/AbilityAttack.h"
#include "creatures/aiplayers/AIPlayerCharacter.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {

void VisitorWatch::Watch(const FrameObjects& appeared) {
    // A pooled AI player comes back for every visit; it leaves when its object goes back to the pool.
    for (auto it = _visitors.begin(); it != _visitors.end();) {
        auto* character = CachedCast<creatures::AIPlayerCharacter>(it->character.Get());
        if (character && character->gameObject()->ActiveInHierarchy()) {
            // Refreshed on every call while the player is active, because the leaving line below
            // has no live character to ask and logs this last position.
            it->last = character->GetTransform().Position();
            if (character->FisherState() != it->swimming) {
                it->swimming = character->FisherState();
                Debug::Log(Format(CultureInfo::Invariant(),
                                  "Play {0:0.000} s: an AI player {1} at ({2:0.00}, {3:0.00})",
                                  Time::RealtimeSinceStartup(),
                                  it->swimming ? "swims into the water" : "walks out of the water",
                                  it->last.x, it->last.z));
            }
            ++it;
            continue;
        }
        // Reached both when the object is gone and when it is merely inactive. Only x and z are
        // logged; the height y is left out.
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: an AI player leaves at ({1:0.00}, {2:0.00})",
                          Time::RealtimeSinceStartup(), it->last.x, it->last.z));
        // erase returns the element after the removed one, so the loop must not step forward here
        // as well.
        it = _visitors.erase(it);
    }
    for (auto* character : ComponentsOf<creatures::AIPlayerCharacter>(appeared)) {
        const Vector3 at = character->GetTransform().Position();
        if (character->IsAbilityDemo())
            Debug::Log(
                Format(CultureInfo::Invariant(),
                       "Play {0:0.000} s: an AI player takes its place at ({1:0.00}, {2:0.00}) to show {3}",
                       Time::RealtimeSinceStartup(), at.x, at.z, ser::NameOrNumber(character->Ability())));
        else
            Debug::Log(Format(
                CultureInfo::Invariant(),
                "Play {0:0.000} s: an AI player walks in at ({1:0.00}, {2:0.00}) on a way of {3} points",
                Time::RealtimeSinceStartup(), at.x, at.z, character->Way().size()));
        // swimming starts out false, so a player who appears already in the water gets its "swims
        // into the water" line on the next call.
        _visitors.push_back({Ref<Object>(character), at});
    }
    for (auto* ability : ComponentsOf<creatures::AbilityAttack>(appeared)) {
        // An ability without an attacker is skipped, and so is one whose attacker has no AI player
        // component on its object.
        session::DamageSource* user = ability->Attacker();
        // The hero's own abilities come from the HUD's button, which the HUD watcher tells.
        if (user && user->gameObject()->GetComponent<creatures::AIPlayerCharacter>())
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: an AI player casts {1}",
                              Time::RealtimeSinceStartup(), ser::NameOrNumber(ability->Type())));
    }
}

}  // namespace wf::tools

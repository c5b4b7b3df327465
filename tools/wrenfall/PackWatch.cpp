/*
 * Turns the lasting states of enemies and aim circles into single log lines. Watch first adds
 * newly appeared objects to its lists, then compares each one's present state with the flag kept
 * from the last look and logs only a change from false to true. Entries stay in the lists until
 * Clear, so objects that are gone are passed over rather than removed.
 */
#include "tools/wrenfall/PackWatch.h"

#include <algorithm>
#include <string>

#include "creatures/combat/EnemyAimCircle.h"
#include "creatures/enemies/AIEnemy.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/system/Log.h"
#include "settings/EnemySettings.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {

void PackWatch::Clear() {
    _hunters.clear();
    _circles.clear();
}

void PackWatch::Watch(const FrameObjects& appeared) {
    // The feed may report an object again, as when it is hidden and shown; the pointer test keeps
    // it from being listed, and later told, twice.
    for (creatures::AIEnemy* enemy : ComponentsOf<creatures::AIEnemy>(appeared))
        if (std::none_of(_hunters.begin(), _hunters.end(),
                         [&](const Hunter& h) { return h.enemy.Get() == enemy; }))
            _hunters.push_back({Ref<Object>(enemy), false, false});
    for (creatures::EnemyAimCircle* circle : ComponentsOf<creatures::EnemyAimCircle>(appeared))
        if (std::none_of(_circles.begin(), _circles.end(),
                         [&](const Circle& c) { return c.circle.Get() == circle; }))
            _circles.push_back({Ref<Object>(circle), false});

    for (Hunter& hunter : _hunters) {
        auto* enemy = CachedCast<creatures::AIEnemy>(hunter.enemy.Get());
        // An inactive enemy keeps its flags, so a threat that outlasts its hiding is not told
        // again when it comes back.
        if (!enemy || !enemy->gameObject()->ActiveInHierarchy()) continue;
        const std::string& name = enemy->gameObject()->Name();
        // Only a pack mate has someone to tell it of a threat.
        const bool threatened = enemy->AllyTrigger() && enemy->HasThreats();
        if (threatened && !hunter.threatened) {
            // The threat point is dereferenced without a test of its own, so it is read only where
            // HasThreats() has just held.
            const Vector3 at = *enemy->ThreatPoint();
            const Vector3 stands = enemy->GetTransform().Position();
            Debug::Log(Format(
                CultureInfo::Invariant(),
                "Play {0:0.000} s: {1} at ({2:0.00}, {3:0.00}) turns to a threat at ({4:0.00}, {5:0.00})",
                Time::RealtimeSinceStartup(), name, stands.x, stands.z, at.x, at.z));
        }
        // Stored on every look, not just when told: a threat lasting ten frames gives one line,
        // and one that ends and returns gives a second.
        hunter.threatened = threatened;
        // A leap moves the enemy at its record's jump speed.
        const settings::EnemyDescriptor* descriptor = enemy->Descriptor();
        const NavMeshAgent* agent = enemy->Agent();
        // The speeds are compared exactly, which works only while the agent is given the record's
        // value unchanged. Asking for a jump speed above 0 keeps an enemy without a leap from
        // matching an agent whose speed is 0.
        const bool leaping = descriptor && agent && descriptor->JumpSpeed() > 0 && enemy->IsMoving() &&
                             agent->speed() == descriptor->JumpSpeed();
        if (leaping && !hunter.leaping) {
            const Vector3 from = enemy->GetTransform().Position();
            const Vector3 to = enemy->CurrentDestination();
            Debug::Log(
                Format(CultureInfo::Invariant(),
                       "Play {0:0.000} s: {1} leaps from ({2:0.00}, {3:0.00}) toward ({4:0.00}, {5:0.00})",
                       Time::RealtimeSinceStartup(), name, from.x, from.z, to.x, to.z));
        }
        hunter.leaping = leaping;
    }

    for (Circle& watched : _circles) {
        auto* circle = CachedCast<creatures::EnemyAimCircle>(watched.circle.Get());
        // A circle that no longer exists counts as not shown, which also clears its flag below.
        const bool shown = circle && circle->Shown();
        if (shown && !watched.shown) {
            // The line names the object the circle hangs under; a circle with no parent is told as
            // "something".
            const Transform* owner = circle->GetTransform().Parent();
            Debug::Log(Format(CultureInfo::Invariant(),
                              "Play {0:0.000} s: {1} aims: its aim circle shows on the ground",
                              Time::RealtimeSinceStartup(),
                              owner ? std::string(owner->gameObject()->Name()) : std::string("something")));
        }
        watched.shown = shown;
    }
}

}  // namespace wf::tools

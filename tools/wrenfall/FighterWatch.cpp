/*
 * Logs the fights of a level from two sources: events of the objects it follows, and states it
 * compares from one call to the next. Watch takes the objects that appeared, connects to the ones
 * not yet known and hands the same list to helpers for healing, aim strips, shots and tentacles.
 * The lists of followed objects prevent double connections, which would print a line twice. Event
 * handlers stay in _connections until Clear, so they can outlast the objects they speak of. Lines
 * made in one call are grouped where several like things happen together, such as volleys and
 * stars of aim strips.
 */
#include "tools/wrenfall/FighterWatch.h"

#include <algorithm>
#include <string>
#include <utility>

#include "creatures/bosses/CthulhuTentacleSet.h"
#include "creatures/combat/BaseAimLine.h"
#include "creatures/combat/BaseProjectile.h"
#include "creatures/combat/DamageZoneProjectile.h"
#include "creatures/combat/DropProjectile.h"
#include "creatures/combat/Grenade.h"
#include "creatures/combat/GrenadeViews.h"
#include "creatures/combat/Healing.h"
#include "creatures/combat/RaycastProjectile.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIEnemyDeath.h"
#include "economy/drops/EnemyDropControllers.h"
#include "engine/animation/Animator.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "scene/animation/CharacterAction.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/effects/RandomObjectSelector.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// An enemy that comes out nearer than this to the hero is told with how far apart they stand.
constexpr float kBesideTheHero = 3.0f;

// The look a fighter or a body shows among its alternatives: the names of the shown ones ("nothing" when
// none shows); empty when it has no alternatives to choose from.
std::string ShownLook(const GameObject& object) {
    // The selector may sit on the object or below it. Having none, or one without objects, gives
    // the empty text by which callers know to print no line.
    const auto* selector = object.GetComponentInChildren<scene::RandomObjectSelector>(true);
    if (!selector || selector->Objects().empty()) return {};
    std::string shown;
    for (const Ref<GameObject>& look : selector->Objects())
        if (look && look->ActiveSelf()) shown += (shown.empty() ? "" : ", ") + std::string(look->Name());
    // Index() counts from 0 and the text from 1: with index 0 of three looks and one named Red
    // active, it reads "Red (look 1 of 3)". The names come from what is active, not from the
    // index, so the two can be compared in the log.
    return Format(CultureInfo::Invariant(), "{0} (look {1} of {2})", shown.empty() ? "nothing" : shown,
                  selector->Index() + 1, selector->Objects().size());
}

// Compares by identity and not by name, so two enemies of the same name are followed separately.
bool Followed(const std::vector<Ref<Object>>& followed, const Object* object) {
    return std::any_of(followed.begin(), followed.end(),
                       [object](const Ref<Object>& each) { return each.Get() == object; });
}

// An attack can come without a source; "something" then stands in its place in the line.
std::string NameOf(const session::DamageSource* source) {
    return source ? std::string(source->gameObject()->Name()) : std::string("something");
}

}  // namespace

// Forgets the connections together with the lists that guard them. Were a list kept, its objects
// would count as known and not be connected again; were the connections kept, the next Watch would
// add a second set.
void FighterWatch::Clear() {
    _connections.clear();
    _fighters.clear();
    _healers.clear();
    _aimStrips.clear();
    _shotFactories.clear();
    _rays.clear();
    _burners.clear();
    _tentacleSets.clear();
    _loot.Reset(nullptr);
    _loots.Clear();
}

void FighterWatch::Watch(const FrameObjects& appeared) {
    _loots.See(appeared);
    auto* loot = _loots.Now();
    // _loot remembers the controller connected last, so the handler is added when the current one
    // changes and not on every frame.
    if (loot && loot != _loot.Get()) {
        _loot.Reset(loot);
        _connections.push_back(loot->ContentsDropped.Connect(
            [](settings::ResourceType type, int amount, const std::string& placement) {
                Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: loot {1} {2} ({3})",
                                  Time::RealtimeSinceStartup(), amount, ser::NameOrNumber(type), placement));
            }));
    }
    // The helpers run before the code below, so within one call heals, aim strips and strikes or
    // bursts found here are logged ahead of the shots fired and the fighters coming out.
    WatchHealing(appeared);
    WatchAimStrips(appeared);
    WatchShots(appeared);
    WatchTentacles(appeared);
    // A pooled shot comes back for every shot fired; the shots one fighter fires at once from one place
    // (a volley) are one line.
    struct Volley {
        std::string shooter, what;
        bool lobbed;
        int count;
    };
    // Shots are gathered first and printed afterwards, because the count must be known before the
    // line is written.
    std::vector<Volley> volleys;
    for (creatures::BaseProjectile* shot : ComponentsOf<creatures::BaseProjectile>(appeared)) {
        const Vector3 at = shot->GetTransform().Position();
        session::DamageSource* attacker = shot->Attacker();
        const std::string shooter =
            attacker ? std::string(attacker->gameObject()->Name()) : std::string("something");
        // A grenade without a body of its own already lies where it will burst.
        const bool lobbed = CachedCast<creatures::Grenade>(shot) && !shot->GetRigidbody();
        const std::string what =
            Format(CultureInfo::Invariant(),
                   lobbed ? "{0} at ({1:0.00}, {2:0.00})" : "{0} from ({1:0.00}, {2:0.00})",
                   ser::NameOrNumber(shot->Type()), at.x, at.z);
        // Shots match when the shooter's name and the finished text agree, and that text holds the
        // type and the place rounded to two decimals. Three shots of one type by a Goblin at
        // (1.00, 2.00) become one "Goblin shoots 3 ..." line; one at (1.01, 2.00) gets its own. A
        // single shot is printed without a number.
        auto same = std::find_if(volleys.begin(), volleys.end(),
                                 [&](const Volley& v) { return v.shooter == shooter && v.what == what; });
        if (same == volleys.end())
            volleys.push_back({shooter, what, lobbed, 1});
        else
            ++same->count;
    }
    for (const Volley& volley : volleys)
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1} {2} {3}{4}",
                          Time::RealtimeSinceStartup(), volley.shooter, volley.lobbed ? "throws" : "shoots",
                          volley.count == 1 ? std::string() : std::to_string(volley.count) + " ",
                          volley.what));
    // The body a killed enemy leaves shows the look the enemy showed.
    for (creatures::AIEnemyDeath* body : ComponentsOf<creatures::AIEnemyDeath>(appeared)) {
        const std::string look = ShownLook(*body->gameObject());
        if (!look.empty())
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: the body {1} shows {2}",
                              Time::RealtimeSinceStartup(), body->gameObject()->Name(), look));
    }
    // Without a location or a hero the nearness lines are left out; the fighters are still
    // followed.
    const session::Location* location = session::Location::Instance();
    const session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    for (session::CharacterHealth* fighter : ComponentsOf<session::CharacterHealth>(appeared)) {
        // An enemy coming out (or back) right by the hero: how far apart the two stand, which shows one
        // that came out on the hero's spot stepping aside.
        if (hero && fighter->GetComponent<creatures::AIEnemy>()) {
            // The distance is measured on the ground: an enemy at (1, 0, 2) and a hero at (0, 5,
            // 0) are about 2.24 apart, near enough to tell. At exactly 3 nothing is told.
            Vector3 apart = fighter->GetTransform().Position() - hero->GetTransform().Position();
            apart.y = 0;
            if (apart.Magnitude() < kBesideTheHero)
                Debug::Log(Format(CultureInfo::Invariant(),
                                  "Play {0:0.000} s: {1} comes out beside the hero, {2:0.00} apart",
                                  Time::RealtimeSinceStartup(), fighter->gameObject()->Name(),
                                  apart.Magnitude()));
        }
        // The nearness test above stands before this one on purpose of effect: an enemy that
        // appears again is measured against the hero each time, while its first line, its look and
        // its connections below come once per object.
        bool known = false;
        for (const Ref<Object>& followed : _fighters) known = known || followed.Get() == fighter;
        if (known) continue;
        _fighters.emplace_back(fighter);
        // The handlers are kept until Clear, which can be after the fighter is destroyed, so they
        // hold a Ref and test it before use.
        Ref<session::CharacterHealth> self(fighter);
        if (fighter->GetComponent<creatures::AIEnemy>()) {
            const Vector3 at = fighter->GetTransform().Position();
            Debug::Log(Format(CultureInfo::Invariant(),
                              "Play {0:0.000} s: {1} comes out at ({2:0.00}, {3:0.00})",
                              Time::RealtimeSinceStartup(), fighter->gameObject()->Name(), at.x, at.z));
            const std::string look = ShownLook(*fighter->gameObject());
            if (!look.empty())
                Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1} shows {2}",
                                  Time::RealtimeSinceStartup(), fighter->gameObject()->Name(), look));
        }
        _connections.push_back(fighter->Attacked.Connect([self](session::DamageSource* attacker) {
            if (!self) return;
            Debug::Log(
                Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1} hits {2}, health {3}",
                       Time::RealtimeSinceStartup(),
                       attacker ? std::string(attacker->gameObject()->Name()) : std::string("something"),
                       self->gameObject()->Name(), self->Value()));
        }));
        // Shared by two events with different parameters. A fighter is connected to one of them,
        // the enemy's Killed or the health's Killed, because being connected to both could log one
        // defeat twice.
        auto defeated = [self] {
            if (!self) return;
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1} is defeated",
                              Time::RealtimeSinceStartup(), self->gameObject()->Name()));
        };
        // An enemy says its death before it drops its loot.
        if (auto* enemy = fighter->GetComponent<creatures::AIEnemy>())
            _connections.push_back(enemy->Killed.Connect([defeated](creatures::AIEnemy&) { defeated(); }));
        else
            _connections.push_back(
                fighter->Killed.Connect([defeated](session::DamageSource*, bool) { defeated(); }));
    }
}

// Tells a strip as it goes from hidden to shown. A strip seen hidden, shown, shown, hidden, shown
// is told twice, at the second and the fifth look.
void FighterWatch::WatchAimStrips(const FrameObjects& appeared) {
    for (auto* line : ComponentsOf<creatures::BaseAimLine>(appeared)) {
        bool known = false;
        for (const AimStrip& strip : _aimStrips) known = known || strip.line.Get() == line;
        // A new strip starts as not shown, so one that is already on the ground when it appears is
        // told in this same call.
        if (!known) _aimStrips.push_back({Ref<Object>(line), false});
    }
    // The strips an enemy lays at once (a star of them) are one warning.
    std::vector<std::pair<std::string, int>> aiming;
    for (AimStrip& strip : _aimStrips) {
        auto* line = CachedCast<creatures::BaseAimLine>(strip.line.Get());
        // A strip whose object is gone reads as hidden, so its entry stays harmlessly silent in
        // the list.
        const bool shown = line && line->Shown();
        if (shown && !strip.shown) {
            // The fighter that lays it: the nearest object above it with a health.
            Transform* at = line->GetTransform().Parent();
            while (at && !at->gameObject()->GetComponent<session::CharacterHealth>()) at = at->Parent();
            // The climb ends at null when no object above has a health; the strip is then counted
            // under "something".
            const std::string owner = at ? std::string(at->gameObject()->Name()) : std::string("something");
            // Counts by the owner's name: four strips laid at once by one enemy give "4 aim strips
            // show". Enemies that share a name and start aiming in the same call are counted
            // together.
            auto known =
                std::find_if(aiming.begin(), aiming.end(), [&](const auto& a) { return a.first == owner; });
            if (known == aiming.end())
                aiming.emplace_back(owner, 1);
            else
                ++known->second;
        }
        // Stored for every strip, shown or not, since the hiding is what lets the next showing be
        // told.
        strip.shown = shown;
    }
    for (const auto& [owner, count] : aiming) {
        const std::string what = count == 1 ? std::string("its aim strip shows")
                                            : Format(CultureInfo::Invariant(), "{0} aim strips show", count);
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1} aims: {2} on the ground",
                          Time::RealtimeSinceStartup(), owner, what));
    }
}

// Follows three kinds of shot in different ways: rays by an event connected at hand-out, falling
// rocks once as their grenade appears, and bombs and pools by comparing their burning state at
// each call.
void FighterWatch::WatchShots(const FrameObjects& appeared) {
    // A ray strikes and goes back to its factory within its start: it is followed from its hand-out.
    for (auto* factory : ComponentsOf<creatures::ProjectilesFactory>(appeared)) {
        if (Followed(_shotFactories, factory)) continue;
        _shotFactories.emplace_back(factory);
        // This handler runs outside Watch and adds to _rays and _connections through this, so the
        // watch must stay alive and at the same address while the connection lasts.
        _connections.push_back(factory->Handed.Connect([this](creatures::BaseProjectile& shot) {
            auto* ray = CachedCast<creatures::RaycastProjectile>(&shot);
            // A ray that comes out of the factory again is already in _rays and still connected;
            // connecting anew would tell its strike twice.
            if (!ray || Followed(_rays, ray)) return;
            _rays.emplace_back(ray);
            // The type's name is copied into the handler, which then needs nothing from the ray
            // itself when the strike comes.
            const std::string what = ser::NameOrNumber(ray->Type());
            _connections.push_back(ray->Struck.Connect([what](session::DamageSource* shooter, Vector3 from,
                                                              Vector3 at, session::CharacterHealth* hurt) {
                // The space belongs to the name of the one hurt, so a ray that hurts a fighter
                // reads "strikes Goblin at (...)" and one that hurts nobody "strikes at (...)"
                // without a double space.
                Tell(Format(CultureInfo::Invariant(),
                            "{0}'s {1} strikes {2}at ({3:0.00}, {4:0.00}) from ({5:0.00}, {6:0.00})",
                            NameOf(shooter), what,
                            hurt ? std::string(hurt->gameObject()->Name()) + " " : std::string(), at.x, at.z,
                            from.x, from.z));
            }));
        }));
    }
    for (creatures::BaseProjectile* shot : ComponentsOf<creatures::BaseProjectile>(appeared)) {
        const bool burns =
            CachedCast<creatures::DropProjectile>(shot) || CachedCast<creatures::DamageZoneProjectile>(shot);
        bool known = false;
        for (const Burner& burner : _burners) known = known || burner.shot.Get() == shot;
        // Starts as not burning, so a bomb or pool that already burns on its first look is told by
        // the loop below in the same call.
        if (burns && !known) _burners.push_back({Ref<Object>(shot), false});
        // A rock that falls from the sky onto its grenade, seen from the height it hangs at now.
        auto* grenade = CachedCast<creatures::Grenade>(shot);
        // Both the view and its projectile may be absent, and then no rock is told. The height is
        // the projectile's local one, relative to its parent and not to the world.
        auto* fall = grenade ? CachedCast<creatures::MeteoriteGrenadeView>(grenade->View()) : nullptr;
        if (fall && fall->Projectile()) {
            const Vector3 at = grenade->GetTransform().Position();
            Tell(Format(CultureInfo::Invariant(), "a rock falls onto ({0:0.00}, {1:0.00}) from {2:0.0} above",
                        at.x, at.z, fall->Projectile()->LocalPosition().y));
        }
    }
    for (Burner& burner : _burners) {
        auto* shot = CachedCast<creatures::BaseProjectile>(burner.shot.Get());
        // A shot that was destroyed is passed over, so a pool that goes this way has no drying
        // line.
        if (!shot) continue;
        auto* bomb = CachedCast<creatures::DropProjectile>(shot);
        auto* pool = CachedCast<creatures::DamageZoneProjectile>(shot);
        // An inactive shot counts as not burning whatever its own state says. That resets the flag
        // for a shot put away and used again, so its next burst or pool is told as new.
        const bool burning = shot->GetGameObject().ActiveInHierarchy() &&
                             ((bomb && bomb->IsExploding()) || (pool && pool->IsBurning()));
        // Lines come from changes alone; a pool that burns for a hundred frames gives one line as
        // it spreads and one as it dries up.
        if (burning == burner.burning) continue;
        burner.burning = burning;
        const Vector3 at = shot->GetTransform().Position();
        const std::string what = ser::NameOrNumber(shot->Type());
        // A bomb is told when it bursts, and the end of its burst passes in silence. A pool is
        // told both ways, by the choice of text below.
        if (bomb && burning)
            Tell(Format(CultureInfo::Invariant(), "the {0} lands at ({1:0.00}, {2:0.00}) and bursts", what,
                        at.x, at.z));
        else if (pool)
            Tell(Format(CultureInfo::Invariant(),
                        burning ? "a pool of {0} spreads at ({1:0.00}, {2:0.00})"
                                : "the pool of {0} at ({1:0.00}, {2:0.00}) dries up",
                        what, at.x, at.z));
    }
}

void FighterWatch::WatchTentacles(const FrameObjects& appeared) {
    for (auto* set : ComponentsOf<creatures::CthulhuTentacleSet>(appeared)) {
        // A set that has no enemy yet is not recorded, so it can still be taken up if it appears
        // again with one.
        if (Followed(_tentacleSets, set) || !set->Cthulhu()) continue;
        _tentacleSets.emplace_back(set);
        Ref<creatures::CthulhuTentacleSet> self(set);
        // Told after the set has played the deaths, which it does as the enemy is killed.
        _connections.push_back(set->Cthulhu()->Killed.Connect([self](creatures::AIEnemy& enemy) {
            if (!self) return;
            const int death =
                Animator::StringToHash(scene::CharacterActionTrigger(settings::CharacterAction::Death));
            // Counts the tentacles whose animator has the death trigger set at this moment. The
            // total is the size of the whole list, empty entries included: with 8 entries and 7
            // triggers set the line says "7 of the 8".
            int dying = 0;
            for (const Ref<scene::CharacterAnimator>& tentacle : self->Animators())
                if (tentacle && tentacle->GetAnimator() && tentacle->GetAnimator()->IsTriggerSet(death))
                    ++dying;
            Tell(Format(CultureInfo::Invariant(), "{0} of the {1} tentacles around {2} die with it", dying,
                        self->Animators().size(), enemy.gameObject()->Name()));
        }));
    }
}

void FighterWatch::WatchHealing(const FrameObjects& appeared) {
    // Builds the handler for one way of healing. It keeps the bare pointer to the text, which
    // works because the callers pass string literals; a pointer into a temporary string would
    // dangle by the time a heal comes.
    auto says = [](const char* how) {
        return [how](session::CharacterHealth& health) {
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1} {2}, health {3}",
                              Time::RealtimeSinceStartup(), health.gameObject()->Name(), how,
                              health.Value()));
        };
    };
    // Records the healer and returns true the first time it is met, false afterwards, so the
    // callers connect once. One list serves fountains, zones and pick-ups, as it compares
    // identities.
    auto follow = [this](Object& healer) {
        for (const Ref<Object>& followed : _healers)
            if (followed.Get() == &healer) return false;
        _healers.emplace_back(&healer);
        return true;
    };
    for (auto* fountain : ComponentsOf<creatures::HealingFountain>(appeared))
        if (follow(*fountain))
            _connections.push_back(fountain->Healed.Connect(says("heals at the fountain")));
    for (auto* zone : ComponentsOf<creatures::HealthRestoreZone>(appeared))
        if (follow(*zone)) _connections.push_back(zone->Healed.Connect(says("is restored by the zone")));
    // A fountain that asks for a video or a ticket shows its button over itself each time the hero comes in.
    for (auto* button : ComponentsOf<creatures::HealingFountainButton>(appeared)) {
        // Buttons are not recorded in a list, so each appearance gives a line; a button without an
        // anchor is told over "nothing".
        Transform* anchor = button->Anchor();
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: a heal button (a ticket or a rewarded video) shows over {1}",
                          Time::RealtimeSinceStartup(), anchor ? anchor->gameObject()->Name() : "nothing"));
    }
    // A pooled pick-up comes back for every drop; it is followed once.
    for (auto* pickup : ComponentsOf<creatures::HealthResource>(appeared))
        if (follow(*pickup))
            _connections.push_back(pickup->Healed.Connect(says("picks up a health pick-up")));
}

}  // namespace wf::tools

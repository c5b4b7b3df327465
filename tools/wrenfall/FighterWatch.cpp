#include "tools/wrenfall/FighterWatch.h"

#include "creatures/combat/BaseAimLine.h"
#include "creatures/combat/BaseProjectile.h"
#include "creatures/combat/Healing.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/enemies/AIEnemy.h"
#include "economy/drops/EnemyDropControllers.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {

void FighterWatch::Clear() {
    _connections.clear();
    _fighters.clear();
    _healers.clear();
    _aimStrips.clear();
    _loot.Reset(nullptr);
}

void FighterWatch::Watch(const std::vector<GameObject*>& appeared) {
    auto* loot = economy::ResourceEnemyDropController::Instance();
    if (loot && loot != _loot.Get()) {
        _loot.Reset(loot);
        _connections.push_back(loot->ContentsDropped.Connect(
            [](settings::ResourceType type, int amount, const std::string& placement) {
                Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: loot {1} {2} ({3})",
                                  Time::RealtimeSinceStartup(), amount, ser::NameOrNumber(type), placement));
            }));
    }
    WatchHealing(appeared);
    WatchAimStrips(appeared);
    // A pooled shot comes back for every shot fired; each one says who fired it.
    for (creatures::BaseProjectile* shot : ComponentsOf<creatures::BaseProjectile>(appeared)) {
        const Vector3 at = shot->GetTransform().Position();
        session::DamageSource* attacker = shot->Attacker();
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: {1} shoots {2} from ({3:0.00}, {4:0.00})",
                          Time::RealtimeSinceStartup(),
                          attacker ? std::string(attacker->gameObject()->Name()) : std::string("something"),
                          ser::NameOrNumber(shot->Type()), at.x, at.z));
    }
    for (session::CharacterHealth* fighter : ComponentsOf<session::CharacterHealth>(appeared)) {
        bool known = false;
        for (const Ref<Object>& followed : _fighters) known = known || followed.Get() == fighter;
        if (known) continue;
        _fighters.emplace_back(fighter);
        Ref<session::CharacterHealth> self(fighter);
        if (fighter->GetComponent<creatures::AIEnemy>()) {
            const Vector3 at = fighter->GetTransform().Position();
            Debug::Log(Format(CultureInfo::Invariant(),
                              "Play {0:0.000} s: {1} comes out at ({2:0.00}, {3:0.00})",
                              Time::RealtimeSinceStartup(), fighter->gameObject()->Name(), at.x, at.z));
        }
        _connections.push_back(fighter->Attacked.Connect([self](session::DamageSource* attacker) {
            if (!self) return;
            Debug::Log(
                Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1} hits {2}, health {3}",
                       Time::RealtimeSinceStartup(),
                       attacker ? std::string(attacker->gameObject()->Name()) : std::string("something"),
                       self->gameObject()->Name(), self->Value()));
        }));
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

void FighterWatch::WatchAimStrips(const std::vector<GameObject*>& appeared) {
    for (auto* line : ComponentsOf<creatures::BaseAimLine>(appeared)) {
        bool known = false;
        for (const AimStrip& strip : _aimStrips) known = known || strip.line.Get() == line;
        if (!known) _aimStrips.push_back({Ref<Object>(line), false});
    }
    for (AimStrip& strip : _aimStrips) {
        auto* line = dynamic_cast<creatures::BaseAimLine*>(strip.line.Get());
        const bool shown = line && line->Shown();
        if (shown && !strip.shown) {
            const Transform* owner = line->GetTransform().Parent();
            Debug::Log(Format(CultureInfo::Invariant(),
                              "Play {0:0.000} s: {1} aims: its aim strip shows on the ground",
                              Time::RealtimeSinceStartup(),
                              owner ? std::string(owner->gameObject()->Name()) : std::string("something")));
        }
        strip.shown = shown;
    }
}

void FighterWatch::WatchHealing(const std::vector<GameObject*>& appeared) {
    auto says = [](const char* how) {
        return [how](session::CharacterHealth& health) {
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1} {2}, health {3}",
                              Time::RealtimeSinceStartup(), health.gameObject()->Name(), how,
                              health.Value()));
        };
    };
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

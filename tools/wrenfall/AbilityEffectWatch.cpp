/*
 * Logs a timed line when an ability's effect starts or stops playing. Watch first adds the newly
 * appeared effects to its list, then reads the main particle system of each one. It compares that
 * with the state noted on the previous call, so a line comes only on a change.
 */
#include "tools/wrenfall/AbilityEffectWatch.h"

#include <algorithm>
#include <string>

#include "creatures/abilities/AbilityAttack.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/system/Log.h"
#include "scene/effects/Vfx.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {

void AbilityEffectWatch::Watch(const FrameObjects& appeared) {
    // A new entry starts as not playing, so an effect that already plays when it appears is told
    // in this same call.
    for (creatures::AbilityAttackVfx* effect : ComponentsOf<creatures::AbilityAttackVfx>(appeared))
        if (std::none_of(_effects.begin(), _effects.end(),
                         [&](const Effect& e) { return e.effect.Get() == effect; }))
            _effects.push_back({Ref<Object>(effect), false});
    for (Effect& watched : _effects) {
        auto* effect = CachedCast<creatures::AbilityAttackVfx>(watched.effect.Get());
        const scene::Vfx* vfx = effect ? effect->Effect() : nullptr;
        const ParticleSystem* particles = vfx ? vfx->MainSystem() : nullptr;
        // An inactive object counts as faded, whatever its particle system reports.
        const bool playing = particles && effect->gameObject()->ActiveInHierarchy() && particles->IsPlaying();
        if (playing != watched.playing) {
            const Transform* ability = effect->GetTransform().Parent();
            Debug::Log(Format(
                CultureInfo::Invariant(), "Play {0:0.000} s: {1}'s {2} {3}", Time::RealtimeSinceStartup(),
                ability ? std::string(ability->gameObject()->Name()) : std::string("an ability"),
                effect->gameObject()->Name(), playing ? "glows" : "fades"));
        }
        watched.playing = playing;
    }
}

}  // namespace wf::tools

/*
 * Follows each grass patch by the values in its renderer's property block and tells when it bends,
 * is cut or grows back, along with the global count of walkers. Patches join as they appear and
 * leave once their Ref is empty; the rest keep their last frame's state, against which the next
 * frame is compared.
 */
#include "tools/wrenfall/GrassWatch.h"

#include <cmath>
#include <string>

#include "economy/harvest/EmitterVariants.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

void GrassWatch::Clear() {
    _patches.clear();
    // No real count is -1, so the first one read is told even if it is 0.
    _agents = -1;
}

void GrassWatch::Watch(const FrameObjects& appeared) {
    for (economy::GrassResourceEmitter* grass : ComponentsOf<economy::GrassResourceEmitter>(appeared))
        _patches.push_back({Ref<economy::GrassResourceEmitter>(grass)});
    std::erase_if(_patches, [](const Followed& followed) { return !followed.grass; });
    if (_patches.empty()) return;

    static const int agentsId = Shader::PropertyToID("_NumberOfGrassAgents");
    const int agents = Shader::GetGlobalInt(agentsId);
    if (agents != _agents) {
        _agents = agents;
        Tell(Format(CultureInfo::Invariant(), "the grass bends around {0} walker{1}", agents,
                    agents == 1 ? "" : "s"));
    }

    static const int heightId = Shader::PropertyToID("_GrassHeight");
    static const int bendId = Shader::PropertyToID("_GrainAgentDirection");
    for (Followed& followed : _patches) {
        economy::GrassResourceEmitter& grass = *followed.grass;
        Renderer* renderer = grass.gameObject()->GetComponent<Renderer>();
        if (!renderer || !grass.gameObject()->ActiveInHierarchy()) continue;
        MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        const std::string& name = grass.gameObject()->Name();
        const Vector4 bend = block.GetVector(bendId);
        // Compares the squared length, so a bend counts from a length of about 0.001.
        const bool bent = bend.x * bend.x + bend.y * bend.y + bend.z * bend.z > 1e-6f;
        if (bent && !followed.bent) Tell("the grass at " + name + " bends away from the hero's swing");
        followed.bent = bent;
        // A height is told once it has settled (a regrowth rises over a second and a half).
        const float height = block.GetFloat(heightId);
        // Settled means moved by less than 0.0001 since the last frame. After 1.00 was told, a cut
        // to 0.40 is unsettled on its first frame and told on the second. As last starts at -1, a
        // new patch also waits a frame.
        const bool settled = std::abs(height - followed.last) < 1e-4f;
        followed.last = height;
        if (!settled || std::abs(height - followed.told) < 0.005f) continue;
        // A told height below zero marks a patch not yet told, which has nothing to be compared
        // with as cut or regrown.
        const bool first = followed.told < 0;
        const char* how = first ? "stands" : height < followed.told ? "is cut to" : "grows back to";
        followed.told = height;
        Tell(Format(CultureInfo::Invariant(), "the grass at {0} {1} {2:0.00} high", name, how, height));
    }
}

}  // namespace wf::tools

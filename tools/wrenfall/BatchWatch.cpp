/*
 * Follows static batches and mesh combiners and logs when the mesh they draw changes. Watch adds
 * the newly appeared ones, then compares each living one with what it remembers: three counts for
 * a batch, the mesh itself for a combiner. A batch's first mesh is only remembered, while a
 * combiner's first mesh is logged at once.
 */
#include "tools/wrenfall/BatchWatch.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "scene/batching/MeshBatching.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {

namespace {

// The pieces under the batch's object that are drawn on their own (a renderer on, outside the batch).
int DrawnAlone(const GameObject& root) {
    // The root's own renderer is left out, so only separate pieces below it count.
    int count = 0;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>())
        if (renderer->gameObject() != &root && renderer->IsEnabled() &&
            renderer->gameObject()->ActiveInHierarchy())
            ++count;
    return count;
}

}  // namespace

void BatchWatch::Clear() {
    _batches.clear();
    _combiners.clear();
}

void BatchWatch::Watch(const FrameObjects& appeared) {
    for (scene::StaticBatch* batch : ComponentsOf<scene::StaticBatch>(appeared))
        if (std::none_of(_batches.begin(), _batches.end(),
                         [&](const Batch& b) { return b.batch.Get() == batch; }))
            _batches.push_back({Ref<scene::StaticBatch>(batch), {}});
    for (scene::RuntimeMeshCombiner* combiner : ComponentsOf<scene::RuntimeMeshCombiner>(appeared))
        if (std::none_of(_combiners.begin(), _combiners.end(),
                         [&](const Combiner& c) { return c.combiner.Get() == combiner; }))
            _combiners.push_back({Ref<scene::RuntimeMeshCombiner>(combiner), {}});
    // Read once, so the lines logged in one call carry the same time.
    const double now = Time::RealtimeSinceStartup();
    for (Batch& followed : _batches) {
        scene::StaticBatch* batch = followed.batch.Get();
        // A batch without a mesh yet keeps its empty record, so its first mesh, whenever it comes,
        // becomes the silent starting point.
        if (!batch || !batch->OutputMesh()) continue;
        const Mesh& mesh = *batch->OutputMesh();
        const std::array<int, 3> seen = {mesh.VertexCount(), mesh.SubMeshCount(),
                                         DrawnAlone(batch->GetGameObject())};
        if (seen == followed.seen) continue;
        // The pile as the level starts is what the player finds there: told from its first change on.
        const bool first = !followed.seen;
        followed.seen = seen;
        if (first) continue;
        // Counts of 120, 1 and 2 read "one mesh of 120 vertices in 1 part, 2 pieces drawn alone".
        const std::string told = Format(
            CultureInfo::Invariant(), "one mesh of {0} vertices in {1} part{2}, {3} piece{4} drawn alone",
            seen[0], seen[1], seen[1] == 1 ? "" : "s", seen[2], seen[2] == 1 ? "" : "s");
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}'s pile is drawn as {2}", now,
                          batch->GetGameObject().Name(), told));
    }
    for (Combiner& followed : _combiners) {
        scene::RuntimeMeshCombiner* combiner = followed.combiner.Get();
        if (!combiner) continue;
        std::shared_ptr<Mesh> mesh = combiner->CurrentMesh();
        // Compared by identity, not content. The shared pointer kept here holds the last mesh
        // alive, so a new mesh cannot turn up at the same address and pass for the old one.
        if (!mesh || mesh == followed.mesh) continue;
        followed.mesh = mesh;
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: {1}'s standing parts are drawn as the mesh {2} ({3} vertices)",
                          now, combiner->GetGameObject().Name(), mesh->Name(), mesh->VertexCount()));
    }
}

}  // namespace wf::tools

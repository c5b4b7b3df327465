#pragma once
// What the level draws of its merged meshes during a play: each time a storage's pile (a static batch)
// is merged into another mesh than before, with the vertices and the parts (one a material) of its one mesh
// and how many of its pieces are still drawn on their own; and each time a harvestable object's standing
// parts are drawn as another shared mesh, named after the kind and the count of parts still standing.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf {
class Mesh;
}  // namespace wf

namespace wf::scene {
class RuntimeMeshCombiner;
class StaticBatch;
}  // namespace wf::scene

namespace wf::tools {

class BatchWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Batch {
        Ref<scene::StaticBatch> batch;
        // What its mesh was last seen as (the words follow from these): vertices, mesh parts and the
        // renderers drawn on their own; none before the first look.
        std::optional<std::array<int, 3>> seen;
    };
    struct Combiner {
        Ref<scene::RuntimeMeshCombiner> combiner;
        std::shared_ptr<Mesh> mesh;  // the mesh last seen
    };
    std::vector<Batch> _batches;
    std::vector<Combiner> _combiners;
};

}  // namespace wf::tools

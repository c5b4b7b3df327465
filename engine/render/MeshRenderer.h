#pragma once
// The mesh of a scene object (its mesh filter) and the renderer that draws it with its materials.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace wf {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<Mesh> _mesh;
};

class MeshRenderer : public Renderer {
public:
    WF_SERIALIZABLE_DERIVED(MeshRenderer, Renderer)
};

}  // namespace wf

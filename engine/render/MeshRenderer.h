#pragma once
// The mesh of a scene object (its mesh filter) and the renderer that draws it with its materials.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::ser {

// A mesh field holds the shared mesh's name (null for none).
template <>
struct Serializer<std::shared_ptr<wf::Mesh>> {
    static std::string Label() { return "Mesh"; }
    static bool IsNull(const std::shared_ptr<wf::Mesh>& value) { return !value; }
    static void Write(Writer& writer, const std::shared_ptr<wf::Mesh>& value) {
        if (value)
            writer.String(value->Name());
        else
            writer.Null();
    }
    static void Read(const Reader& reader, std::shared_ptr<wf::Mesh>& value) {
        value = reader.IsNull() ? nullptr : wf::Mesh::Named(reader.GetString());
    }
};

}  // namespace wf::ser

namespace wf {

// A mesh filter's document field "m_Mesh" names a shared mesh (`Mesh::Named`, "Plane" and "Quad" built in).
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<Mesh> _mesh;

public:
    WF_SERIALIZABLE(MeshFilter, WF_MEMBER("m_Mesh", _mesh))
};

class MeshRenderer : public Renderer {
public:
    // The world box around the mesh of the object's mesh filter (each corner of the mesh's box placed by
    // the transform); a box of no size at the object's position without a mesh.
    Bounds WorldBounds() const;

    WF_SERIALIZABLE_DERIVED(MeshRenderer, Renderer)
};

}  // namespace wf

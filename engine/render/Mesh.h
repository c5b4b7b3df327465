#pragma once
// A mesh as plain data: vertex positions, colours, up to four texture-coordinate channels, normals,
// tangents and triangle lists, one per sub-mesh (each drawn with its own material). Headless, it only
// keeps what it was given. `Mesh::Named` hands out shared meshes by name; two are built in: "Plane", the
// flat 10 x 10 plane on x and z, centred on the origin, facing up, and "Quad", the 1 x 1 square on x and y,
// centred on the origin, facing back (towards a camera looking forward at it).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/HideFlags.h"

namespace wf {

class Mesh {
public:
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Empties every list.
    void Clear();

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return int(_vertices.size()); }
    const std::vector<Color32>& Colors32() const { return _colors; }
    void SetColors(std::vector<Color32> colors);
    // Float colours, kept as bytes (each component clamped to 0..1).
    void SetColors(const std::vector<Color>& colors);
    const std::vector<Vector3>& Normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& Tangents() const { return _tangents; }
    void SetTangents(std::vector<Vector4> tangents);
    // Channel 0..3, each coordinate as four numbers (a plain 2D coordinate leaves z and w at 0).
    const std::vector<Vector4>& UVs(int channel) const;
    void SetUVs(int channel, std::vector<Vector4> uvs);
    // The first channel as 2D coordinates.
    std::vector<Vector2> UV() const;

    // Indices into the vertices, three per triangle, of sub-mesh 0.
    const std::vector<int>& Triangles() const { return _subMeshes.front(); }
    void SetTriangles(std::vector<int> triangles) { SetTriangles(std::move(triangles), 0); }
    // The sub-meshes: at least one (empty after Clear). Setting one past the end adds the sub-meshes
    // between as empty ones; reading one out of range throws std::out_of_range.
    int SubMeshCount() const { return int(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    const std::vector<int>& GetTriangles(int subMesh) const;
    void SetTriangles(std::vector<int> triangles, int subMesh);

    // Whether scripts may read the mesh's data at run time (a mesh imported without it keeps its data on
    // the graphics card only, and run-time combining must skip it).
    bool IsReadable() const { return _readable; }
    void SetReadable(bool readable) { _readable = readable; }
    // Lets the engine reorder the mesh for drawing; headless there is nothing to reorder, so it only
    // counts as a change.
    void Optimize() { ++_version; }

    // The box around the vertices (recomputed by every change of the vertices).
    const Bounds& GetBounds() const { return _bounds; }
    void RecalculateBounds();

    // Bumped by every change (a renderer would upload the mesh again).
    int Version() const { return _version; }

    // A mesh that changes often (a renderer would keep it in dynamic buffers).
    void MarkDynamic() { _dynamic = true; }
    bool IsDynamic() const { return _dynamic; }
    HideFlags GetHideFlags() const { return _hideFlags; }
    void SetHideFlags(HideFlags flags) { _hideFlags = flags; }

    // The mesh registered under the name; the built-in "Plane" is made on first request; null for any
    // other unknown name.
    static std::shared_ptr<Mesh> Named(std::string_view name);
    // Registers (or replaces) the mesh under its name.
    static void Register(std::shared_ptr<Mesh> mesh);

private:
    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Color32> _colors;
    std::vector<Vector3> _normals;
    std::vector<Vector4> _tangents;
    std::vector<Vector4> _uvs[4];
    std::vector<std::vector<int>> _subMeshes{1};
    Bounds _bounds;
    bool _readable = true;
    int _version = 0;
    bool _dynamic = false;
    HideFlags _hideFlags = HideFlags::None;
};

}  // namespace wf

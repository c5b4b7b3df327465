#pragma once
// A mesh as plain data: vertex positions, colours, up to four texture-coordinate channels, normals,
// tangents and one triangle list. Headless, it only keeps what it was given.

#include <string>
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

    // Indices into the vertices, three per triangle.
    const std::vector<int>& Triangles() const { return _triangles; }
    void SetTriangles(std::vector<int> triangles);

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

private:
    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Color32> _colors;
    std::vector<Vector3> _normals;
    std::vector<Vector4> _tangents;
    std::vector<Vector4> _uvs[4];
    std::vector<int> _triangles;
    Bounds _bounds;
    int _version = 0;
    bool _dynamic = false;
    HideFlags _hideFlags = HideFlags::None;
};

}  // namespace wf

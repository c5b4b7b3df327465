#pragma once
// Builds the mesh of a UI graphic: a list of vertices (position, colour, texture coordinates, normal,
// tangent) and triangles over them, filled into a Mesh at the end.

#include <array>
#include <vector>

#include "engine/core/MathTypes.h"

namespace wf {

class Mesh;

struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0, uv1, uv2, uv3;

    static UIVertex simpleVert() { return UIVertex{}; }
};

class VertexHelper {
public:
    // The most vertices one mesh takes.
    static constexpr int kMaxVertices = 65000;

    VertexHelper() = default;
    // Starts from a mesh's vertices and triangles.
    explicit VertexHelper(const Mesh& mesh);

    void Clear();
    int currentVertCount() const { return int(_vertices.size()); }
    int currentIndexCount() const { return int(_indices.size()); }

    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);
    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }

    void AddVert(const Vector3& position, Color32 color, Vector4 uv0);
    void AddVert(const Vector3& position, Color32 color, Vector2 uv0) {
        AddVert(position, color, Vector4(uv0));
    }
    void AddVert(const Vector3& position, Color32 color, Vector4 uv0, Vector4 uv1, Vector3 normal,
                 Vector4 tangent);
    void AddVert(const UIVertex& vertex);
    void AddTriangle(int index0, int index1, int index2);
    // Four vertices in order (lower-left, upper-left, upper-right, lower-right) and the two triangles
    // 0-1-2 and 2-3-0 over them.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);
    // Every three vertices one triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices);
    // The vertices triangle by triangle (three per triangle).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    // Replaces the mesh's contents with these vertices and triangles. Throws std::length_error when
    // there are more than kMaxVertices vertices.
    void FillMesh(Mesh& mesh) const;
    // Whether the mesh holds exactly these vertices (every channel, bit for bit) and these triangles in
    // one sub-mesh: filling it again would change nothing.
    bool Matches(const Mesh& mesh) const;

private:
    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace wf

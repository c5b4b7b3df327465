#include "engine/ui/VertexHelper.h"

#include <stdexcept>

#include "engine/render/Mesh.h"

namespace wf {

VertexHelper::VertexHelper(const Mesh& mesh) {
    const auto& positions = mesh.Vertices();
    const auto& colors = mesh.Colors32();
    const auto& normals = mesh.Normals();
    const auto& tangents = mesh.Tangents();
    _vertices.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        UIVertex& v = _vertices[i];
        v.position = positions[i];
        if (i < colors.size()) v.color = colors[i];
        if (i < normals.size()) v.normal = normals[i];
        if (i < tangents.size()) v.tangent = tangents[i];
        Vector4* uvs[4] = {&v.uv0, &v.uv1, &v.uv2, &v.uv3};
        for (int c = 0; c < 4; ++c)
            if (i < mesh.UVs(c).size()) *uvs[c] = mesh.UVs(c)[i];
    }
    _indices = mesh.Triangles();
}

void VertexHelper::Clear() {
    _vertices.clear();
    _indices.clear();
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    vertex = _vertices.at(std::size_t(index));
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    _vertices.at(std::size_t(index)) = vertex;
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, Vector4 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    _vertices.push_back(v);
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, Vector4 uv0, Vector4 uv1, Vector3 normal,
                           Vector4 tangent) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    v.uv1 = uv1;
    v.normal = normal;
    v.tangent = tangent;
    _vertices.push_back(v);
}

void VertexHelper::AddVert(const UIVertex& vertex) {
    _vertices.push_back(vertex);
}

void VertexHelper::AddTriangle(int index0, int index1, int index2) {
    _indices.push_back(index0);
    _indices.push_back(index1);
    _indices.push_back(index2);
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    int start = currentVertCount();
    for (auto& v : quad) _vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    int start = currentVertCount();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) _indices.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices) {
    int start = currentVertCount();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
        AddTriangle(start + int(i), start + int(i) + 1, start + int(i) + 2);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(_indices.size());
    for (int i : _indices) stream.push_back(_vertices.at(std::size_t(i)));
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    if (currentVertCount() >= kMaxVertices)
        throw std::length_error("Mesh can not have more than 65000 vertices");
    std::vector<Vector3> positions, normals;
    std::vector<Color32> colors;
    std::vector<Vector4> tangents, uv[4];
    // One allocation per channel: a graphic's rebuild is the UI's most frequent per-frame work.
    const std::size_t n = _vertices.size();
    positions.reserve(n);
    normals.reserve(n);
    colors.reserve(n);
    tangents.reserve(n);
    for (auto& channel : uv) channel.reserve(n);
    for (auto& v : _vertices) {
        positions.push_back(v.position);
        normals.push_back(v.normal);
        colors.push_back(v.color);
        tangents.push_back(v.tangent);
        uv[0].push_back(v.uv0);
        uv[1].push_back(v.uv1);
        uv[2].push_back(v.uv2);
        uv[3].push_back(v.uv3);
    }
    mesh.Clear();
    mesh.SetVertices(std::move(positions));
    mesh.SetColors(std::move(colors));
    mesh.SetNormals(std::move(normals));
    mesh.SetTangents(std::move(tangents));
    for (int c = 0; c < 4; ++c) mesh.SetUVs(c, std::move(uv[c]));
    mesh.SetTriangles(_indices);
}

}  // namespace wf

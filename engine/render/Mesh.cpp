#include "engine/render/Mesh.h"

#include <stdexcept>

namespace wf {

void Mesh::Clear() {
    _vertices.clear();
    _colors.clear();
    _normals.clear();
    _tangents.clear();
    for (auto& uv : _uvs) uv.clear();
    _triangles.clear();
    _bounds = Bounds{};
    ++_version;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    RecalculateBounds();
    ++_version;
}

void Mesh::SetColors(std::vector<Color32> colors) {
    _colors = std::move(colors);
    ++_version;
}

void Mesh::SetColors(const std::vector<Color>& colors) {
    std::vector<Color32> bytes;
    bytes.reserve(colors.size());
    for (const Color& c : colors) bytes.emplace_back(c);
    SetColors(std::move(bytes));
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    _tangents = std::move(tangents);
    ++_version;
}

const std::vector<Vector4>& Mesh::UVs(int channel) const {
    if (channel < 0 || channel > 3) throw std::out_of_range("A mesh has texture-coordinate channels 0 to 3.");
    return _uvs[channel];
}

void Mesh::SetUVs(int channel, std::vector<Vector4> uvs) {
    if (channel < 0 || channel > 3) throw std::out_of_range("A mesh has texture-coordinate channels 0 to 3.");
    _uvs[channel] = std::move(uvs);
    ++_version;
}

std::vector<Vector2> Mesh::UV() const {
    std::vector<Vector2> out;
    out.reserve(_uvs[0].size());
    for (auto& uv : _uvs[0]) out.emplace_back(uv.x, uv.y);
    return out;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    for (int index : triangles)
        if (index < 0 || index >= int(_vertices.size()))
            throw std::out_of_range("A triangle index is outside the mesh's vertices.");
    _triangles = std::move(triangles);
    ++_version;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds{};
        return;
    }
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (auto& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

}  // namespace wf

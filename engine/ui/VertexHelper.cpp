/*
 * Collects UI vertices and triangle indices in two growing lists and converts between them and a
 * Mesh, which keeps each vertex channel in an array of its own. Content comes from an existing
 * mesh or from the adding methods, can be edited by index or read out as a flat triangle stream,
 * and is written by FillMesh at the end. Indices refer to positions in the vertex list, so the
 * methods that add whole shapes shift theirs by the count held before the call.
 */
#include "engine/ui/VertexHelper.h"

#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "engine/render/Mesh.h"

namespace wf {

// The position count decides how many vertices there are. A shorter channel leaves the UIVertex
// defaults in place: a mesh with 4 positions and no normals gives 4 vertices with normal (0, 0,
// -1).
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

// Both lists go together, since indices without their vertices would point at nothing. The vectors
// keep their capacity, so refilling a reused helper need not allocate again.
void VertexHelper::Clear() {
    _vertices.clear();
    _indices.clear();
}

// An index outside the list throws std::out_of_range; a negative one becomes a huge unsigned value
// and throws as well.
void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    vertex = _vertices.at(std::size_t(index));
}

// Overwrites an existing vertex under the same bounds check; it does not append.
void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    _vertices.at(std::size_t(index)) = vertex;
}

// The normal, tangent and remaining texture coordinates keep their UIVertex defaults.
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

// The indices are not checked here, so a triangle may be added before its vertices. A wrong index
// surfaces later, for example as an exception in GetUIVertexStream.
void VertexHelper::AddTriangle(int index0, int index1, int index2) {
    _indices.push_back(index0);
    _indices.push_back(index1);
    _indices.push_back(index2);
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Must be read before the vertices are appended. With 4 vertices already held, start is 4 and
    // the triangles are 4-5-6 and 6-7-4.
    int start = currentVertCount();
    for (auto& v : quad) _vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    int start = currentVertCount();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    // Incoming indices count from the start of the incoming list: with 10 vertices held before,
    // index 2 is stored as 12.
    for (int i : indices) _indices.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices) {
    int start = currentVertCount();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    // Written as i + 2 < size because size - 2 would wrap around for fewer than two vertices. Of 7
    // vertices, the first 6 make two triangles and the last stays in the list unused.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
        AddTriangle(start + int(i), start + int(i) + 1, start + int(i) + 2);
}

// Shared vertices are repeated: a quad of 4 vertices and 6 indices yields 6 entries. The result
// has the layout that AddUIVertexTriangleStream takes.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(_indices.size());
    for (int i : _indices) stream.push_back(_vertices.at(std::size_t(i)));
}

namespace {

// Bit for bit: 0 and -0 differ, as they would in the filled mesh.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    static_assert(sizeof(T) % sizeof(float) == 0 || sizeof(T) == 4, "no padding between the fields");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// All sizes are compared first, which lets the loop below index every channel up to n without
// further checks.
bool VertexHelper::Matches(const Mesh& mesh) const {
    const std::size_t n = _vertices.size();
    if (mesh.SubMeshCount() != 1 || mesh.Vertices().size() != n || mesh.Colors32().size() != n ||
        mesh.Normals().size() != n || mesh.Tangents().size() != n)
        return false;
    for (int c = 0; c < 4; ++c)
        if (mesh.UVs(c).size() != n) return false;
    if (mesh.Triangles() != _indices) return false;
    const auto& positions = mesh.Vertices();
    const auto& colors = mesh.Colors32();
    const auto& normals = mesh.Normals();
    const auto& tangents = mesh.Tangents();
    const auto& uv0 = mesh.UVs(0);
    const auto& uv1 = mesh.UVs(1);
    const auto& uv2 = mesh.UVs(2);
    const auto& uv3 = mesh.UVs(3);
    for (std::size_t i = 0; i < n; ++i) {
        const UIVertex& v = _vertices[i];
        if (!SameBits(v.position, positions[i]) || !SameBits(v.color, colors[i]) ||
            !SameBits(v.normal, normals[i]) || !SameBits(v.tangent, tangents[i]) ||
            !SameBits(v.uv0, uv0[i]) || !SameBits(v.uv1, uv1[i]) || !SameBits(v.uv2, uv2[i]) ||
            !SameBits(v.uv3, uv3[i]))
            return false;
    }
    return true;
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    if (currentVertCount() >= kMaxVertices)
        throw std::length_error("Mesh can not have more than 65000 vertices");
    // A channel the mesh already holds bit for bit is left as it is: the mesh ends the same, and most
    // rebuilds move or recolour the vertices without touching the other channels (a graphic's rebuild is
    // the UI's most frequent per-frame work). A mesh of several sub-meshes is cleared first, as the
    // triangles written are its only ones.
    if (mesh.SubMeshCount() != 1) mesh.Clear();
    const std::size_t n = _vertices.size();
    // Handles one channel: field is a pointer to the UIVertex member, current is the mesh's array
    // and set stores a new one. The comparison stops at the first difference, after which the
    // whole channel is copied out and set.
    auto channel = [&](const auto& current, auto field, auto set) {
        if (current.size() == n) {
            std::size_t i = 0;
            while (i < n && SameBits(_vertices[i].*field, current[i])) ++i;
            if (i == n) return;
        }
        std::remove_cvref_t<decltype(current)> values;
        values.reserve(n);
        for (const UIVertex& v : _vertices) values.push_back(v.*field);
        set(std::move(values));
    };
    channel(mesh.Vertices(), &UIVertex::position, [&](auto values) { mesh.SetVertices(std::move(values)); });
    channel(mesh.Colors32(), &UIVertex::color, [&](auto values) { mesh.SetColors(std::move(values)); });
    channel(mesh.Normals(), &UIVertex::normal, [&](auto values) { mesh.SetNormals(std::move(values)); });
    channel(mesh.Tangents(), &UIVertex::tangent, [&](auto values) { mesh.SetTangents(std::move(values)); });
    Vector4 UIVertex::*uvs[4] = {&UIVertex::uv0, &UIVertex::uv1, &UIVertex::uv2, &UIVertex::uv3};
    for (int c = 0; c < 4; ++c)
        channel(mesh.UVs(c), uvs[c], [&](auto values) { mesh.SetUVs(c, std::move(values)); });
    // Triangles come last, after the positions they index have been written.
    if (mesh.Triangles() != _indices) mesh.SetTriangles(_indices);
}

}  // namespace wf

/*
 * Stores mesh data list by list and keeps a name registry of shared meshes. Each change of the
 * lists raises the version, and a change of vertices also refreshes the bounds. Triangle indices
 * are checked against the vertices present at that moment, so vertices must be set before
 * triangles.
 */
#include "engine/render/Mesh.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace wf {

void Mesh::Clear() {
    _vertices.clear();
    _colors.clear();
    _normals.clear();
    _tangents.clear();
    for (auto& uv : _uvs) uv.clear();
    // One empty sub-mesh remains, because Triangles() reads the front of this list without a
    // check.
    _subMeshes.assign(1, {});
    _bounds = Bounds{};
    ++_version;
}

// Stored triangle lists are neither changed nor checked again here, so set them anew when the
// vertex count shrinks.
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

// Counts below 1 become 1. Shrinking drops the last triangle lists, while growing adds empty ones.
void Mesh::SetSubMeshCount(int count) {
    _subMeshes.resize(std::size_t(count < 1 ? 1 : count));
    ++_version;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= int(_subMeshes.size()))
        throw std::out_of_range("The mesh has no such sub-mesh.");
    return _subMeshes[std::size_t(subMesh)];
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0) throw std::out_of_range("The mesh has no such sub-mesh.");
    // All checks come before the first change, so a throw leaves the mesh as it was.
    for (int index : triangles)
        if (index < 0 || index >= int(_vertices.size()))
            throw std::out_of_range("A triangle index is outside the mesh's vertices.");
    // Setting sub-mesh 3 on a mesh that has one grows the list to four, with 1 and 2 left empty.
    if (subMesh >= int(_subMeshes.size())) _subMeshes.resize(std::size_t(subMesh) + 1);
    _subMeshes[std::size_t(subMesh)] = std::move(triangles);
    ++_version;
}

namespace {

std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> registry;
    return registry;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Named(std::string_view name) {
    auto& registry = Registry();
    // The registry is searched first, so a mesh registered as "Plane" or "Quad" takes the place of
    // the built-in one.
    if (auto it = registry.find(name); it != registry.end()) return it->second;
    auto mesh = std::make_shared<Mesh>();
    if (name == "Plane") {
        mesh->SetVertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
        mesh->SetNormals({Vector3::up, Vector3::up, Vector3::up, Vector3::up});
        mesh->SetUVs(0, {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}});
        // The index order matches the normals: for 0, 2, 1 the edges (10, 0, 10) and (10, 0, 0)
        // have the cross product (0, 100, 0), which points up.
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    } else if (name == "Quad") {
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
        mesh->SetNormals({Vector3::back, Vector3::back, Vector3::back, Vector3::back});
        mesh->SetUVs(0, {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}});
        mesh->SetTriangles({0, 3, 1, 3, 0, 2});
    } else {
        return nullptr;
    }
    mesh->SetName(std::string(name));
    registry.emplace(std::string(name), mesh);
    return mesh;
}

void Mesh::Register(std::shared_ptr<Mesh> mesh) {
    if (!mesh || mesh->Name().empty()) return;
    // The key is the name at this moment; renaming the mesh later does not move its entry.
    // std::move is only a cast, so the name is still readable when the key is looked up.
    Registry()[mesh->Name()] = std::move(mesh);
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds{};
        return;
    }
    // Starts from a real vertex, not from zero, so the box does not take in the origin: x values 2
    // and 5 give 2 to 5, not 0 to 5.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (auto& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

}  // namespace wf

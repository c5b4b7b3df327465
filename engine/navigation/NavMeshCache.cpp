#include "engine/navigation/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

#include <cstring>
#include <system_error>
#include <utility>

#include "engine/system/Files.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

using navigation_detail::BakedMesh;
using navigation_detail::BuildInput;
using navigation_detail::BuildSettings;
using navigation_detail::Footprint;

constexpr char kMagic[4] = {'W', 'F', 'N', 'M'};
// Bumped when the file's layout or what the bake makes of the same input changes.
constexpr std::uint32_t kFormat = 1;
constexpr const char* kExtension = ".navmesh";

class Hash {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) _value = (_value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& value) {
        Bytes(&value, sizeof value);
    }
    template <class T>
    void Values(const std::vector<T>& values) {
        Value(values.size());
        if (!values.empty()) Bytes(values.data(), values.size() * sizeof(T));
    }
    std::uint64_t Get() const { return _value; }

private:
    std::uint64_t _value = 14695981039346656037ull;
};

class Out {
public:
    template <class T>
    void Value(const T& value) {
        Bytes(&value, sizeof value);
    }
    void Bytes(const void* data, std::size_t size) { _bytes.append(static_cast<const char*>(data), size); }
    std::string& Text() { return _bytes; }

private:
    std::string _bytes;
};

// Reads what Out wrote; every read past the end fails and keeps failing.
class In {
public:
    explicit In(std::string_view bytes) : _bytes(bytes) {}
    template <class T>
    bool Value(T& value) {
        return Bytes(&value, sizeof value);
    }
    bool Bytes(void* data, std::size_t size) {
        if (size > _bytes.size() - _at) return false;
        std::memcpy(data, _bytes.data() + _at, size);
        _at += size;
        return true;
    }
    std::size_t Left() const { return _bytes.size() - _at; }

private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

std::uint64_t Checksum(std::string_view bytes) {
    Hash hash;
    hash.Bytes(bytes.data(), bytes.size());
    return hash.Get();
}

std::string Serialize(const BakedMesh& baked, std::uint64_t key) {
    Out out;
    out.Bytes(kMagic, sizeof kMagic);
    out.Value(kFormat);
    out.Value(key);
    out.Value(baked.tilesX);
    out.Value(baked.tilesZ);
    out.Value(baked.tileWorld);
    const dtNavMeshParams& params = *baked.mesh->getParams();
    out.Value(params);
    const std::int32_t queryNodes = baked.query->getNodePool()->getMaxNodes();
    out.Value(queryNodes);
    const dtNavMesh& mesh = *baked.mesh;
    std::vector<const dtMeshTile*> tiles;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) tiles.push_back(tile);
    out.Value(static_cast<std::int32_t>(tiles.size()));
    // In index order: added in that order again, each tile gets the same index and references.
    for (const dtMeshTile* tile : tiles) {
        out.Value(static_cast<std::int32_t>(tile->dataSize));
        out.Bytes(tile->data, static_cast<std::size_t>(tile->dataSize));
    }
    out.Value(Checksum(out.Text()));
    return std::move(out.Text());
}

enum class Loaded { Reused, Outdated, Damaged };

// The mesh of the entry's bytes when they were written for key; input and settings go into it.
Loaded Deserialize(std::string_view bytes, std::uint64_t key, BuildInput& input,
                   const BuildSettings& settings, std::unique_ptr<BakedMesh>& result) {
    if (bytes.size() < sizeof kMagic + sizeof(std::uint64_t)) return Loaded::Damaged;
    std::uint64_t sum = 0;
    std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
    if (sum != Checksum(bytes.substr(0, bytes.size() - sizeof sum))) return Loaded::Damaged;
    In in(bytes.substr(0, bytes.size() - sizeof sum));
    char magic[4];
    std::uint32_t format = 0;
    std::uint64_t storedKey = 0;
    if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return Loaded::Damaged;
    if (!in.Value(format)) return Loaded::Damaged;
    if (format != kFormat) return Loaded::Outdated;
    if (!in.Value(storedKey)) return Loaded::Damaged;
    if (storedKey != key) return Loaded::Outdated;
    auto baked = std::make_unique<BakedMesh>();
    dtNavMeshParams params{};
    std::int32_t queryNodes = 0, tileCount = 0;
    if (!in.Value(baked->tilesX) || !in.Value(baked->tilesZ) || !in.Value(baked->tileWorld) ||
        !in.Value(params) || !in.Value(queryNodes) || !in.Value(tileCount))
        return Loaded::Damaged;
    if (params.maxTiles <= 0 || tileCount < 0 || tileCount > params.maxTiles || queryNodes <= 0 ||
        queryNodes > 65535)
        return Loaded::Damaged;
    baked->mesh = dtAllocNavMesh();
    baked->query = dtAllocNavMeshQuery();
    if (!baked->mesh || !baked->query || dtStatusFailed(baked->mesh->init(&params))) return Loaded::Damaged;
    for (std::int32_t i = 0; i < tileCount; ++i) {
        std::int32_t size = 0;
        if (!in.Value(size) || size <= 0 || static_cast<std::size_t>(size) > in.Left())
            return Loaded::Damaged;
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
        if (!data) return Loaded::Damaged;
        in.Bytes(data, static_cast<std::size_t>(size));
        if (dtStatusFailed(baked->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return Loaded::Damaged;
        }
    }
    if (in.Left() != 0 || dtStatusFailed(baked->query->init(baked->mesh, queryNodes))) return Loaded::Damaged;
    baked->settings = settings;
    baked->input = std::move(input);
    result = std::move(baked);
    return Loaded::Reused;
}

}  // namespace

NavMeshCache::NavMeshCache(std::vector<std::filesystem::path> readFolders, std::filesystem::path writeFolder)
    : _readFolders(std::move(readFolders)), _writeFolder(std::move(writeFolder)) {}

std::filesystem::path NavMeshCache::WritePath(const std::string& entry) const {
    return _writeFolder / (entry + kExtension);
}

std::uint64_t NavMeshCache::KeyOf(const BuildInput& input, const BuildSettings& settings,
                                  const std::vector<Footprint>& carving) {
    Hash hash;
    hash.Value(kFormat);
    hash.Value(DT_NAVMESH_VERSION);
    hash.Values(input.vertices);
    hash.Values(input.triangles);
    hash.Values(input.areas);
    for (const Vector3& v : {input.min, input.max}) hash.Value(v);
    for (float f : {settings.cellSize, settings.cellHeight, settings.agentRadius, settings.agentHeight,
                    settings.agentClimb, settings.agentSlope, settings.minRegionArea})
        hash.Value(f);
    hash.Value(settings.tileSize);
    hash.Value(carving.size());
    for (const Footprint& f : carving) {
        hash.Value(f.box);
        for (const Vector2& v : {f.center, f.axisX, f.axisZ, f.half}) hash.Value(v);
        for (float value : {f.radius, f.minY, f.maxY}) hash.Value(value);
    }
    return hash.Get();
}

std::unique_ptr<BakedMesh> NavMeshCache::BakeOrReuse(const std::string& entry, BuildInput input,
                                                     const BuildSettings& settings,
                                                     const std::vector<Footprint>& carving,
                                                     const std::string& name) {
    const std::uint64_t key = KeyOf(input, settings, carving);
    std::vector<std::filesystem::path> folders{_writeFolder};
    folders.insert(folders.end(), _readFolders.begin(), _readFolders.end());
    for (const std::filesystem::path& folder : folders) {
        if (folder.empty()) continue;
        const std::filesystem::path path = folder / (entry + kExtension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::string error;
        const auto bytes = Files::ReadAll(path, &error);
        if (!bytes) {
            Debug::LogWarning("NavMeshSurface \"" + name + "\": cannot read its baked mesh " + path.string() +
                              " (" + error + "); baking it again.");
            continue;
        }
        std::unique_ptr<BakedMesh> baked;
        const Loaded loaded = Deserialize(*bytes, key, input, settings, baked);
        if (loaded == Loaded::Reused) {
            ++_reused;
            return baked;
        }
        if (loaded == Loaded::Damaged)
            Debug::LogWarning("NavMeshSurface \"" + name + "\": its baked mesh " + path.string() +
                              " is damaged; baking it again.");
    }
    ++_baked;
    auto baked = navigation_detail::Bake(std::move(input), settings, carving, name);
    if (!baked || _writeFolder.empty()) return baked;
    std::error_code ec;
    std::filesystem::create_directories(_writeFolder, ec);
    std::string error;
    if (ec || !Files::WriteAtomic(WritePath(entry), Serialize(*baked, key), &error))
        Debug::LogWarning("NavMeshSurface \"" + name + "\": cannot keep its baked mesh in " +
                          _writeFolder.string() + " (" + (ec ? ec.message() : error) + ").");
    return baked;
}

}  // namespace wf

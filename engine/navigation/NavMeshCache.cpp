#include "engine/navigation/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>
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

// The path library trusts a tile's header: it lays the tile's arrays out from the counts in it, and
// follows every index in them without a bound. So each count and index of a tile is checked against the
// tile's bytes, the mesh the level's own bake makes, and the bake's limits before the tile is added.
class TileCheck {
public:
    TileCheck(const dtNavMeshParams& params, int tilesX, int tilesZ, const BuildInput& input,
              const BuildSettings& settings)
        : _params(params), _tilesX(tilesX), _tilesZ(tilesZ), _input(input), _settings(settings) {}

    // Empty when the tile's bytes are sound, else why not.
    std::string operator()(const unsigned char* data, std::size_t size) const {
        if (size < sizeof(dtMeshHeader)) return "a tile shorter than its header";
        dtMeshHeader h;
        std::memcpy(&h, data, sizeof h);
        if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "a tile of another format";
        if (h.x < 0 || h.x >= _tilesX || h.y < 0 || h.y >= _tilesZ || h.layer != 0)
            return "a tile outside the level's grid";
        if (h.polyCount < 1 || h.polyCount > _params.maxPolys) return "a tile's polygon count out of range";
        if (h.vertCount < 3 || h.vertCount > 0xffff) return "a tile's vertex count out of range";
        if (h.offMeshBase < 0 || h.offMeshConCount < 0 ||
            std::int64_t{h.offMeshBase} + h.offMeshConCount != h.polyCount ||
            h.detailMeshCount != h.offMeshBase)
            return "a tile's polygon sections that do not add up";
        // Every polygon edge links inward or outward, twice at a portal; an off-mesh link at both ends.
        const std::int64_t mostLinks =
            std::int64_t{h.polyCount} * DT_VERTS_PER_POLYGON * 3 + std::int64_t{h.offMeshConCount} * 4;
        if (h.maxLinkCount < 1 || h.maxLinkCount > mostLinks) return "a tile's link count out of range";
        if (h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 ||
            h.bvNodeCount > 2 * std::int64_t{h.polyCount})
            return "a tile's detail or tree count out of range";
        // The layout the path library gives the tile's bytes: each section rounded up to four bytes.
        const auto section = [](std::size_t item, int count) {
            return (item * static_cast<std::size_t>(count) + 3) & ~std::size_t{3};
        };
        const std::size_t expected =
            section(sizeof(dtMeshHeader), 1) + section(sizeof(float) * 3, h.vertCount) +
            section(sizeof(dtPoly), h.polyCount) + section(sizeof(dtLink), h.maxLinkCount) +
            section(sizeof(dtPolyDetail), h.detailMeshCount) + section(sizeof(float) * 3, h.detailVertCount) +
            section(4, h.detailTriCount) + section(sizeof(dtBVNode), h.bvNodeCount) +
            section(sizeof(dtOffMeshConnection), h.offMeshConCount);
        if (expected != size) return "a tile whose counts do not match its size";
        if (h.walkableHeight != _settings.agentHeight || h.walkableRadius != _settings.agentRadius ||
            h.walkableClimb != _settings.agentClimb)
            return "a tile baked for another agent";
        if (!(std::fabs(h.bvQuantFactor * _settings.cellSize - 1.0f) <= 1e-3f))
            return "a tile's tree quantisation out of range";
        for (int axis = 0; axis < 3; ++axis)
            if (!Near(h.bmin[axis], axis) || !Near(h.bmax[axis], axis) || !(h.bmin[axis] <= h.bmax[axis]))
                return "a tile's bounds outside the level";
        // The tree's queries quantise a point within the bounds to 16 bits on each axis.
        for (int axis = 0; axis < 3; ++axis)
            if (!((h.bmax[axis] - h.bmin[axis]) * h.bvQuantFactor <= 65535.0f))
                return "a tile's bounds too wide for its tree";

        std::size_t at = section(sizeof(dtMeshHeader), 1);
        const auto* verts = reinterpret_cast<const float*>(data + at);
        at += section(sizeof(float) * 3, h.vertCount);
        const auto* polys = reinterpret_cast<const dtPoly*>(data + at);
        at += section(sizeof(dtPoly), h.polyCount) + section(sizeof(dtLink), h.maxLinkCount);
        const auto* details = reinterpret_cast<const dtPolyDetail*>(data + at);
        at += section(sizeof(dtPolyDetail), h.detailMeshCount);
        const auto* detailVerts = reinterpret_cast<const float*>(data + at);
        at += section(sizeof(float) * 3, h.detailVertCount);
        const unsigned char* detailTris = data + at;
        at += section(4, h.detailTriCount);
        const auto* nodes = reinterpret_cast<const dtBVNode*>(data + at);
        at += section(sizeof(dtBVNode), h.bvNodeCount);
        const auto* cons = reinterpret_cast<const dtOffMeshConnection*>(data + at);

        for (int i = 0; i < h.vertCount; ++i)
            if (!InTile(h, verts + 3 * i)) return "a tile's vertex outside it";
        for (int i = 0; i < h.detailVertCount; ++i)
            if (!InTile(h, detailVerts + 3 * i)) return "a tile's detail vertex outside it";
        for (int i = 0; i < h.polyCount; ++i) {
            const dtPoly& p = polys[i];
            const bool ground = i < h.offMeshBase;
            if (p.getType() != (ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION))
                return "a tile's polygon of the wrong kind";
            if (ground ? p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON : p.vertCount != 2)
                return "a tile's polygon with a wrong number of corners";
            // Areas are the navigation areas 0..31, each a bit of an area mask.
            if (p.getArea() >= 32) return "a tile's polygon of an area that does not exist";
            for (int k = 0; k < p.vertCount; ++k) {
                if (p.verts[k] >= h.vertCount) return "a tile's polygon corner out of range";
                const unsigned short nei = p.neis[k];
                const bool sound = nei & DT_EXT_LINK ? (nei & ~DT_EXT_LINK) < 8 : nei <= h.offMeshBase;
                if (!sound) return "a tile's polygon neighbour out of range";
            }
            if (!ground) continue;
            const dtPolyDetail& d = details[i];
            // A height query of a polygon without a detail triangle reads through a null pointer.
            if (d.triCount < 1 || std::int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
                std::int64_t{d.triBase} + d.triCount > h.detailTriCount)
                return "a tile's detail mesh out of range";
            // The nearest point on a polygon from outside it is sought on the detail edges marked as the
            // polygon's boundary (two bits an edge, the low one the mark): without one the path library
            // reads through a null pointer.
            bool boundary = false;
            for (unsigned t = 0; t < d.triCount; ++t) {
                const unsigned char* tri = detailTris + 4 * (std::size_t{d.triBase} + t);
                for (int k = 0; k < 3; ++k)
                    if (tri[k] >= p.vertCount + d.vertCount)
                        return "a tile's detail triangle corner out of range";
                boundary |= (tri[3] & 0x15) != 0;
            }
            if (!boundary) return "a tile's detail mesh without a boundary edge";
        }
        for (int i = 0; i < h.bvNodeCount; ++i) {
            const int index = nodes[i].i;
            // A leaf names a polygon; any other node says how far to skip past its subtree.
            const bool sound = index >= 0 ? index < h.offMeshBase
                                          : index != INT_MIN && -std::int64_t{index} <= h.bvNodeCount - i;
            if (!sound) return "a tile's tree node out of range";
        }
        for (int i = 0; i < h.offMeshConCount; ++i) {
            const dtOffMeshConnection& c = cons[i];
            if (c.poly < h.offMeshBase || c.poly >= h.polyCount) return "a tile's off-mesh link out of range";
            if (!(c.rad >= 0 && c.rad <= _params.tileWidth) || (c.side >= 8 && c.side != 0xff))
                return "a tile's off-mesh link out of range";
            for (int end = 0; end < 2; ++end)
                for (int axis = 0; axis < 3; ++axis)
                    if (!Near(c.pos[3 * end + axis], axis)) return "a tile's off-mesh link outside the level";
        }
        return {};
    }

private:
    // How far a tile's box may reach past its place in the grid: its border (the agent's radius and a few
    // voxels), the agent's height above the geometry, and a tile more.
    float Slack() const {
        return _params.tileWidth + _settings.agentRadius + 4 * _settings.cellSize + _settings.agentHeight +
               _settings.cellHeight;
    }
    // Within the level's box, grown by the slack.
    bool Near(float value, int axis) const {
        const float slack = Slack();
        const float low = _params.orig[axis] - slack;
        const float high =
            axis == 1 ? _input.max.y + slack
                      : _params.orig[axis] + float(axis == 0 ? _tilesX : _tilesZ) * _params.tileWidth + slack;
        return value >= low && value <= high;  // NaN fails
    }
    // Within the tile's own box, grown by the slack.
    bool InTile(const dtMeshHeader& h, const float* v) const {
        const float slack = Slack();
        for (int axis = 0; axis < 3; ++axis)
            if (!(v[axis] >= h.bmin[axis] - slack && v[axis] <= h.bmax[axis] + slack)) return false;
        return true;
    }

    const dtNavMeshParams& _params;
    int _tilesX, _tilesZ;
    const BuildInput& _input;
    const BuildSettings& _settings;
};

// Why the mesh's own numbers do not fit the level's bake; empty when they do. The bake may only shrink the
// level's box (leaving out far triangles), so the input's box bounds the mesh's.
std::string CheckMesh(const BakedMesh& baked, const dtNavMeshParams& params, const BuildInput& input,
                      const BuildSettings& settings) {
    if (baked.tileWorld != float(settings.tileSize) * settings.cellSize ||
        params.tileWidth != baked.tileWorld || params.tileHeight != baked.tileWorld)
        return "a tile size the level's bake does not make";
    const auto most = [&](float extent) {
        return std::max(1.0, std::ceil(double(extent) / double(baked.tileWorld)));  // NaN: 1
    };
    if (baked.tilesX < 1 || baked.tilesZ < 1 || baked.tilesX > most(input.max.x - input.min.x) ||
        baked.tilesZ > most(input.max.z - input.min.z) ||
        std::int64_t{baked.tilesX} * baked.tilesZ > std::int64_t{1} << navigation_detail::kMaxTileBits)
        return "more tiles than the level's bake makes";
    for (int axis = 0; axis < 3; ++axis)
        if (!(params.orig[axis] >= input.min[axis] && params.orig[axis] <= input.max[axis]))
            return "an origin outside the level";
    const navigation_detail::MeshCapacity capacity =
        navigation_detail::CapacityFor(baked.tilesX, baked.tilesZ);
    if (params.maxTiles != capacity.maxTiles || params.maxPolys != capacity.maxPolys)
        return "a capacity the level's bake does not make";
    return {};
}

// The mesh of the entry's bytes when they were written for key; input and settings go into it. Damaged:
// the reason in why.
Loaded Deserialize(std::string_view bytes, std::uint64_t key, BuildInput& input,
                   const BuildSettings& settings, std::unique_ptr<BakedMesh>& result, std::string& why) {
    const auto damaged = [&why](std::string reason) {
        why = std::move(reason);
        return Loaded::Damaged;
    };
    if (bytes.size() < sizeof kMagic + sizeof(std::uint64_t)) return damaged("cut short");
    std::uint64_t sum = 0;
    std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
    if (sum != Checksum(bytes.substr(0, bytes.size() - sizeof sum))) return damaged("a wrong checksum");
    In in(bytes.substr(0, bytes.size() - sizeof sum));
    char magic[4];
    std::uint32_t format = 0;
    std::uint64_t storedKey = 0;
    if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return damaged("not a baked mesh");
    if (!in.Value(format)) return damaged("cut short");
    if (format != kFormat) return Loaded::Outdated;
    if (!in.Value(storedKey)) return damaged("cut short");
    if (storedKey != key) return Loaded::Outdated;
    auto baked = std::make_unique<BakedMesh>();
    dtNavMeshParams params{};
    std::int32_t queryNodes = 0, tileCount = 0;
    if (!in.Value(baked->tilesX) || !in.Value(baked->tilesZ) || !in.Value(baked->tileWorld) ||
        !in.Value(params) || !in.Value(queryNodes) || !in.Value(tileCount))
        return damaged("cut short");
    if (std::string reason = CheckMesh(*baked, params, input, settings); !reason.empty())
        return damaged(reason);
    if (tileCount < 0 || tileCount > params.maxTiles || queryNodes <= 0 || queryNodes > 65535)
        return damaged("a tile or search-node count out of range");
    baked->mesh = dtAllocNavMesh();
    baked->query = dtAllocNavMeshQuery();
    if (!baked->mesh || !baked->query || dtStatusFailed(baked->mesh->init(&params)))
        return damaged("a mesh the path library refuses");
    const TileCheck check(params, baked->tilesX, baked->tilesZ, input, settings);
    for (std::int32_t i = 0; i < tileCount; ++i) {
        std::int32_t size = 0;
        if (!in.Value(size) || size <= 0 || static_cast<std::size_t>(size) > in.Left())
            return damaged("cut short");
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
        if (!data) return damaged("a tile too large to hold");
        in.Bytes(data, static_cast<std::size_t>(size));
        if (std::string reason = check(data, static_cast<std::size_t>(size)); !reason.empty()) {
            dtFree(data);
            return damaged(reason);
        }
        if (dtStatusFailed(baked->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return damaged("a tile the path library refuses");
        }
    }
    if (in.Left() != 0) return damaged("bytes after its last tile");
    if (dtStatusFailed(baked->query->init(baked->mesh, queryNodes)))
        return damaged("a search the path library refuses");
    baked->settings = settings;
    baked->input = std::move(input);
    result = std::move(baked);
    return Loaded::Reused;
}

constexpr char kTileMagic[4] = {'W', 'F', 'N', 'T'};
constexpr const char* kTileFile = "Tiles.navtiles";
// A record's bytes before its input: the magic, the format and the input's size.
constexpr std::size_t kRecordHead = sizeof kTileMagic + 2 * sizeof(std::uint32_t);
constexpr std::size_t kRecordSum = sizeof(std::uint64_t);

// Each character's value as a lower-case hex digit, -1 for any other.
constexpr auto kDigitValues = [] {
    std::array<signed char, 256> digits{};
    for (int c = 0; c < 256; ++c)
        digits[std::size_t(c)] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                                 : -1);
    return digits;
}();

// Each byte's two digits, for the records written and the inputs looked up (a few thousand bytes each).
constexpr auto kByteDigits = [] {
    constexpr char kDigits[] = "0123456789abcdef";
    std::array<char, 512> digits{};
    for (std::size_t c = 0; c < 256; ++c) {
        digits[2 * c] = kDigits[c >> 4];
        digits[2 * c + 1] = kDigits[c & 15];
    }
    return digits;
}();

void AppendDigits(std::string& line, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::size_t at = line.size();
    line.resize(at + 2 * size);
    char* out = line.data() + at;
    for (std::size_t i = 0; i < size; ++i)
        std::memcpy(out + 2 * i, &kByteDigits[2 * std::size_t{bytes[i]}], 2);
}

// The bytes of twice as many digits; false when one is no lower-case hex digit.
bool DecodeDigits(std::string_view digits, void* out) {
    auto* bytes = static_cast<unsigned char*>(out);
    int bad = 0;
    for (std::size_t i = 0; 2 * i + 1 < digits.size(); ++i) {
        const int high = kDigitValues[static_cast<unsigned char>(digits[2 * i])];
        const int low = kDigitValues[static_cast<unsigned char>(digits[2 * i + 1])];
        bad |= high | low;
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return bad >= 0;
}

// What a record is indexed by: its input's digits, their count and the first and last of them (an input
// begins with the tile's place and its triangles' count and ends with the carving there). Inputs that
// share it are told apart by all their digits.
std::uint64_t InputHash(std::string_view digits) {
    constexpr std::size_t kFirst = 512, kLast = 128;
    const std::hash<std::string_view> hash;
    std::uint64_t value = (digits.size() + 1) * 0x9e3779b97f4a7c15ull;
    value = (value ^ hash(digits.substr(0, kFirst))) * 0xff51afd7ed558ccdull;
    if (digits.size() > kFirst) {
        const std::size_t last = std::max(kFirst, digits.size() - kLast);
        value = (value ^ hash(digits.substr(last))) * 0xc4ceb9fe1a85ec53ull;
    }
    return value;
}

// A kept tile's record: magic, format, the input's size and bytes, the tile's size and bytes, and a
// checksum of all that; written as one line of hexadecimal digits.
std::string TileRecord(const std::string& input, const std::vector<unsigned char>& tile) {
    Out out;
    out.Bytes(kTileMagic, sizeof kTileMagic);
    out.Value(kFormat);
    out.Value(static_cast<std::uint32_t>(input.size()));
    out.Bytes(input.data(), input.size());
    out.Value(static_cast<std::uint32_t>(tile.size()));
    out.Bytes(tile.data(), tile.size());
    out.Value(Checksum(out.Text()));
    std::string line;
    line.reserve(2 * out.Text().size() + 1);
    AppendDigits(line, out.Text().data(), out.Text().size());
    line.push_back('\n');
    return line;
}

// The record of one line; false when it is damaged (or of another format: outdated, told apart by
// outdated). bytes is room for the line's bytes, kept from line to line.
bool ReadTileRecord(std::string_view line, std::string& bytes, std::string& input,
                    std::vector<unsigned char>& tile, bool& outdated) {
    outdated = false;
    if (line.size() % 2 != 0) return false;
    constexpr std::size_t kSumSize = kRecordSum;
    const std::size_t size = line.size() / 2;
    if (size < sizeof kTileMagic + sizeof(std::uint32_t) + kSumSize) return false;
    bytes.resize(size);
    // Decoded and summed in one pass (the sum as Checksum takes it, over all but the sum's own bytes); a
    // character that is no digit makes the whole line damaged, found once at the end.
    const auto* text = reinterpret_cast<const unsigned char*>(line.data());
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    int bad = 0;
    std::uint64_t running = 14695981039346656037ull;
    const std::size_t body = size - kSumSize;
    const auto decode = [&](std::size_t i) {
        const int high = kDigitValues[text[2 * i]], low = kDigitValues[text[2 * i + 1]];
        bad |= high | low;
        const auto byte = static_cast<unsigned char>(high << 4 | low);
        out[i] = byte;
        return byte;
    };
    // Sixteen digits at a time, as eight lanes of a word: each lane checked to be 0-9 or a-f, its value
    // (the low four bits, and nine more for a letter) put together in pairs into four bytes.
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full, kHigh = 0x8080808080808080ull;
    const auto lanes = [](std::uint64_t add) { return add * 0x0101010101010101ull; };
    const auto wordOf = [&](std::size_t at, std::uint32_t& value) {
        std::uint64_t w;
        std::memcpy(&w, text + at, sizeof w);
        // No lane at or above 0x80, so the sums below stay within their lanes.
        const std::uint64_t ascii = ~w & kHigh;
        const std::uint64_t v = w & kLow7;
        const std::uint64_t digit = ((v + lanes(0x80 - '0')) & ~(v + lanes(0x80 - '9' - 1))) & kHigh;
        const std::uint64_t letter = ((v + lanes(0x80 - 'a')) & ~(v + lanes(0x80 - 'f' - 1))) & kHigh;
        const bool sound = (ascii & (digit | letter)) == kHigh;
        std::uint64_t nibbles = (w & lanes(0x0f)) + ((letter >> 7) * 9);
        nibbles = ((nibbles << 4) | (nibbles >> 8)) & 0x00ff00ff00ff00ffull;
        nibbles = (nibbles | (nibbles >> 8)) & 0x0000ffff0000ffffull;
        value = static_cast<std::uint32_t>(nibbles | (nibbles >> 16));
        return sound;
    };
    bool sound = true;
    std::size_t i = 0;
    // The lanes are the characters in order on a little-endian machine only.
    for (; std::endian::native == std::endian::little && i + 8 <= body; i += 8) {
        std::uint32_t a, b;
        sound &= wordOf(2 * i, a) & wordOf(2 * i + 8, b);
        std::memcpy(out + i, &a, 4);
        std::memcpy(out + i + 4, &b, 4);
        for (std::size_t k = i; k < i + 8; ++k) running = (running ^ out[k]) * 1099511628211ull;
    }
    for (; i < body; ++i) running = (running ^ decode(i)) * 1099511628211ull;
    for (; i < size; ++i) decode(i);
    if (bad < 0 || !sound) return false;
    std::uint64_t sum = 0;
    std::memcpy(&sum, bytes.data() + body, sizeof sum);
    if (sum != running) return false;
    In in(std::string_view(bytes).substr(0, body));
    char magic[4];
    std::uint32_t format = 0, inputSize = 0, tileSize = 0;
    if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kTileMagic, sizeof magic) != 0 ||
        !in.Value(format))
        return false;
    if (format != kFormat) {
        outdated = true;
        return false;
    }
    if (!in.Value(inputSize) || inputSize > in.Left()) return false;
    input.resize(inputSize);
    in.Bytes(input.data(), inputSize);
    if (!in.Value(tileSize) || tileSize == 0 || tileSize != in.Left()) return false;
    tile.resize(tileSize);
    in.Bytes(tile.data(), tileSize);
    return true;
}

enum class Layout { Sound, Outdated, Damaged };

// What a record's line shows without its checksum: Sound when it is of this format and its sizes add up
// (inputDigits: how many digits its input takes, after the head's), Outdated when it is a sound record of
// another format (the checksum tells that from damage, as ReadTileRecord does), else Damaged. A record
// Sound here may yet turn out damaged when ReadTileRecord reads it whole.
Layout RecordLayout(std::string_view line, std::size_t& inputDigits) {
    if (line.size() % 2 != 0 || line.size() / 2 < sizeof kTileMagic + sizeof(std::uint32_t) + kRecordSum)
        return Layout::Damaged;
    const std::size_t body = line.size() / 2 - kRecordSum;
    unsigned char head[kRecordHead] = {};
    const std::size_t headSize = std::min(kRecordHead, body);
    if (!DecodeDigits(line.substr(0, 2 * headSize), head)) return Layout::Damaged;
    if (std::memcmp(head, kTileMagic, sizeof kTileMagic) != 0) return Layout::Damaged;
    std::uint32_t format = 0, inputSize = 0, tileSize = 0;
    std::memcpy(&format, head + sizeof kTileMagic, sizeof format);
    if (format != kFormat) {
        std::string bytes, input;
        std::vector<unsigned char> tile;
        bool outdated = false;
        ReadTileRecord(line, bytes, input, tile, outdated);
        return outdated ? Layout::Outdated : Layout::Damaged;
    }
    if (body < kRecordHead) return Layout::Damaged;
    std::memcpy(&inputSize, head + sizeof kTileMagic + sizeof format, sizeof inputSize);
    if (inputSize > body - kRecordHead || body - kRecordHead - inputSize < sizeof tileSize)
        return Layout::Damaged;
    const std::size_t tileAt = kRecordHead + inputSize;
    if (!DecodeDigits(line.substr(2 * tileAt, 2 * sizeof tileSize), &tileSize)) return Layout::Damaged;
    if (tileSize == 0 || tileSize != body - tileAt - sizeof tileSize) return Layout::Damaged;
    inputDigits = 2 * std::size_t{inputSize};
    return Layout::Sound;
}

// A record cut short by a run that ended mid-write is one of these; the tiles it held bake again.
void TellDamaged(int damaged, const std::filesystem::path& file) {
    if (damaged > 0)
        Debug::LogWarning("NavMeshSurface: " + std::to_string(damaged) + " damaged baked tile" +
                          (damaged == 1 ? "" : "s") + " in " + file.string() + " left out; baking " +
                          (damaged == 1 ? "it" : "them") + " again.");
}

}  // namespace

namespace navigation_detail {

TileStore::TileStore(std::filesystem::path file, std::vector<std::filesystem::path> shipped)
    : _file(std::move(file)), _shipped(std::move(shipped)) {}

void TileStore::Load() {
    _loaded = true;
    // The shipped tiles first, then the older half of this folder's, then its newer: a tile kept in
    // several is the same tile.
    std::vector<std::filesystem::path> paths = _shipped;
    paths.push_back(Files::RotatedPathFor(_file));
    paths.push_back(_file);
    _texts.resize(paths.size());
    int damaged = 0;
    for (std::size_t t = 0; t < paths.size(); ++t) {
        std::string error;
        ReadFailure failure = ReadFailure::None;
        if (auto text = Files::ReadAll(paths[t], &error, &failure)) {
            _texts[t] = std::move(*text);
        } else if (failure != ReadFailure::Missing) {
            Debug::LogWarning("NavMeshSurface: cannot read the baked tiles of " + paths[t].string() + " (" +
                              error + "); baking them again.");
        }
        const std::string_view text(_texts[t]);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const std::string_view line = text.substr(at, end - at);
            at = end + 1;
            if (line.empty()) continue;
            std::size_t inputDigits = 0;
            const Layout layout = RecordLayout(line, inputDigits);
            if (layout == Layout::Sound) {
                _index.emplace_back(InputHash(line.substr(2 * kRecordHead, inputDigits)), _records.size());
                _records.push_back({std::size_t(line.data() - text.data()), line.size(), inputDigits, t});
            } else if (layout == Layout::Damaged) {
                ++damaged;
            }
        }
        // Each shipped file told on its own, the folder's two halves together.
        if (t < _shipped.size() || t + 1 == paths.size()) {
            TellDamaged(damaged, t < _shipped.size() ? paths[t] : _file);
            damaged = 0;
        }
    }
    std::sort(_index.begin(), _index.end());
}

void TileStore::Tell(const std::vector<int>& damaged) const {
    if (damaged.empty()) return;
    for (std::size_t t = 0; t < _shipped.size(); ++t) TellDamaged(damaged[t], _shipped[t]);
    int folder = 0;
    for (std::size_t t = _shipped.size(); t < damaged.size(); ++t) folder += damaged[t];
    TellDamaged(folder, _file);
}

const std::vector<unsigned char>* TileStore::Find(const std::string& input) {
    if (!_loaded) Load();
    if (const auto it = _tiles.find(input); it != _tiles.end()) return &it->second;
    if (_index.empty()) return nullptr;
    std::string digits;
    AppendDigits(digits, input.data(), input.size());
    const std::uint64_t hash = InputHash(digits);
    const auto first =
        std::lower_bound(_index.begin(), _index.end(), std::pair<std::uint64_t, std::size_t>(hash, 0));
    auto it = first;
    while (it != _index.end() && it->first == hash) ++it;
    // The latest record of the input first; one found damaged gives way to the one before it.
    std::vector<int> damaged;
    const std::vector<unsigned char>* found = nullptr;
    std::string bytes, read;
    while (!found && it != first) {
        Record& record = _records[(--it)->second];
        if (record.size == 0 || record.inputDigits != digits.size()) continue;
        const std::string_view line = std::string_view(_texts[record.text]).substr(record.at, record.size);
        if (line.substr(2 * kRecordHead, record.inputDigits) != digits) continue;
        std::vector<unsigned char> tile;
        bool outdated = false;
        if (ReadTileRecord(line, bytes, read, tile, outdated)) {
            found = &_tiles.emplace(input, std::move(tile)).first->second;
        } else {
            record.size = 0;
            if (damaged.empty()) damaged.resize(_texts.size());
            ++damaged[record.text];
        }
    }
    Tell(damaged);
    return found;
}

void TileStore::Keep(const std::string& input, const std::vector<unsigned char>& tile) {
    if (!_loaded) Load();
    std::string error;
    if (!_folderMade && !Files::CreatePrivateDirectory(_file.parent_path(), &error)) {
        Debug::LogWarning("NavMeshSurface: cannot keep its baked tiles in " + _file.parent_path().string() +
                          " (" + error + ").");
        return;
    }
    _folderMade = true;
    if (!Files::AppendWhole(_file, TileRecord(input, tile), kRotateBytes, &error))
        Debug::LogWarning("NavMeshSurface: cannot keep a baked tile in " + _file.string() + " (" + error +
                          ").");
    _tiles.insert_or_assign(input, tile);
}

std::string TileProblem(const BakedMesh& baked, int tx, int tz, const unsigned char* data, std::size_t size) {
    const TileCheck check(*baked.mesh->getParams(), baked.tilesX, baked.tilesZ, baked.input, baked.settings);
    if (std::string why = check(data, size); !why.empty()) return why;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.x != tx || h.y != tz) return "a tile of another place";
    return {};
}

}  // namespace navigation_detail

NavMeshCache::NavMeshCache(std::vector<std::filesystem::path> readFolders, std::filesystem::path writeFolder)
    : _readFolders(std::move(readFolders)), _writeFolder(std::move(writeFolder)) {}

std::filesystem::path NavMeshCache::WritePath(const std::string& entry) const {
    return _writeFolder / (entry + kExtension);
}

std::filesystem::path NavMeshCache::EarlierPath(const std::string& entry, int earlier) const {
    return _writeFolder / (entry + "." + std::to_string(earlier) + kExtension);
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
                                                     const std::string& name,
                                                     navigation_detail::TileMemo* memo,
                                                     const navigation_detail::BakeStart* start) {
    const std::uint64_t key = KeyOf(input, settings, carving);
    const auto warn = [&name](const std::string& text) {
        Debug::LogWarning("NavMeshSurface \"" + name + "\": " + text);
    };
    // The write folder's entries are the player's data folder's files: what is not a sound regular file
    // there (a link, a folder, a damaged mesh) is moved out of the way, so that the new bake is kept. The
    // shipped folders are only read.
    const auto setAside = [&warn](const std::filesystem::path& path, const std::string& what) {
        std::string error;
        if (const auto aside = Files::MoveAside(path, &error))
            warn("its baked mesh " + path.string() + " " + what + "; moved it to " + aside->string() + ".");
        else
            warn("its baked mesh " + path.string() + " " + what + " and cannot be moved aside (" + error +
                 ").");
    };
    // The write folder's entry, its earlier bakes, then the shipped folders' entries.
    std::vector<std::pair<std::filesystem::path, bool>> candidates;
    if (!_writeFolder.empty()) {
        candidates.emplace_back(WritePath(entry), true);
        for (int earlier = 1; earlier <= kEarlierBakes; ++earlier)
            candidates.emplace_back(EarlierPath(entry, earlier), true);
    }
    // A shipped folder may hold a level's few states as the write folder does: the level as it loads,
    // and as it stands once its start has shown what the save holds (a room's stair, a cave's rooms).
    for (const std::filesystem::path& folder : _readFolders)
        if (!folder.empty()) {
            candidates.emplace_back(folder / (entry + kExtension), false);
            for (int earlier = 1; earlier <= kEarlierBakes; ++earlier)
                candidates.emplace_back(folder / (entry + "." + std::to_string(earlier) + kExtension), false);
        }
    for (const auto& [path, own] : candidates) {
        if (own ? !Files::NameTaken(path) : !Files::Exists(path)) continue;
        if (own && !Files::IsRegularFile(path)) {
            setAside(path, "is not a regular file");
            continue;
        }
        std::string error;
        ReadFailure failure = ReadFailure::None;
        const auto bytes = Files::ReadAll(path, &error, &failure);
        if (!bytes) {
            if (own && failure != ReadFailure::NoPermission && failure != ReadFailure::Missing)
                setAside(path, "cannot be read (" + error + ")");
            else
                warn("cannot read its baked mesh " + path.string() + " (" + error + "); baking it again.");
            continue;
        }
        std::unique_ptr<BakedMesh> baked;
        std::string why;
        const Loaded loaded = Deserialize(*bytes, key, input, settings, baked, why);
        if (loaded == Loaded::Reused) {
            ++_reused;
            baked->store = Tiles();
            return baked;
        }
        if (loaded != Loaded::Damaged) continue;
        if (own)
            setAside(path, "is damaged: " + why);
        else
            warn("its baked mesh " + path.string() + " is damaged: " + why + "; baking it again.");
    }
    ++_baked;
    auto baked =
        start ? navigation_detail::Bake(std::move(input), settings, carving, name, memo, *start, Tiles())
              : navigation_detail::Bake(std::move(input), settings, carving, name, memo, Tiles());
    if (!baked || _writeFolder.empty()) return baked;
    if (baked->pending.empty()) {
        Keep(entry, *baked, key, name);
    } else {
        baked->whenComplete = [cache = *this, entry, key, name](const BakedMesh& whole) {
            cache.Keep(entry, whole, key, name);
        };
    }
    return baked;
}

std::filesystem::path NavMeshCache::TilesPath() const {
    return _writeFolder.empty() ? std::filesystem::path() : _writeFolder / kTileFile;
}

std::shared_ptr<navigation_detail::TileStore> NavMeshCache::Tiles() {
    if (!_tiles && !_writeFolder.empty()) {
        // The shipped folders' tiles: those the sample levels' obstacles bake once they start (a room's
        // furniture set in place, a cave's doors closing), so that a new save bakes none of them.
        std::vector<std::filesystem::path> shipped;
        for (const std::filesystem::path& folder : _readFolders)
            if (!folder.empty()) shipped.push_back(folder / kTileFile);
        _tiles = std::make_shared<navigation_detail::TileStore>(TilesPath(), std::move(shipped));
    }
    return _tiles;
}

void NavMeshCache::Keep(const std::string& entry, const BakedMesh& baked, std::uint64_t key,
                        const std::string& name) const {
    const auto warn = [&name](const std::string& text) {
        Debug::LogWarning("NavMeshSurface \"" + name + "\": " + text);
    };
    std::string error;
    if (!Files::CreatePrivateDirectory(_writeFolder, &error)) {
        warn("cannot keep its baked mesh in " + _writeFolder.string() + " (" + error + ").");
        return;
    }
    // The entry's earlier bakes move down a place, the oldest dropping out: a level that goes back and
    // forth between a few states (a room before and after its furniture is placed) finds each kept.
    for (int earlier = kEarlierBakes; earlier >= 1; --earlier) {
        const std::filesystem::path from = earlier == 1 ? WritePath(entry) : EarlierPath(entry, earlier - 1);
        if (Files::IsRegularFile(from))
            Files::Move(from, EarlierPath(entry, earlier), nullptr, FolderFlush::Later);
    }
    if (!Files::WriteAtomic(WritePath(entry), Serialize(baked, key), &error))
        warn("cannot keep its baked mesh in " + _writeFolder.string() + " (" + error + ").");
}

}  // namespace wf

#pragma once
// Baked navigation meshes kept on disk, so that a level whose geometry did not change since its mesh was
// last baked loads that mesh instead of baking it again. An entry is found by name (one per level
// surface) and holds a hash of everything the bake takes: the geometry, the build settings and the
// carving obstacles' footprints. A different hash, a damaged file or tiles the path library refuses bake
// the mesh again and write the entry anew, the write folder keeping the entry's few earlier bakes beside
// it (each found by its hash too); a damaged file is logged, a merely outdated one is not. Before
// the path library sees a tile, every count, index and bound in it is checked against the tile's bytes
// and the mesh the level's own bake makes. Entries are read from the write folder (the persistent data
// folder) first, then from each read folder in turn (the game's data folder ships the sample levels'
// meshes, each entry with up to kEarlierBakes other states of its level beside it, named as the write
// folder names its earlier bakes). The write folder is kept as the data folder's other files are: made 0700,
// entries written 0600 by an atomic replace, and what is not a sound regular file at an entry's name (a link,
// a folder, a damaged mesh) is moved aside with the reason logged; the shipped folders are only read.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshData.h"

namespace wf {

class NavMeshCache {
public:
    NavMeshCache(std::vector<std::filesystem::path> readFolders, std::filesystem::path writeFolder);

    // The baked mesh for the input: the entry's when its hash matches, else a new bake (Bake, with the
    // same arguments) that is written as the entry; a bake from a start is written once its last tile is
    // baked (by BakeSlice; the cache need not outlive it). Null as Bake gives it (nothing walkable, bad
    // settings).
    std::unique_ptr<navigation_detail::BakedMesh> BakeOrReuse(
        const std::string& entry, navigation_detail::BuildInput input,
        const navigation_detail::BuildSettings& settings,
        const std::vector<navigation_detail::Footprint>& carving, const std::string& name,
        navigation_detail::TileMemo* memo = nullptr, const navigation_detail::BakeStart* start = nullptr);

    // How many meshes were reused and how many baked, since the cache was made.
    int Reused() const { return _reused; }
    int Baked() const { return _baked; }

    // The hash an entry keeps for what a bake takes.
    static std::uint64_t KeyOf(const navigation_detail::BuildInput& input,
                               const navigation_detail::BuildSettings& settings,
                               const std::vector<navigation_detail::Footprint>& carving);
    // The file an entry is written to.
    std::filesystem::path WritePath(const std::string& entry) const;
    // How many of an entry's earlier bakes the write folder keeps, and the file of each (1: the one
    // before the entry's), read when the entry's own does not match.
    static constexpr int kEarlierBakes = 3;
    std::filesystem::path EarlierPath(const std::string& entry, int earlier) const;
    // The file of the write folder that keeps the tiles baked, each by what its bake reads (see
    // navigation_detail::TileStore): the meshes this cache gives take their tiles from it, and keep there
    // the tiles they bake, whole bakes and obstacles' rebakes alike. Empty without a write folder.
    std::filesystem::path TilesPath() const;

private:
    std::shared_ptr<navigation_detail::TileStore> Tiles();

    void Keep(const std::string& entry, const navigation_detail::BakedMesh& baked, std::uint64_t key,
              const std::string& name) const;

    std::vector<std::filesystem::path> _readFolders;
    std::filesystem::path _writeFolder;
    std::shared_ptr<navigation_detail::TileStore> _tiles;
    int _reused = 0;
    int _baked = 0;
};

}  // namespace wf

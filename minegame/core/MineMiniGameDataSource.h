#pragma once
// The mine's chunk source: the designer asset "MineMiniGame/MineMiniGameDataSource" groups the chunk
// files (JSON texts in "MineMiniGame/Chunks/", named by file) into numbered chunk sets, the halls (one
// closes every field) and the special chunks (found only by name, so they enter play only through the
// opening sequence). The container asks it for chunks by name and for the names of the next field.
//
// A chunk file is one object, {"_grid": columns of cells}, indexed [column][row]; each cell is the
// object form of MineMiniGame::Cell, whose enumerations read from their names or their numbers and whose
// missing members read as zero. Chunks are parsed from their text every time they are asked for.
//
// A name found nowhere is logged ("Can't find chunk with name X") and the settings' fallback hall is
// used; a set whose chunks are all deprecated yields the fallback name. Draws use the engine's shared
// random generator. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/system/Resources.h"
#include "settings/MineMiniGameSettings.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::minegame {

using storage::MineMiniGame::ChunkContainer;

class MineMiniGameDataSource : public storage::MineMiniGame::IChunkSource {
public:
    static constexpr const char* ResourceName = "MineMiniGame/MineMiniGameDataSource";
    static constexpr const char* ChunkFolder = "MineMiniGame/Chunks/";

    // A list of chunk assets.
    class ChunkSet {
    public:
        ChunkSet() = default;
        explicit ChunkSet(std::vector<TextAsset> list) : _list(std::move(list)) {}
        const std::vector<TextAsset>& List() const { return _list; }

    private:
        std::vector<TextAsset> _list;
    };

    // settings: the mine's tuning, not owned; null reads the loaded settings' section at every call.
    MineMiniGameDataSource(std::vector<ChunkSet> chunkSets, ChunkSet chunkHalls, ChunkSet specialChunks,
                           const settings::MineMiniGameSettings* settings = nullptr);

    // The built-in designer asset with its chunk files. A missing or malformed asset is logged and gives
    // none; a listed chunk whose file is missing is logged and left out of its set.
    static std::optional<MineMiniGameDataSource> Load(
        const settings::MineMiniGameSettings* settings = nullptr);

    const std::vector<ChunkSet>& ChunkSets() const { return _chunkSets; }
    const ChunkSet& ChunkHalls() const { return _chunkHalls; }
    const ChunkSet& SpecialChunks() const { return _specialChunks; }

    // ---- IChunkSource ----
    std::optional<ChunkContainer> GetChunk(const std::string& name) override;
    std::vector<std::string> FirstChunks() override;
    std::vector<std::string> GetNextChunks() override;
    void ValidateChunks(std::vector<std::string>& chunks) override;
    const settings::MineMiniGameSettings& Settings() const override;

    // The first asset of the set with that name, parsed (false when none, or it cannot be read).
    static bool FindChunk(const std::string& name, const ChunkSet& set,
                          std::optional<ChunkContainer>& container);
    static bool IsPresetnInChunkSet(const std::string& name, const ChunkSet& set);
    // The set a name belongs to; a hall's name, or a name found nowhere, gives the first set.
    const ChunkSet& FindChunkSet(const std::string& name) const;
    // A uniformly drawn chunk of the set that is not deprecated; the fallback name when none is left.
    std::string GetRandomChunk(const ChunkSet& set) const;
    // False for an empty name, else the settings' list.
    bool IsDeprecatedChunk(const std::string& chunk) const;

    // The chunk format; a text that is not a chunk throws the serialization's errors.
    static ChunkContainer DeserializeChunkContainer(const TextAsset& asset);
    static std::string SerializeChunkContainer(const ChunkContainer& container);

private:
    std::vector<ChunkSet> _chunkSets;
    ChunkSet _chunkHalls;
    ChunkSet _specialChunks;
    const settings::MineMiniGameSettings* _settings;
};

}  // namespace wf::minegame

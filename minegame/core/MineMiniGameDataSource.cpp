/*
 * Holds the mine's chunks, grouped in sets, halls and special chunks, and chooses which come next.
 * Load reads a JSON resource of chunk names and fetches the text of each; that text is parsed only
 * when GetChunk asks for the chunk by name. GetNextChunks draws names at random as the settings'
 * fields direct, and ValidateChunks swaps out deprecated names. Where no usable chunk is found,
 * the settings' fallback name stands in.
 */
#include "minegame/core/MineMiniGameDataSource.h"

#include <algorithm>
#include <exception>

#include "engine/core/Random.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::minegame {

namespace {

// The designer asset: chunk names per set.
struct NameList {
    std::vector<std::string> _list;
    WF_SERIALIZABLE(NameList, WF_FIELD(_list))
};

struct DataSourceFile {
    std::vector<NameList> _chunkSets;
    NameList _chunkHalls;
    NameList _specialChunks;
    WF_SERIALIZABLE(DataSourceFile, WF_FIELD(_chunkSets), WF_FIELD(_chunkHalls), WF_FIELD(_specialChunks))
};

// A name without a file is logged and skipped, so the set can be shorter than its list, or empty.
MineMiniGameDataSource::ChunkSet LoadSet(const NameList& names) {
    std::vector<TextAsset> assets;
    for (const std::string& name : names._list) {
        if (std::optional<TextAsset> asset = Resources::Load(MineMiniGameDataSource::ChunkFolder + name)) {
            // Lookups compare this with the bare name from the list, so the folder must not be
            // part of it.
            asset->name = name;
            assets.push_back(std::move(*asset));
        } else {
            Debug::LogError("The mine chunk '" + name + "' has no file in " +
                            MineMiniGameDataSource::ChunkFolder);
        }
    }
    return MineMiniGameDataSource::ChunkSet(std::move(assets));
}

// Static, so that Settings() can return a reference that stays valid after the call.
const settings::MineMiniGameSettings& DefaultSettings() {
    static const settings::MineMiniGameSettings settings;
    return settings;
}

}  // namespace

// The settings pointer is kept, not owned: it must outlive this object. Null means that Settings()
// looks elsewhere on each call.
MineMiniGameDataSource::MineMiniGameDataSource(std::vector<ChunkSet> chunkSets, ChunkSet chunkHalls,
                                               ChunkSet specialChunks,
                                               const settings::MineMiniGameSettings* settings)
    : _chunkSets(std::move(chunkSets)),
      _chunkHalls(std::move(chunkHalls)),
      _specialChunks(std::move(specialChunks)),
      _settings(settings) {}

// Gives nothing when the name list is missing or cannot be parsed; a single missing chunk does not
// stop the load.
std::optional<MineMiniGameDataSource> MineMiniGameDataSource::Load(
    const settings::MineMiniGameSettings* settings) {
    std::optional<TextAsset> asset = Resources::Load(ResourceName);
    if (!asset) {
        Debug::LogError(std::string("The mine's chunk data source '") + ResourceName + "' is missing");
        return std::nullopt;
    }
    DataSourceFile file;
    try {
        ser::FromJsonText(asset->text, file);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("The mine's chunk data source '") + ResourceName +
                        "' cannot be read: " + error.what());
        return std::nullopt;
    }
    std::vector<ChunkSet> sets;
    for (const NameList& names : file._chunkSets) sets.push_back(LoadSet(names));
    return MineMiniGameDataSource(std::move(sets), LoadSet(file._chunkHalls), LoadSet(file._specialChunks),
                                  settings);
}

const settings::MineMiniGameSettings& MineMiniGameDataSource::Settings() const {
    if (_settings) return *_settings;
    // Asked anew on each call, so game settings that appear later replace the defaults from then
    // on.
    if (const auto* settings = settings::GameSettings::NullableInstance())
        return settings->GetMineMiniGameSettings();
    return DefaultSettings();
}

// Throws on text that cannot be parsed; FindChunk catches this and logs it.
ChunkContainer MineMiniGameDataSource::DeserializeChunkContainer(const TextAsset& asset) {
    ChunkContainer container;
    ser::FromJsonText(asset.text, container);
    return container;
}

std::string MineMiniGameDataSource::SerializeChunkContainer(const ChunkContainer& container) {
    return ser::ToJsonText(container);
}

bool MineMiniGameDataSource::IsPresetnInChunkSet(const std::string& name, const ChunkSet& set) {
    return std::any_of(set.List().begin(), set.List().end(),
                       [&](const TextAsset& asset) { return asset.name == name; });
}

// The first asset with the name decides. If it cannot be parsed, the result is false, the
// container is left as it was, and the caller goes on to its next set.
bool MineMiniGameDataSource::FindChunk(const std::string& name, const ChunkSet& set,
                                       std::optional<ChunkContainer>& container) {
    for (const TextAsset& asset : set.List()) {
        if (asset.name != name) continue;
        try {
            container = DeserializeChunkContainer(asset);
            return true;
        } catch (const std::exception& error) {
            Debug::LogError("The mine chunk '" + name + "' cannot be read: " + error.what());
            return false;
        }
    }
    return false;
}

// Searches the sets in order, then the halls, then the special chunks.
std::optional<ChunkContainer> MineMiniGameDataSource::GetChunk(const std::string& name) {
    std::optional<ChunkContainer> container;
    for (const ChunkSet& set : _chunkSets)
        if (FindChunk(name, set, container)) return container;
    if (FindChunk(name, _chunkHalls, container) || FindChunk(name, _specialChunks, container))
        return container;
    Debug::LogError("Can't find chunk with name " + name);
    const std::string& fallback = Settings().FallbackChunk();
    // The fallback is looked for among the halls only; if it is not there either, the result is
    // empty and callers must check for that.
    if (!FindChunk(fallback, _chunkHalls, container))
        Debug::LogError("Can't find fallback chunk with name " + fallback);
    return container;
}

std::vector<std::string> MineMiniGameDataSource::FirstChunks() {
    return Settings().FirstField();
}

// Picks one field at random and returns a name for each of its indices, followed by one hall. With
// three sets, a field of 0 and 5 gives a chunk of set 0, one of set 2 and a hall.
std::vector<std::string> MineMiniGameDataSource::GetNextChunks() {
    std::vector<std::string> names;
    const auto& fields = Settings().Fields();
    if (fields.empty()) {
        Debug::LogError("The mine mini-game's settings hold no field of chunks");
        return names;
    }
    const settings::Field& field = fields[Random::Range(0, static_cast<int>(fields.size()))];
    for (int index : field.List()) {
        // This must come before the clamp: with no sets the upper bound would be -1, below the
        // lower bound, which std::clamp does not allow.
        if (_chunkSets.empty()) {
            Debug::LogError("The mine's chunk data source holds no chunk set");
            names.push_back(Settings().FallbackChunk());
            continue;
        }
        const int clamped = std::clamp(index, 0, static_cast<int>(_chunkSets.size()) - 1);
        names.push_back(GetRandomChunk(_chunkSets[clamped]));
    }
    names.push_back(GetRandomChunk(_chunkHalls));
    return names;
}

// Deprecated chunks are removed before the draw, so one draw is enough. The pointers lead into the
// set, which must not change meanwhile.
std::string MineMiniGameDataSource::GetRandomChunk(const ChunkSet& set) const {
    std::vector<const TextAsset*> usable;
    for (const TextAsset& asset : set.List())
        if (!IsDeprecatedChunk(asset.name)) usable.push_back(&asset);
    if (usable.empty()) return Settings().FallbackChunk();
    return usable[Random::Range(0, static_cast<int>(usable.size()))]->name;
}

// An empty name is never deprecated, so ValidateChunks leaves it alone.
bool MineMiniGameDataSource::IsDeprecatedChunk(const std::string& chunk) const {
    return !chunk.empty() && Settings().IsDeprecatedChunk(chunk);
}

// Returns a reference into this object, or to the static empty set when there are no sets;
// GetRandomChunk then answers with the fallback name. An unknown name gets the first set.
const MineMiniGameDataSource::ChunkSet& MineMiniGameDataSource::FindChunkSet(const std::string& name) const {
    static const ChunkSet none;
    if (_chunkSets.empty()) return none;
    // A hall's name stops the walk at the first set.
    if (IsPresetnInChunkSet(name, _chunkHalls)) return _chunkSets.front();
    for (const ChunkSet& set : _chunkSets)
        if (IsPresetnInChunkSet(name, set)) return set;
    return _chunkSets.front();
}

// Replaces names in place from last to first, so the list keeps its length and the other names
// their positions.
void MineMiniGameDataSource::ValidateChunks(std::vector<std::string>& chunks) {
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it)
        if (IsDeprecatedChunk(*it)) *it = GetRandomChunk(FindChunkSet(*it));
}

}  // namespace wf::minegame

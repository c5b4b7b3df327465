#pragma once
// The index of the test saves shipped as built-in text resources, grouped in named collections; the
// developer console lists them and loads the one picked. The index is the text resource
// "Saves/_EmbeddedSavesRepository", line based, repeated until an empty line or the end:
//
//   <collection name>
//   <number N of saves>
//   <resource path of a save>      (N lines)
//
// Collection names compare ignoring case. Main thread.

#include <string>
#include <string_view>
#include <vector>

namespace wf::app {

class EmbeddedSavesRepository {
public:
    // Where the authoring tool keeps the resources; not used by the game.
    static constexpr const char* ResourceAssetsRoot = "Assets/Project/Resources";
    static constexpr const char* SaveAssetsRoot = "Assets/Project/Resources/Saves";
    static constexpr const char* SavesRoot = "Saves";
    static constexpr const char* RepositoryFilename = "_EmbeddedSavesRepository.txt";

    // The collection names, in the index's order.
    static std::vector<std::string> GetCollections();
    // The save paths of a collection; a name that is not in the index is a KeyNotFoundException.
    static const std::vector<std::string>& GetSaves(std::string_view collection);
    static bool ContainsCollection(std::string_view collection);

    // The index text parsed: (collection, saves) in order. A malformed count or a repeated collection
    // name (ignoring case) is a FormatException.
    static std::vector<std::pair<std::string, std::vector<std::string>>> ParseIndex(std::string_view text);

    // Tests only: forgets the index read, so the next use reads the resource again.
    static void ResetForTests();
};

}  // namespace wf::app

#pragma once
// The content catalogue: which bundle files exist (with their sizes and SHA-256 digests) and which keys
// they hold, with each key's kind, group and labels. It is generated from the bundle files of a content
// folder (see tools/content-catalog) and read by the content system.
//
//   catalogue:  { "catalogId": "Wrenfall",
//                 "bundles": [ { "name": "level", "file": "bundles/level.json", "size": 1234,
//                                "sha256": "<64 hex digits>", "dependencies": ["shared"] } ],
//                 "entries": [ { "key": "Level", "kind": "Scene", "bundle": "level", "group": "Levels",
//                                "labels": ["island"] } ] }
//
//   bundle file (<folder>/bundles/<name>.json; the bundle is named after the file):
//               { "group": "Levels",                  the group of every entry of the bundle (optional)
//                 "dependencies": ["shared"],         bundles its entries need besides this one (optional)
//                 "labels": { "Level": ["island"] },  labels per key (optional)
//                 "scenes": [ <scene document> ],     keyed by their "name"
//                 "templates": [ <template document> ],
//                 "data": { "<key>": <any JSON> } }

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentAsset.h"
#include "engine/content/ContentErrors.h"

namespace wf {

struct ContentBundleInfo {
    std::string name;
    std::string file;  // path below the content folder (or the remote base URL), forward slashes
    std::int64_t size = 0;
    std::string sha256;
    std::vector<std::string> dependencies;
};

struct ContentEntryInfo {
    std::string key;
    ContentKind kind = ContentKind::Scene;
    std::string bundle;
    std::string group;
    std::vector<std::string> labels;
};

const char* ContentKindName(ContentKind kind);

class ContentCatalog {
public:
    static constexpr const char* kFileName = "catalog.json";
    static constexpr const char* kBundlesFolder = "bundles";

    // Reads a catalogue; ContentException naming the source and the fault when it is malformed (bad JSON,
    // missing members, a file path that leaves the content folder, a digest that is not one, an entry or
    // dependency naming an unknown bundle, a key given twice).
    static ContentCatalog Parse(std::string_view text, const std::string& source);

    // Builds the catalogue of a content folder from its bundle files (sorted by name); ContentException
    // when a bundle file is malformed, two bundles hold the same key, or a dependency is unknown.
    static nlohmann::json Build(const std::filesystem::path& folder,
                                const std::string& catalogId = "Wrenfall");
    // The catalogue text as the tool writes it (two-space indentation, final line break).
    static std::string Format(const nlohmann::json& catalog);

    const std::string& CatalogId() const { return _catalogId; }
    // SHA-256 of the catalogue text it was read from: its content version.
    const std::string& Hash() const { return _hash; }
    const std::vector<ContentBundleInfo>& Bundles() const { return _bundles; }
    const std::vector<ContentEntryInfo>& Entries() const { return _entries; }

    const ContentBundleInfo* FindBundle(const std::string& name) const;
    // The entry of that key, or else every entry carrying it as a label, in catalogue order.
    std::vector<const ContentEntryInfo*> Resolve(const std::string& key) const;
    // The bundles the entries need: their own and, transitively, their dependencies; each once.
    std::vector<const ContentBundleInfo*> BundlesFor(
        const std::vector<const ContentEntryInfo*>& entries) const;
    // Entry keys in catalogue order, then labels in order of first appearance.
    std::vector<std::string> Keys() const;

private:
    std::string _catalogId;
    std::string _hash;
    std::vector<ContentBundleInfo> _bundles;
    std::vector<ContentEntryInfo> _entries;
    std::map<std::string, std::size_t, std::less<>> _bundleIndex;
    std::map<std::string, std::size_t, std::less<>> _entryIndex;
};

// One bundle file, indexed: reading it finds where each scene, template and data entry lies in the text,
// and an entry is parsed the first time it is asked for (a load of one screen no longer builds every
// screen's document). The Find calls give null for a key the bundle does not hold, and throw a
// ContentException naming the source for an entry that is not valid JSON. Find calls come from one thread
// at a time (the main thread); the entries they return stay valid as long as the bundle.
class ContentBundle {
public:
    // ContentException naming the source when the text is not a bundle (not a JSON object, or its
    // brackets or strings do not close).
    static ContentBundle Parse(std::string_view text, const std::string& source);
    // The same, keeping the text given instead of a copy of it.
    static ContentBundle Parse(std::string&& text, const std::string& source);
    // The same, with a check of the whole text (its digest) that must pass before the bundle is handed
    // out: it runs before the text is scanned, so that an exception of the check wins over a scan's.
    static ContentBundle Parse(std::string&& text, const std::string& source,
                               const std::function<void(std::string_view text)>& check);

    const nlohmann::json* FindScene(const std::string& key) const;
    const nlohmann::json* FindTemplate(const std::string& key) const;
    const nlohmann::json* FindData(const std::string& key) const;
    // Entries parsed so far.
    std::size_t ParsedEntries() const;

    struct Index;

private:
    std::shared_ptr<Index> _index;
};

}  // namespace wf

/*
 * Reads the index resource on first use, parses it into an ordered list of collections and keeps
 * that list for later queries. The public queries go through Get, which loads and caches;
 * ParseIndex does the parsing and touches no shared state. The cache is one unguarded static, so
 * calls must stay on one thread. References given out by GetSaves point into it and die when
 * ResetForTests clears it.
 */
#include "app/core/EmbeddedSavesRepository.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/core/JsonRawDictionary.h"
#include "engine/core/NumberFormat.h"
#include "engine/system/Resources.h"

namespace wf::app {
namespace {

using Index = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A null pointer means not read yet, which differs from an index that was read and is empty.
std::unique_ptr<Index>& Cached() {
    static std::unique_ptr<Index> index;
    return index;
}

// Folds only ASCII A-Z; other bytes, such as those of accented UTF-8 letters, must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Lines as a text reader gives them: split at "\n", "\r\n" or "\r"; no line after a final break.
class LineReader {
public:
    explicit LineReader(std::string_view text) : _text(text) {}
    // An empty line comes back as an empty view and the end as nullopt, and ParseIndex relies on
    // the difference. "a\n\nb" gives "a", "", "b", then nullopt.
    std::optional<std::string_view> Next() {
        if (_pos >= _text.size()) return std::nullopt;
        std::size_t end = _text.find_first_of("\r\n", _pos);
        if (end == std::string_view::npos) {
            std::string_view line = _text.substr(_pos);
            _pos = _text.size();
            return line;
        }
        std::string_view line = _text.substr(_pos, end - _pos);
        _pos = end + 1;
        // Takes "\r\n" as one break; otherwise each such line would be followed by an empty one,
        // which ends the index.
        if (_text[end] == '\r' && _pos < _text.size() && _text[_pos] == '\n') ++_pos;
        return line;
    }

private:
    // The lines returned are views into the same text, so it must outlive them; ParseIndex copies
    // what it keeps.
    std::string_view _text;
    std::size_t _pos = 0;
};

// A decimal count in the invariant culture: white space around it and a leading sign allowed.
std::int32_t ParseCount(std::string_view text) {
    // "\r" and "\n" are not in the set because LineReader has already removed them.
    std::size_t begin = text.find_first_not_of(" \t\v\f");
    std::size_t end = text.find_last_not_of(" \t\v\f");
    if (begin == std::string_view::npos) throw FormatException(kInputStringNotCorrect);
    text = text.substr(begin, end - begin + 1);
    // Only "+" is dropped; a "-" stays and fails the digit check, so no negative count gets
    // through.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) throw FormatException(kInputStringNotCorrect);
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') throw FormatException(kInputStringNotCorrect);
        value = value * 10 + (c - '0');
        // Checked after each digit, so value is at most 2147483647 before the next multiplication
        // and the 64-bit sum cannot overflow, however long the text.
        if (value > INT32_MAX) throw FormatException(kInputStringNotCorrect);
    }
    return static_cast<std::int32_t>(value);
}

const Index& Get() {
    auto& cached = Cached();
    if (!cached) {
        std::string name = std::string(EmbeddedSavesRepository::SavesRoot) + "/" +
                           std::string(EmbeddedSavesRepository::RepositoryFilename);
        // Resources are named without their extension: "Saves/_EmbeddedSavesRepository.txt"
        // becomes "Saves/_EmbeddedSavesRepository".
        name.erase(name.rfind('.'));
        std::optional<TextAsset> asset = Resources::Load(name);
        // A failed read leaves the cache empty, so the next use tries again.
        cached = std::make_unique<Index>(asset ? EmbeddedSavesRepository::ParseIndex(asset->text) : Index{});
    }
    // A missing resource is cached as an empty index, so it is not looked up again.
    return *cached;
}

// The pointer leads into the cached index, and null means no such collection.
const std::vector<std::string>* FindSaves(std::string_view collection) {
    for (const auto& [name, saves] : Get())
        if (EqualsIgnoreCase(name, collection)) return &saves;
    return nullptr;
}

}  // namespace

Index EmbeddedSavesRepository::ParseIndex(std::string_view text) {
    Index index;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark is not part of the name
    LineReader reader(text);
    while (true) {
        std::optional<std::string_view> collection = reader.Next();
        // Tested only where a collection name is due; an empty line among the counted saves is
        // stored as a save path.
        if (!collection || collection->empty()) break;
        for (const auto& entry : index)
            if (EqualsIgnoreCase(entry.first, *collection))
                throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                            std::string(*collection));
        std::optional<std::string_view> countLine = reader.Next();
        if (!countLine) throw FormatException(kInputStringNotCorrect);
        std::int32_t count = ParseCount(*countLine);
        std::vector<std::string> saves;
        // A count of 0 reads no line, so the next line is taken as a collection name.
        for (std::int32_t i = 0; i < count; ++i) {
            std::optional<std::string_view> save = reader.Next();
            if (!save)
                throw FormatException("The saves index ends before the " + std::to_string(count) +
                                      " saves of the collection " + std::string(*collection) + ".");
            saves.emplace_back(*save);
        }
        index.emplace_back(std::string(*collection), std::move(saves));
    }
    return index;
}

std::vector<std::string> EmbeddedSavesRepository::GetCollections() {
    std::vector<std::string> names;
    for (const auto& entry : Get()) names.push_back(entry.first);
    return names;
}

const std::vector<std::string>& EmbeddedSavesRepository::GetSaves(std::string_view collection) {
    if (const auto* saves = FindSaves(collection)) return *saves;
    throw KeyNotFoundException("The given key '" + std::string(collection) +
                               "' was not present in the dictionary.");
}

bool EmbeddedSavesRepository::ContainsCollection(std::string_view collection) {
    return FindSaves(collection) != nullptr;
}

void EmbeddedSavesRepository::ResetForTests() {
    Cached().reset();
}

}  // namespace wf::app

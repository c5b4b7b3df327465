#include "engine/content/ContentCatalog.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/content/Sha256.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Files.h"

namespace wf {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& problem) {
    throw ContentException("Content catalogue '" + source + "': " + problem);
}

// A bundle's own file is named as a bundle, so the message points at the file that is wrong.
[[noreturn]] void FailBundle(const std::string& source, const std::string& problem) {
    throw ContentException("Content bundle '" + source + "': " + problem);
}

const json* Member(const json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string RequiredText(const json& object, const char* name, const std::string& source,
                         const std::string& what) {
    auto* value = Member(object, name);
    if (!value || !value->is_string() || value->get_ref<const std::string&>().empty())
        Fail(source, what + " has no \"" + name + "\" text.");
    return value->get<std::string>();
}

std::vector<std::string> TextList(const json& object, const char* name, const std::string& source,
                                  const std::string& what) {
    std::vector<std::string> list;
    auto* value = Member(object, name);
    if (!value) return list;
    if (!value->is_array()) Fail(source, what + ": \"" + name + "\" is not a list.");
    for (auto& item : *value) {
        if (!item.is_string()) Fail(source, what + ": \"" + name + "\" holds something that is not a text.");
        list.push_back(item.get<std::string>());
    }
    return list;
}

// A bundle's file must stay below the content folder (or base URL) by its spelling alone.
bool IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos || path.find('?') != std::string::npos ||
        path.find('#') != std::string::npos || path.find('%') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = std::min(path.find('/', start), path.size());
        auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    for (unsigned char c : path)
        if (c < 0x20) return false;
    return true;
}

std::optional<ContentKind> KindFromName(const std::string& name) {
    if (name == "Scene") return ContentKind::Scene;
    if (name == "Template") return ContentKind::Template;
    if (name == "Data") return ContentKind::Data;
    return std::nullopt;
}

json ParseJson(std::string_view text, const std::string& source, bool bundle = false) {
    try {
        return ser::ParseJsonText<json>(text);
    } catch (const ser::SerializationError& e) {
        if (bundle) FailBundle(source, std::string("not valid JSON: ") + e.what());
        Fail(source, std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace

const char* ContentKindName(ContentKind kind) {
    switch (kind) {
        case ContentKind::Scene:
            return "Scene";
        case ContentKind::Template:
            return "Template";
        case ContentKind::Data:
            return "Data";
    }
    return "Unknown";
}

ContentCatalog ContentCatalog::Parse(std::string_view text, const std::string& source) {
    auto document = ParseJson(text, source);
    if (!document.is_object()) Fail(source, "the catalogue is not a JSON object.");
    ContentCatalog catalog;
    catalog._hash = Sha256::Hex(text);
    catalog._catalogId = RequiredText(document, "catalogId", source, "the catalogue");

    auto* bundles = Member(document, "bundles");
    if (bundles && !bundles->is_array()) Fail(source, "\"bundles\" is not a list.");
    if (bundles) {
        for (auto& item : *bundles) {
            if (!item.is_object()) Fail(source, "a bundle is not a JSON object.");
            ContentBundleInfo info;
            info.name = RequiredText(item, "name", source, "a bundle");
            auto what = "bundle '" + info.name + "'";
            info.file = RequiredText(item, "file", source, what);
            if (!IsSafeRelativePath(info.file))
                Fail(source,
                     what + ": the file '" + info.file + "' is not a plain path inside the content folder.");
            auto* size = Member(item, "size");
            if (!size || !size->is_number_integer() || size->get<std::int64_t>() < 0)
                Fail(source, what + " has no size in bytes.");
            info.size = size->get<std::int64_t>();
            info.sha256 = RequiredText(item, "sha256", source, what);
            if (!Sha256::IsDigest(info.sha256))
                Fail(source, what + ": \"sha256\" is not 64 lowercase hexadecimal digits.");
            info.dependencies = TextList(item, "dependencies", source, what);
            if (catalog._bundleIndex.count(info.name)) Fail(source, what + " is listed twice.");
            catalog._bundleIndex.emplace(info.name, catalog._bundles.size());
            catalog._bundles.push_back(std::move(info));
        }
    }
    for (auto& bundle : catalog._bundles)
        for (auto& dependency : bundle.dependencies)
            if (!catalog._bundleIndex.count(dependency))
                Fail(source,
                     "bundle '" + bundle.name + "' depends on the unknown bundle '" + dependency + "'.");

    auto* entries = Member(document, "entries");
    if (entries && !entries->is_array()) Fail(source, "\"entries\" is not a list.");
    if (entries) {
        for (auto& item : *entries) {
            if (!item.is_object()) Fail(source, "an entry is not a JSON object.");
            ContentEntryInfo info;
            info.key = RequiredText(item, "key", source, "an entry");
            auto what = "entry '" + info.key + "'";
            auto kind = KindFromName(RequiredText(item, "kind", source, what));
            if (!kind) Fail(source, what + ": \"kind\" is not Scene, Template or Data.");
            info.kind = *kind;
            info.bundle = RequiredText(item, "bundle", source, what);
            if (!catalog._bundleIndex.count(info.bundle))
                Fail(source, what + " names the unknown bundle '" + info.bundle + "'.");
            if (auto* group = Member(item, "group")) {
                if (!group->is_string()) Fail(source, what + ": \"group\" is not a text.");
                info.group = group->get<std::string>();
            }
            info.labels = TextList(item, "labels", source, what);
            if (catalog._entryIndex.count(info.key)) Fail(source, what + " is listed twice.");
            catalog._entryIndex.emplace(info.key, catalog._entries.size());
            catalog._entries.push_back(std::move(info));
        }
    }
    return catalog;
}

const ContentBundleInfo* ContentCatalog::FindBundle(const std::string& name) const {
    auto it = _bundleIndex.find(name);
    return it == _bundleIndex.end() ? nullptr : &_bundles[it->second];
}

std::vector<const ContentEntryInfo*> ContentCatalog::Resolve(const std::string& key) const {
    std::vector<const ContentEntryInfo*> found;
    if (auto it = _entryIndex.find(key); it != _entryIndex.end()) {
        found.push_back(&_entries[it->second]);
        return found;
    }
    for (auto& entry : _entries)
        if (std::find(entry.labels.begin(), entry.labels.end(), key) != entry.labels.end())
            found.push_back(&entry);
    return found;
}

std::vector<const ContentBundleInfo*> ContentCatalog::BundlesFor(
    const std::vector<const ContentEntryInfo*>& entries) const {
    std::vector<const ContentBundleInfo*> result;
    std::set<std::string> seen;
    std::vector<std::string> pending;
    for (auto* entry : entries) pending.push_back(entry->bundle);
    // Depth-first, so a bundle comes before the bundles it pulls in; cycles end at the seen set.
    while (!pending.empty()) {
        auto name = pending.front();
        pending.erase(pending.begin());
        if (!seen.insert(name).second) continue;
        auto* bundle = FindBundle(name);
        if (!bundle) continue;
        result.push_back(bundle);
        pending.insert(pending.begin(), bundle->dependencies.begin(), bundle->dependencies.end());
    }
    return result;
}

std::vector<std::string> ContentCatalog::Keys() const {
    std::vector<std::string> keys;
    std::set<std::string> labels;
    for (auto& entry : _entries) keys.push_back(entry.key);
    for (auto& entry : _entries)
        for (auto& label : entry.labels)
            if (!_entryIndex.count(label) && labels.insert(label).second) keys.push_back(label);
    return keys;
}

json ContentCatalog::Build(const std::filesystem::path& folder, const std::string& catalogId) {
    namespace fs = std::filesystem;
    const auto source = folder.string();
    auto bundlesFolder = folder / kBundlesFolder;
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(bundlesFolder, ec)) {
        for (auto& item : fs::directory_iterator(bundlesFolder, ec))
            if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());

    json bundles = json::array();
    json entries = json::array();
    std::map<std::string, std::string> keyOwners;  // key -> bundle
    std::set<std::string> bundleNames;
    std::vector<std::pair<std::string, std::vector<std::string>>> dependencies;

    for (auto& file : files) {
        auto name = file.stem().string();
        auto relative = std::string(kBundlesFolder) + "/" + file.filename().string();
        std::string error;
        auto bytes = Files::ReadAll(file, &error);
        if (!bytes) Fail(source, "cannot read '" + relative + "': " + error);
        auto document = ParseJson(*bytes, relative, true);
        if (!document.is_object()) FailBundle(relative, "the bundle is not a JSON object.");
        auto what = "bundle '" + name + "'";
        std::string group;
        if (auto* g = Member(document, "group")) {
            if (!g->is_string()) FailBundle(relative, "\"group\" is not a text.");
            group = g->get<std::string>();
        }
        auto deps = TextList(document, "dependencies", relative, what);
        const json* labels = Member(document, "labels");
        if (labels && !labels->is_object()) FailBundle(relative, "\"labels\" is not an object of key lists.");

        auto addEntry = [&](const std::string& key, ContentKind kind) {
            if (key.empty())
                FailBundle(relative, std::string("a ") + ContentKindName(kind) + " has no name.");
            if (auto owner = keyOwners.find(key); owner != keyOwners.end())
                FailBundle(relative, "the key '" + key + "' is also in bundle '" + owner->second + "'.");
            keyOwners.emplace(key, name);
            json entry = {{"key", key}, {"kind", ContentKindName(kind)}, {"bundle", name}};
            if (!group.empty()) entry["group"] = group;
            if (labels) {
                auto keyLabels = TextList(*labels, key.c_str(), relative, "labels of '" + key + "'");
                if (!keyLabels.empty()) entry["labels"] = keyLabels;
            }
            entries.push_back(std::move(entry));
        };
        auto documentsOf = [&](const char* member) -> const json* {
            auto* list = Member(document, member);
            if (list && !list->is_array())
                FailBundle(relative, std::string("\"") + member + "\" is not a list.");
            return list;
        };
        if (auto* scenes = documentsOf("scenes"))
            for (auto& scene : *scenes)
                addEntry(scene.is_object() ? scene.value("name", "") : "", ContentKind::Scene);
        if (auto* templates = documentsOf("templates"))
            for (auto& item : *templates)
                addEntry(item.is_object() ? item.value("name", "") : "", ContentKind::Template);
        if (auto* data = Member(document, "data")) {
            if (!data->is_object()) FailBundle(relative, "\"data\" is not an object of documents.");
            for (auto& [key, value] : data->items()) addEntry(key, ContentKind::Data);
        }
        if (labels)
            for (auto& [key, value] : labels->items())
                if (!keyOwners.count(key) || keyOwners[key] != name)
                    FailBundle(relative,
                               "labels are given for '" + key + "', which the bundle does not hold.");

        json bundle = {{"name", name},
                       {"file", relative},
                       {"size", static_cast<std::int64_t>(bytes->size())},
                       {"sha256", Sha256::Hex(*bytes)}};
        if (!deps.empty()) bundle["dependencies"] = deps;
        bundles.push_back(std::move(bundle));
        bundleNames.insert(name);
        dependencies.emplace_back(name, deps);
    }
    for (auto& [name, deps] : dependencies)
        for (auto& dependency : deps)
            if (!bundleNames.count(dependency))
                Fail(source, "bundle '" + name + "' depends on the unknown bundle '" + dependency + "'.");

    return json{{"catalogId", catalogId}, {"bundles", std::move(bundles)}, {"entries", std::move(entries)}};
}

std::string ContentCatalog::Format(const nlohmann::json& catalog) {
    return catalog.dump(2) + "\n";
}

struct ContentBundle::Index {
    struct Span {
        std::size_t begin = 0, end = 0;
    };
    std::string text;
    std::string source;
    // The first entry of each name, as the document's lists are searched.
    std::map<std::string, Span, std::less<>> scenes, templates;
    // The last value of each key, as a parsed object keeps it.
    std::map<std::string, Span, std::less<>> data;
    mutable std::map<std::size_t, std::unique_ptr<const json>> parsed;

    const json* Entry(const std::map<std::string, Span, std::less<>>& table, const std::string& key) const {
        auto it = table.find(key);
        if (it == table.end()) return nullptr;
        auto done = parsed.find(it->second.begin);
        if (done != parsed.end()) return done->second.get();
        const std::string_view entry =
            std::string_view(text).substr(it->second.begin, it->second.end - it->second.begin);
        auto value = std::make_unique<const json>(ParseJson(entry, source, true));
        return parsed.emplace(it->second.begin, std::move(value)).first->second.get();
    }
};

namespace {

// Walks a bundle's text once, without building it: strings and brackets are checked to close, and the
// spans of the entries are noted. Everything inside an entry is checked when the entry is parsed.
class BundleScanner {
public:
    BundleScanner(const std::string& text, ContentBundle::Index& index) : _text(text), _index(index) {}

    void Run() {
        Space();
        if (Peek() != '{') Fail("the bundle is not a JSON object.");
        ++_at;
        Members([&](const std::string& member) {
            if (member == "scenes" && Peek() == '[')
                Named(_index.scenes);
            else if (member == "templates" && Peek() == '[')
                Named(_index.templates);
            else if (member == "data" && Peek() == '{') {
                ++_at;
                Members([&](const std::string& key) { _index.data.insert_or_assign(key, Value()); });
            } else
                Value();
        });
        Space();
        if (_at != _text.size()) Fail("not valid JSON: text after the bundle's object.");
    }

private:
    using Span = ContentBundle::Index::Span;

    [[noreturn]] void Fail(const std::string& problem) const {
        FailBundle(_index.source, problem + " (at byte " + std::to_string(_at) + ")");
    }
    char Peek() const { return _at < _text.size() ? _text[_at] : '\0'; }
    void Space() {
        while (_at < _text.size() &&
               (_text[_at] == ' ' || _text[_at] == '\n' || _text[_at] == '\r' || _text[_at] == '\t'))
            ++_at;
    }
    void Expect(char c) {
        Space();
        if (Peek() != c) Fail(std::string("not valid JSON: '") + c + "' expected.");
        ++_at;
    }
    // The members of an object whose '{' was read, each given to onMember with the reader at its value.
    template <class OnMember>
    void Members(OnMember&& onMember) {
        Space();
        if (Peek() == '}') {
            ++_at;
            return;
        }
        for (;;) {
            Space();
            const std::string key = Decode(String());
            Expect(':');
            Space();
            onMember(key);
            Space();
            if (Peek() == ',') {
                ++_at;
                continue;
            }
            Expect('}');
            return;
        }
    }
    // A list of objects named by their "name" member; the list's '[' is next.
    void Named(std::map<std::string, Span, std::less<>>& table) {
        ++_at;
        Space();
        if (Peek() == ']') {
            ++_at;
            return;
        }
        for (;;) {
            Space();
            if (Peek() == '{') {
                const std::size_t begin = _at;
                ++_at;
                std::optional<std::string> name;
                Members([&](const std::string& key) {
                    const bool isString = Peek() == '"';
                    const Span value = Value();
                    if (key == "name" && isString) name = Decode(value);
                });
                if (name) table.emplace(*name, Span{begin, _at});
            } else {
                Value();
            }
            Space();
            if (Peek() == ',') {
                ++_at;
                continue;
            }
            Expect(']');
            return;
        }
    }
    // A string token, quotes included. The closing quote is the first one after an even run of
    // backslashes (each backslash escapes the character after it).
    Span String() {
        if (Peek() != '"') Fail("not valid JSON: a string expected.");
        const std::size_t begin = _at++;
        const char* const data = _text.data();
        const std::size_t size = _text.size();
        std::size_t from = _at;
        while (from < size) {
            const void* found = std::memchr(data + from, '"', size - from);
            if (!found) break;
            const std::size_t quote = std::size_t(static_cast<const char*>(found) - data);
            std::size_t slashes = 0;
            while (quote - slashes > begin + 1 && data[quote - slashes - 1] == '\\') ++slashes;
            if (slashes % 2 == 0) {
                _at = quote + 1;
                return {begin, _at};
            }
            from = quote + 1;
        }
        _at = size;
        Fail("not valid JSON: a string does not end.");
    }
    std::string Decode(Span token) const {
        const std::string_view raw = _text.substr(token.begin + 1, token.end - token.begin - 2);
        if (raw.find('\\') == std::string_view::npos) return std::string(raw);
        return ParseJson(_text.substr(token.begin, token.end - token.begin), _index.source, true)
            .get<std::string>();
    }
    static bool IsQuoteOrBracket(char c) { return c == '"' || c == '{' || c == '}' || c == '[' || c == ']'; }

    // Where the first quote or bracket at or after `from` lies (size when there is none): sixteen bytes
    // at a time where the processor has the instructions for it.
    static std::size_t NextQuoteOrBracket(const char* data, std::size_t size, std::size_t from) {
#if defined(__SSE2__)
        // '[' and '{' differ only in the bit 0x20, as ']' and '}' do: one comparison each with it set.
        const __m128i quote = _mm_set1_epi8('"'), lower = _mm_set1_epi8(0x20);
        const __m128i open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
        while (size - from >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
            const __m128i folded = _mm_or_si128(chunk, lower);
            const __m128i hits =
                _mm_or_si128(_mm_cmpeq_epi8(chunk, quote),
                             _mm_or_si128(_mm_cmpeq_epi8(folded, open), _mm_cmpeq_epi8(folded, close)));
            if (const int mask = _mm_movemask_epi8(hits); mask != 0)
                return from + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
            from += 16;
        }
#endif
        while (from < size && !IsQuoteOrBracket(data[from])) ++from;
        return from;
    }

#if defined(__SSE2__)
    // The bytes of the 64 at p equal to c, one bit each (bit i for p[i]).
    static std::uint64_t Equal64(const char* p, char c) {
        const __m128i wanted = _mm_set1_epi8(c);
        std::uint64_t mask = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            mask |= static_cast<std::uint64_t>(
                        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted))))
                    << (16 * i);
        }
        return mask;
    }
    // The bytes of the 64 at p that are '[' or '{' (open) and ']' or '}' (close): each pair differs only in
    // the bit 0x20.
    static void Brackets64(const char* p, std::uint64_t& open, std::uint64_t& close) {
        const __m128i lower = _mm_set1_epi8(0x20), opening = _mm_set1_epi8('{'), closing = _mm_set1_epi8('}');
        open = close = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i folded =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)), lower);
            const int shift = 16 * i;
            open |= static_cast<std::uint64_t>(
                        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, opening))))
                    << shift;
            close |= static_cast<std::uint64_t>(
                         static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, closing))))
                     << shift;
        }
    }
    // Bit i set: the XOR of bits 0 to i.
    static std::uint64_t PrefixXor(std::uint64_t x) {
        x ^= x << 1;
        x ^= x << 2;
        x ^= x << 4;
        x ^= x << 8;
        x ^= x << 16;
        x ^= x << 32;
        return x;
    }
#endif

    // Skips the object or list whose bracket is at _at, 64 bytes a step: every quote, backslash and bracket
    // of a step is found at once, the bytes inside strings are masked off (a quote after an odd run of
    // backslashes does not end its string), and only the brackets outside strings are walked. Well-formed
    // text only: at anything the walk below would report (brackets that do not match or do not close, a
    // string that does not end) or that it reads differently (a backslash outside a string), it gives up
    // with _at where it was, so that the walk reads the value again and reports it in its own words.
    bool SkipStructure(Span& span) {
#if defined(__SSE2__)
        const char* const data = _text.data();
        const std::size_t size = _text.size();
        const std::size_t begin = _at;
        // The closing brackets waited for, innermost last, in a buffer grown as the nesting deepens.
        if (_open.size() < 64) _open.resize(64);
        std::size_t depth = 0;
        std::uint64_t escapedCarry = 0;   // the first byte of the next step follows an odd run of backslashes
        std::uint64_t inStringCarry = 0;  // all ones: the next step starts inside a string
        for (std::size_t at = begin; at < size; at += 64) {
            const char* block = data + at;
            char padded[64];
            if (size - at < 64) {
                // The last step: the rest of the text, then spaces.
                std::memset(padded, ' ', sizeof padded);
                std::memcpy(padded, block, size - at);
                block = padded;
            }
            // The escaped bytes: those after an odd run of backslashes (a run's start on an even or an
            // odd bit tells which of its followers it escapes).
            constexpr std::uint64_t kEven = 0x5555555555555555ULL;
            const std::uint64_t backslashes = Equal64(block, '\\') & ~escapedCarry;
            const std::uint64_t followsEscape = (backslashes << 1) | escapedCarry;
            const std::uint64_t oddStarts = backslashes & ~kEven & ~followsEscape;
            std::uint64_t evenRuns = 0;
            escapedCarry = __builtin_add_overflow(oddStarts, backslashes, &evenRuns) ? 1 : 0;
            const std::uint64_t escaped = (kEven ^ (evenRuns << 1)) & followsEscape;
            const std::uint64_t quotes = Equal64(block, '"') & ~escaped;
            // Set from a string's opening quote up to (not with) its closing one.
            const std::uint64_t inString = PrefixXor(quotes) ^ inStringCarry;
            inStringCarry = static_cast<std::uint64_t>(static_cast<std::int64_t>(inString) >> 63);
            if (backslashes & ~inString) break;
            std::uint64_t open = 0, close = 0;
            Brackets64(block, open, close);
            for (std::uint64_t structural = (open | close) & ~inString; structural != 0;
                 structural &= structural - 1) {
                const int bit = std::countr_zero(structural);
                const char c = block[bit];
                if (open & (std::uint64_t{1} << bit)) {
                    if (depth == _open.size()) _open.resize(2 * depth);
                    _open[depth++] = static_cast<char>(c + 2);  // '[' + 2 is ']', '{' + 2 is '}'
                    continue;
                }
                if (depth == 0 || _open[depth - 1] != c) {
                    _at = begin;
                    return false;
                }
                if (--depth == 0) {
                    _at = at + static_cast<std::size_t>(bit) + 1;
                    span = {begin, _at};
                    return true;
                }
            }
        }
        _at = begin;
#else
        (void)span;
#endif
        return false;
    }

    // Any value, skipped: its span.
    Span Value() {
        Space();
        const std::size_t begin = _at;
        const char first = Peek();
        if (first == '"') return String();
        if (first == '{' || first == '[') {
            if (Span span; SkipStructure(span)) return span;
            std::vector<char> open;
            const char* const data = _text.data();
            const std::size_t size = _text.size();
            while (_at < size) {
                // Only quotes and brackets matter between them.
                _at = NextQuoteOrBracket(data, size, _at);
                if (_at >= size) break;
                const char c = data[_at];
                if (c == '"') {
                    String();
                    continue;
                }
                ++_at;
                if (c == '{' || c == '[') {
                    open.push_back(c == '{' ? '}' : ']');
                } else {
                    if (open.empty() || open.back() != c) Fail("not valid JSON: brackets do not match.");
                    open.pop_back();
                    if (open.empty()) return {begin, _at};
                }
            }
            Fail("not valid JSON: an object or list does not end.");
        }
        while (_at < _text.size() &&
               std::string_view(",]} \n\r\t").find(_text[_at]) == std::string_view::npos)
            ++_at;
        if (_at == begin) Fail("not valid JSON: a value expected.");
        return {begin, _at};
    }

    std::string_view _text;
    std::size_t _at = 0;
    ContentBundle::Index& _index;
    // SkipStructure's closing brackets, kept for the next value's skip.
    std::vector<char> _open;
};

}  // namespace

ContentBundle ContentBundle::Parse(std::string_view text, const std::string& source) {
    return Parse(std::string(text), source);
}

ContentBundle ContentBundle::Parse(std::string&& text, const std::string& source) {
    return Parse(std::move(text), source, {});
}

ContentBundle ContentBundle::Parse(std::string&& text, const std::string& source,
                                   const std::function<void(std::string_view text)>& check) {
    auto index = std::make_shared<Index>();
    index->text = std::move(text);
    index->source = source;
    // The check comes first, on the reading thread: a text it refuses is not scanned, and its refusal is
    // the error. (A second thread for it beside the scan cost more than it saved: a scene's bundles are
    // read together, one on each worker of the pool, and a thread started beside each of them waited for
    // a processor behind them.)
    if (check) check(index->text);
    BundleScanner(index->text, *index).Run();
    ContentBundle bundle;
    bundle._index = std::move(index);
    return bundle;
}

const json* ContentBundle::FindScene(const std::string& key) const {
    return _index ? _index->Entry(_index->scenes, key) : nullptr;
}

const json* ContentBundle::FindTemplate(const std::string& key) const {
    return _index ? _index->Entry(_index->templates, key) : nullptr;
}

const json* ContentBundle::FindData(const std::string& key) const {
    return _index ? _index->Entry(_index->data, key) : nullptr;
}

std::size_t ContentBundle::ParsedEntries() const {
    return _index ? _index->parsed.size() : 0;
}

}  // namespace wf

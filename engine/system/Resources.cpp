/*
 * Turns a resource name into a file below a configurable root and reads it. Find does the lookup
 * for all callers: it checks the spelling of the name, tries the suffixes in order and verifies
 * where the first match really lies. Resolve and Load use it directly, Exists goes through Resolve
 * and LoadJson through Load. The root sits behind a mutex and is copied out, so no lock is held
 * during disk work.
 */
#include "engine/system/Resources.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <system_error>

#include "engine/serialization/JsonText.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

// The order is the priority: with A and A.json both present, "A" gives the exact file.
constexpr std::array<std::string_view, 4> kSuffixes{"", ".json", ".txt", ".bytes"};

struct ResourcesState {
    std::mutex mutex;
    std::filesystem::path root;
};

ResourcesState& State() {
    static ResourcesState state;
    return state;
}

void LogOutside(std::string_view name) {
    Debug::LogError("Resource name '" + std::string(name) + "' is outside the resources folder.");
}

// Names are relative paths with forward slashes that stay below the folder by their spelling alone.
bool IsWellFormed(std::string_view name) {
    // The name must not be empty here, since front() on an empty view is undefined; Find returns
    // earlier for that case.
    if (name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    // Looks at each part between slashes. For "a/../b" the parts start at 0, 2 and 5, and the
    // second one is "..", so the name is refused although it would stay inside.
    std::size_t start = 0;
    while (start <= name.size()) {
        auto end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // Compares whole path components, so /data/res2 does not count as inside /data/res as it would
    // with a string prefix. The folder itself is not inside either. Both paths must be canonical.
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return f == folder.end() && p != file.end();
}

struct Found {
    std::filesystem::path file;
    bool addedSuffix = false;
};

std::optional<Found> Find(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (!IsWellFormed(name)) {
        LogOutside(name);
        return std::nullopt;
    }
    if (name.back() == '/') return std::nullopt;  // a folder, never a resource
    auto root = Resources::Root();
    if (root.empty()) return std::nullopt;
    std::error_code ec;
    // A root reached through a link must be resolved first, or the canonical file paths would not
    // begin with it. A root that does not exist ends the lookup silently.
    auto canonicalRoot = std::filesystem::canonical(root, ec);
    if (ec) return std::nullopt;

    for (auto suffix : kSuffixes) {
        auto candidate = canonicalRoot / (std::string(name) + std::string(suffix));
        if (!std::filesystem::is_regular_file(candidate, ec))
            continue;  // missing, a folder, or a dangling link
        auto file = std::filesystem::canonical(candidate, ec);
        if (ec) continue;
        // A symbolic link below the folder may still point elsewhere.
        if (!IsInside(file, canonicalRoot)) {
            LogOutside(name);
            return std::nullopt;
        }
        return Found{std::move(file), !suffix.empty()};
    }
    return std::nullopt;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.root = root;
}

std::filesystem::path Resources::Root() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.root;
}

void Resources::Reset() {
    SetRoot({});
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view name) {
    auto found = Find(name);
    if (!found) return std::nullopt;
    return std::move(found->file);
}

std::optional<TextAsset> Resources::Load(std::string_view name) {
    auto found = Find(name);
    if (!found) return std::nullopt;
    std::string error;
    auto text = Files::ReadAll(found->file, &error);
    if (!text) {
        Debug::LogError("Cannot read resource '" + std::string(name) + "': " + error);
        return std::nullopt;
    }
    // The asset is named after its file, without the extension the lookup added (or the file had).
    auto slash = name.rfind('/');
    std::string last(slash == std::string_view::npos ? name : name.substr(slash + 1));
    // When a suffix was added, the name has no extension to strip: "v1.2" found as v1.2.json stays
    // "v1.2", where stem() would cut it to "v1". An exact match on "notes.txt" becomes "notes".
    std::string assetName = found->addedSuffix ? last : std::filesystem::path(last).stem().string();
    return TextAsset{std::move(assetName), std::move(*text)};
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
    auto asset = Load(name);
    if (!asset) return std::nullopt;
    try {
        return ser::ParseJsonText<nlohmann::json>(asset->text);
    } catch (const ser::SerializationError& e) {
        Debug::LogError("Resource '" + std::string(name) + "' is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

bool Resources::Exists(std::string_view name) {
    return Resolve(name).has_value();
}

namespace {
// Reset leaves this count alone, so a test has to compare it with a value read earlier.
std::atomic<int> g_unloadUnusedAssetsRequests{0};
}  // namespace

void Resources::UnloadUnusedAssets() {
    ++g_unloadUnusedAssetsRequests;
}

int Resources::UnloadUnusedAssetsRequests() {
    return g_unloadUnusedAssetsRequests.load();
}

}  // namespace wf

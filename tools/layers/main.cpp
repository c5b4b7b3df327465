// Checks every #include of the project's sources against the layer order written in
// docs/ARCHITECTURE.md: a file may include its own layer and those below it, never one above. The
// accepted exceptions are listed below with their reasons; an exception that no include needs any more
// is an error too, so the list only ever shrinks.
//
//     wf_layer_check [SOURCE-ROOT]
//
// exits with 1 and names every offending include (ctest runs it as "layer_order").

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first. A file belongs to the layer of the longest prefix that matches its path (relative to
// the source root, '/'-separated); a prefix ending in '/' names a folder, any other one a file name
// without its extension (and its tests, "Name_test.cpp"). A test ("*_test.cpp") of any layer may also
// include a test-support layer: the shared fixtures start the whole engine, so a test sits above the code
// it tests even where that code sits below the fixtures.
struct Layer {
    const char* name;
    std::vector<std::string_view> prefixes;
    bool testSupport = false;
};

const std::vector<Layer>& Layers() {
    static const std::vector<Layer> layers = {
        // The engine, folder by folder. Documents are read by the system's own services (the built-in
        // resources, the preferences), so serialization sits right above the value types.
        {"engine core", {"engine/core/"}},
        {"engine serialization", {"engine/serialization/"}},
        {"engine system", {"engine/system/"}},
        {"engine async", {"engine/async/"}},
        {"engine net", {"engine/net/"}},
        {"engine scene", {"engine/scene/"}},
        // The frame loop (Engine.h at the engine's root) runs the scenes' objects and routines and the
        // main-thread context; the components below ask it for the frame.
        {"engine", {"engine/"}},
        {"engine audio", {"engine/audio/"}},
        {"engine render", {"engine/render/"}},
        {"engine physics", {"engine/physics/"}},
        // Navigation meshes are built over the colliders and name their areas in the physics' tag list.
        {"engine navigation", {"engine/navigation/"}},
        {"engine animation", {"engine/animation/"}},
        {"engine tween", {"engine/tween/"}},
        // The UI registers the render, audio and animation components with the scene documents.
        {"engine ui", {"engine/ui/"}},
        // The play-file device presses UI controls through the event system.
        {"engine input", {"engine/input/"}},
        {"engine content", {"engine/content/"}},
        // The test main and fixtures, and the test support kept beside the code it serves.
        {"engine testing",
         {"engine/testing/", "engine/system/PreferencesTestSupport", "engine/ui/UITestSupport",
          "engine/content/ContentTestServer"},
         true},
        {"platform", {"platform/"}},
        {"app", {"app/"}},
        // The storage library uses the host's modules and objects; the framework's save base uses it.
        {"storage library", {"storage/service/"}},
        {"framework save base", {"app/save/"}},
        {"save and settings", {"storage/", "settings/"}},
        // The game-server and publisher client: over the settings and the storage service, below
        // everything that reaches the server through it.
        {"online", {"online/"}},
        {"content and services", {"content/", "services/"}},
        {"ui", {"ui/"}},
        // The purchase service shows its loading indicator and buy buttons with the UI, and every screen
        // and world object that sells for real money buys through it.
        {"store purchases", {"store/purchase/"}},
        {"scene", {"scene/"}},
        // The AI base and the health every character has sit with the session: the hero has health too.
        {"session", {"session/", "creatures/core/"}},
        {"economy", {"economy/"}},
        // Travel between islands: the gates and teleports are collector triggers over building sites,
        // and the islands map shows resource indicators, so they sit above the economy they use.
        {"travel between islands", {"travel/"}},
        {"missions and creatures", {"missions/", "creatures/"}},
        {"caves and equipment", {"caves/", "equipment/"}},
        // The purchase fulfilment (store/fulfilment/) is here: its grants credit the save, the backpacks and
        // the
        // wardrobe of the layers below, and the purchase service reaches it through IPurchaseFulfilment.
        {"the rest of the game",
         {"home/", "progression/", "mailoffers/", "store/", "offers/", "events/", "screens/", "worldui/",
          "devconsole/"}},
        // The mine mini-game runs inside its own screen, which opens the shell's screens and counts on the
        // offers' and the online time; its saved shaft lives with the save, below.
        {"mine mini-game", {"minegame/"}},
        // The composition root: the start-up and everything that puts the subsystems together.
        {"composition root", {"boot/"}},
        {"tools", {"tools/"}},
        // The fuzz harnesses feed the readers of every layer.
        {"fuzz harnesses", {"fuzz/"}},
    };
    return layers;
}

// Accepted includes against the order: from any of the files (or folders, ending in '/') to any of the
// files or folders.
struct Exception {
    std::vector<std::string_view> from;
    std::vector<std::string_view> to;
};

const std::vector<Exception>& Exceptions() {
    // Each entry with a comment saying why the include cannot go; none is needed now.
    static const std::vector<Exception> exceptions = {};
    return exceptions;
}

std::string StemPath(const std::string& path) {
    std::string stem = path.substr(0, path.find_last_of('.'));
    if (stem.size() > 5 && stem.ends_with("_test")) stem.resize(stem.size() - 5);
    return stem;
}

bool Matches(std::string_view prefix, const std::string& path) {
    if (prefix.ends_with('/')) return path.starts_with(prefix);
    return path == prefix || StemPath(path) == prefix;
}

bool MatchesAny(const std::vector<std::string_view>& prefixes, const std::string& path) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return Matches(p, path); });
}

// The layer index of a path, or nothing for a path outside every layer.
std::optional<std::size_t> LayerOf(const std::string& path) {
    std::optional<std::size_t> best;
    std::size_t bestLength = 0;
    const auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        for (std::string_view prefix : layers[i].prefixes)
            if (Matches(prefix, path) && prefix.size() >= bestLength) {
                best = i;
                bestLength = prefix.size();
            }
    return best;
}

bool IsTest(const std::string& path) {
    return path.ends_with("_test.cpp");
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

// The target of a quoted include at the start of a line, if any.
std::optional<std::string> QuotedInclude(std::string_view line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string_view::npos || line.substr(i, 7) != "include") return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string_view::npos || line[i] != '"') return std::nullopt;
    const std::size_t end = line.find('"', i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(i + 1, end - i - 1));
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    const auto& layers = Layers();
    const auto& exceptions = Exceptions();
    std::vector<int> used(exceptions.size(), 0);
    int files = 0, includes = 0, offences = 0;

    std::vector<std::string> folders;
    for (const Layer& layer : layers)
        for (std::string_view prefix : layer.prefixes)
            if (prefix.ends_with('/') && fs::is_directory(root / prefix))
                folders.emplace_back(prefix.substr(0, prefix.size() - 1));
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    // A folder inside another listed one (engine/core inside engine) is walked with it. Sorted, an inner
    // folder follows the outer one it lies in.
    std::vector<std::string> outermost;
    for (const std::string& folder : folders)
        if (outermost.empty() || !folder.starts_with(outermost.back() + "/")) outermost.push_back(folder);
    folders = std::move(outermost);

    for (const std::string& folder : folders) {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && IsSource(entry.path()))
                paths.push_back(entry.path().lexically_relative(root).generic_string());
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths) {
            const std::optional<std::size_t> from = LayerOf(path);
            if (!from) continue;
            ++files;
            std::ifstream in(root / path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::optional<std::string> target = QuotedInclude(line);
                if (!target) continue;
                const std::optional<std::size_t> to = LayerOf(*target);
                if (!to) continue;  // a third-party or generated header
                ++includes;
                if (*to <= *from) continue;
                if (layers[*to].testSupport && IsTest(path)) continue;
                bool accepted = false;
                for (std::size_t e = 0; e < exceptions.size(); ++e)
                    if (MatchesAny(exceptions[e].from, path) && MatchesAny(exceptions[e].to, *target)) {
                        ++used[e];
                        accepted = true;
                    }
                if (accepted) continue;
                ++offences;
                std::printf("%s:%d: includes \"%s\": %s is below %s\n", path.c_str(), number, target->c_str(),
                            layers[*from].name, layers[*to].name);
            }
        }
    }

    int stale = 0;
    for (std::size_t e = 0; e < exceptions.size(); ++e)
        if (used[e] == 0) {
            ++stale;
            std::printf("the exception from %s is no longer needed: remove it from the list\n",
                        std::string(exceptions[e].from.front()).c_str());
        }
    if (files == 0) {
        std::printf("no sources found under %s\n", root.string().c_str());
        return 1;
    }
    std::printf(
        "%d files, %d includes of the project's own headers checked: %d against the layer order, "
        "%d stale exceptions\n",
        files, includes, offences, stale);
    return offences == 0 && stale == 0 ? 0 : 1;
}

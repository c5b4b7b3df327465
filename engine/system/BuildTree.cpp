/*
 * Resolves the /proc/self/exe link to the executable's folder, then walks up from it until a CMake
 * cache names its source folder; failure is nullopt, with the reason stored when error is not
 * null.
 */
#include "engine/system/BuildTree.h"

#include <fstream>
#include <string_view>
#include <system_error>

namespace wf {
namespace {

// The source folder a CMakeCache.txt names, or empty.
std::filesystem::path SourceOf(const std::filesystem::path& cache) {
    // A file that cannot be opened ends the loop at once and gives an empty path.
    std::ifstream in(cache);
    constexpr std::string_view kKey = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(kKey)) return std::filesystem::path(line.substr(kKey.size()));
    return {};
}

}  // namespace

std::optional<std::filesystem::path> BuildTree::ExecutableFolder(std::string* error) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        if (error) *error = "cannot tell where the executable is: " + ec.message();
        return std::nullopt;
    }
    return self.parent_path();
}

std::optional<std::filesystem::path> BuildTree::SourceTree(std::string* error) {
    const auto folder = ExecutableFolder(error);
    if (!folder) return std::nullopt;
    for (std::filesystem::path at = *folder; !at.empty(); at = at.parent_path()) {
        std::error_code ec;
        // With an error_code nothing is thrown; a folder that cannot be examined counts as having
        // no cache.
        if (std::filesystem::is_regular_file(at / "CMakeCache.txt", ec)) {
            std::filesystem::path source = SourceOf(at / "CMakeCache.txt");
            // A cache that names no source does not end the search.
            if (!source.empty()) return source;
        }
        // The parent of "/" is "/" itself, so without this the loop would not end.
        if (at == at.parent_path()) break;
    }
    if (error) *error = "no build folder (CMakeCache.txt) above " + folder->string();
    return std::nullopt;
}

}  // namespace wf

#pragma once
// Where the program runs from, for the tools and tests that work on the source tree they were built from.
// The source tree is read from the build folder's CMakeCache.txt rather than compiled in: a path compiled
// into a unit makes it differ from clone to clone, so a second clone could not reuse the compiler cache.

#include <filesystem>
#include <optional>
#include <string>

namespace wf {

class BuildTree {
public:
    // The folder of the running executable; nullopt when the system does not say.
    static std::optional<std::filesystem::path> ExecutableFolder(std::string* error = nullptr);
    // The source tree of the build folder that holds the running executable: the first folder from the
    // executable's up that has a CMakeCache.txt naming its source; nullopt, with the reason in *error,
    // when there is none.
    static std::optional<std::filesystem::path> SourceTree(std::string* error = nullptr);
};

}  // namespace wf

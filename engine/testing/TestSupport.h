#pragma once
// Helpers shared by every test executable.

#include <exception>
#include <filesystem>
#include <string>

namespace wf::testing {

// A fresh directory under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// The project's data folder (data/), from WF_DATA_ROOT as set by ctest, else in the source tree the test
// was built from.
std::filesystem::path DataRoot();
// An executable built beside the running test (the game, for the tests that run it).
std::string SiblingExecutable(const std::string& name);

// Writes a whole file (creating folders); reads one whole (empty when missing).
void WriteFile(const std::filesystem::path& path, const std::string& content);
std::string ReadFile(const std::filesystem::path& path);

// The what() of a stored error; empty for none or for an error that is not a std::exception.
std::string ErrorMessage(const std::exception_ptr& error);

}  // namespace wf::testing

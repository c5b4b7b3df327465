/*
 * Implements the shared test helpers and supplies the main that runs a test executable's tests.
 * Data and executable paths come from the environment or the build tree, with a relative fallback,
 * and a scratch directory lives as long as its TempDir object.
 */
#include "engine/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/system/BuildTree.h"

namespace wf::testing {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto name = "wf-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                    std::to_string(rd() % 100000);
        _path = base / name;
        // create_directories returns false when the directory already exists, so a name collision
        // draws another name instead of sharing a folder.
        if (std::filesystem::create_directories(_path)) break;
    }
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::filesystem::path DataRoot() {
    // An empty WF_DATA_ROOT counts as unset.
    if (const char* env = std::getenv("WF_DATA_ROOT"); env && *env) return env;
    const auto source = BuildTree::SourceTree();
    return source ? *source / "data" : std::filesystem::path("data");
}

std::string SiblingExecutable(const std::string& name) {
    const auto folder = BuildTree::ExecutableFolder();
    return folder ? (*folder / name).string() : name;
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // A bare file name has no parent folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ErrorMessage(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    // A null pointer and an exception of another type both end here.
    return {};
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace wf::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

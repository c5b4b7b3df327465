// wf_fuzz_replay: runs one harness over files, as the fuzzer would hand them over, one after the other
// in this process. A folder stands for the files under it (sorted). The sanitizers or a broken rule stop
// the run on the input that shows the fault, after the line naming it.
//
//   wf_fuzz_replay [--verbose] HARNESS PATH...
//   wf_fuzz_replay --list

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/Harness.h"
#include "fuzz/Sandbox.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
    std::fprintf(stderr, "usage: wf_fuzz_replay [--verbose] HARNESS PATH...\n       wf_fuzz_replay --list\n");
    return 2;
}

bool Collect(const fs::path& path, std::vector<fs::path>& files) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(path, error))
            if (entry.is_regular_file() && entry.path().filename() != "README.md")
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
        return true;
    }
    if (!fs::is_regular_file(path, error)) return false;
    files.push_back(path);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool verbose = false;
    if (!args.empty() && args[0] == "--verbose") {
        verbose = true;
        args.erase(args.begin());
    }
    if (args.size() == 1 && args[0] == "--list") {
        for (const auto& harness : wf::fuzz::Harnesses())
            std::printf("%-24s %s\n", harness.name, harness.reads);
        return 0;
    }
    if (args.size() < 2) return Usage();
    const wf::fuzz::Harness* harness = wf::fuzz::FindHarness(args[0]);
    if (!harness) {
        std::fprintf(stderr, "wf_fuzz_replay: no harness '%s' (--list names them)\n", args[0].c_str());
        return 2;
    }
    std::vector<fs::path> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!Collect(args[i], files)) {
            std::fprintf(stderr, "wf_fuzz_replay: '%s' is neither a file nor a folder\n", args[i].c_str());
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "wf_fuzz_replay: no input under the paths given\n");
        return 2;
    }
    wf::fuzz::Sandbox::SetQuiet(!verbose);
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("%s %s (%zu bytes)\n", harness->name, file.string().c_str(), bytes.size());
        std::fflush(stdout);
        harness->run({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    }
    std::printf("%s: %zu inputs, all sound\n", harness->name, files.size());
    return 0;
}

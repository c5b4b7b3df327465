// wf_fuzz_replay: runs one harness over files, as the fuzzer would hand them over, one after the other
// in this process. A folder stands for the files under it (sorted). The sanitizers or a broken rule stop
// the run on the input that shows the fault, after the line naming it.
//
//   wf_fuzz_replay [--verbose] [--if-present] [--except NAME]... [--repeat N] [--min-rate R] HARNESS PATH...
//   wf_fuzz_replay --list
//
// --if-present: a path that is not there is passed over, and with no input left the run is skipped
// (exit code 77, ctest's skip) rather than failed: the findings kept beside a clone. --except NAME leaves
// out the files of that name. --repeat N runs every input N times, and --min-rate R fails a run that made
// fewer than R runs a second: a harness too slow to fuzz with is a fault of its own.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/Harness.h"
#include "fuzz/Sandbox.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSkipped = 77;

int Usage() {
    std::fprintf(
        stderr,
        "usage: wf_fuzz_replay [--verbose] [--if-present] [--except NAME]... [--repeat N] [--min-rate R] "
        "HARNESS PATH...\n       wf_fuzz_replay --list\n");
    return 2;
}

bool Left(const fs::path& file, const std::vector<std::string>& except) {
    return file.filename() == "README.md" ||
           std::find(except.begin(), except.end(), file.filename().string()) != except.end();
}

bool Collect(const fs::path& path, const std::vector<std::string>& except, std::vector<fs::path>& files) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(path, error))
            if (entry.is_regular_file() && !Left(entry.path(), except)) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
        return true;
    }
    if (!fs::is_regular_file(path, error)) return false;
    if (!Left(path, except)) files.push_back(path);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool verbose = false, ifPresent = false;
    std::vector<std::string> except;
    long repeat = 1, minRate = 0;
    while (!args.empty() && args[0].starts_with("--") && args[0] != "--list") {
        if (args[0] == "--verbose") {
            verbose = true;
        } else if (args[0] == "--if-present") {
            ifPresent = true;
        } else if (args[0] == "--except" && args.size() > 1) {
            except.push_back(args[1]);
            args.erase(args.begin());
        } else if ((args[0] == "--repeat" || args[0] == "--min-rate") && args.size() > 1) {
            char* end = nullptr;
            const long value = std::strtol(args[1].c_str(), &end, 10);
            if (*end != '\0' || value < 1 || value > 1000000) return Usage();
            (args[0] == "--repeat" ? repeat : minRate) = value;
            args.erase(args.begin());
        } else {
            return Usage();
        }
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
        if (Collect(args[i], except, files)) continue;
        std::error_code error;
        if (ifPresent && !fs::exists(args[i], error)) {
            std::printf("wf_fuzz_replay: '%s' is not there; passed over\n", args[i].c_str());
            continue;
        }
        std::fprintf(stderr, "wf_fuzz_replay: '%s' is neither a file nor a folder\n", args[i].c_str());
        return 2;
    }
    if (files.empty()) {
        if (ifPresent) {
            std::printf("wf_fuzz_replay: no input under the paths given; skipped\n");
            return kSkipped;
        }
        std::fprintf(stderr, "wf_fuzz_replay: no input under the paths given\n");
        return 2;
    }
    wf::fuzz::Sandbox::SetQuiet(!verbose);
    const auto start = std::chrono::steady_clock::now();
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("%s %s (%zu bytes)\n", harness->name, file.string().c_str(), bytes.size());
        std::fflush(stdout);
        for (long run = 0; run < repeat; ++run)
            harness->run({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double runs = static_cast<double>(files.size()) * static_cast<double>(repeat);
    const double rate = seconds > 0 ? runs / seconds : runs;
    std::printf("%s: %zu inputs, all sound (%.0f runs a second)\n", harness->name, files.size(), rate);
    if (rate < static_cast<double>(minRate)) {
        std::fprintf(stderr, "wf_fuzz_replay: %s made %.0f runs a second, fewer than %ld\n", harness->name,
                     rate, minRate);
        return 1;
    }
    return 0;
}

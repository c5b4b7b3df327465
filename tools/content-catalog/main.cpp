// Rewrites the content catalogue of a content folder from its bundle files (sizes, SHA-256 digests, keys,
// groups, labels), or checks that the committed one is up to date.
//
// After adding or changing a bundle in data/content/bundles/, regenerate the catalogue with one command:
//
//     cmake --build <build-folder> --target content_catalog
//
// which runs `wf_content_catalog <source>/data/content`. `wf_content_catalog --check [FOLDER]` exits
// with 1 and says so when the catalogue does not match the bundles (the engine tests check the same).

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/content/ContentCatalog.h"
#include "engine/system/BuildTree.h"
#include "engine/system/Files.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: wf_content_catalog [--check] [CONTENT-FOLDER]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    const auto source = wf::BuildTree::SourceTree();
    std::filesystem::path folder =
        source ? *source / "data" / "content" : std::filesystem::path("data/content");
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (arg == "--help" || arg == "-h")
            return Usage();
        else if (!arg.empty() && arg.front() == '-')
            return Usage();
        else
            folder = arg;
    }
    auto file = folder / wf::ContentCatalog::kFileName;
    try {
        auto text = wf::ContentCatalog::Format(wf::ContentCatalog::Build(folder));
        if (check) {
            auto current = wf::Files::ReadAll(file);
            if (!current || *current != text) {
                std::fprintf(
                    stderr,
                    "%s is out of date: run `cmake --build <build-folder> --target content_catalog`.\n",
                    file.c_str());
                return 1;
            }
            std::printf("%s is up to date.\n", file.c_str());
            return 0;
        }
        std::string error;
        if (!wf::Files::WriteAtomic(file, text, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("Wrote %s.\n", file.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

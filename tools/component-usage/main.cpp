// Walks the component registry of the game as the wrenfall executable links it, and prints the registered
// types that no scene or template of the sample world names: a component that is built but that no player
// can reach yet. The tools' tests keep the list in one table, each type with its reason.
//
//     wf_component_usage [DATA-FOLDER]
//
// Every .json file under DATA-FOLDER (default: the source tree's data/) is read; a component is used when
// some object's "components" list holds an entry of its "type". Exits with 1 when a name or a type is
// registered twice, or a registered name does not make a component that answers to it (the start-up
// refuses both); 2 on a bad argument or an unreadable file.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentNames.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/BuildTree.h"
#include "engine/system/Files.h"

namespace fs = std::filesystem;

namespace {

// Every component type an object list of the document names, at any depth (scenes, templates, bundles).
void CollectTypes(const nlohmann::json& value, std::set<std::string>& types) {
    if (value.is_object()) {
        if (auto components = value.find("components"); components != value.end() && components->is_array())
            for (const nlohmann::json& component : *components)
                if (component.is_object())
                    if (auto type = component.find("type"); type != component.end() && type->is_string())
                        types.insert(type->get<std::string>());
        for (const auto& [key, member] : value.items()) CollectTypes(member, types);
    } else if (value.is_array()) {
        for (const nlohmann::json& member : value) CollectTypes(member, types);
    }
}

// The registry, each name once: the name makes a component that the registry names back the same.
std::vector<std::string> RegistryFaults() {
    std::vector<std::string> faults = wf::ComponentRegistrationConflicts();
    for (const std::string& name : wf::RegisteredComponentNames()) {
        const wf::ComponentRegistry::Entry* entry = wf::ComponentRegistry::Find(name);
        std::unique_ptr<wf::Component> made = entry && entry->create ? entry->create() : nullptr;
        const wf::ComponentRegistry::Entry* back = made ? wf::ComponentRegistry::FindFor(*made) : nullptr;
        if (!back || back->name != name)
            faults.push_back("'" + name + "' does not make a component of its own name");
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    const auto source = wf::BuildTree::SourceTree();
    fs::path data = source ? *source / "data" : fs::path("data");
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: wf_component_usage [DATA-FOLDER]\n");
        return 2;
    }
    if (argc == 2) data = argv[1];

    const std::vector<std::string> faults = RegistryFaults();
    for (const std::string& fault : faults) std::fprintf(stderr, "wf_component_usage: %s\n", fault.c_str());
    if (!faults.empty()) return 1;

    std::set<std::string> used;
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(data, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (error || files.empty()) {
        std::fprintf(stderr, "wf_component_usage: no sample data in '%s'\n", data.c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string readError;
        auto text = wf::Files::ReadAll(file, &readError);
        if (!text) {
            std::fprintf(stderr, "wf_component_usage: %s\n", readError.c_str());
            return 2;
        }
        try {
            CollectTypes(wf::ser::ParseJsonText<nlohmann::json>(*text), used);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "wf_component_usage: %s: %s\n", file.c_str(), e.what());
            return 2;
        }
    }
    for (const std::string& name : wf::RegisteredComponentNames())
        if (!used.count(name)) std::printf("%s\n", name.c_str());
    return 0;
}

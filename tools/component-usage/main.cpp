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
//
// Built without the development tools (a release build), it first checks that none of their components
// is registered: the names are those their folders' sources register. Exits with 1 when one is, and with
// 2 when the folders give no name at all (the check would then prove nothing).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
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

#ifdef WF_DEV_TOOL_FOLDERS
// The component names the sources under the folders register (WF_COMPONENT(type, "Name")).
std::set<std::string> RegisteredIn(const fs::path& source, const std::string& folders, std::string& error) {
    static const std::regex registration(R"re(WF_COMPONENT\(\s*[^,]+,\s*"([^"]+)"\s*\))re");
    std::set<std::string> names;
    std::stringstream list(folders);
    for (std::string folder; std::getline(list, folder, ',');) {
        std::error_code walkError;
        for (fs::recursive_directory_iterator it(source / folder, walkError), end; !walkError && it != end;
             it.increment(walkError)) {
            if (!it->is_regular_file() || it->path().extension() != ".cpp") continue;
            auto text = wf::Files::ReadAll(it->path(), &error);
            if (!text) return {};
            for (std::sregex_iterator match(text->begin(), text->end(), registration), stop; match != stop;
                 ++match)
                names.insert((*match)[1].str());
        }
        if (walkError) {
            error = "cannot read " + (source / folder).string() + ": " + walkError.message();
            return {};
        }
    }
    return names;
}

// 0 when no development tool's component is registered; 1 when one is; 2 when there is nothing to check.
int CheckNoDevelopmentTools(const std::optional<fs::path>& source) {
    if (!source) {
        std::fprintf(stderr, "wf_component_usage: no source tree to read the development tools from\n");
        return 2;
    }
    std::string error;
    const std::set<std::string> tools = RegisteredIn(*source, WF_DEV_TOOL_FOLDERS, error);
    if (tools.empty()) {
        std::fprintf(stderr, "wf_component_usage: no development tool components found under %s: %s\n",
                     WF_DEV_TOOL_FOLDERS, error.empty() ? "none registered" : error.c_str());
        return 2;
    }
    int status = 0;
    for (const std::string& name : wf::RegisteredComponentNames()) {
        if (!tools.count(name)) continue;
        std::fprintf(stderr, "wf_component_usage: the development tool component '%s' is in this build\n",
                     name.c_str());
        status = 1;
    }
    return status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const auto source = wf::BuildTree::SourceTree();
    fs::path data = source ? *source / "data" : fs::path("data");
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: wf_component_usage [DATA-FOLDER]\n");
        return 2;
    }
    if (argc == 2) data = argv[1];

#ifdef WF_DEV_TOOL_FOLDERS
    if (const int status = CheckNoDevelopmentTools(source)) return status;
#endif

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

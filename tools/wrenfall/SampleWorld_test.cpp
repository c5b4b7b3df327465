// What the sample world must hold for the game's features to be reached: a scene for every screen the
// game can open, and a component registry that names each type once, as the game links it.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentNames.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/TestSupport.h"
#include "ui/screens/UIScreenBase.h"

namespace wf::tools {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    return nlohmann::json::parse(wf::testing::ReadFile(path));
}

// The component types on the root objects of each scene the content catalogue lists, by scene key.
std::map<std::string, std::set<std::string>> CatalogueSceneRoots() {
    const std::filesystem::path content = wf::testing::DataRoot() / "content";
    const nlohmann::json catalogue = ReadJson(content / "catalog.json");
    std::map<std::string, std::string> bundleFiles;
    for (const nlohmann::json& bundle : catalogue["bundles"])
        bundleFiles[bundle["name"]] = bundle["file"].get<std::string>();
    std::map<std::string, nlohmann::json> bundles;
    std::map<std::string, std::set<std::string>> roots;
    for (const nlohmann::json& entry : catalogue["entries"]) {
        if (entry["kind"] != "Scene") continue;
        const std::string bundleName = entry["bundle"];
        if (!bundles.count(bundleName)) bundles[bundleName] = ReadJson(content / bundleFiles.at(bundleName));
        std::set<std::string>& types = roots[entry["key"]];
        for (const nlohmann::json& scene : bundles[bundleName].value("scenes", nlohmann::json::array()))
            if (scene["name"] == entry["key"])
                for (const nlohmann::json& object : scene.value("objects", nlohmann::json::array()))
                    for (const nlohmann::json& component :
                         object.value("components", nlohmann::json::array()))
                        types.insert(component.value("type", ""));
    }
    return roots;
}

TEST(SampleWorldTest, EveryComponentNameIsRegisteredOnceAndMakesItsOwnType) {
    EXPECT_EQ(ComponentRegistrationConflicts(), std::vector<std::string>{});
    for (const std::string& name : RegisteredComponentNames()) {
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(name);
        ASSERT_NE(entry, nullptr) << name;
        std::unique_ptr<Component> made = entry->create();
        const ComponentRegistry::Entry* back = made ? ComponentRegistry::FindFor(*made) : nullptr;
        EXPECT_EQ(back ? back->name : "(none)", name);
    }
}

// A screen opens from the scene named after its class (UIScreen::Show): every registered screen type has
// that scene in the catalogue, with the screen on one of its root objects.
TEST(SampleWorldTest, EveryScreenTheGameCanOpenHasItsSceneInTheCatalogue) {
    const auto roots = CatalogueSceneRoots();
    std::vector<std::string> screens, missing;
    for (const std::string& name : RegisteredComponentNames()) {
        std::unique_ptr<Component> made = ComponentRegistry::Find(name)->create();
        const auto* screen = dynamic_cast<const ui::UIScreenBase*>(made.get());
        if (!screen) continue;
        screens.push_back(name);
        const std::string scene = screen->ScreenTypeName();
        auto found = roots.find(scene);
        if (found == roots.end())
            missing.push_back(name + ": no scene '" + scene + "' in the catalogue");
        else if (!found->second.count(name))
            missing.push_back(name + ": the scene '" + scene + "' has no root object with the screen");
    }
    EXPECT_GT(screens.size(), 30u) << "the game's screens are registered in this link";
    std::string list;
    for (const std::string& line : missing) list += "\n  " + line;
    EXPECT_TRUE(missing.empty()) << missing.size() << " screens cannot open:" << list;
}

// Every localization key the sample world's data names (the string of a field whose name ends in "key")
// has its English text among the publisher kit's messages, where the game reads its texts: a key without
// one shows as the raw key.
TEST(SampleWorldTest, EveryTextKeyTheSampleDataNamesHasItsText) {
    const std::filesystem::path data = wf::testing::DataRoot();
    const nlohmann::json messages = ReadJson(data / "builtin" / "CorvKit" / "LocalizedMessages.json");
    std::map<std::string, std::string> missing;  // key -> the file that names it
    std::function<void(const nlohmann::json&, const std::string&, const std::string&)> walk =
        [&](const nlohmann::json& value, const std::string& field, const std::string& file) {
            if (value.is_object()) {
                for (const auto& [name, member] : value.items()) walk(member, name, file);
            } else if (value.is_array()) {
                for (const nlohmann::json& item : value) walk(item, field, file);
            } else if (value.is_string() && field.size() >= 3) {
                std::string tail = field.substr(field.size() - 3);
                for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const std::string key = value.get<std::string>();
                const bool plainKey =
                    !key.empty() &&
                    key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
                // A free-or-paid card's payment key is the in-app product it sells, not a text.
                const bool productId = field == "_paymentKey";
                if (tail == "key" && plainKey && !productId &&
                    (!messages.contains(key) || !messages[key].contains("en")))
                    missing.emplace(key, file);
            }
        };
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "builtin"))
        if (entry.path().extension() == ".json" && entry.path().filename() != "LocalizedMessages.json")
            files.push_back(entry.path());
    for (const auto& entry : std::filesystem::directory_iterator(data / "content" / "bundles"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    for (const std::filesystem::path& file : files) {
        const nlohmann::json document = nlohmann::json::parse(wf::testing::ReadFile(file), nullptr, false);
        if (!document.is_discarded()) walk(document, "", file.filename().string());
    }
    for (const auto& [key, file] : missing)
        ADD_FAILURE() << "\"" << key << "\" (named in " << file << ") has no text";
}

// The list under a key of a document's object, in place (value() would hand out a copy); empty when
// there is none.
const nlohmann::json& ListIn(const nlohmann::json& object, const char* key) {
    static const nlohmann::json none = nlohmann::json::array();
    const auto found = object.find(key);
    return found != object.end() && found->is_array() ? *found : none;
}

// The tutorial layer points at world objects through the scene's main camera, the camera tagged
// "MainCamera": in every level that is the lens the level's GameplayCamera renders with.
TEST(SampleWorldTest, EveryLevelsGameplayCameraRendersThroughTheMainCamera) {
    int levels = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(wf::testing::DataRoot() / "content" / "bundles")) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json bundle = ReadJson(entry.path());
        for (const nlohmann::json& scene : ListIn(bundle, "scenes")) {
            if (!scene.is_object()) continue;
            std::map<std::string, const nlohmann::json*> ownerOf;  // component id -> its object
            std::vector<std::string> lenses;                       // each GameplayCamera's "_camera" id
            std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
                if (!object.is_object()) return;
                for (const nlohmann::json& component : ListIn(object, "components")) {
                    if (component.contains("id")) ownerOf[component["id"].get<std::string>()] = &object;
                    if (component.value("type", "") == "GameplayCamera")
                        lenses.push_back(component["fields"]["_camera"].value("$ref", ""));
                }
                for (const nlohmann::json& child : ListIn(object, "children")) walk(child);
            };
            for (const nlohmann::json& object : ListIn(scene, "objects")) walk(object);
            const std::string where = entry.path().filename().string() + " " + scene.value("name", "");
            for (const std::string& lens : lenses) {
                ++levels;
                ASSERT_TRUE(ownerOf.count(lens)) << where << ": no camera \"" << lens << "\"";
                EXPECT_EQ(ownerOf[lens]->value("tag", ""), "MainCamera") << where;
            }
        }
    }
    EXPECT_GE(levels, 12) << "the islands, caves, arena, lair, meadow, home and intro scenes";
}

}  // namespace
}  // namespace wf::tools

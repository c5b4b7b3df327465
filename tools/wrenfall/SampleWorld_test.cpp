// What the sample world must hold for the game's features to be reached: a scene for every screen the
// game can open, and a component registry that names each type once, as the game links it.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace wf::tools

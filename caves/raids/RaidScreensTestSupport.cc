/*
 * Prepares the sample content's raid scenes and the surroundings they need, so that a test can
 * open them. Setup installs the save, renews the settings singleton, and only then sets the scene
 * source and the screen manager; teardown drops the settings before it uninstalls the save.
 * Between the two, a test changes settings by overlay, reads or adds resources through the save
 * group and steps the engine.
 */
#include "caves/raids/RaidScreensTestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/BuiltInScreenManager.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::caves::testing {

namespace {

// The portal's scenes from the sample content, without the components of the higher layers (the glyph
// information screen's, the glyphs hint's and the hero raid information's openers).
std::map<std::string, nlohmann::json> RaidScenes() {
    std::vector<nlohmann::json> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(wf::testing::DataRoot() / "content" / "bundles")) {
        // Entries with another prefix are skipped unread; a matching file that is not valid JSON
        // makes the parse below throw.
        if (!entry.path().filename().string().starts_with("screens")) continue;
        std::ifstream file(entry.path());
        nlohmann::json bundle = nlohmann::json::parse(file);
        // Indexing a bundle that has no "scenes" inserts a null, which iterates as empty, so such
        // a bundle adds nothing.
        for (nlohmann::json& scene : bundle["scenes"]) {
            const std::string name = scene["name"].get<std::string>();
            if (name == "GlyphSelectionScreen" || name == "HeroRaidStartScreen")
                found.push_back(std::move(scene));
        }
    }
    std::map<std::string, nlohmann::json> scenes;
    for (nlohmann::json scene : found) {
        const std::string name = scene["name"].get<std::string>();
        for (nlohmann::json& object : scene["objects"]) {
            // The components that stay are copied into a new array, as erasing from the one being
            // iterated would invalidate the loop's iterators.
            nlohmann::json kept = nlohmann::json::array();
            for (nlohmann::json& component : object["components"]) {
                if (component["type"] == "GlyphScreenOpener" || component["type"] == "GlyphsHintOpener" ||
                    component["type"] == "HeroRaidInfoScreenOpener")
                    continue;
                // A component that stays may still name a removed opener in its fields, so those
                // keys go too; erasing an absent key does nothing.
                if (component.contains("fields")) {
                    component["fields"].erase("_glyphInfoScreen");
                    component["fields"].erase("_glyphsHint");
                    component["fields"].erase("_heroRaidInfoScreen");
                }
                kept.push_back(component);
            }
            object["components"] = kept;
        }
        // Keyed by name: a scene found twice keeps the later copy, so the size checked in SetUp
        // counts distinct names.
        scenes[name] = scene;
    }
    return scenes;
}

}  // namespace

void RaidScreenTest::SetUp() {
    ScreenFixture::SetUp();
    _save.Install(_data.Path());
    settings::GameSettings::DestroyInstance();
    ASSERT_NE(settings::GameSettings::Instance(), nullptr);
    auto scenes = std::make_shared<std::map<std::string, nlohmann::json>>(RaidScenes());
    ASSERT_EQ(scenes->size(), 2u) << "both raid screens are in the sample content";
    // The lambda shares ownership of the map, which therefore outlives SetUp, and hands out a copy
    // of the scene on each request.
    SceneManager::SetSceneSource([scenes](const std::string& name) -> std::optional<nlohmann::json> {
        auto found = scenes->find(name);
        if (found == scenes->end()) return std::nullopt;
        return found->second;
    });
    ui::UIScreenLayout::SetScreenManager(std::make_shared<ui::BuiltInScreenManager>());
}

void RaidScreenTest::TearDown() {
    settings::GameSettings::DestroyInstance();
    _save.Uninstall();
    ScreenFixture::TearDown();
}

void RaidScreenTest::OverlaySettings(const std::string& text) {
    settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    ASSERT_NE(gameSettings, nullptr);
    // A failed assertion returns from this helper only; the calling test runs on.
    ASSERT_TRUE(gameSettings->ApplyJsonOverlay(text, {})) << text;
}

int RaidScreenTest::Held(const std::string& storage, settings::ResourceType type) {
    // Without the save group the result is 0, the same as for a resource that is not held.
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    return storages ? storages->GetResource(storage, type) : 0;
}

void RaidScreenTest::Put(const std::string& storage, settings::ResourceType type, int count) {
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        storages->AddResource(storage, type, count, "test", true);
}

void RaidScreenTest::Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Tick();
}

}  // namespace wf::caves::testing

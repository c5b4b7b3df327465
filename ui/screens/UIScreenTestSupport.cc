/*
 * Opens test screens from scenes held in memory. SetUp installs the built-in manager and a scene
 * source that looks names up in the fixture's scenes map, so a test adds or replaces an entry
 * before calling Show. Each lookup is also recorded in requested.
 */
#include "ui/screens/UIScreenTestSupport.h"

#include <memory>
#include <optional>

#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "ui/screens/BuiltInScreenManager.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::ui::screentesting {

UIScreenTest::UIScreenTest() = default;
UIScreenTest::~UIScreenTest() = default;

void UIScreenTest::SetUp() {
    ScreenFixture::SetUp();
    UIScreenLayout::SetScreenManager(std::make_shared<BuiltInScreenManager>());
    SceneManager::SetSceneSource([this](const std::string& name) -> std::optional<nlohmann::json> {
        // Recorded before the lookup, so names that have no scene are listed too.
        requested.push_back(name);
        auto found = scenes.find(name);
        if (found == scenes.end()) return std::nullopt;
        return found->second;
    });
    scenes["TestScreen"] = ScreenScene("TestScreen");
}

TestScreen* UIScreenTest::Open(int parameter, std::function<void(int)> callback) {
    TestScreen::Show(TestParameters{parameter}, std::move(callback));
    TestScreen* screen = nullptr;
    RunUntil([&] {
        // Matches on the parameter because older copies may be open; with equal parameters the
        // last one listed wins. The result stays null if the wait gives up, so callers check it.
        for (TestScreen* s : FindObjectsOfType<TestScreen>())
            if (s->loadedCount > 0 && s->loadedWith == parameter) screen = s;
        return screen != nullptr;
    });
    return screen;
}

std::size_t UIScreenTest::ScreenScenes() {
    std::size_t count = 0;
    // The comparison adds 1 or 0. Only scenes named "TestScreen" count, not the same screen under
    // another scene name.
    for (Scene* scene : SceneManager::LoadedScenes()) count += scene->Name() == "TestScreen";
    return count;
}

}  // namespace wf::ui::screentesting

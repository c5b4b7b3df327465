#include "boot/online/SupportButtonModule.h"

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"

namespace wf::app {
namespace {

class SupportButtonModuleTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataPath = Application::PersistentDataPath();
        Application::SetPersistentDataPath(dir.Path());
        platform::CorvKit::ResetForTests();
    }
    void TearDown() override {
        Application::SetPersistentDataPath(dataPath);
        EngineTest::TearDown();
    }
    int SupportPagesOpened() {
        int opened = 0;
        if (!std::filesystem::exists(platform::CorvKit::AnalyticsFilePath())) return 0;
        std::istringstream in(testing::ReadFile(platform::CorvKit::AnalyticsFilePath()));
        for (std::string line; std::getline(in, line);)
            opened += nlohmann::json::parse(line)["call"] == "openSupportPage";
        return opened;
    }
    testing::TempDir dir;
    std::filesystem::path dataPath;
};

TEST_F(SupportButtonModuleTest, AClickOpensTheSupportPageOnlyWhileTheModuleIsEnabled) {
    GameObject* object = GameObject::Create("SupportButton");
    auto* button = object->AddComponent<ui::NimboButton>();
    auto* module = object->AddComponent<SupportButtonModule>();
    Frames(1);
    button->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(SupportPagesOpened(), 1);
    module->SetEnabled(false);
    button->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(SupportPagesOpened(), 1) << "a disabled module leaves the button alone";
    module->SetEnabled(true);
    button->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(SupportPagesOpened(), 2) << "one handler again, not two";
}

}  // namespace
}  // namespace wf::app

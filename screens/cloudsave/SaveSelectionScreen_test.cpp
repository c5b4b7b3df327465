#include "screens/cloudsave/SaveSelectionScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::screens {
namespace {

class SaveSelectionScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
    }

    SaveSelectionScreen* Open(std::optional<bool>& chosen) {
        SaveSelectionInput input;
        input.CloudSave = {12, DateTime(2026, 3, 4, 12, 1, 30, 0, DateTimeKind::Utc), true};
        input.LocalSave = {5, DateTime(2026, 3, 4, 13, 30, 0, 0, DateTimeKind::Local), false};
        SaveSelectionScreen::Show(input, [&chosen](bool useCloud) { chosen = useCloud; });
        SaveSelectionScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<SaveSelectionScreen>()) != nullptr; });
        return screen;
    }

    template <class T>
    static T* Named(SaveSelectionScreen& screen, const std::string& name) {
        for (Transform* child : screen.GetGameObject().GetComponentsInChildren<Transform>(true))
            if (child->gameObject()->Name() == name) return child->gameObject()->GetComponent<T>();
        return nullptr;
    }
    static std::string Shown(SaveSelectionScreen& screen, const std::string& name) {
        Text* text = Named<Text>(screen, name);
        return text ? text->GetText() : "(no text " + name + ")";
    }
};

// The sample scene shows both sides and closes with the side whose button is pressed; a second press
// while it closes changes nothing.
TEST_F(SaveSelectionScreenTest, TheSampleSceneShowsBothSavesAndGivesThePlayersChoice) {
    for (const bool cloud : {true, false}) {
        SCOPED_TRACE(cloud ? "cloud" : "local");
        std::optional<bool> chosen;
        SaveSelectionScreen* screen = Open(chosen);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Shown(*screen, "CloudLevel"), "Level 12");
        EXPECT_EQ(Shown(*screen, "CloudTime"), "2026-03-04 12:01");
        EXPECT_EQ(Shown(*screen, "LocalLevel"), "Level 5");
        EXPECT_EQ(Shown(*screen, "LocalTime"), "2026-03-04 13:30");
        ui::NimboButton* take =
            Named<ui::NimboButton>(*screen, cloud ? "SaveSelectionCloudButton" : "SaveSelectionLocalButton");
        ui::NimboButton* other =
            Named<ui::NimboButton>(*screen, cloud ? "SaveSelectionLocalButton" : "SaveSelectionCloudButton");
        ASSERT_NE(take, nullptr);
        ASSERT_NE(other, nullptr);
        take->onClick.Invoke();
        other->onClick.Invoke();
        EXPECT_TRUE(
            RunUntil([] { return ui::UIScreenLayout::FindScreen<SaveSelectionScreen>() == nullptr; }));
        EXPECT_EQ(chosen, cloud);
    }
}

}  // namespace
}  // namespace wf::screens

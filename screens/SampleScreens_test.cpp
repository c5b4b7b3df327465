// The sample world's scenes of the inventory's screens (data/content/bundles/inventory-screens.json): each
// opens through the screen framework with every designer reference resolved, shows what its scene lays
// out, and closes from its close button.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "screens/carried/BackpackResourcesScreen.h"
#include "screens/container/ContainerScreen.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "screens/itemops/ItemsAscensionScreen.h"
#include "screens/itemops/ItemsDescensionScreen.h"
#include "screens/itemops/ItemsUpgradeScreen.h"
#include "screens/itemops/SphereScreens.h"

namespace wf::screens {
namespace {

class SampleScreensTest : public testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        // Served once the base fixture is ready, so that Open finds the sample world's scenes.
        ServeBundledScreens();
    }
};

// The errors and exceptions of the log, one line each; the fixture's designer data has no resource icons.
std::string Errors(const LogCapture& log) {
    // rfind with position 0 looks at the start of the message alone, so a record that begins with
    // "Missing ResourceIcon" is left out while one that mentions it later still counts. An empty
    // result means no errors.
    std::string errors;
    for (const LogRecord& record : log.Records())
        if ((record.type == LogType::Error || record.type == LogType::Exception) &&
            record.message.rfind("Missing ResourceIcon", 0) != 0)
            errors += record.message + "\n";
    return errors;
}

// Searches the whole tree under root, not just its direct children, and returns the first match,
// so a name given here should occur once in its screen. Null means no such object.
GameObject* ChildNamed(GameObject& root, const std::string& name) {
    for (Transform* child : root.GetComponentsInChildren<Transform>(true))
        if (child->gameObject()->Name() == name) return child->gameObject();
    return nullptr;
}

TEST_F(SampleScreensTest, EachOpensWithItsContentAndClosesFromItsCloseButton) {
    // The open and shows of a case must agree on the screen type, since the static_cast in shows
    // is not checked. An empty shows leaves opening, closing and the log to check.
    struct Case {
        const char* scene;
        std::function<ui::UIScreenBase*()> open;
        std::function<void(ui::UIScreenBase&)> shows;
    };
    const std::vector<Case> cases = {
        {"BackpackResourcesScreen",
         [&] { return Open<BackpackResourcesScreen>(BackpackResourcesScreen::Parameters{}); },
         [](ui::UIScreenBase& base) {
             auto& screen = static_cast<BackpackResourcesScreen&>(base);
             EXPECT_EQ(screen.Elements().size(), 16u) << "four lines of four cells";
             ASSERT_NE(screen.ActiveFilter(), nullptr) << "the first tab's filter";
             EXPECT_EQ(screen.ActiveFilter()->FilterType(), settings::BackpackFilter::Type::Common);
             EXPECT_TRUE(screen.DropButtonShown());
         }},
        {"ContainerScreen", [&] { return Open<ContainerScreen>(); },
         [](ui::UIScreenBase& base) {
             auto& screen = static_cast<ContainerScreen&>(base);
             ASSERT_EQ(screen.Tabs().size(), 2u);
             EXPECT_TRUE(screen.Tabs()[0]->IsDrawnActive()) << "the bag's tab first";
             EXPECT_FALSE(screen.Tabs()[1]->IsDrawnActive());
             // Adds up the cells of both pages, though only the first tab is drawn active: 16 + 16
             // = 32.
             std::size_t cells = 0;
             for (ContainerPage* page : screen.GetGameObject().GetComponentsInChildren<ContainerPage>(true))
                 cells += page->Elements().size();
             EXPECT_EQ(cells, 32u) << "sixteen cells on each page";
         }},
        {"ItemsAscensionScreen", [&] { return Open<ItemsAscensionScreen>(); }, {}},
        {"ItemsDescensionScreen", [&] { return Open<ItemsDescensionScreen>(); }, {}},
        {"ItemsUpgradeScreen", [&] { return Open<ItemsUpgradeScreen>(); }, {}},
        {"AscensionSpheresMergeScreen", [&] { return Open<AscensionSpheresMergeScreen>(); },
         [&](ui::UIScreenBase& base) {
             auto& screen = static_cast<AscensionSpheresMergeScreen&>(base);
             screen.OnCardPressed(settings::ResourceType::OrbRare);
             Text* required = ChildNamed(screen.GetGameObject(), "RequiredCount")->GetComponent<Text>();
             // Looks for the digit 4 anywhere in the label, so the text around it may change:
             // "0/4" passes, and so would "14".
             EXPECT_NE(required->GetText().find('4'), std::string::npos) << required->GetText();
         }},
        {"AscensionOrbOddsScreen", [&] { return Open<AscensionOrbOddsScreen>(); },
         [](ui::UIScreenBase& base) {
             // The fixture's designer data has three odds.
             for (const char* name : {"Odds0", "Odds1", "Odds2"})
                 EXPECT_NE(ChildNamed(base.GetGameObject(), name)->GetComponent<Text>()->GetText(), "")
                     << name;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Made anew for each case and before the screen opens, so errors are charged to the scene
        // that logged them and loading is covered as well.
        LogCapture log;
        ui::UIScreenBase* screen = c.open();
        ASSERT_NE(screen, nullptr) << "the sample scene opens";
        Frames(30);
        EXPECT_EQ(screen->GetGameObject().GetScene()->Name(), c.scene);
        if (c.shows) c.shows(*screen);
        GameObject* close = ChildNamed(screen->GetGameObject(), "CloseButton");
        ASSERT_NE(close, nullptr);
        // Raises the button's click event directly, without pointer input. The screen pointer is
        // not used after this, since closing may destroy the screen.
        close->GetComponent<ui::NimboButton>()->onClick.Invoke();
        // Waits for an empty screen list, so that the next case does not open on top of a closing
        // screen.
        EXPECT_TRUE(RunUntil([] { return ui::UIScreenLayout::Screens().empty(); })) << "closed by its button";
        EXPECT_EQ(Errors(log), "");
    }
}

// The openers the HUD's inventory button and the chest use: a scene that fails to load ends them at once,
// so the button's binding comes back on and the chest can be opened again.
TEST_F(SampleScreensTest, AScreenWhoseSceneIsMissingEndsItsOpener) {
    // No name has a scene here, so both openers below fail to load whatever they ask for.
    SceneManager::SetSceneSource(
        [](const std::string&) -> std::optional<nlohmann::json> { return std::nullopt; });
    // Counters rather than flags, so that an ending reported twice fails as well as one not
    // reported.
    int carriedClosed = 0, chestClosed = 0;
    BackpackResourcesScreenOpener carried;
    carried.Show([&](Transform*) { ++carriedClosed; });
    ContainerScreenOpener chest;
    chest.Open([&] { ++chestClosed; });
    Frames(10);
    EXPECT_EQ(carriedClosed, 1);
    EXPECT_EQ(chestClosed, 1);
    // The callback alone is not enough: the opener's own state must be back to closed too.
    EXPECT_FALSE(chest.IsOpen()) << "the chest may open again";
    EXPECT_TRUE(ui::UIScreenLayout::Screens().empty());
}

}  // namespace
}  // namespace wf::screens

/*
 * Checks which state a level selects and what applying it does to a real element. The fixture
 * builds a scene whose name serves as the level name, with a Location in it, and tests call
 * CheckState directly instead of loading a level. The choice among states is also tested alone
 * through StateFor.
 */
#include "session/hud/LocationDependentUI.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UITestSupport.h"
#include "session/location/Location.h"
#include "storage/save/testing/GameSaveTestSupport.h"

namespace wf::session {
namespace {

using State = LocationDependentUI::StateData;

State Make(const std::string& level, bool active, bool custom = false, Vector2 position = {}) {
    State state;
    state.location = level;
    state._isActive = active;
    state._customPosition = custom;
    state._position = position;
    return state;
}

class LocationDependentUITest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        storage::testing::RegisterGameSaveProvider();
    }
    // A level scene of that name holding a location, and the element with a hidden default and a state
    // for Level_2 that shows it at (0, 120).
    LocationDependentUI& Level(const std::string& name) {
        Scene* scene = SceneManager::CreateScene(name);
        SceneManager::SetActiveScene(scene);
        GameObject::Create("Location")->AddComponent<Location>();
        RectTransform& rect = MakeRect("Element", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {40, 40});
        auto* element = rect.GetGameObject().AddComponent<LocationDependentUI>();
        element->SetStates({Make("", false), Make("Level_2", true, true, {0, 120})});
        return *element;
    }
};

// Each case first sets the element to the opposite of the expected visibility, so CheckState has
// to change it. Level_3 falls to the default, which has no custom position, and the element stays
// at (40, 40).
TEST_F(LocationDependentUITest, OnLevel2ItShowsAt0_120AndElsewhereItIsHidden) {
    struct Case {
        const char* level;
        bool shown;
        Vector2 position;
    };
    // The default state keeps the designed place.
    for (const Case& c : {Case{"Level_2", true, {0, 120}}, Case{"Level_3", false, {40, 40}}}) {
        LocationDependentUI& element = Level(c.level);
        ASSERT_EQ(Location::Instance()->LevelName(), c.level);
        element.GetGameObject().SetActive(!c.shown);
        element.CheckState();
        EXPECT_EQ(element.GetGameObject().ActiveSelf(), c.shown) << c.level;
        EXPECT_EQ(element.GetGameObject().GetComponent<RectTransform>()->AnchoredPosition(), c.position)
            << c.level;
        // The scene and its Location have to go before the next case makes its own; the frame
        // gives the unload time to run.
        SceneManager::UnloadSceneAsync(element.GetGameObject().GetScene());
        Frames(1);
    }
}

TEST_F(LocationDependentUITest, TheFirstNamedStateWinsAndADefaultAppliesOnlyWhenNoStateNamesTheLevel) {
    // StateFor reads nothing but the states, so a component without a game object is enough here.
    LocationDependentUI element;
    element.SetStates({Make("Level_2", true), Make("", false), Make("Level_2", false), Make("", true)});
    ASSERT_NE(element.StateFor("Level_2"), nullptr);
    EXPECT_TRUE(element.StateFor("Level_2")->IsActive()) << "the first state naming the level";
    ASSERT_NE(element.StateFor("Hub"), nullptr);
    EXPECT_FALSE(element.StateFor("Hub")->IsActive()) << "the first default";
    element.SetStates({Make("Level_2", true)});
    EXPECT_EQ(element.StateFor("Hub"), nullptr) << "no state applies: nothing changes";
}

// No Location is created, so CheckState returns before it looks at the states. The default state
// would otherwise hide the element.
TEST_F(LocationDependentUITest, NothingChangesWhileNoLevelIsLoaded) {
    RectTransform& rect = MakeRect("Element", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    auto* element = rect.GetGameObject().AddComponent<LocationDependentUI>();
    element->SetStates({Make("", false)});
    element->CheckState();
    EXPECT_TRUE(rect.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace wf::session

/*
 * Follows one controller through switching its event system off and on, then through the
 * destruction of that event system. The controller is a local that stays alive throughout, so the
 * final calls run against a reference with nothing behind it.
 */
#include "ui/input/EventSystemTouchesController.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/events/EventSystem.h"

namespace wf::ui {
namespace {

class EventSystemTouchesControllerTest : public testing::EngineTest {};

TEST_F(EventSystemTouchesControllerTest, SwitchesTheEventSystemAndOutlivesIt) {
    GameObject* object = GameObject::Create("EventSystem");
    auto* eventSystem = object->AddComponent<EventSystem>();
    EventSystemTouchesController touches(eventSystem);
    EXPECT_TRUE(touches.IsEnabled());

    touches.SetIsEnabled(false);
    EXPECT_FALSE(eventSystem->IsEnabled());
    EXPECT_FALSE(touches.IsEnabled());
    EXPECT_EQ(EventSystem::current(), nullptr) << "a disabled event system takes no input";
    touches.SetIsEnabled(true);
    EXPECT_TRUE(eventSystem->IsEnabled());

    Object::Destroy(object);
    // A frame runs so that the destruction has gone through before the reference is expected to
    // read null.
    Frames(1);
    EXPECT_FALSE(touches.IsEnabled());
    touches.SetIsEnabled(true);  // nothing left to switch
    EXPECT_FALSE(touches.IsEnabled());
}

}  // namespace
}  // namespace wf::ui

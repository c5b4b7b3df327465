/*
 * Checks when three kinds of focus point count as available, using bare game objects in the engine
 * fixture. A plain point is tested by switching off its parent; the other two run through case
 * tables, with new objects created for every row. A resource point is judged by the factories in
 * its list and a trade ship point by its order container, and the always-available flag overrides
 * both.
 */
#include "session/location/LocationFocusPoint.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::session {
namespace {

// Adds nothing to the interface, because the resource test steers it through its game object's
// active state alone.
class Factory : public IFocusPointFactory {};
class Container : public ITradePortOrderContainer {
public:
    bool delivering = false;
    bool IsDeliveryActive() const override { return delivering; }
};

using FocusPointTest = wf::testing::EngineTest;

TEST_F(FocusPointTest, APointIsAvailableWhileItsObjectIsActive) {
    GameObject* parent = GameObject::Create("Island");
    auto* point = GameObject::Create("Point", &parent->GetTransform())->AddComponent<LocationFocusPoint>();
    EXPECT_TRUE(point->IsAvailable());
    // The point's own object is not touched, so the answer has to come from the active state it
    // inherits through the hierarchy.
    parent->SetActive(false);
    EXPECT_FALSE(point->IsAvailable());
}

TEST_F(FocusPointTest, AResourcePointNeedsAnActiveFactoryUnlessAlwaysAvailable) {
    struct Case {
        bool always;
        std::vector<bool> factoriesActive;
        bool expected;
    };
    // One active factory is enough: {false, true} gives true, while an empty list and a list of
    // inactive ones both give false. With the flag set, even an empty list gives true.
    const Case cases[] = {
        {false, {}, false}, {false, {false, false}, false}, {false, {false, true}, true},
        {true, {}, true},   {true, {false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "always " << c.always << ", factories " << c.factoriesActive.size());
        auto* point = GameObject::Create("Point")->AddComponent<ResourceFactoryFocusPoint>();
        point->SetAlwaysAvailable(c.always);
        for (bool active : c.factoriesActive) {
            auto* factory = GameObject::Create("Factory")->AddComponent<Factory>();
            factory->gameObject()->SetActive(active);
            point->Factories().emplace_back(factory);
        }
        EXPECT_EQ(point->IsAvailable(), c.expected);
    }
}

// The point follows its berth's order container, not its own object: the berth is there once its ship is
// bought, and the ship is away while a delivery runs.
TEST_F(FocusPointTest, ATradeShipPointIsAvailableWhileItsBerthIsThereAndNoDeliveryRunsUnlessAlwaysAvailable) {
    struct Case {
        bool always;
        bool withContainer;
        bool containerActive;
        bool delivering;
        bool pointActive;
        bool expected;
    };
    // The fourth row switches the point off and still expects true, since its container is active
    // and idle. The last two rows have no container, and there the answer falls back to the
    // point's own active state.
    const Case cases[] = {
        {false, true, true, false, true, true},     {false, true, true, true, true, false},
        {false, true, false, false, true, false},   {false, true, true, false, false, true},
        {true, true, false, true, false, true},     {false, false, false, false, true, true},
        {false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "always " << c.always << ", container " << c.withContainer
                                          << " active " << c.containerActive << " delivering " << c.delivering
                                          << ", point active " << c.pointActive);
        GameObject* parent = GameObject::Create("Port");
        auto* point =
            GameObject::Create("Ship", &parent->GetTransform())->AddComponent<TradeShipFocusPoint>();
        point->SetAlwaysAvailable(c.always);
        if (c.withContainer) {
            auto* container = GameObject::Create("Orders")->AddComponent<Container>();
            container->delivering = c.delivering;
            container->gameObject()->SetActive(c.containerActive);
            point->SetOrderContainer(container);
        }
        // Reaches the ship as a child of the port but not the container, which has no parent, so
        // pointActive and containerActive vary independently.
        parent->SetActive(c.pointActive);
        EXPECT_EQ(point->IsAvailable(), c.expected);
    }
}

}  // namespace
}  // namespace wf::session

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

// A grow-plot emitter and the site that plants it, over the fixture of ReceiverTestSupport.h.

namespace wf::economy {
namespace {

using settings::CharacterAction;
using settings::UpgradeType;
using testing::ReceiverTest;
using testing::TestSite;

class GrowPlotTest : public ReceiverTest {
protected:
    // A bush of four parts planted by the site, on an inactive object.
    ResourceEmitter* MakeBush(LimitedResourceReceiverBase& plot) {
        GameObject* object = Inactive("Bush");
        std::vector<BaseResourceEmitter::Part> parts(4);
        for (BaseResourceEmitter::Part& part : parts) {
            GameObject* model = GameObject::Create("Bush part");
            model->GetTransform().SetParent(&object->GetTransform());
            part.SetObject(model);
        }
        auto* bush = object->AddComponent<ResourceEmitter>();
        bush->SetParts(std::move(parts));
        bush->SetUpgradeType(UpgradeType::Axe);
        bush->SetCharacterAction(CharacterAction::UseAxe);
        bush->SetResourceReceiver(&plot);
        return bush;
    }
};

// Until its plot is bought the emitter stays inert; once bought it first grows for the settings' first
// grow time, or with a full grow for the whole revive time, and then stands at full health.
TEST_F(GrowPlotTest, AnUnboughtPlotKeepsItsEmitterInertAndABoughtOneGrowsIt) {
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({
        "_resourceEmitterParameters": {"_firstGrowTime": 3,
            "_resourceEmitterSettings": [{"_resourceType": "Wood", "_reviveTime": 8}]}})");
    struct Case {
        bool fullGrow;
        float standsAfter;  // seconds
    };
    const Case cases[] = {{false, 3.0f}, {true, 8.0f}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullGrow);
        DeviceClock::SetFixedStart(DateTime(2026, 5, 1, 8, 0, 0, 0, DateTimeKind::Utc).Ticks());
        TestSite* plot = MakeSite("site", "Plot_" + std::to_string(index++));
        plot->GetGameObject().SetActive(true);
        ResourceEmitter* bush = MakeBush(*plot);
        bush->SetFullGrowOnPurchase(c.fullGrow);
        bush->gameObject()->SetActive(true);
        ResourceCollector* hero = MakeHero(0);
        EXPECT_EQ(bush->Collect(*hero), CharacterAction::Empty) << "inert before the purchase";
        EXPECT_FALSE(bush->IsReviving());

        plot->ForcePurchase();
        ASSERT_TRUE(plot->JustPurchased);
        bush->gameObject()->SetActive(false);
        bush->gameObject()->SetActive(true);
        EXPECT_TRUE(bush->IsReviving());
        EXPECT_FLOAT_EQ(bush->Health(), 0);
        Frames(static_cast<int>(60 * (c.standsAfter - 1)));
        EXPECT_TRUE(bush->IsReviving());
        Frames(60 * 2);
        EXPECT_FALSE(bush->IsReviving());
        EXPECT_FLOAT_EQ(bush->Health(), 100);
        GameObject::DestroyImmediate(bush->gameObject());
        GameObject::DestroyImmediate(hero->gameObject());
    }
}

// A harvested plot's emitter, whose health 0 the save keeps, stays harvested when the level loads again
// until the plot is bought anew; an emitter of another product regrows from such a record.
TEST_F(GrowPlotTest, AHarvestedGrowPlotStaysHarvestedWhenTheLevelLoads) {
    struct Case {
        const char* product;
        float health;
    };
    // Neither product has a price, so both sites count as paid.
    const Case cases[] = {{"GrowEmitter_bush", 0}, {"Hedge", 100}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        TestSite* plot = MakeSite(c.product, "Plot_" + std::to_string(index++));
        plot->GetGameObject().SetActive(true);
        ASSERT_TRUE(plot->IsFull());
        ResourceEmitter* bush = MakeBush(*plot);
        storage::testing::Storage(*_save).SetEmitterHealth(bush->StaticObjectId(), 0);
        bush->gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(bush->Health(), c.health);
        EXPECT_FALSE(bush->IsReviving());
        GameObject::DestroyImmediate(bush->gameObject());
    }
}

}  // namespace
}  // namespace wf::economy

/*
 * Drives the bag button from two sides: through the saved storage, whose changes must show in the
 * counter, and through direct calls to its shakes and badge. The fixture fills the storage and
 * then builds the button from a JSON template, so each test starts at 40 of 50. Counter texts are
 * read straight after a storage change with no frame in between, while bounces and fades are
 * checked after stepping frames of 1/60 s. The frame counts are chosen against the 0.2 s that one
 * bounce takes.
 */
#include "ui/hud/UIInventoryButton.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"

namespace wf::ui {
namespace {

using settings::ResourceType;
constexpr const char* kStorage = UIInventoryButton::kPlayerStorage;

class UIInventoryButtonTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        storage::testing::RegisterGameSaveProvider();
        save = storage::SaveGroup<storage::SaveStorageMembers>();
        ASSERT_NE(save, nullptr);
        // Filled before the button exists, so that its first reading is already 40 of 50.
        save->SetResourcesLimit(kStorage, 50);
        save->AddResource(kStorage, ResourceType::Wood, 40, "test");
        // Each $ref names the id of a component further down in the template. The icon and the
        // capacity timer are not set, so these tests run with both references empty.
        constexpr const char* kButton = R"({
          "name": "Bag",
          "root": { "name": "Bag", "components": [
              { "type": "RectTransform" },
              { "type": "UIInventoryButton", "fields": {
                  "_counter": { "$ref": "count" }, "_canvasCounter": { "$ref": "counterFace" },
                  "_canvasBadge": { "$ref": "badgeFace" } } } ],
            "children": [
              { "name": "Count", "components": [ { "type": "RectTransform" }, { "type": "Text", "id": "count" },
                                                 { "type": "CanvasGroup", "id": "counterFace" } ] },
              { "name": "Badge", "components": [ { "type": "RectTransform" },
                                                 { "type": "CanvasGroup", "id": "badgeFace" } ] } ] }
        })";
        object = Instantiate(Template::Parse(kButton, "Templates/Bag"));
        button = object->GetComponent<UIInventoryButton>();
        ASSERT_NE(button, nullptr);
        // Half a second, longer than one 0.2 s bounce, so that a test does not begin in the middle
        // of one.
        Frames(30);
    }
    std::string Text() const { return button->Counter()->GetText(); }
    // True for the plain bounce and for either shake; only the button's two flags tell the shakes
    // apart.
    bool Bouncing() const { return Tweening::IsTweening(&object->GetTransform()); }
    float Scale() const { return object->GetTransform().LocalScale().x; }

    std::shared_ptr<storage::SaveStorageMembers> save;
    GameObject* object = nullptr;
    UIInventoryButton* button = nullptr;
};

TEST_F(UIInventoryButtonTest, TheCounterFollowsTheBagAndTheFullBagIsHighlighted) {
    EXPECT_EQ(Text(), "40 / 50");
    EXPECT_EQ(UIInventoryButton::Instance(), button);
    save->AddResource(kStorage, ResourceType::Wood, 5, "test");
    EXPECT_EQ(Text(), "45 / 50");
    EXPECT_TRUE(Bouncing());
    EXPECT_FALSE(button->IsSellShakeStarted()) << "coming in is the plain bounce, not the sell shake";
    // About 0.067 s, still within the first 0.08 s step of the bounce.
    Frames(4);
    EXPECT_GT(Scale(), 1.0f);
    Frames(30);
    EXPECT_FALSE(Bouncing());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // Stone and wood share one total: 45 + 5 reaches the limit of 50. The colour wraps the total
    // and not the limit.
    save->AddResource(kStorage, ResourceType::Stone, 5, "test");
    EXPECT_EQ(Text(), "<color=#ffff3d>50</color> / 50");
    EXPECT_TRUE(Bouncing());
    Frames(30);

    save->RemoveResource(kStorage, ResourceType::Wood, 20, "sale");
    EXPECT_EQ(Text(), "30 / 50");
    EXPECT_TRUE(button->IsSellShakeStarted()) << "a sale plays the sell shake";
    Frames(30);
    EXPECT_FALSE(button->IsSellShakeStarted()) << "the flag clears at the shake's end";
}

TEST_F(UIInventoryButtonTest, CounterTextsUseTheAmountNotation) {
    struct Case {
        int total, limit;
        const char* text;
    };
    // The highlight begins where the total equals the limit and stays for a total above it, as in
    // 60 of 50.
    const Case cases[] = {{0, 50, "0 / 50"},
                          {1500, 2000, "1.5K / 2K"},
                          {2000, 2000, "<color=#ffff3d>2K</color> / 2K"},
                          {60, 50, "<color=#ffff3d>60</color> / 50"}};
    for (const Case& c : cases)
        EXPECT_EQ(UIInventoryButton::CounterText(button->Formatter(), c.total, c.limit), c.text) << c.total;
}

// The timing would expose a restart: the calls come at 0.1 s and 0.25 s, and the last check at 25
// frames, about 0.42 s. Had the call at 0.1 s begun the shake anew, it would run until 0.5 s and
// the flag would still be set.
TEST_F(UIInventoryButtonTest, ASecondHaveNoPlaceDuringTheFullShakeIsIgnored) {
    button->HaveNoPlace();
    EXPECT_TRUE(button->IsFullShakeStarted());
    // Two bounces of 0.08 + 0.08 + 0.04 s: 0.4 s in all. A second one during either pass is ignored.
    Frames(6);
    button->HaveNoPlace();
    Frames(9);  // 0.25 s: in the second pass
    EXPECT_TRUE(button->IsFullShakeStarted()) << "the shake runs on through its second pass";
    button->HaveNoPlace();
    Frames(10);
    EXPECT_FALSE(button->IsFullShakeStarted())
        << "the first shake ended on time: the second was not restarted";
    button->HaveNoPlace();
    EXPECT_TRUE(button->IsFullShakeStarted()) << "once over, the next one plays";
}

// No frame passes between the calls, so the sell flag is cleared by the full shake taking over and
// not by the sell shake reaching its end.
TEST_F(UIInventoryButtonTest, AFullShakeDuringASellShakeReplacesIt) {
    button->PlaySellShake();
    button->PlaySellShake();
    EXPECT_TRUE(button->IsSellShakeStarted());
    button->PlayFullShake();
    EXPECT_FALSE(button->IsSellShakeStarted());
    EXPECT_TRUE(button->IsFullShakeStarted());
}

TEST_F(UIInventoryButtonTest, TheBadgeFaceReplacesTheCounterFace) {
    CanvasGroup* counter = object->FindChild("Count")->GetComponent<CanvasGroup>();
    CanvasGroup* badge = object->FindChild("Badge")->GetComponent<CanvasGroup>();
    EXPECT_EQ(badge->Alpha(), 0);
    button->SetShowBadge(true);
    // About 0.67 s, enough for the 0.2 s fade of one face and then that of the other.
    Frames(40);
    EXPECT_FLOAT_EQ(badge->Alpha(), 1);
    EXPECT_FLOAT_EQ(counter->Alpha(), 0);
    button->SetShowBadge(false);
    Frames(40);
    EXPECT_FLOAT_EQ(badge->Alpha(), 0);
    EXPECT_FLOAT_EQ(counter->Alpha(), 1);
}

TEST_F(UIInventoryButtonTest, ADisabledButtonStopsFollowingTheBag) {
    object->SetActive(false);
    save->AddResource(kStorage, ResourceType::Wood, 5, "test");
    EXPECT_EQ(Text(), "40 / 50");
    object->SetActive(true);
    // Read explicitly, so the test shows that the total is current after this call, not that
    // enabling alone updates the text.
    button->RefreshCounter();
    EXPECT_EQ(Text(), "45 / 50");
}

}  // namespace
}  // namespace wf::ui

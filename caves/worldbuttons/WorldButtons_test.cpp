// The world buttons: made from their factory's pool over an anchor, popped in after a short wait, kept
// over the anchor's world point, popped out back into the pool, and a tap calls the owner's handler.
#include "caves/worldbuttons/WorldButtons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/boat/PlayerBoat.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "scene/helpers/Helpers.h"

namespace wf::caves {
namespace {

// Counts the calls of both handler kinds. It is not a Component, so HandledWorldButton keeps it as
// a plain pointer without tracking its lifetime; it has to outlive the taps.
class CountingHandlers : public FlagNameScreenHandler, public economy::GetOnBoatHandler {
public:
    void ShowFlagNameScreen() override { ++flagScreens; }
    void GetOnBoat() override { ++boardings; }
    int flagScreens = 0;
    int boardings = 0;
};

// A factory of one kind whose template is an inactive child, a world camera looking down +z, and an
// anchor in front of it.
std::string FactoryScene(const std::string& kind) {
    // The kind is spliced in three times: "AfkRaidButton" gives a factory component of type
    // "AfkRaidButtonFactory" and a template child with that name and component type. The canvas
    // group sits on the template's child "Face", because Place moves the group within its parent's
    // rectangle and so needs a RectTransform above it.
    return R"({"name": "WorldButtons", "root": {"name": "World", "components": [],
      "children": [
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Anchor", "position": [1, 2, 0], "components": []},
        {"name": "Hud", "components": [{"type": "RectTransform", "fields": {"m_SizeDelta": [1080, 1920]}}],
         "children": [
          {"name": "Factory", "components": [{"type": "RectTransform"}, {"type": ")" +
           kind + R"(Factory", "fields": {"template": {"$ref": "product"}}}],
           "children": [
            {"name": ")" +
           kind + R"(", "active": false, "components": [{"type": "RectTransform"},
              {"type": ")" +
           kind + R"(", "id": "product", "fields": {"_canvasGroup": {"$ref": "face"},
                                                                       "_button": {"$ref": "tap"}}}],
             "children": [{"name": "Face", "components": [{"type": "RectTransform"},
                {"type": "CanvasGroup", "id": "face"}, {"type": "Image", "id": "image"},
                {"type": "NimboButton", "id": "tap", "fields": {"m_TargetGraphic": {"$ref": "image"}}}]}]}]}]}]}})";
}

class WorldButtonsTest : public testing::EngineTest {
protected:
    template <class TFactory>
    TFactory* Load(const std::string& kind) {
        // Each call overwrites world and anchor, so a test that loads twice has to destroy the
        // first world itself.
        world = Instantiate(Template::Parse(FactoryScene(kind), "Templates/WorldButtons"));
        anchor = &world->GetTransform().Find("Anchor")->GetGameObject().GetTransform();
        return world->GetComponentInChildren<TFactory>(true);
    }
    void Run(float seconds) {
        // Turns seconds into whole frames at 60 per second. The added half rounds to the nearest
        // frame: 0.1 s gives 6.5, cut to 6, and 1/60 s gives 1.5, cut to 1.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::Tick();
    }
    static Vector3 Scale(const WorldButton& button) { return button.Group()->GetTransform().LocalScale(); }

    GameObject* world = nullptr;
    Transform* anchor = nullptr;
};

TEST_F(WorldButtonsTest, AButtonWaitsThenPopsInOverItsAnchorAndPopsOutIntoThePool) {
    auto* factory = Load<AfkRaidButtonFactory>("AfkRaidButton");
    ASSERT_NE(factory, nullptr);
    AfkRaidButton* button = AfkRaidButton::Create(anchor);
    ASSERT_NE(button, nullptr);
    // The product's own transform is the parent of the moving face, so the expected point below is
    // computed in the product's rectangle and compared with the face's local position.
    EXPECT_EQ(button->GetTransform().Parent(), &factory->GetTransform()) << "placed under the factory";
    EXPECT_EQ(button->Anchor(), anchor);

    // Over the anchor's world point as the cameras see it.
    auto* parent = button->GetGameObject().GetComponent<RectTransform>();
    Vector2 expected;
    ASSERT_TRUE(scene::Helpers::WorldToScreenPoint(anchor->Position(), *parent, expected));
    const Vector3 placed = button->Group()->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(placed.x, expected.x);
    EXPECT_FLOAT_EQ(placed.y, expected.y);
    EXPECT_FLOAT_EQ(placed.z, 0.0f);

    struct Moment {
        float at;
        float scale;
        float alpha;
    };
    // Nothing for the first 0.15 s, then an overshooting pop that ends at full size 0.3 s in.
    float t = 0;
    // The moments are measured from Create, and Run gets just the difference: 6 frames to reach
    // 0.1 s, inside the wait, then 18 more to reach 0.4 s, past the end of the pop at 0.3 s.
    for (const Moment& m : {Moment{0.1f, 0.0f, 0.0f}, Moment{0.4f, 1.0f, 1.0f}}) {
        Run(m.at - t);
        t = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_NEAR(Scale(*button).x, m.scale, 1e-4);
        EXPECT_NEAR(button->Group()->Alpha(), m.alpha, 1e-4);
    }

    // The anchor moves: the button follows late in the frame.
    anchor->SetPosition({-2, -1, 0});
    // One frame is enough, since LateUpdate places the button on every tick.
    Run(1.0f / 60.0f);
    ASSERT_TRUE(scene::Helpers::WorldToScreenPoint(anchor->Position(), *parent, expected));
    EXPECT_FLOAT_EQ(button->Group()->GetTransform().LocalPosition().x, expected.x);
    EXPECT_FLOAT_EQ(button->Group()->GetTransform().LocalPosition().y, expected.y);
    // Makes sure the move changed the position at all; the two checks above would also pass if
    // both points had stayed the same.
    EXPECT_NE(button->Group()->GetTransform().LocalPosition().x, placed.x);

    button->HideAndDestroy();
    // The pop-out takes 0.15 s. After 0.1 s the callback has not run and the pool is still empty;
    // the next 0.1 s brings the total to 0.2 s, past the end.
    Run(0.1f);
    EXPECT_TRUE(factory->Pool().empty()) << "still hiding";
    Run(0.1f);
    EXPECT_NEAR(Scale(*button).x, 0.0f, 1e-4);
    EXPECT_NEAR(button->Group()->Alpha(), 0.0f, 1e-4);
    ASSERT_EQ(factory->Pool().size(), 1u);
    EXPECT_EQ(factory->Pool().front().Get(), button);
    // The next button comes from the pool.
    EXPECT_EQ(AfkRaidButton::Create(anchor), button);
}

TEST_F(WorldButtonsTest, AnAnchorThatIsGoneLeavesTheButtonWhereItWas) {
    Load<AfkRaidButtonFactory>("AfkRaidButton");
    AfkRaidButton* button = AfkRaidButton::Create(anchor);
    ASSERT_NE(button, nullptr);
    // Long enough for the 0.3 s of wait and pop to finish, so the position is read from a settled
    // button.
    Run(0.5f);
    const Vector3 before = button->Group()->GetTransform().LocalPosition();
    Object::Destroy(&anchor->GetGameObject());
    Run(0.2f);
    EXPECT_EQ(button->Anchor(), nullptr);
    EXPECT_EQ(button->Group()->GetTransform().LocalPosition(), before);
    // Show calls Place directly, outside LateUpdate; with the anchor gone, Place returns before it
    // writes a position.
    button->Show();
    EXPECT_EQ(button->Group()->GetTransform().LocalPosition(), before);
}

TEST_F(WorldButtonsTest, TapsCallTheOwnersHandlerAndNothingWithoutOne) {
    CountingHandlers handlers;
    BaseEventData data;
    {
        Load<FlagNameScreenButtonFactory>("FlagNameScreenButton");
        FlagNameScreenButton* button = FlagNameScreenButton::Create(&handlers, anchor);
        ASSERT_NE(button, nullptr);
        // No frame has run since Create, so the face is still at alpha 0; a submit event reaches
        // the click callback all the same.
        button->Button()->OnSubmit(data);
        EXPECT_EQ(handlers.flagScreens, 1);
        // Removes the first world at once, so that its camera, tagged MainCamera, is gone before
        // the next block loads another.
        Object::DestroyImmediate(world);
    }
    {
        Load<GetOnBoatButtonFactory>("GetOnBoatButton");
        GetOnBoatButton* button = GetOnBoatButton::Create(&handlers, anchor);
        ASSERT_NE(button, nullptr);
        button->Button()->OnSubmit(data);
        button->Button()->OnSubmit(data);
        EXPECT_EQ(handlers.boardings, 2);
        // Initializing again replaces the handler with null but leaves the click subscription from
        // Awake in place. The next tap therefore still reaches GetOnBoat, which finds no handler,
        // and the count stays at 2.
        button->Initialize(nullptr, anchor);
        button->Button()->OnSubmit(data);
        EXPECT_EQ(handlers.boardings, 2);
        EXPECT_EQ(handlers.flagScreens, 1);
    }
}

TEST_F(WorldButtonsTest, AColourButtonsTapRaisesItsEventWithItself) {
    GameObject* panel =
        Instantiate(Template::Parse(R"({"name": "Colour", "root": {"name": "Colour", "components": [
        {"type": "RectTransform"}, {"type": "RoundedRectImage", "id": "colour"},
        {"type": "NimboButton", "id": "tap", "fields": {"m_TargetGraphic": {"$ref": "colour"}}},
        {"type": "IcelandButton", "fields": {"_colorImage": {"$ref": "colour"}, "_button": {"$ref": "tap"}}}]}})",
                                    "Templates/Colour"));
    auto* colour = panel->GetComponent<IcelandButton>();
    ASSERT_NE(colour, nullptr);
    std::vector<IcelandButton*> raised;
    EventConnection heard =
        colour->IcelandColor.Connect([&](IcelandButton& button) { raised.push_back(&button); });
    BaseEventData data;
    colour->Button()->OnSubmit(data);
    // Comparing with a one-element list checks both that the event carried this button and that it
    // was raised exactly once.
    EXPECT_EQ(raised, std::vector<IcelandButton*>{colour});
}

TEST_F(WorldButtonsTest, WithoutAFactoryNoButtonIsMade) {
    // This test loads no scene, so there is no factory instance. Create returns null before
    // Initialize is reached, and the null anchor and handler are not used.
    EXPECT_EQ(AfkRaidButton::Create(nullptr), nullptr);
    EXPECT_EQ(GetOnBoatButton::Create(nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace wf::caves

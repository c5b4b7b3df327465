/*
 * Posts lines into a chat built from a JSON document and checks the bubbles that come out: their
 * parts, colours, font sizes, place in the list and pop-in. Each test gets a new chat on a new
 * canvas, with Resources pointed at a temporary folder that holds the settings. Post adds a line
 * and hands back the newest bubble with its parts looked up by name. The expected sizes follow
 * from the designed sizes in the document and from text metrics in which a glyph is half its font
 * size wide. Frames moves time on for the animated cases.
 */
#include "ui/chat/ChatLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/Exceptions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/text/Text.h"
#include "settings/GameSettings.h"
#include "ui/chat/ChatMessage.h"
#include "ui/images/RectHoleImage.h"

namespace wf::ui {
namespace {

using Orientation = ChatMessage::Orientation;

// Only the princess has a portrait.
constexpr const char* kSettings = R"({"_settlementSettings": {
    "_npcDescriptions": [{"_type": "Princess", "_sprite": "Npc/princess"}]}})";

// A 400 x 250 viewport whose content stacks bubbles of 100 units in a column and grows with them; the
// template bubble waits inactive beside the viewport. A bubble is portrait, bubble (with its text and
// tails) and spacer in a row.
constexpr const char* kChat = R"({
  "name": "Chat",
  "root": { "name": "Chat", "components": [
      { "type": "RectTransform", "fields": { "m_SizeDelta": {"x": 400, "y": 250} } },
      { "type": "ScrollRect", "id": "scroll", "fields": { "m_Content": {"$ref": "content"},
          "m_Viewport": {"$ref": "viewport"}, "m_Horizontal": false } },
      { "type": "ChatLog", "fields": {
          "_messageTemplate": {"$ref": "template"}, "_scrollRect": {"$ref": "scroll"},
          "_content": {"$ref": "content"}, "_viewport": {"$ref": "viewport"},
          "_leftMessageBackgroundColor": {"r": 1, "g": 0, "b": 0, "a": 1},
          "_leftMessageTextColor": {"r": 0, "g": 1, "b": 0, "a": 1},
          "_rightMessageBackgroundColor": {"r": 0, "g": 0, "b": 1, "a": 1},
          "_rightMessageTextColor": {"r": 1, "g": 1, "b": 0, "a": 1} } } ],
    "children": [
      { "name": "Viewport", "id": "viewport", "components": [
          { "type": "RectTransform", "fields": { "m_AnchorMin": {"x": 0, "y": 0},
              "m_AnchorMax": {"x": 1, "y": 1}, "m_SizeDelta": {"x": 0, "y": 0} } } ],
        "children": [
          { "name": "Content", "id": "content", "components": [
              { "type": "RectTransform", "fields": { "m_AnchorMin": {"x": 0, "y": 1},
                  "m_AnchorMax": {"x": 1, "y": 1}, "m_Pivot": {"x": 0.5, "y": 1},
                  "m_SizeDelta": {"x": 0, "y": 0} } },
              { "type": "VerticalLayoutGroup", "fields": { "m_ChildControlWidth": true,
                  "m_ChildControlHeight": true, "m_ChildForceExpandHeight": false } },
              { "type": "ContentSizeFitter", "fields": { "m_VerticalFit": 2 } } ] } ] },
      { "name": "Bubble", "id": "template", "active": false, "components": [
          { "type": "RectTransform", "id": "bubbleRect", "fields": { "m_SizeDelta": {"x": 400, "y": 100} } },
          { "type": "LayoutElement", "fields": { "m_PreferredHeight": 100 } },
          { "type": "ChatMessage", "fields": {
              "_rectTransform": {"$ref": "bubbleRect"}, "_flexibleSpace": {"$ref": "spacer"},
              "_icon": {"$ref": "icon"}, "_iconRoot": {"$ref": "iconRoot"},
              "_background": {"$ref": "background"}, "_text": {"$ref": "text"},
              "_tailLeft": {"$ref": "tailLeft"}, "_tailRight": {"$ref": "tailRight"},
              "_minFontSize": 10 } } ],
        "children": [
          { "name": "IconRoot", "id": "iconRoot", "components": [
              { "type": "RectTransform" }, { "type": "CanvasGroup" } ],
            "children": [ { "name": "Icon", "id": "icon", "components": [
                { "type": "RectTransform" }, { "type": "Image" } ] } ] },
          { "name": "Background", "id": "background", "components": [
              { "type": "RectTransform" }, { "type": "CanvasGroup" }, { "type": "RectHoleImage" } ],
            "children": [
              { "name": "Text", "id": "text", "components": [
                  { "type": "RectTransform", "fields": { "m_SizeDelta": {"x": 300, "y": 80} } },
                  { "type": "Text", "fields": { "m_FontSize": 40 } } ] },
              { "name": "TailLeft", "id": "tailLeft", "components": [
                  { "type": "RectTransform" }, { "type": "Image" } ] },
              { "name": "TailRight", "id": "tailRight", "components": [
                  { "type": "RectTransform" }, { "type": "Image" } ] } ] },
          { "name": "Spacer", "id": "spacer", "components": [ { "type": "RectTransform" } ] } ] } ] }
})";

// Looks at direct children only and takes the first with that name; null when there is none.
GameObject* Child(const GameObject& parent, const std::string& name) {
    for (const auto& child : parent.Children())
        if (child->Name() == name) return child.get();
    return nullptr;
}

// The parts of one posted bubble, found by name.
struct Bubble {
    // Needs a Background child, which is dereferenced at once; the portrait root, the spacer and
    // the tails may come back null.
    explicit Bubble(GameObject& object)
        : message(object.GetComponent<ChatMessage>()),
          iconRoot(Child(object, "IconRoot")),
          background(Child(object, "Background")),
          spacer(Child(object, "Spacer")),
          text(background->GetComponentInChildren<Text>()),
          tailLeft(Child(*background, "TailLeft")),
          tailRight(Child(*background, "TailRight")) {}

    CanvasGroup* IconGroup() const { return iconRoot->GetComponent<CanvasGroup>(); }
    CanvasGroup* BubbleGroup() const { return background->GetComponent<CanvasGroup>(); }
    Color BackgroundColor() const { return background->GetComponent<RectHoleImage>()->GetColor(); }

    ChatMessage* message;
    GameObject* iconRoot;
    // Has to stay declared ahead of the text and the tails: members are initialised in declaration
    // order, and those three are looked up through it.
    GameObject* background;
    GameObject* spacer;
    Text* text;
    GameObject* tailLeft;
    GameObject* tailRight;
};

class ChatLogTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Tweens, settings and the resource root are shared beyond the fixture, so they are reset
        // around each test; otherwise one test's settings or running tweens could reach the next.
        Tweening::Reset();
        app::NimboGameSettings<>::ResetForTests();
        // The file and the root have to be in place before the first post, because PortraitOf asks
        // for the settings at that moment.
        wf::testing::WriteFile(settingsDir.Path() / "GameSettings.json", kSettings);
        Resources::SetRoot(settingsDir.Path());

        Canvas* canvas = MakeCanvas("Canvas");
        // The "$ref" entries of the document fill the log's fields here, so the tests rely on
        // serialization and not on ChatLog::Setup.
        chat = Instantiate(Template::Parse(kChat, "Chat"), &canvas->GetTransform());
        log = chat->GetComponent<ChatLog>();
        content = log->Content();
    }
    // The base class comes last here and first in SetUp, so the shared state is reset while the
    // scene still exists.
    void TearDown() override {
        Tweening::Reset();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        UiTest::TearDown();
    }

    // The defaults give a still bubble on the left from the one speaker with a portrait. The
    // newest bubble is the content's last child. A post that is refused must not go through here:
    // with an empty list, ChildCount() - 1 would wrap round to a huge index.
    Bubble Post(const std::string& message, Orientation side = Orientation::Left, bool animate = false,
                settings::AINPCType speaker = settings::AINPCType::Princess) {
        log->PostMessage(message, speaker, side, animate);
        GameObject& contentObject = content->GetGameObject();
        return Bubble(*contentObject.GetChild(contentObject.ChildCount() - 1));
    }
    std::size_t BubbleCount() const { return content->GetGameObject().ChildCount(); }
    // Corner 1 is read as the top and corner 0 as the bottom, both in world space, so content and
    // viewport can be compared although their parents differ.
    static float Top(const RectTransform& rect) { return rect.WorldCorners()[1].y; }
    static float Bottom(const RectTransform& rect) { return rect.WorldCorners()[0].y; }

    wf::testing::TempDir settingsDir;
    GameObject* chat = nullptr;
    ChatLog* log = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ChatLogTest, ADocumentSetsUpTheLogAndItsBubblesComeFromTheTemplate) {
    ASSERT_NE(log, nullptr);
    ChatMessage* messageTemplate = log->MessageTemplate();
    ASSERT_NE(messageTemplate, nullptr);
    EXPECT_EQ(BubbleCount(), 0u);

    Bubble bubble = Post("Hello");
    EXPECT_EQ(BubbleCount(), 1u);
    EXPECT_NE(bubble.message, messageTemplate);
    EXPECT_TRUE(bubble.message->GetGameObject().ActiveSelf())
        << "the template is kept inactive, its copies show";
    EXPECT_EQ(bubble.message->Text(), "Hello");
    EXPECT_EQ(bubble.message->RectTransform(), FindRectTransform(bubble.message->GetGameObject()));
    EXPECT_EQ(messageTemplate->Text(), "") << "the template itself is left as designed";
    // The designed font size replaces the default maximum.
    EXPECT_EQ(bubble.message->MaxFontSize(), 40);
    EXPECT_EQ(bubble.message->MinFontSize(), 10);
}

TEST_F(ChatLogTest, FontSizeSearchTakesTheLargestFittingSizeByHalving) {
    // Stand-in metrics: a glyph is half the font size wide, so ten glyphs at size s are 5 s wide.
    struct Case {
        const char* what;
        const char* text;
        float maxWidth;
        int min, max;
        int expected;
    };
    // For ten glyphs in 200 units, 50 is 250 wide, so the search tries 30 (150, with 50 to spare)
    // and then 40, which fits exactly. In 40 units even size 10 needs 50, so 30, 20, 15, 12 and 11
    // are refused in turn. Bounds of 49 and 50 leave no size between them to try.
    const std::vector<Case> cases = {
        {"fits at the maximum", "abcd", 100, 10, 50, 50},
        {"too wide: the largest size that fits", "abcdefghij", 200, 10, 50, 40},
        {"stops at the first size within 10 units, not the largest", "abcdefghij", 215, 10, 50, 42},
        {"the longest line counts", "abcd\nabcdefghij", 200, 10, 50, 40},
        {"nothing fits: the minimum, which overflows least", "abcdefghij", 40, 10, 50, 10},
        {"no size between the bounds: the minimum", "abcdefghij", 200, 49, 50, 49},
    };
    // Measuring needs nothing but the text, so this bubble is built without a chat and Setup gets
    // null for the other parts.
    GameObject* object = GameObject::Create("Bubble");
    auto* text = GameObject::Create("Text", &object->GetTransform())->AddComponent<Text>();
    auto* message = object->AddComponent<ChatMessage>();
    message->Setup(nullptr, nullptr, nullptr, nullptr, nullptr, text, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text->SetText(c.text);
        // Comes after Setup, which has just taken the text's own size as the maximum.
        message->SetFontSizeRange(c.min, c.max);
        EXPECT_EQ(message->CalculateFontSize(c.maxWidth), c.expected);
    }
}

// The designed 40 is the upper bound. For 25 glyphs the search tries 25 (312.5, too wide), 17, 21,
// then 23 (287.5, whose 12.5 to spare exceeds the tolerance of 10), and ends at 24, which is
// exactly 300.
TEST_F(ChatLogTest, OnlyAMessageWithALineBreakIsFittedToTheTextWidth) {
    // 23 glyphs at 40 are far wider than the 300-unit text, but a single line is left as designed.
    Bubble single = Post("Short line, not fitted.");
    EXPECT_EQ(single.message->FontSize(), 40);
    // The longest line has 25 glyphs: 24 is the largest size within 300 units.
    Bubble twoLines = Post("Hello there\nA much longer second line");
    EXPECT_EQ(twoLines.message->FontSize(), 24);
    // A short second line fits at the designed size.
    Bubble fits = Post("Hi\nYou");
    EXPECT_EQ(fits.message->FontSize(), 40);
}

TEST_F(ChatLogTest, ThePortraitComesFromTheSpeakersSpriteAndHidesWithoutOne) {
    Bubble princess = Post("Hello", Orientation::Right, false, settings::AINPCType::Princess);
    ASSERT_NE(princess.message->Icon(), nullptr);
    EXPECT_EQ(princess.message->Icon()->Name(), "Npc/princess");
    EXPECT_TRUE(princess.iconRoot->ActiveSelf());

    // Player has no entry in kSettings, so PortraitOf gives null and SetIcon hides the container.
    Bubble player = Post("Hi", Orientation::Left, false, settings::AINPCType::Player);
    EXPECT_EQ(player.message->Icon(), nullptr);
    EXPECT_FALSE(player.iconRoot->ActiveSelf());

    // Setting a sprite again shows the container again.
    player.message->SetIcon(Sprite::Named("Npc/hero"));
    EXPECT_TRUE(player.iconRoot->ActiveSelf());
}

TEST_F(ChatLogTest, TheSideOrdersPortraitAndSpacerAndPicksTailAndColours) {
    struct Case {
        Orientation side;
        int portraitIndex, spacerIndex;
        bool leftTail, rightTail;
        Color background, text;
    };
    // The template has portrait 0, bubble 1, spacer 2.
    const std::vector<Case> cases = {
        {Orientation::Right, 2, 0, false, true, Color(0, 0, 1, 1), Color(1, 1, 0, 1)},
        {Orientation::Left, 0, 2, true, false, Color(1, 0, 0, 1), Color(0, 1, 0, 1)},
    };
    // Each row posts a fresh copy, so the indices start from the template's order; the bubble
    // itself stays at 1 on both sides.
    for (const Case& c : cases) {
        SCOPED_TRACE(ser::NameOrNumber(c.side));
        Bubble bubble = Post("Hello", c.side);
        EXPECT_EQ(bubble.message->MessageOrientation(), c.side);
        EXPECT_EQ(bubble.iconRoot->GetTransform().GetSiblingIndex(), c.portraitIndex);
        EXPECT_EQ(bubble.spacer->GetTransform().GetSiblingIndex(), c.spacerIndex);
        EXPECT_EQ(bubble.tailLeft->ActiveSelf(), c.leftTail);
        EXPECT_EQ(bubble.tailRight->ActiveSelf(), c.rightTail);
        EXPECT_EQ(bubble.BackgroundColor(), c.background);
        // The hidden tail is coloured too, so it already matches the bubble if the side is changed
        // later.
        EXPECT_EQ(bubble.tailLeft->GetComponent<Image>()->GetColor(), c.background);
        EXPECT_EQ(bubble.tailRight->GetComponent<Image>()->GetColor(), c.background);
        EXPECT_EQ(bubble.message->TextColor(), c.text);
    }

    // A bubble turned round swaps back.
    Bubble bubble = Post("Turn", Orientation::Right);
    // Only the order and the tails change here: PostMessage picked the colours, and turning the
    // bubble leaves them as they were.
    bubble.message->SetMessageOrientation(Orientation::Left);
    EXPECT_EQ(bubble.iconRoot->GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(bubble.spacer->GetTransform().GetSiblingIndex(), 2);
    EXPECT_TRUE(bubble.tailLeft->ActiveSelf());
    EXPECT_FALSE(bubble.tailRight->ActiveSelf());
}

TEST_F(ChatLogTest, AnUnknownSideThrowsNamingTheValueAndLeavesNoBubble) {
    try {
        // The side is checked before Instantiate; a later check would leave a half-filled copy in
        // the content and break the count below.
        log->PostMessage("Hello", settings::AINPCType::Princess, static_cast<Orientation>(7), true);
        FAIL() << "expected a not-implemented error";
    } catch (const app::NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "7");
    }
    EXPECT_EQ(BubbleCount(), 0u);

    Bubble bubble = Post("Hello", Orientation::Right);
    EXPECT_THROW(bubble.message->SetMessageOrientation(static_cast<Orientation>(-1)),
                 app::NotImplementedException);
    // The value is checked before _orientation is stored, so the bubble keeps both its side and
    // its tail.
    EXPECT_EQ(bubble.message->MessageOrientation(), Orientation::Right);
    EXPECT_TRUE(bubble.tailRight->ActiveSelf());
}

TEST_F(ChatLogTest, ABubbleWithoutPortraitOrTailsIsStillPosted) {
    ChatMessage* messageTemplate = log->MessageTemplate();
    GameObject& templateObject = messageTemplate->GetGameObject();
    GameObject* background = Child(templateObject, "Background");
    // The parts are taken from the template itself, so the copy starts without them. The removal
    // is immediate because the post follows with no frame in between.
    Object::DestroyImmediate(Child(templateObject, "IconRoot"));
    Object::DestroyImmediate(Child(*background, "TailLeft"));
    Object::DestroyImmediate(Child(*background, "TailRight"));

    // The line break and the animation send this bubble through FitText, PreShow and Show while
    // its portrait and tails are null.
    log->PostMessage("Hello\nthere, a second line that is long", settings::AINPCType::Princess,
                     Orientation::Right, true);
    ASSERT_EQ(BubbleCount(), 1u);
    GameObject* copy = content->GetGameObject().GetChild(0);
    ChatMessage* message = copy->GetComponent<ChatMessage>();
    EXPECT_EQ(message->Icon(), nullptr);
    EXPECT_EQ(message->Text(), "Hello\nthere, a second line that is long");
    // The second line has 33 glyphs, 660 units at size 40 against a text width of 300.
    EXPECT_LT(message->FontSize(), 40);
    EXPECT_EQ(Child(*copy, "Background")->GetComponent<RectHoleImage>()->GetColor(), Color(0, 0, 1, 1));
    // Half a second in all, past the bubble's end at 0.3 s (0.1 delay plus 0.2 pop-in).
    Frames(10, 0.05f);
    EXPECT_FLOAT_EQ(Child(*copy, "Background")->GetComponent<CanvasGroup>()->Alpha(), 1);
}

TEST_F(ChatLogTest, TheListStaysAtTheTopUntilItOverflowsThenSticksToTheBottom) {
    const RectTransform& viewport = *log->Viewport();
    Post("One");
    // No frame has to pass before the size is checked, because Autoscroll rebuilds the content's
    // layout during the post.
    EXPECT_FLOAT_EQ(content->rect().height, 100);
    EXPECT_FLOAT_EQ(Top(*content), Top(viewport));
    Post("Two");
    EXPECT_FLOAT_EQ(content->rect().height, 200);
    EXPECT_FLOAT_EQ(Top(*content), Top(viewport)) << "200 is still shorter than the 250-unit viewport";
    Post("Three");
    // 300 is no longer less than 250, so Autoscroll changes from the top edge to the bottom one.
    EXPECT_FLOAT_EQ(content->rect().height, 300);
    EXPECT_FLOAT_EQ(Bottom(*content), Bottom(viewport)) << "the newest bubble is in view";
    Post("Four");
    EXPECT_FLOAT_EQ(content->rect().height, 400);
    EXPECT_FLOAT_EQ(Bottom(*content), Bottom(viewport));
}

TEST_F(ChatLogTest, PostingStopsAGlidingListSoTheNewestBubbleStaysInView) {
    for (const char* line : {"One", "Two", "Three"}) Post(line);
    auto* scroll = chat->GetComponent<ScrollRect>();
    scroll->SetVelocity({0, -2000});
    Post("Four");
    EXPECT_EQ(scroll->Velocity(), Vector2{});
    // The zero velocity shows that the glide was stopped; these frames show that the scroll rect
    // does not move the content later either.
    Frames(5);
    EXPECT_FLOAT_EQ(Bottom(*content), Bottom(*log->Viewport())) << "no glide moved the list afterwards";
}

TEST_F(ChatLogTest, AnAnimatedBubblePopsInPortraitFirstThenBubble) {
    // Neither PreShow nor Show runs for a still bubble, so both groups keep the template's alpha.
    Bubble still = Post("Still", Orientation::Left, false);
    EXPECT_FLOAT_EQ(still.IconGroup()->Alpha(), 1);
    EXPECT_FLOAT_EQ(still.BubbleGroup()->Alpha(), 1);

    Bubble bubble = Post("Pop", Orientation::Left, true);
    // No frame has run since the post, so these are still the values that PreShow set.
    EXPECT_FLOAT_EQ(bubble.IconGroup()->Alpha(), 0);
    EXPECT_FLOAT_EQ(bubble.BubbleGroup()->Alpha(), 0);
    EXPECT_EQ(bubble.background->GetTransform().LocalScale(), Vector3::zero);
    EXPECT_EQ(bubble.iconRoot->GetTransform().LocalScale(), Vector3::zero);

    // At 0.06 s the portrait is under way while the bubble's delay still runs; the next three
    // frames reach 0.15 s, past that delay.
    Frames(2, 0.03f);
    EXPECT_GT(bubble.IconGroup()->Alpha(), 0);
    EXPECT_FLOAT_EQ(bubble.BubbleGroup()->Alpha(), 0) << "the bubble waits 0.1 s";
    Frames(3, 0.03f);
    EXPECT_GT(bubble.BubbleGroup()->Alpha(), 0);
    // At 0.45 s both are done, the bubble having ended at 0.3 s.
    Frames(10, 0.03f);
    EXPECT_FLOAT_EQ(bubble.IconGroup()->Alpha(), 1);
    EXPECT_FLOAT_EQ(bubble.BubbleGroup()->Alpha(), 1);
    EXPECT_NEAR(bubble.background->GetTransform().LocalScale().x, 1, 1e-3f);
    EXPECT_NEAR(bubble.iconRoot->GetTransform().LocalScale().x, 1, 1e-3f);
}

TEST_F(ChatLogTest, ClearRemovesEveryBubbleButKeepsTheTemplate) {
    Post("One");
    // Animated, so its tweens are still pending when Clear destroys the bubble.
    Post("Two", Orientation::Right, true);
    log->Clear();
    // The pop-in of a cleared bubble goes with it.
    Frames(10, 0.03f);
    EXPECT_EQ(BubbleCount(), 0u);
    // The template sits beside the viewport and not under the content, so Clear does not reach it.
    ASSERT_NE(log->MessageTemplate(), nullptr);
    Post("Again");
    EXPECT_EQ(BubbleCount(), 1u);
    EXPECT_FLOAT_EQ(Top(*content), Top(*log->Viewport()));
}

}  // namespace
}  // namespace wf::ui

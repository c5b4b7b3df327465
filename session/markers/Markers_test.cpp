/*
 * Tests the floating markers and the enemy alert through their public calls, with simulated frames
 * standing in for play. The fixture supplies localized strings, a camera and one canvas, and each
 * marker test puts its own factory and inactive templates on that canvas before it creates a
 * marker. AlertTest adds an on-screen area, an icon and a hero, and checks the icon against points
 * projected by the same camera. Many checks depend on frames run beforehand, since pops, typing
 * and returns to the pool take time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "creatures/core/Enemy.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "session/input/Joystick.h"
#include "session/markers/AlertIcons.h"
#include "session/markers/Message.h"
#include "session/markers/MessageInfo.h"
#include "session/markers/SmallMarkers.h"
#include "session/markers/TimerIcons.h"

namespace wf::session {
namespace {

// The marker factories under one canvas rectangle, a camera at the origin's front and an English table.
class MarkersTest : public testing::EngineTest {
protected:
    // The localization service is shared by the whole process, so it is reset before this table
    // goes in and again in TearDown; otherwise strings would leak from one test into the next. The
    // config needs its language, provider and culture before SetConfig and Run.
    void SetUp() override {
        EngineTest::SetUp();
        services::LocalizationService::ResetForTests();
        auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
        provider->SetLocalizedStrings("en-US", {{"hello_key", "Hi!"},
                                                {"name_key", "Wood"},
                                                {"desc_key", "Found in the forest"},
                                                {"blank_key", ""}});
        auto config = std::make_shared<services::LocalizationServiceConfig>();
        config->LanguageSettings().Add(std::make_shared<services::LanguageSettings>("en-US"));
        config->SetLocalizationProvider(provider);
        config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
        services::LocalizationService::Instance().SetConfig(config, nullptr);
        services::LocalizationService::Instance().Run();

        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>();
        // The canvas starts with no factory; a test adds just the one it needs. Factory and
        // templates then share this transform, which the sibling order test relies on when it
        // counts children.
        canvas = GameObject::Create("Markers");
        canvas->AddComponent<RectTransform>();
    }
    void TearDown() override {
        services::LocalizationService::ResetForTests();
        EngineTest::TearDown();
    }

    // An inactive template under the canvas.
    GameObject* Template(const std::string& name) {
        GameObject* object = GameObject::Create(name, &canvas->GetTransform());
        // Switched off before its components are added, so the template itself is not a live
        // marker while it is being put together.
        object->SetActive(false);
        object->AddComponent<RectTransform>();
        object->AddComponent<CanvasGroup>();
        return object;
    }

    MessageFactory* MakeMessageFactory() {
        auto* factory = canvas->AddComponent<MessageFactory>();
        GameObject* object = Template("Message");
        // The message, its text view and the canvas group from Template all sit on one object,
        // because Message looks for its group on its own object.
        auto* message = object->AddComponent<Message>();
        message->SetTextView(object->AddComponent<wf::Text>());
        factory->SetTemplate(message);
        return factory;
    }

    MessageInfoFactory* MakeTipFactory() {
        auto* factory = canvas->AddComponent<MessageInfoFactory>();
        std::vector<Ref<MessageInfo>> templates;
        // One template for each type, so that a tip can be asked for by any of the three. Each
        // gets its own text and an icon on a child object; the last Setup argument stays null.
        for (MessageInfoType type :
             {MessageInfoType::Base, MessageInfoType::Icon, MessageInfoType::BaseButton}) {
            GameObject* object = Template("Tip");
            auto* tip = object->AddComponent<MessageInfo>();
            tip->SetType(type);
            tip->Setup(object->AddComponent<wf::Text>(),
                       GameObject::Create("Icon", &object->GetTransform())->AddComponent<Image>(), nullptr);
            templates.emplace_back(tip);
        }
        factory->SetTemplates(std::move(templates));
        return factory;
    }

    GameObject* canvas = nullptr;
};

TEST_F(MarkersTest, ABubbleRevealsItsTextOneLetterPerStepThenShowsItPlain) {
    MakeMessageFactory();
    Transform& anchor = GameObject::Create("Anchor")->GetTransform();
    Message* bubble = Message::Create(&anchor, "hello_key");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->AnimationInProgress());
    EXPECT_EQ(bubble->TextView()->GetText(), "Hi!") << "laid out with the whole text before it scales in";
    std::vector<std::string> shown;
    // Samples the text once a frame and records it only when it changes, so the list holds the
    // order of the texts and not how long each one stood. The limit of 60 frames ends the loop if
    // the animation never finishes, and the check after it then fails.
    for (int frame = 0; frame < 60 && bubble->AnimationInProgress(); ++frame) {
        Frames(1);
        const std::string& text = bubble->TextView()->GetText();
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    EXPECT_FALSE(bubble->AnimationInProgress());
    // Three letters give three typing steps, with the tail opening at character 1, 2 and 3. At
    // step 3 the tail is empty but its tags are still there; the plain text comes only when the
    // animation completes.
    const std::vector<std::string> expected = {
        "Hi!",                         // until the pop's first 0.15 s end
        "<color=#f5f3e6>Hi!</color>",  // the pop in, all in the tail colour
        "H<color=#f5f3e6>i!</color>",
        "Hi<color=#f5f3e6>!</color>",
        "Hi!<color=#f5f3e6></color>",
        "Hi!"};
    EXPECT_EQ(shown, expected);
}

TEST_F(MarkersTest, TheTailColourOpensAtACharacterNotInsideAMultiByteOne) {
    // The é takes two bytes in UTF-8, so character 1 starts at byte 2. An index counted in bytes
    // would put the tag between the two halves of the é and break the text.
    EXPECT_EQ(Message::ColorizedFromIdx("é1", 1), "é<color=#f5f3e6>1</color>");
    EXPECT_EQ(Message::ColorizedFromIdx("ab", 0), "<color=#f5f3e6>ab</color>");
}

TEST_F(MarkersTest, AHandlerBubbleGoesAtTheFirstStickMoveAndCallsItsActionOnce) {
    MessageFactory* factory = MakeMessageFactory();
    auto* joystick = GameObject::Create("Joystick")->AddComponent<Joystick>();
    GameObject* object = GameObject::Create("Link");
    auto* handler = object->AddComponent<MessageHandler>();
    handler->SetAnchor(&object->GetTransform());
    int calls = 0;

    // With no text set, the call returns before it subscribes to the stick. This first action must
    // therefore stay uncalled, and the final count of 1 covers that too.
    handler->ShowMassage([&] { ++calls; });
    EXPECT_TRUE(factory->ActiveProducts().empty()) << "an empty text shows nothing";

    handler->SetText("hello_key");
    handler->ShowMassage([&] { ++calls; });
    ASSERT_EQ(factory->ActiveProducts().size(), 1u);
    Frames(2);  // still scaling in
    joystick->Moved.Invoke();
    // The second move must find no subscriber left. Were the handler still connected, the action
    // would run again and the count would be 2.
    joystick->Moved.Invoke();
    // Time for the pop out to end, since the bubble is destroyed only in that sequence's callback.
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(factory->ActiveProducts().empty()) << "the bubble went back to its pool";
}

TEST_F(MarkersTest, ATipTextIsTheNameAndTheBoldDescriptionWithABreakOnlyBetweenBoth) {
    MakeTipFactory();
    struct Case {
        const char* name;
        const char* nameKey;
        const char* descriptionKey;
        const char* text;
    } cases[] = {{"both", "name_key", "desc_key", "Wood\n<b>Found in the forest</b>"},
                 {"name only", "name_key", "", "Wood<b></b>"},
                 {"description only", "", "desc_key", "<b>Found in the forest</b>"},
                 {"a blank translation", "name_key", "blank_key", "Wood<b></b>"}};
    Transform& anchor = GameObject::Create("Anchor")->GetTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageInfoData data;
        data.NameKey = c.nameKey;
        data.DescriptionKey = c.descriptionKey;
        MessageInfo* tip = MessageInfo::Create(MessageInfoType::Base, &anchor, data);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->ShownText(), c.text);
        // The tip is sent away and given 20 frames to leave, so that the next case does not run
        // beside one still on screen.
        tip->HideAndDestroy();
        Frames(20);
    }
}

TEST_F(MarkersTest, ATipHiddenWithoutATutorialLayerStillLeavesAndGoesBackToItsPool) {
    // No game manager and no tutorial layer exist here: the hide must run all the same, or the handler
    // that forgot the tip leaves it on screen and out of the pool.
    MessageInfoFactory* factory = MakeTipFactory();
    Transform& anchor = GameObject::Create("Anchor")->GetTransform();
    MessageInfoData data;
    data.DescriptionKey = "desc_key";
    MessageInfo* tip = MessageInfo::Create(MessageInfoType::Icon, &anchor, data);
    ASSERT_NE(tip, nullptr);
    // Lets the pop in finish, so that the hide starts from a fully shown tip.
    Frames(30);
    ASSERT_EQ(factory->ActiveProducts().size(), 1u);
    bool hidden = false;
    tip->Hide([&] { hidden = true; });
    Frames(20);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(tip->Group()->Alpha(), 0.0f);
    // The tip is already hidden here. A second hide must still run through to its end, as that is
    // what gives the tip back to the pool.
    tip->HideAndDestroy();
    Frames(20);
    EXPECT_TRUE(factory->ActiveProducts().empty());
    // The one tip made is now the one in the pool: it was kept for reuse and not lost.
    EXPECT_EQ(factory->Pool().size(), 1u);
}

TEST_F(MarkersTest, AFishLockShowsTheLevelTheFishNeeds) {
    auto* factory = canvas->AddComponent<FishLockFactory>();
    GameObject* object = Template("Lock");
    auto* lock = object->AddComponent<FishLock>();
    lock->SetTextView(object->AddComponent<wf::Text>());
    factory->SetTemplate(lock);
    // The level goes in as a number and must come out as its plain decimal text.
    FishLock* shown = FishLock::Create(12, &GameObject::Create("Fish")->GetTransform());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->TextView()->GetText(), "12");
}

TEST_F(MarkersTest, ANicknameIsAListNameOrPlayerWithANumberOfFourToSixDigits) {
    auto* factory = canvas->AddComponent<AIPlayerNicknameFactory>();
    GameObject* object = Template("Nickname");
    auto* label = object->AddComponent<AIPlayerNickname>();
    label->SetTextView(object->AddComponent<wf::Text>());
    factory->SetTemplate(label);
    const std::vector<std::string>& names = AIPlayerNickname::Nicknames();
    ASSERT_EQ(names.size(), 474u);
    // A set drops duplicates, so an equal size proves that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 474u);
    EXPECT_EQ(names.front(), "Nerd");
    Transform& target = GameObject::Create("AI")->GetTransform();
    // A fixed seed makes the 200 draws the same on every run, so the counts at the end cannot fail
    // by chance.
    Random::InitState(7);
    int listed = 0;
    int numbered = 0;
    for (int i = 0; i < 200; ++i) {
        AIPlayerNickname* made = AIPlayerNickname::Create(&target);
        const std::string text = made->TextView()->GetText();
        if (text.rfind("Player ", 0) == 0) {
            // "Player " is seven characters long, so the number starts at index 7. The bounds
            // allow 9900 to 998999, which is where the four to six digits come from.
            const long number = std::stol(text.substr(7));
            EXPECT_GE(number, 9900);
            EXPECT_LT(number, 999000);
            ++numbered;
        } else {
            EXPECT_NE(std::find(names.begin(), names.end(), text), names.end()) << text;
            ++listed;
        }
        made->Destroy();
    }
    // Both kinds have to turn up often, more than 60 times each in 200 draws, so neither branch
    // can be dead or rare.
    EXPECT_GT(listed, 60);
    EXPECT_GT(numbered, 60);
}

// ---- timers ----

TEST_F(MarkersTest, ARingShowsTheWholeSecondsStillToRunCappedAtItsDuration) {
    struct Case {
        float left;
        const char* text;
    } cases[] = {{5.0f, "5"}, {4.2f, "5"}, {3.0f, "4"}, {2.99f, "3"}, {0.01f, "1"}, {0.0f, "0"}};
    // Above zero the text is the whole seconds plus one, held to the duration: 2.99 gives 3, 3.0
    // gives 4, and 5.0 would give 6 but is capped at 5. Exactly 0 is the exception and shows 0, so
    // a running ring never reads 0 early.
    for (const Case& c : cases) EXPECT_EQ(TimerRing::SecondsText(c.left, 5), c.text) << c.left;
}

TEST_F(MarkersTest, ACountdownKeepsItsDurationForTimeZeroPausesAndEndsWithItsCallback) {
    GameObject* object = GameObject::Create("Ring");
    auto* ring = object->AddComponent<TimerRing>();
    auto* text = object->AddComponent<wf::Text>();
    ring->Setup(nullptr, text, false);
    int ended = 0;
    // The 0 is the duration argument. It leaves the ring with the 5 seconds it had before the
    // call, as the next check shows.
    ring->StartTimer([&] { ++ended; }, 0, 1.0f);
    EXPECT_FLOAT_EQ(ring->Time(), 5.0f) << "time 0 keeps the previous duration";
    Frames(6);
    ring->Pause = true;
    // Read after Pause is set, so the 30 frames that follow must leave exactly this value.
    const float paused = ring->CurrentTime();
    Frames(30);
    EXPECT_FLOAT_EQ(ring->CurrentTime(), paused);
    ring->Pause = false;
    // Enough frames for the rest of the countdown and some beyond its end; the count of 1 also
    // shows that the callback does not repeat.
    Frames(80);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(text->GetText(), "0");
    EXPECT_FALSE(ring->IsRunning());
}

TEST_F(MarkersTest, WaterWorkerIconsStandLastTheOneWithTheMostTimeFirst) {
    auto* factory = canvas->AddComponent<TimerIconFactory>();
    GameObject* object = Template("Worker");
    auto* icon = object->AddComponent<TimerIcon>();
    icon->SetType(TimerIconType::WarerWorker);
    icon->Setup(object->GetComponent<CanvasGroup>(), nullptr, object->AddComponent<TimerRing>(), true);
    factory->SetTemplates({Ref<TimerIcon>(icon)});
    GameObject* other = GameObject::Create("Other", &factory->GetTransform());
    std::vector<TimerIcon*> made;
    // Made in the order 10, 30, 20, which is neither rising nor falling, so the expected order 30,
    // 20, 10 cannot come from creation order or its reverse.
    for (float left : {10.0f, 30.0f, 20.0f})
        made.push_back(TimerIcon::Create(TimerIconType::WarerWorker, nullptr, 60, left));
    ASSERT_EQ(made.size(), 3u);
    Transform& parent = factory->GetTransform();
    const std::size_t count = parent.ChildCount();
    // The children are at least the template, the "Other" object and the three icons. With exactly
    // five, the icons hold indices 2 to 4 and "Other" has to be below 2.
    ASSERT_GE(count, 5u);
    EXPECT_EQ(parent.GetChild(count - 3), &made[1]->GetTransform()) << "30 s left";
    EXPECT_EQ(parent.GetChild(count - 2), &made[2]->GetTransform()) << "20 s left";
    EXPECT_EQ(parent.GetChild(count - 1), &made[0]->GetTransform()) << "10 s left";
    EXPECT_LT(other->GetTransform().GetSiblingIndex(), static_cast<int>(count) - 3);
}

// The alert area is a 400 x 300 rectangle centred on the screen (an overlay: local points are screen
// pixels from its centre); the icon inside it is 40 x 20 and the hero stands where the camera looks.
class AlertTest : public MarkersTest {
protected:
    void SetUp() override {
        MarkersTest::SetUp();
        Camera::AllCameras().front()->GetGameObject().SetTag("MainCamera");  // the gameplay camera
        GameObject* area = GameObject::Create("AlertArea");
        auto* rect = area->AddComponent<RectTransform>();
        rect->SetSizeDelta({400, 300});
        // Centred on the screen, so that a screen point minus Centre() is directly a local point
        // of the area. Seen depends on this.
        area->GetTransform().SetPosition(Centre());
        GameObject* iconObject = GameObject::Create("AlertIcon", &area->GetTransform());
        iconObject->AddComponent<RectTransform>()->SetSizeDelta({40, 20});
        GameObject* arrowObject = GameObject::Create("Arrow", &iconObject->GetTransform());
        icon = iconObject->AddComponent<UIAlertIcon>();
        icon->Setup(rect, arrowObject->AddComponent<RectTransform>(),
                    arrowObject->AddComponent<CanvasGroup>());
        hero = &GameObject::Create("Hero")->GetTransform();
        // Three units above this point lies the camera's axis, and Seen lifts an enemy by the same
        // three units. An enemy near the hero's height therefore appears close to the centre of
        // the area.
        hero->SetPosition({0, -3, 0});
    }
    static Vector3 Centre() { return Vector3(Screen::Width() / 2.0f, Screen::Height() / 2.0f, 0); }
    Enemy* MakeEnemy(Vector3 at) {
        GameObject* object = GameObject::Create("Enemy");
        object->GetTransform().SetPosition(at);
        return object->AddComponent<Enemy>();
    }
    // Where the enemy's head is seen, from the area's centre.
    static Vector2 Seen(const Enemy& enemy) {
        // Uses the same camera that SetUp tags as the gameplay camera, so expected positions
        // follow the real projection and the screen size instead of fixed pixel numbers.
        const Vector3 screen = Camera::AllCameras().front()->WorldToScreenPoint(
                                   enemy.GetTransform().Position() + Vector3(0, 3, 0)) -
                               Centre();
        return Vector2(screen.x, screen.y);
    }
    Vector3 IconAt() const { return icon->GetTransform().LocalPosition(); }

    UIAlertIcon* icon = nullptr;
    Transform* hero = nullptr;
};

TEST_F(AlertTest, TheArrowPointsAtTheNearestEnemyAndHidesWhileItIsInsideTheArea) {
    Enemy* far = MakeEnemy({100, -2.5f, 0});
    Enemy* near = MakeEnemy({-0.5f, -2.8f, 0});
    icon->PointAt(*hero, 1.0f);  // a whole second: the icon arrives
    EXPECT_EQ(icon->ArrowGroup()->Alpha(), 0.0f) << "the nearest enemy is on screen inside the area";
    // From the hero to the near enemy is (-0.5, 0.2), with a length of about 0.54, so the unit
    // direction has x near -0.93, just past the limit of -0.9.
    EXPECT_LT(icon->Arrow()->GetTransform().Up().x, -0.9f) << "toward the nearer enemy, to the left";
    const Vector2 q = Seen(*near);
    // The offsets below, +20 and -10, point to the centre only for a point up and to the left of
    // it. These checks stop the test if the projection ever puts the enemy in another quarter.
    ASSERT_LT(q.x, 0);
    ASSERT_GT(q.y, 0);
    // Half the icon's size in from the point, toward the area's centre.
    EXPECT_NEAR(IconAt().x, q.x + 20, 0.01f);
    EXPECT_NEAR(IconAt().y, q.y - 10, 0.01f);

    // An inactive enemy no longer counts, so the far one becomes the nearest without being moved.
    near->GetGameObject().SetActive(false);
    const Vector3 before = IconAt();
    icon->PointAt(*hero, 0.1f);  // a fifth of a second's worth: half the way
    EXPECT_EQ(icon->ArrowGroup()->Alpha(), 1.0f) << "the far enemy is off the area";
    EXPECT_GT(icon->Arrow()->GetTransform().Up().x, 0.9f);
    // The area reaches 200 to the right of its centre and the icon is 20 wide on each side of its
    // own, so x stops at 180. The height is not at an edge and still follows the enemy, less half
    // the icon's height.
    const Vector3 pinned(200 - 20, Seen(*far).y - 10, 0);
    EXPECT_NEAR(IconAt().x, (before.x + pinned.x) / 2, 0.01f) << "kept to the right edge, eased half way";
    EXPECT_NEAR(IconAt().y, (before.y + pinned.y) / 2, 0.01f);

    far->GetGameObject().SetActive(false);
    const Vector3 still = IconAt();
    icon->PointAt(*hero, 1.0f);
    EXPECT_EQ(IconAt(), still) << "no enemy: nothing moves";
    // With no enemy left the arrow keeps its last alpha as well; it is not faded out.
    EXPECT_EQ(icon->ArrowGroup()->Alpha(), 1.0f);
}

TEST_F(AlertTest, TheAlertButtonShowsItsIconExactlyWhileEnemiesAreActive) {
    GameObject* buttonObject = GameObject::Create("AlertButton");
    // Kept inactive until the icon is set, because the button brings its icon in line with the
    // flag when it wakes.
    buttonObject->SetActive(false);
    GameObject* mark = GameObject::Create("Mark", &buttonObject->GetTransform());
    auto* button = buttonObject->AddComponent<UIAlertButton>();
    button->SetIcon(mark);
    buttonObject->SetActive(true);
    EXPECT_FALSE(mark->ActiveSelf()) << "no enemies when the HUD wakes";
    Enemy* goblin = MakeEnemy({0, 0, 0});
    // No frame is run between adding the enemy and this check: the button follows the change in
    // the enemy count at once and does not poll.
    EXPECT_TRUE(button->EnemiesSpawned());
    EXPECT_TRUE(mark->ActiveSelf());
    Enemy* second = MakeEnemy({1, 0, 0});
    goblin->GetGameObject().SetActive(false);
    EXPECT_TRUE(mark->ActiveSelf()) << "one enemy is still about";
    buttonObject->SetActive(false);
    // The last enemy goes while the button is inactive, so this change reaches it only if
    // disabling does not disconnect it.
    second->GetGameObject().SetActive(false);
    buttonObject->SetActive(true);
    EXPECT_FALSE(button->EnemiesSpawned()) << "it kept following while the HUD was hidden";
    EXPECT_FALSE(mark->ActiveSelf());
}

}  // namespace
}  // namespace wf::session

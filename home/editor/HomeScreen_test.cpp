// The home screen's companions: the product lists spread their buttons over frames, the tabs clear the
// new marks of the tab left, turning leaves wall objects alone, and the editor switch shows only in a
// cleaned room, waits for the screen's content with its button off and hides the gameplay view while the
// editor is open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "economy/harvest/EmitterVariants.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "home/editor/HomeScreen.h"
#include "home/editor/RoomObjectSelect.h"
#include "home/editor/SwitchHomeEditorButton.h"
#include "home/rooms/HomeRooms.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::home {
namespace {

using settings::HomeRoomType;
using settings::HomeScreenType;

// Shared fixture for the editor tests: it builds scene objects, remembers the parentless ones and
// destroys them after each test. MakeCurrentRoom leaves a room active and current, and keeps its
// room set in the set field for tests that need to drive it.
class HomeEditorTest : public equipment::testing::SampleSettingsSaveTest {
protected:
    // Destroys the newest roots first and all of them before the base fixture tears down, so
    // whatever their disable and destroy callbacks do still happens against the base's set-up.
    void TearDown() override {
        for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
            if (*it) Object::DestroyImmediate(*it);
        SampleSettingsSaveTest::TearDown();
    }
    // Records parentless objects alone. A child goes when its root is destroyed, so recording it
    // too would make TearDown destroy it a second time.
    GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        if (!parent) _objects.push_back(object);
        return object;
    }
    storage::SaveHomeMembers& Home() { return SaveOf<storage::SaveHomeMembers>(); }

    // A room of the given type with that many pieces of trash, made current in a room set.
    HomeRoom* MakeCurrentRoom(HomeRoomType type, int trash) {
        GameObject* object = Make(ser::NameOrNumber(type));
        // The room stays inactive until its volume, type and trash are in place, so its activation
        // callbacks meet a complete room. The set below is built the same way.
        object->SetActive(false);
        std::vector<Ref<economy::TrashResourceEmitter>> pieces;
        for (int i = 0; i < trash; ++i)
            pieces.emplace_back(
                Make("trash", &object->GetTransform())->AddComponent<economy::TrashResourceEmitter>());
        auto* volume = object->AddComponent<BoxCollider>();
        volume->SetSize({10, 3, 8});
        volume->SetIsTrigger(true);
        auto* room = object->AddComponent<HomeRoom>();
        room->SetUp(type, volume, {}, {}, {});
        room->SetTrash(pieces);
        object->SetActive(true);
        GameObject* setObject = Make("set");
        setObject->SetActive(false);
        set = setObject->AddComponent<HomeRoomSet>();
        set->SetRooms({Ref<HomeRoom>(room)});
        setObject->SetActive(true);
        // Comes after both activations, so the change of room is made on a set that is already
        // running and holds this room.
        set->SetCurrentRoom(room);
        return room;
    }

    // The set from the latest MakeCurrentRoom call; null in a test that has made no room.
    HomeRoomSet* set = nullptr;
    std::vector<GameObject*> _objects;
};

// ---- product lists ----

TEST_F(HomeEditorTest, AListShowsOneButtonThenTenAFrameAndItsCheckMarksAFrameAfterTheLast) {
    GameObject* factoryObject = Make("factory");
    auto* factory = factoryObject->AddComponent<RoomObjectSelectButtonFactory>();
    GameObject* templateObject = Make("button", &factoryObject->GetTransform());
    // The template is switched off before it gets its parts, so it is a pattern for the factory
    // and not a live button of its own.
    templateObject->SetActive(false);
    auto* check = Make("check", &templateObject->GetTransform())->AddComponent<Image>();
    auto* buttonTemplate = templateObject->AddComponent<RoomObjectSelectButton>();
    buttonTemplate->SetParts(nullptr, check, nullptr, nullptr);
    factory->SetTemplate(buttonTemplate);

    GameObject* listObject = Make("list");
    auto* list = listObject->AddComponent<RoomObjectSelectTab>();
    list->SetUp(HomeScreenType::Interior, &listObject->GetTransform());
    std::vector<std::string> ids;
    // 25 is chosen so the last batch is a partial one: 1 at once, then 10, 10 and the remaining 4.
    for (int i = 0; i < 25; ++i) ids.push_back("part" + std::to_string(i));
    std::vector<std::string> pressed;
    // The predicate marks part3 as selected and nothing else, and the press callback records the
    // ids it is given, so the checks below can tell one button from another.
    list->StartRoutine(list->Initialize(
        nullptr, ids, [](const std::string& id) { return id == "part3"; },
        [&](const std::string& id) { pressed.push_back(id); }));
    // Counted before a frame has passed: the routine runs up to its first wait inside
    // StartRoutine, so one button is already there.
    std::vector<std::size_t> counts{list->Buttons().size()};
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        counts.push_back(list->Buttons().size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 11, 21, 25}));
    ASSERT_EQ(list->Buttons().size(), 25u);
    EXPECT_FALSE(list->Buttons()[3]->Selected()) << "no check marks before the frame after the last button";
    // This is the fourth frame. The third brought buttons 22 to 25, and the check marks follow one
    // frame after that.
    Frames(1);
    EXPECT_TRUE(list->Buttons()[3]->Selected());
    EXPECT_FALSE(list->Buttons()[4]->Selected());
    EXPECT_EQ(list->Buttons()[24]->Id(), "part24");
    // Pressing a button from the middle of the second batch shows that it kept its own id and did
    // not take that of the last one created.
    list->Buttons()[7]->OnClick();
    EXPECT_EQ(pressed, std::vector<std::string>{"part7"});
}

// The tutorial hand sits on the button of the mission's product while it is bought and not placed; a press
// takes it away.
TEST_F(HomeEditorTest, TheTutorialHandShowsOnTheMissionsProductUntilItIsPressed) {
    // The rows cover a matching product for both missions, a product that does not belong to the
    // mission, and a matching product that is already placed. The placed row has to stay last: the
    // cases share one save, and a placed carpet would take the hand away from the first row.
    struct Case {
        const char* mission;
        const char* product;
        bool placed, hand;
    } cases[] = {
        {"PurchaseHome", "Vintage_Carpet_Round", false, true},
        {"Place_HomeProduct_Bed", "Tropical_Bed_Brown", false, true},
        {"Place_HomeProduct_Bed", "Vintage_Carpet_Round", false, false},
        {"PurchaseHome", "Vintage_Carpet_Round", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + " " + c.product);
        SaveOf<storage::SaveMissionMembers>().SetCurrentMission(c.mission);
        Home().PurchaseHomeProduct(c.product);
        if (c.placed) Home().PlacedHomeProduct(c.product);
        GameObject* object = Make(c.product);
        auto* button = object->AddComponent<RoomObjectSelectButton>();
        int pressed = 0;
        button->Initialize(
            c.product, 0, nullptr, [&](const std::string&) { ++pressed; }, false);
        EXPECT_EQ(button->TutorialActive(), c.hand);
        button->OnClick();
        EXPECT_FALSE(button->TutorialActive());
        // The press reaches the callback in all four cases, whether or not the hand was showing.
        EXPECT_EQ(pressed, 1);
    }
}

// ---- the screen ----

TEST_F(HomeEditorTest, TurningMovesEveryObjectButAWallObjectAndLeavingATabClearsItsNewMarks) {
    HomeRoom* room = MakeCurrentRoom(HomeRoomType::DefaultRoom, 0);
    GameObject* controllerObject = Make("controller");
    auto* controller = controllerObject->AddComponent<InteriorDragController>();
    GameObject* screenObject = Make("screen");
    // Kept inactive until SetParts has handed over the controller, which the screen needs to find
    // the selected object. The tab and page lists are empty because the checks below read the save
    // and the screen's own state.
    screenObject->SetActive(false);
    auto* screen = screenObject->AddComponent<HomeScreen>();
    screen->SetParts(controller, {}, {});
    screenObject->SetActive(true);

    // The tag is what differs between the cases. Each object starts unrotated, so one right turn
    // of 90 reads directly as a yaw of 90, and a wall object stays at 0.
    struct Case {
        const char* tag;
        float turned;
    } cases[] = {{"Floor", 90}, {"Untagged", 90}, {"Wall", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* object = Make(c.tag);
        object->SetTag(c.tag);
        auto* box = object->AddComponent<BoxCollider>();
        auto* interior = object->AddComponent<InteriorObject>();
        interior->SetParts(box, false);
        interior->Initialize(Vector3(5, 0, 4), Quaternion::identity, room);
        // Rotate takes no object, so the new one has to be selected first; otherwise the turn
        // would go to the object of the previous case.
        controller->Select(interior);
        screen->OnTurnRightButtonPressed();
        EXPECT_NEAR(object->GetTransform().EulerAngles().y, c.turned, 1e-3f);
    }

    // "Wooden_Chair" waits on the interior tab, "Wall_Bamboo" on the wall tab.
    Home().AddNewPurchasedHomeProduct("Wooden_Chair");
    Home().AddNewPurchasedHomeProduct("Wall_Bamboo");
    // The screen starts on the None type, so this first press leaves no product tab and clears
    // nothing. The next press leaves Interior and clears its mark, while the mark on Wall remains
    // because that tab has just been entered.
    screen->TabButton(HomeScreenType::Interior);
    EXPECT_EQ(Home().GetNewPurchasedHomeProducts(HomeScreenType::Interior), 1) << "nothing left yet";
    screen->TabButton(HomeScreenType::Wall);
    EXPECT_EQ(Home().GetNewPurchasedHomeProducts(HomeScreenType::Interior), 0);
    EXPECT_EQ(Home().GetNewPurchasedHomeProducts(HomeScreenType::Wall), 1);
    EXPECT_EQ(screen->GetHomeScreenType(), HomeScreenType::Wall);
}

// Placing saves every open room (its products then count as placed); removing only fixes the positions.
TEST_F(HomeEditorTest, PlaceSavesTheLayoutAndRemoveDoesNot) {
    HomeRoom* room = MakeCurrentRoom(HomeRoomType::DefaultRoom, 0);
    // Gives the room its starting floor and walls. The assertion after it pins the floor's id,
    // since the test uses the placed state of that product to tell whether a layout was saved.
    set->UpdateRooms();
    ASSERT_EQ(room->FloorId(), "Floor_Wooden");
    GameObject* controllerObject = Make("controller");
    auto* controller = controllerObject->AddComponent<InteriorDragController>();
    GameObject* screenObject = Make("screen");
    screenObject->SetActive(false);
    auto* screen = screenObject->AddComponent<HomeScreen>();
    screen->SetParts(controller, {}, {});
    screenObject->SetActive(true);

    // No furniture is selected in this test, so both buttons are pressed on an empty selection.
    // Remove comes first because a save made by Place would already have marked the floor as
    // placed.
    screen->OnRemoveButtonPressed();
    // The wait matters most for the negative check: without it, a save that finishes some frames
    // later would go unnoticed.
    Frames(3);
    EXPECT_FALSE(Home().WasHomeProductPlaced("Floor_Wooden")) << "removing saves nothing";
    screen->OnPlaceButtonPressed();
    Frames(3);
    EXPECT_TRUE(Home().WasHomeProductPlaced("Floor_Wooden"));
    EXPECT_TRUE(Home().WasHomeProductPlaced("Wall_Plaster"));
}

TEST_F(HomeEditorTest, WithTheBannerShownThePanelsAndTheCloseButtonSit100UnitsHigher) {
    // The first index is the banner, off then on; the second is the part, in the order close,
    // select, placement.
    float heights[2][3] = {};
    for (int banner = 0; banner < 2; ++banner) {
        // Must be applied before the screen is activated, because the heights are read right after
        // activation and no frame runs in between.
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            banner ? R"({"_isBannerEnabled": "Android"})" : R"({"_isBannerEnabled": "None"})");
        GameObject* screenObject = Make("screen");
        screenObject->SetActive(false);
        std::vector<RectTransform*> rects;
        auto part = [&](const char* name) {
            GameObject* object = Make(name, &screenObject->GetTransform());
            auto* rect = object->AddComponent<RectTransform>();
            // The parts start at 40, not at 0, to show that the lift is added to the authored
            // height: 40 + 100 = 140. A lift that overwrote the position would give 100.
            rect->SetAnchoredPosition(Vector2(0, 40));
            rects.push_back(rect);
            return object;
        };
        auto* close = part("close")->AddComponent<ui::NimboButton>();
        auto* select = part("select")->AddComponent<HomeScreenPageContainer>();
        auto* placement = part("placement")->AddComponent<HomeScreenPageContainer>();
        auto* screen = screenObject->AddComponent<HomeScreen>();
        screen->SetPanels(close, select, placement);
        screenObject->SetActive(true);
        for (int i = 0; i < 3; ++i)
            heights[banner][i] = rects[static_cast<std::size_t>(i)]->AnchoredPosition().y;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(heights[0][i], 40);
        EXPECT_FLOAT_EQ(heights[1][i], 140);
    }
}

// A failed load of the full icon atlas is tried again until one succeeds; the icon turns meanwhile.
TEST_F(HomeEditorTest, AMissingRemoteAtlasIsRetriedEveryFrameWhileTheIconSpins) {
    GameObject* screenObject = Make("screen");
    auto* screen = screenObject->AddComponent<HomeScreen>();
    int loads = 0;
    bool arrive = false;
    // Floor_Wooden is in the local atlas and Wooden_Chair is not, so the two requests below take
    // different paths: the first is served at once, the second has to go through the loader.
    screen->SetAtlases({Sprite::Named("Floor_Wooden")}, "HomePartIcons");
    // Answers within the call itself, with no list until arrive is set. The flag is captured by
    // reference, so flipping it later changes the outcome of the next retry without a new loader.
    screen->SetAtlasLoader(
        [&](const std::string& key, std::function<void(std::optional<std::vector<std::string>>)> done) {
            EXPECT_EQ(key, "HomePartIcons");
            ++loads;
            if (arrive)
                done(std::vector<std::string>{"Wooden_Chair"});
            else
                done(std::nullopt);
        });
    auto* local = Make("local", &screenObject->GetTransform())->AddComponent<Image>();
    screen->GetHomePartIcon("Floor_Wooden", local);
    EXPECT_EQ(loads, 0) << "a local icon needs no atlas";
    auto* icon = Make("icon", &screenObject->GetTransform())->AddComponent<Image>();
    screen->GetHomePartIcon("Wooden_Chair", icon);
    Frames(4);
    // A lower bound and not an exact count, so the test does not depend on which of the four
    // frames makes the first attempt.
    EXPECT_GE(loads, 3);
    EXPECT_FALSE(screen->AtlasStatus().has_value()) << "the last load failed";
    // One degree is enough to tell a turning icon from one at rest, without fixing the speed or
    // direction of the spin.
    EXPECT_GT(std::abs(icon->GetTransform().EulerAngles().z), 1.0f) << "the icon spins";
    arrive = true;
    Frames(3);
    EXPECT_EQ(screen->AtlasStatus(), std::optional<bool>(true));
    ASSERT_NE(icon->GetSprite(), nullptr);
    EXPECT_EQ(icon->GetSprite()->Name(), "Wooden_Chair");
    // The spin has to be undone when the sprite arrives, or the icon would stay tilted at the
    // angle it had reached.
    EXPECT_EQ(icon->GetTransform().EulerAngles().z, 0);
    // Taken after the successful load, so a retry loop that kept running would raise the count
    // during the next three frames.
    const int settled = loads;
    Frames(3);
    EXPECT_EQ(loads, settled) << "a loaded atlas is not loaded again";
}

// The three points fit 1.125 + 0.125 * sin(8t): at 0 the sine is 0 and gives the middle, at pi/16
// it is 1 and gives 1.25, at 3*pi/16 it is -1 and gives 1.
TEST(HomeScreenPulse, ThePlaceButtonPulsesBetweenOneAndAQuarterMore) {
    EXPECT_FLOAT_EQ(HomeScreenPlaceButtonTutorialBounce::PulseScale(0), 1.125f);
    EXPECT_FLOAT_EQ(HomeScreenPlaceButtonTutorialBounce::PulseScale(3.14159265 / 16), 1.25f);
    EXPECT_NEAR(HomeScreenPlaceButtonTutorialBounce::PulseScale(3 * 3.14159265 / 16), 1.0f, 1e-6f);
}

// ---- the editor switch ----

class SwitchHomeEditorButtonTest : public HomeEditorTest {
protected:
    // Builds the switch with its button as a child and the gameplay view as a separate root, then
    // activates it once SetParts has run. Calling it again replaces the three pointers below; the
    // earlier objects live on until TearDown.
    void MakeSwitch() {
        GameObject* object = Make("switch");
        object->SetActive(false);
        GameObject* buttonObject = Make("HomeEditorButton", &object->GetTransform());
        button = buttonObject->AddComponent<ui::NimboButton>();
        GameObject* hud = Make("hud");
        gameplay = hud->AddComponent<CanvasGroup>();
        editorSwitch = object->AddComponent<SwitchHomeEditorButton>();
        editorSwitch->SetParts(button, nullptr, gameplay);
        object->SetActive(true);
    }
    ui::NimboButton* button = nullptr;
    CanvasGroup* gameplay = nullptr;
    SwitchHomeEditorButton* editorSwitch = nullptr;
};

TEST_F(SwitchHomeEditorButtonTest, TheButtonShowsOnlyInACleanedRoom) {
    // The rows are a room with trash left, a room with trash that the save already counts as
    // cleaned, and a room without trash. The first must run before the second, whose cleaned mark
    // stays in the shared save.
    struct Case {
        int trash;
        bool cleanedBefore, shown;
    } cases[] = {{2, false, false}, {2, true, true}, {0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.trash) + (c.cleanedBefore ? " cleaned" : ""));
        if (c.cleanedBefore) Home().SetRoomCleaned(HomeRoomType::RightRoom, c.trash);
        HomeRoom* room = MakeCurrentRoom(HomeRoomType::RightRoom, c.trash);
        MakeSwitch();
        // Called directly with the room, so the result does not depend on when the room set
        // announces its change.
        editorSwitch->OnCurrentRoomChanged(room);
        EXPECT_EQ(button->GetGameObject().ActiveSelf(), c.shown);
    }
}

// Both callbacks are kept instead of being answered at once, which lets the test look at the
// switch between the click, the end of the download and the closing of the screen.
TEST_F(SwitchHomeEditorButtonTest, AClickWaitsForTheContentWithTheButtonOffThenHidesTheGameplayView) {
    MakeSwitch();
    GameObject* cameraObject = Make("camera");
    cameraObject->AddComponent<Camera>();
    auto* camera = cameraObject->AddComponent<session::GameplayCamera>();
    std::function<void(bool)> finishDownload;
    editorSwitch->SetDownload([&](std::function<void(bool)> done) { finishDownload = std::move(done); });
    std::function<void()> closeScreen;
    int opened = 0;
    editorSwitch->SetOpenScreen([&](std::function<void()> closed) {
        ++opened;
        closeScreen = std::move(closed);
    });

    // A failed download leaves everything as it was, the button usable again.
    editorSwitch->OnClick();
    EXPECT_FALSE(button->Interactable());
    finishDownload(false);
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(opened, 0);
    EXPECT_FLOAT_EQ(gameplay->Alpha(), 1);

    // The same switch is clicked again after the failure, which shows that a failed attempt does
    // not block the next one.
    editorSwitch->OnClick();
    EXPECT_FALSE(button->Interactable()) << "a second tap cannot open a second screen";
    finishDownload(true);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(gameplay->Alpha(), 0);
    EXPECT_EQ(camera->Target(), nullptr);
    // Plays the part of the screen reporting that it has closed; the gameplay view has to come
    // back from this callback alone.
    closeScreen();
    EXPECT_FLOAT_EQ(gameplay->Alpha(), 1);
}

}  // namespace
}  // namespace wf::home

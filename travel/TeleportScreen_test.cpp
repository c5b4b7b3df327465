// The teleport screen: one map per level, the points of the level's enabled teleports, the hero's point
// closing with no choice, the close paths, the markers told the built places, and the focus.
#include "travel/TeleportScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/receivers/ReceiverVariants.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "travel/Teleport.h"
#include "ui/screens/BuiltInScreenManager.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::session::travel {

// A marker that records the places it was told.
class RecordingTeleportMapMarker : public Component, public ITeleportMapMarker {
public:
    void Initialize(const std::map<std::string, economy::UnlockableByResource*>& places) override {
        // Clearing first makes the list hold the latest call only, while the counter below keeps
        // growing and so exposes a repeated call.
        told.clear();
        // The map iterates in key order, so the recorded ids come out sorted whatever the order of
        // the objects in the scene.
        for (const auto& [id, place] : places) told.push_back(id);
        ++initialized;
    }
    std::vector<std::string> told;
    int initialized = 0;
    WF_SERIALIZABLE(RecordingTeleportMapMarker)
};

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::RecordingTeleportMapMarker, "RecordingTeleportMapMarker");

namespace wf::session::travel {
namespace {

// A point of a map: its button, icon and pulse.
nlohmann::json Point(const std::string& id, float x, float y) {
    // The id is spliced into the text unescaped, so it must be plain characters. It also prefixes
    // the component ids that the $ref entries resolve: "north" yields p-north-icon,
    // p-north-button, p-north-point and p-north-pulse, and TeleportScene lists p-north-point among
    // the map's buttons. White and green pulse colours let a test tell the two kinds of point
    // apart.
    return nlohmann::json::parse(R"({"id": "p-)" + id + R"(", "name": "Point-)" + id + R"(", "components": [
      {"type": "RectTransform", "fields": {"m_SizeDelta": [80, 80], "m_AnchoredPosition": [)" +
                                 std::to_string(x) + ", " + std::to_string(y) + R"(]}},
      {"type": "Image", "id": "p-)" +
                                 id + R"(-icon"},
      {"type": "NimboButton", "id": "p-)" +
                                 id + R"(-button", "fields": {"m_TargetGraphic": {"$ref": "p-)" + id +
                                 R"(-icon"}}},
      {"type": "TeleportScreenButton", "id": "p-)" +
                                 id + R"(-point", "fields": {
         "_button": {"$ref": "p-)" +
                                 id + R"(-button"}, "_icon": {"$ref": "p-)" + id + R"(-icon"},
         "_currentIcon": "Map/here", "_targetIcon": "Map/there",
         "_teleportId": ")" + id +
                                 R"(", "_pulse": {"$ref": "p-)" + id + R"(-pulse"},
         "_pointPulseColor": {"r": 1, "g": 1, "b": 1, "a": 1},
         "_currentPointPulseColor": {"r": 0, "g": 1, "b": 0, "a": 1}}}],
      "children": [{"name": "Pulse", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "p-)" +
                                 id + R"(-pulse"}]}]})");
}

// Two maps: the harbour's (north, south, east and a west teleport the level does not have) with a marker
// and the focus, and another island's.
nlohmann::json TeleportScene() {
    // The button references name points that are only added below, so the ids here and the ones
    // built by Point must stay in step.
    nlohmann::json harbour = nlohmann::json::parse(R"({"id": "harbour", "name": "HarbourMap", "components": [
      {"type": "RectTransform"},
      {"type": "TeleportScreenMap", "id": "harbour-map", "fields": {"_level": "Harbour",
         "_teleportButtons": [{"$ref": "p-north-point"}, {"$ref": "p-south-point"}, {"$ref": "p-east-point"},
                              {"$ref": "p-west-point"}],
         "_contentRT": {"$ref": "harbour-content"}, "_focusOnCurrentPoint": true,
         "_mapResourceIndicators": [{"$ref": "harbour-marker"}]}}],
      "children": [{"id": "harbour-content", "name": "Content", "components": [{"type": "RectTransform"}],
                    "children": []},
                   {"name": "Marker", "components": [{"type": "RecordingTeleportMapMarker", "id": "harbour-marker"}]}]})");
    // The points go under children[0], the Content object, because that is the transform the map
    // shifts to focus; as its children they move along with it. The unequal positions make a wrong
    // focus show up in the result.
    for (auto [id, x, y] : std::vector<std::tuple<std::string, float, float>>{
             {"north", 0, 300}, {"south", 0, -300}, {"east", 200, 40}, {"west", -200, 0}})
        harbour["children"][0]["children"].push_back(Point(id, x, y));
    // This map has no buttons and does not ask for focus. It carries a marker only, to show that a
    // map hidden for its level still passes on the places.
    nlohmann::json other = nlohmann::json::parse(R"({"id": "other", "name": "OtherMap", "components": [
      {"type": "RectTransform"},
      {"type": "TeleportScreenMap", "id": "other-map", "fields": {"_level": "DistantIsland",
         "_mapResourceIndicators": [{"$ref": "other-marker"}]}}],
      "children": [{"name": "Marker", "components": [{"type": "RecordingTeleportMapMarker", "id": "other-marker"}]}]})");
    nlohmann::json blocker = nlohmann::json::parse(R"({"name": "TouchBlocker", "components": [
      {"type": "RectTransform"}, {"type": "Image", "id": "blocker-image"},
      {"type": "NimboButton", "id": "blocker", "fields": {"m_TargetGraphic": {"$ref": "blocker-image"}}}]})");
    nlohmann::json close = nlohmann::json::parse(R"({"name": "CloseButton", "components": [
      {"type": "RectTransform"}, {"type": "Image", "id": "close-image"},
      {"type": "NimboButton", "id": "close", "fields": {"m_TargetGraphic": {"$ref": "close-image"}}}]})");
    // The fields of the screen component refer by id to objects that are attached to the scene
    // further down.
    nlohmann::json scene = ui::screentesting::ScreenScene(
        "TeleportScreen", "TeleportScreen",
        nlohmann::json::parse(
            R"({"_rootContent": {"$ref": "content-group"}, "_closeButton": {"$ref": "close"},
            "_touchBlocker": {"$ref": "blocker"}, "_maps": [{"$ref": "harbour-map"}, {"$ref": "other-map"}]})"));
    // A reference into the scene, so the children added through it are part of what is returned.
    // It relies on the screen's object being the last one in the list.
    nlohmann::json& root = scene["objects"].back();
    root["children"] = nlohmann::json::array();
    root["children"].push_back(blocker);
    root["children"].push_back(nlohmann::json::parse(R"({"name": "Content", "components": [
        {"type": "RectTransform"}, {"type": "CanvasGroup", "id": "content-group"}], "children": []})"));
    // Index 1 is the Content object with the canvas group, because the touch blocker was pushed
    // first. Maps and close button sit under it, while the blocker stays outside the faded group.
    root["children"][1]["children"].push_back(harbour);
    root["children"][1]["children"].push_back(other);
    root["children"][1]["children"].push_back(close);
    return scene;
}

// The harbour's teleports (no west one) and a built mill.
constexpr const char* kHarbour = R"({"objects": [
  {"name": "Teleport-north", "components": [{"type": "Teleport", "fields": {"_id": "north"}}]},
  {"name": "Teleport-south", "components": [{"type": "Teleport", "fields": {"_id": "south"}}]},
  {"name": "Teleport-east", "components": [{"type": "Teleport", "fields": {"_id": "east"}}]},
  {"name": "Mill", "components": [
     {"type": "LimitedResourceReceiver", "id": "mill-site", "fields": {"_productId": "Level_1_sawmill"}},
     {"type": "UnlockableByResource", "fields": {"_resourceReceiver": {"$ref": "mill-site"}}}]}]})";

// Runs the real screen against a small harbour level. SetUp builds the level and registers the
// screen's scene, Open shows the screen and stores its result in answer, and WaitAnswer runs until
// that result arrives.
class TeleportScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        // Dropping the instance makes the next line create the settings anew, so nothing carries
        // over from an earlier test.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        SceneDocument::BuildScene(SceneDocument::Parse(kHarbour, "harbour"), *SceneManager::GetActiveScene(),
                                  "harbour");
        // Guards the fixture itself: with a different count, the checks on hidden and shown points
        // would fail for the wrong reason.
        ASSERT_EQ(Teleport::Count(), 3);
        const nlohmann::json scene = TeleportScene();
        // The lambda keeps its own copy of the scene, so it outlives SetUp and can serve a new
        // screen for each Open. Other names get no scene.
        SceneManager::SetSceneSource([scene](const std::string& name) -> std::optional<nlohmann::json> {
            if (name == "TeleportScreen") return scene;
            return std::nullopt;
        });
        ui::UIScreenLayout::SetScreenManager(std::make_shared<ui::BuiltInScreenManager>());
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        // The save is uninstalled while the temporary directory still exists, since _data is
        // destroyed only with the fixture.
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    TeleportScreen* Open(const std::string& current) {
        // Tests open the screen several times; a leftover answer would make WaitAnswer succeed at
        // once with the previous result.
        answer.reset();
        TeleportScreen::Show(TeleportScreenParameters{"Harbour", current},
                             [this](TeleportScreenResult result) { answer = result; });
        TeleportScreen* screen = nullptr;
        // Showing is not immediate, so this runs until the screen can be found. If it does not
        // turn up, null is returned, which is why callers assert on the pointer.
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<TeleportScreen>()) != nullptr; });
        return screen;
    }
    bool WaitAnswer() {
        // The result comes only after the 0.2 s fade-out, so the limit has to leave room for that.
        return RunUntil([&] { return answer.has_value(); }, 120);
    }
    // Inside the tests this member hides the free function Point that builds the JSON. It searches
    // the first map, the harbour's, and finds hidden buttons as well, so a test can check that one
    // is hidden.
    static TeleportScreenButton* Point(TeleportScreen& screen, const std::string& id) {
        for (const Ref<TeleportScreenButton>& button : screen.Maps().front()->Buttons())
            if (button && button->TeleportId() == id) return button.Get();
        return nullptr;
    }

    // Empty means the screen has not closed yet; a value whose Selected is empty means it closed
    // with no choice. The optional keeps the two apart.
    std::optional<TeleportScreenResult> answer;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

TEST_F(TeleportScreenTest, TheLevelsMapShowsItsEnabledTeleportsAndTheHerosPointApart) {
    // The hero stands on north, so that point alone should get the current icon and the green
    // pulse.
    TeleportScreen* screen = Open("north");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Maps().size(), 2u);
    TeleportScreenMap* harbour = screen->Maps()[0].Get();
    TeleportScreenMap* other = screen->Maps()[1].Get();
    EXPECT_TRUE(harbour->GetGameObject().ActiveSelf());
    EXPECT_FALSE(other->GetGameObject().ActiveSelf()) << "another level's map is hidden";

    struct Case {
        const char* id;
        bool shown;
        const char* icon;
        Color pulse;
    };
    // For west the icon and colour are placeholders: the level has no such teleport, so its button
    // is hidden before either is set.
    for (const Case& c :
         {Case{"north", true, "Map/here", Color(0, 1, 0, 1)},
          Case{"south", true, "Map/there", Color(1, 1, 1, 1)},
          Case{"east", true, "Map/there", Color(1, 1, 1, 1)}, Case{"west", false, "", Color()}}) {
        SCOPED_TRACE(c.id);
        TeleportScreenButton* point = Point(*screen, c.id);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetGameObject().ActiveSelf(), c.shown);
        // Initialize returns early for a hidden button, which leaves nothing further to compare.
        if (!c.shown) continue;
        ASSERT_NE(point->Icon()->GetSprite(), nullptr);
        EXPECT_EQ(point->Icon()->GetSprite()->Name(), c.icon);
        EXPECT_EQ(point->Pulse()->GetColor(), c.pulse);
        // The pulse waits 0.7 s at scale 0, then grows and fades for ever.
        EXPECT_EQ(point->Pulse()->GetTransform().LocalScale(), Vector3(0, 0, 0));
    }
    // The condition is never true, so this simply uses up its budget of 90. That has to outlast
    // the 0.7 s delay for the growth to be visible in the next check.
    RunUntil([] { return false; }, 90);
    EXPECT_GT(Point(*screen, "south")->Pulse()->GetTransform().LocalScale().x, 0.1f);

    // Both maps' markers are told the level's built places.
    for (TeleportScreenMap* map : {harbour, other}) {
        // The argument includes inactive objects, which the second map needs because it has been
        // hidden.
        auto* marker = map->GetGameObject().GetComponentInChildren<RecordingTeleportMapMarker>(true);
        ASSERT_NE(marker, nullptr);
        // One opening tells a marker once, whether its map is shown or hidden.
        EXPECT_EQ(marker->initialized, 1);
        EXPECT_EQ(marker->told, std::vector<std::string>{"Level_1_sawmill"});
    }
    // The content is centred on the hero's point.
    EXPECT_EQ(harbour->Content()->AnchoredPosition(), Vector2(0, -300));
}

TEST_F(TeleportScreenTest, PickingAnotherPointAnswersItAndTheHerosOwnPointAnswersNothing) {
    struct Case {
        const char* picked;
        const char* answered;
    };
    // North is the current point in both rounds, so picking it takes the branch that closes with
    // an empty result, while south is returned as picked.
    for (const Case& c : {Case{"south", "south"}, Case{"north", ""}}) {
        SCOPED_TRACE(c.picked);
        TeleportScreen* screen = Open("north");
        ASSERT_NE(screen, nullptr);
        Point(*screen, c.picked)->Select();
        // Closing is flagged at once, although the answer is delivered only when the fade-out
        // ends.
        EXPECT_TRUE(screen->IsClosing());
        ASSERT_TRUE(WaitAnswer());
        EXPECT_EQ(answer->Selected, c.answered);
    }
}

TEST_F(TeleportScreenTest, TheCloseButtonTheTouchBlockerTheBackButtonAndCloseOpenScreenAnswerNothing) {
    BaseEventData data;
    // The traced number tells which way failed: 0 is the close button, 1 the touch blocker, 2 the
    // static call and 3 the back button. Each round opens a new screen, because the previous one
    // has been closed.
    for (int path = 0; path < 4; ++path) {
        SCOPED_TRACE(path);
        TeleportScreen* screen = Open("east");
        ASSERT_NE(screen, nullptr);
        if (path == 0) screen->CloseButton()->OnSubmit(data);
        if (path == 1) screen->TouchBlocker()->OnSubmit(data);
        if (path == 2) TeleportScreen::CloseOpenScreen();
        if (path == 3) backButton->PropagateBackButtonPressed();
        ASSERT_TRUE(WaitAnswer());
        // The current point is east, so an empty string also shows that these ways do not report
        // the hero's own point.
        EXPECT_EQ(answer->Selected, "");
    }
    // With no button for the current point the content keeps its place.
    TeleportScreen* screen = Open("nowhere");
    ASSERT_NE(screen, nullptr);
    // No button matches "nowhere", so the focus loop ends without moving the content from its
    // initial (0, 0).
    EXPECT_EQ(screen->Maps()[0]->Content()->AnchoredPosition(), Vector2(0, 0));
}

}  // namespace
}  // namespace wf::session::travel

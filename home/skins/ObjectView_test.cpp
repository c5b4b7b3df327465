// What a world object shows: the default skin, the building's selected skin once the content is there, an
// event main skin only over the skins it supports, and decorations only without an event main skin.
#include "home/skins/ObjectView.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/EngineFixture.h"
#include "home/skins/BuildingsViewController.h"

namespace wf::home {
namespace {

// Keeps the completion callback instead of running it, so a test chooses the moment the content
// arrives. Everything before LoadContent therefore runs against a controller that has asked for
// content but has none yet.
struct Loader final : IBuildingsViewContentLoader {
    std::function<void(Result)> pending;
    void Load(const std::string&, const std::string&, std::function<void(Result)> done) override {
        pending = std::move(done);
    }
};

// No skin has a lock source here, so a call to SelectBuildingViewSkin in these tests is about the
// selection alone.
struct NoLocks final : IBuildingsViewServices {
    bool HasLockSource(const std::string&) const override { return false; }
    bool IsInLockedItems(const std::string&) const override { return false; }
    void UpdateLockedItems() override {}
    void TryOpenLockedSource(const std::string&) override {}
    void TrackBuildingSkinSelected(const std::string&, const std::string&) override {}
    void ShowSwitchScreen() override {}
};

// A skin entry whose template is an object of that name carrying an ObjectViewSkin of that id.
nlohmann::json Skin(const std::string& id, bool additional = false, std::vector<std::string> supported = {}) {
    // nlohmann::json turns a brace list into an object when each element is a pair that starts
    // with a string, and into an array otherwise. The extra pair of braces after "components" is
    // thus what makes it an array holding one object; without it the value would be a plain
    // object.
    return {
        {"id", id},
        {"additional", additional},
        {"supportedSkins", supported},
        {"skinObject",
         {{"name", id},
          {"root",
           {{"name", id}, {"components", {{{"type", "ObjectViewSkin"}, {"fields", {{"_skinId", id}}}}}}}}}}};
}

// The skin lists and their availability are set apart from the two events. Changing either one
// tells nobody: a view sees the new state when it next asks, for instance after loaded or removed
// is invoked.
struct EventProps final : IObjectViewEventSkins {
    std::map<std::string, std::vector<ObjectViewSkinSettings>> skins;
    bool available = false;
    Event<> loaded, removed;
    bool IsEventPropsAvailable() const override { return available; }
    const std::vector<ObjectViewSkinSettings>* GetObjectViewSkinSettings(
        const std::string& id) const override {
        // Null stands both for props that are not available and for an id without a list. The
        // returned pointer leads into the map, whose nodes stay put when other ids are added.
        auto it = skins.find(id);
        return available && it != skins.end() ? &it->second : nullptr;
    }
    EventConnection OnEventPropsContentLoaded(std::function<void()> handler) override {
        return loaded.Connect(std::move(handler));
    }
    EventConnection OnEventRemoved(std::function<void()> handler) override {
        return removed.Connect(std::move(handler));
    }
    // Indexing creates the entry when the id is new, and the JSON is then read straight into it.
    void Set(const std::string& id, const nlohmann::json& list) { ser::FromJson(list, skins[id]); }
};

// The fixture is itself the source object the views ask, which is why MakeView passes this; the
// views must not outlive it.
class ObjectViewTest : public testing::EngineTest, public IObjectViewSources {
protected:
    std::map<std::string, ser::RawJson> records;
    settings::BuildingsViewSettings settings;
    Loader loader;
    NoLocks locks;
    EventProps events;
    // Built from the members above it, hence declared after them, so it would also be destroyed
    // before them.
    std::unique_ptr<BuildingsViewController> controller;

    BuildingsViewController* BuildingsView() override { return controller.get(); }
    IObjectViewEventSkins* EventSkins() override { return &events; }

    void SetUp() override {
        EngineTest::SetUp();
        settings.SetEnabled(true);
        // One building is listed, with the skins hut, hut_a and hut_b. The id lamp is absent, and
        // the last test depends on that.
        settings.SetBuildings({{"hut", "hut_key", "hut", {{"hut"}, {"hut_a"}, {"hut_b"}}}});
        controller = std::make_unique<BuildingsViewController>(
            records, settings, BuildingsViewController::Triggers{}, loader, locks);
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the controller goes while the engine fixture
        // still stands.
        controller.reset();
        EngineTest::TearDown();
    }
    void LoadContent() {
        auto content = std::make_shared<BuildingsViewContent>();
        ser::FromJson(
            nlohmann::json{{"_objectViewsSettings",
                            {{{"_id", "hut"}, {"_skins", {Skin("hut"), Skin("hut_a"), Skin("hut_b")}}}}}},
            *content);
        // Needs a callback stored by Loader::Load, since calling an empty std::function throws.
        // Several tests call LoadContent right after SetUp, so they rely on the controller asking
        // for its content by then.
        loader.pending({content, std::nullopt});
    }
    // A view of the object id with a default skin "hut" already in the object.
    ObjectView* MakeView(const std::string& id, bool withDefault = true) {
        GameObject* object = GameObject::Create("Building");
        // The object stays inactive until the sources and Setup are in place, so the view is
        // complete by the time it is activated.
        object->SetActive(false);
        // Stays null when withDefault is false, and Setup then gets no default skin.
        ObjectViewSkin* own = nullptr;
        if (withDefault) {
            GameObject* look = GameObject::Create("OwnLook", &object->GetTransform());
            own = look->AddComponent<ObjectViewSkin>();
            own->SetSkinId("hut");
        }
        auto* view = object->AddComponent<ObjectView>();
        view->SetSources(this);
        view->Setup(id, &object->GetTransform(), own);
        object->SetActive(true);
        return view;
    }
    // Lists the skin ids of the direct children in child order, leaving out inactive children and
    // those without an ObjectViewSkin. A hidden skin is still a child, so ChildCount can be larger
    // than this list.
    static std::vector<std::string> Shown(ObjectView& view) {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < view.GetTransform().ChildCount(); ++i)
            if (Transform* child = view.GetTransform().GetChild(i); child->GetGameObject().ActiveSelf())
                if (auto* skin = child->GetGameObject().GetComponent<ObjectViewSkin>())
                    shown.push_back(skin->SkinId());
        return shown;
    }
};

TEST_F(ObjectViewTest, TheDefaultSkinThenTheSelectedSkinOnceTheContentLoadsAndAtEverySelection) {
    // Selected before any content exists: the choice has to be remembered, because the view can
    // only show its default until the load ends.
    controller->SelectBuildingViewSkin("hut", "hut_a");
    ObjectView* view = MakeView("hut");
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"hut"}));
    LoadContent();
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"hut_a"}));
    controller->SelectBuildingViewSkin("hut", "hut_b");
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"hut_b"}));
    controller->SelectBuildingViewSkin("hut", "hut_a");
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"hut_a"}));
    // The three are the object's own hut look, hut_a and hut_b. Building hut_a anew at its second
    // showing would make four.
    EXPECT_EQ(view->GetTransform().ChildCount(), 3u) << "a skin shown again is the same instance";
}

TEST_F(ObjectViewTest, AnEventMainSkinShowsOnlyWhileASkinItSupportsIsSelected) {
    LoadContent();
    controller->SelectBuildingViewSkin("hut", "hut_a");
    events.available = true;
    // winter_hut is a main skin that fits hut_a only; garland is a decoration with an empty
    // supported list.
    events.Set("hut", nlohmann::json::array({Skin("winter_hut", false, {"hut_a"}), Skin("garland", true)}));
    ObjectView* view = MakeView("hut");
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"winter_hut"}))
        << "no decorations with an event main skin";
    controller->SelectBuildingViewSkin("hut", "hut_b");
    // winter_hut does not fit hut_b, yet garland stays hidden too: a main skin in the event's list
    // keeps decorations away even while it is not the one shown.
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"hut_b"}));
    controller->SelectBuildingViewSkin("hut", "hut_a");
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"winter_hut"}));
    // The event ends: the selected skin comes back.
    events.available = false;
    // The flag is cleared first because the lookup reads it; with the flag still true, an update
    // would find winter_hut again.
    events.removed.Invoke();
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"hut_a"}));
}

TEST_F(ObjectViewTest, DecorationsShowWithoutAnEventMainSkinAndOnlyOverTheSkinsTheySupport) {
    LoadContent();
    // An empty supported list fits every skin, so garland can go over all three, while snow goes
    // over hut_b alone.
    events.Set("hut", nlohmann::json::array({Skin("garland", true), Skin("snow", true, {"hut_b"})}));
    ObjectView* view = MakeView("hut");
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"hut"})) << "the props are not loaded yet";
    events.available = true;
    events.loaded.Invoke();
    // snow is missing because hut is not in its supported list.
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"hut", "garland"}));
    // Each update hides the decorations and shows again those that fit the new main skin.
    controller->SelectBuildingViewSkin("hut", "hut_b");
    auto shown = Shown(*view);
    // Compared as sets, since the child order of decorations after an update is not part of the
    // rule.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()),
              (std::set<std::string>{"hut_b", "garland", "snow"}));
    controller->SelectBuildingViewSkin("hut", "hut_a");
    shown = Shown(*view);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), (std::set<std::string>{"hut_a", "garland"}));
}

TEST_F(ObjectViewTest, AnObjectTheBuildingSettingsDoNotListStillShowsEventSkins) {
    LoadContent();
    events.available = true;
    // With no default skin and no building skin to match, a main event skin with an empty
    // supported list is still shown.
    events.Set("lamp", nlohmann::json::array({Skin("lamp_winter")}));
    ObjectView* view = MakeView("lamp", false);
    EXPECT_EQ(Shown(*view), (std::vector<std::string>{"lamp_winter"}));
    EXPECT_EQ(controller->ContentLoaded.HandlerCount(), 0u) << "no building-skin subscription";
}

}  // namespace
}  // namespace wf::home

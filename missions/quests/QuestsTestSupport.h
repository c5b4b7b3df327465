/*
 * Gives a test the settings, template files and scene objects that side quests need, and stands in
 * for the quest screen. SetUp copies the templates and creates the missions set; the test then
 * builds the location, givers and icon factory it wants through the Make methods. A quest screen
 * opened through FakeQuestScreens stays pending until the test calls Answer, so the test decides
 * when and how the player replies.
 */
#pragma once
// Shared by the side quests' tests: two generated quest sequences with their givers, the quest templates of
// the sample data, a location whose givers in priority are computed from the save, and a giver in the scene
// with its deposit box.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/receivers/ReceiverVariants.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/GameObject.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionsTestSupport.h"
#include "missions/quests/IQuestScreens.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "scene/ids/EntityId.h"
#include "session/location/Location.h"

namespace wf::missions::testing {

// Records each quest screen; the test answers it.
class FakeQuestScreens final : public IQuestScreens {
public:
    // Only the latest callback is kept: a second screen shown before Answer replaces the first
    // one's, which is then never called.
    void ShowQuestScreen(const settings::QuestMissionDescriptor& quest, const std::string& owner,
                         std::function<void(bool)> done) override {
        shown.push_back(quest.Id() + "@" + owner);
        pending = std::move(done);
    }
    // A screen counts as open for as long as its callback is held, so Answer closes it.
    bool IsQuestScreenOpen() const override { return static_cast<bool>(pending); }
    void ShowQuestCardTutorial() override { ++tutorials; }
    // The callback is taken out and pending cleared before the call, because the callback may show
    // another screen; clearing afterwards would wipe that new one. A screen must be pending, since
    // calling an empty std::function throws.
    void Answer(bool accepted) {
        auto done = std::move(pending);
        pending = nullptr;
        done(accepted);
    }

    // One entry per screen in the order shown, as quest id, "@" and owner: q_wood offered by
    // Helper is recorded as "q_wood@Helper".
    std::vector<std::string> shown;
    std::function<void(bool)> pending;
    int tutorials = 0;
};

class QuestsTest : public MissionsTest {
protected:
    // The JSON is cut in two so that _maxQuests can be written into it; with the default 2 the
    // limit reads 2. The ids tie the parts together: g_helper lists q_wood and then q_auto, and
    // its owner type Adult is the one given to the Helper NPC. A renamed id has to change in each
    // place.
    nlohmann::json Settings() const override {
        return ser::ParseJsonText<nlohmann::json>(R"({"_questSettings": {
            "_questsEnabled": true, "_maxAwailableQuests": )" +
                                                  std::to_string(_maxQuests) + R"(,
            "_quests": [
                {"_id": "q_wood", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 3,
                 "_questTask": "helper_wood", "_startMessageCount": 0, "_completeMessageCount": 0,
                 "_reward": {"_resources": [{"_type": "Money", "_count": 12}],
                             "_equipmentItems": [{"_id": "ranger_hood", "_rarity": 2, "_level": 3}]}},
                {"_id": "q_auto", "_autostart": true, "_autocomplete": true, "_type": "CollectResources",
                 "_resourceType": "Stone", "_resourceCount": 2, "_questTask": "helper_stone"},
                {"_id": "q_bring", "_type": "BringResources", "_resourceType": "Stone", "_resourceCount": 4,
                 "_questTask": "porter_stone"},
                {"_id": "q_watch", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 1,
                 "_questTask": "k_watch"}],
            "_questSequences": [
                {"_id": "g_helper", "_ownerType": "Adult", "_quests": ["q_wood", "q_auto"]},
                {"_id": "g_porter", "_ownerType": "Child", "_quests": ["q_bring"]},
                {"_id": "k_watch", "_ownerType": "Keeper", "_quests": ["q_watch"]}],
            "_questNpcs": ["Helper", "Porter", "Level_Keeper"],
            "_npcs": [{"_id": "Helper", "_questOwnerType": "Adult"}, {"_id": "Porter", "_questOwnerType": "Child"},
                      {"_id": "Level_Keeper", "_questOwnerType": "Keeper"}]
        }})");
    }

    void SetUp() override {
        MissionsTest::SetUp();
        // The sample world's quest templates.
        for (const char* type : {"CollectResources", "BringResources"}) {
            // The file is named after the quest type, as in CollectResources.json, and the loop
            // covers both types used in Settings.
            const std::string file = std::string(type) + ".json";
            wf::testing::WriteFile(
                _resources / "Missions" / "Quests" / file,
                wf::testing::ReadFile(wf::testing::DataRoot() / "builtin" / "Missions" / "Quests" / file));
        }
        _set = GameObject::Create("IslandMissionsSet")->AddComponent<IslandMissionsSet>();
    }
    void TearDown() override {
        // The screens are held statically by QuestMissionTrigger, so a fake left there would carry
        // over into the next test.
        QuestMissionTrigger::SetScreens(nullptr);
        MissionsTest::TearDown();
    }
    // The level's location (an intro scene, so that its start spawns no hero).
    session::Location* MakeLocation() {
        auto* location = GameObject::Create("Location")->AddComponent<session::Location>();
        location->SetIntroScene(true);
        return location;
    }

    // A giver with its entity id and a deposit box whose receiver keeps its storage under the giver's id.
    QuestMissionTrigger* MakeGiver(const std::string& id, Vector3 at = Vector3::zero) {
        GameObject* object = GameObject::Create("Giver_" + id);
        // The object stays inactive while it is put together, so that the trigger is first enabled
        // with its NPC, id and box in place; it registers under that id on enabling.
        object->SetActive(false);
        object->GetTransform().SetPosition(at);
        auto* entity = object->AddComponent<scene::EntityId>();
        entity->SetId(id);
        GameObject* box = GameObject::Create("Box", &object->GetTransform());
        auto* receiver = box->AddComponent<economy::MultipurposeResourceReceiver>();
        auto* storage = box->AddComponent<economy::ResourceStorage>();
        receiver->SetResourceStorage(storage);
        auto* container = box->AddComponent<QuestResourceContainer>();
        container->SetReceiver(receiver);
        // The box is switched off by itself, so it stays off when the giver is activated below,
        // until a bring quest needs it.
        box->SetActive(false);
        auto* trigger = object->AddComponent<QuestMissionTrigger>();
        trigger->SetNPC(entity);
        trigger->SetContainerTemplate(container);
        object->SetActive(true);
        return trigger;
    }

    // Read when Settings builds its text; a change made after that has no effect on the settings.
    int _maxQuests = 2;
    // The scene's icon factory, with an icon template whose sprites name the states.
    void MakeIconFactory() {
        GameObject* object = GameObject::Create("QuestIconTemplate");
        // The template stays inactive, so it does not act as an icon in the scene itself.
        object->SetActive(false);
        auto* icon = object->AddComponent<QuestMissionIcon>();
        auto sprite = [](const char* name) {
            return std::make_shared<Sprite>(name, nullptr, Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 100.0f,
                                            Vector4());
        };
        // The sprites go in the order reward, available, waiting; swapping two would make a test
        // read the wrong state from the sprite's name.
        icon->Setup(object->AddComponent<CanvasGroup>(), nullptr, object->AddComponent<Image>(),
                    sprite("reward"), sprite("available"), sprite("waiting"), nullptr);
        GameObject::Create("QuestIcons")->AddComponent<QuestMissionIconFactory>()->SetTemplate(icon);
    }

    // Not owned: the component belongs to the scene object created in SetUp.
    IslandMissionsSet* _set = nullptr;
};

}  // namespace wf::missions::testing

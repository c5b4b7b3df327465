/*
 * Checks the potion button against a real save and a spawned hero. The fixture builds the level
 * first and the button last, since the button reads the save as it wakes. The tests then change
 * the bag through Potions and the health through SetValue, and look at the counter, the flare and
 * the bag. Updates reach the button through its own subscription, while the flare test calls the
 * hit handler directly.
 */
#include "creatures/combat/HealButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "creatures/core/CharacterHealth.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "session/location/HeroLevelTestSupport.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "ui/effects/UIFlareFx.h"

namespace wf::creatures {
namespace {

using settings::ResourceType;

// A level with its hero spawned at full health 100, and the HUD's potion button with its counter and flare.
class HealButtonTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The resource root is set before the settings are reset and asked for, so that the
        // instance is looked up under the test data.
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        settings::GameSettings::ResetForTests();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        // The provider has to be registered before the save group is requested on the next line.
        storage::testing::RegisterGameSaveProvider();
        save = storage::SaveGroup<storage::SaveStorageMembers>();
        ASSERT_NE(save, nullptr);
        if (!SceneManager::GetActiveScene()) SceneManager::SetActiveScene(SceneManager::CreateScene("Level"));
        hero = session::testing::SpawnHeroLevel();
        ASSERT_NE(hero, nullptr);
        health = hero->GetCharacterHealth();
        ASSERT_NE(health, nullptr);
        // With a full health of 100, the values set in the tests read directly as percentages: 22
        // is a normalized 0.22.
        health->SetParameters(100);
        heal = Make<HealButton>("HealButton", [this](GameObject& object, HealButton& button) {
            // Added first because the flare's Setup below fetches this RectTransform from the
            // button's object.
            object.AddComponent<RectTransform>();
            click = object.AddComponent<Button>();
            GameObject* counter = GameObject::Create("Counter");
            counter->SetParent(&object);
            text = counter->AddComponent<Text>();
            // The flare is a child of the button, so it counts as active in the hierarchy only
            // while the button itself is shown, and the button ignores hits otherwise.
            GameObject* flareObject = GameObject::Create("Flare");
            flareObject->SetParent(&object);
            auto* flareRect = flareObject->AddComponent<RectTransform>();
            auto* image = flareObject->AddComponent<Image>();
            flare = flareObject->AddComponent<ui::UIFlareFx>();
            flare->Setup(object.GetComponent<RectTransform>(), flareRect, image);
            button.SetControls(click, text, flare);
        });
    }

    // Brings the bag to exactly count potions rather than adding that many: with 2 held,
    // Potions(0) removes 2. An equal count touches nothing and so causes no storage update.
    void Potions(int count) {
        const int held = Held(ResourceType::HealthPotion);
        if (count > held)
            save->AddResource(storageId, ResourceType::HealthPotion, count - held, "test", true);
        if (count < held) save->RemoveResource(storageId, ResourceType::HealthPotion, held - count, "test");
    }

    void TearDown() override {
        // The fixture's share of the save is given up before the settings, resources and engine
        // are taken down.
        save.reset();
        settings::GameSettings::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }

    // A component whose scene references are set before it wakes, as a scene document sets them.
    template <class T, class Setup>
    static T* Make(const std::string& name, Setup setup) {
        GameObject* object = GameObject::Create(name);
        // The object is inactive while the component is added and set up, so Awake waits for the
        // activation below and finds the button, counter and flare already in place.
        object->SetActive(false);
        auto* component = object->AddComponent<T>();
        setup(*object, *component);
        object->SetActive(true);
        return component;
    }
    int Held(ResourceType type) const { return save->GetResource(storageId, type); }

    const std::string storageId{storage::ResourceStorageContainer::Placement};
    std::shared_ptr<storage::SaveStorageMembers> save;
    session::PlayerCharacter* hero = nullptr;
    session::CharacterHealth* health = nullptr;
    HealButton* heal = nullptr;
    Button* click = nullptr;
    Text* text = nullptr;
    ui::UIFlareFx* flare = nullptr;
};

// Hidden until the bag has ever held a potion; the counter follows the bag, in the zero colour at none.
TEST_F(HealButtonTest, CounterFollowsTheBagAndTheButtonAppearsWithTheFirstPotion) {
    // Make has just activated the object, but Awake found no potion among the collected types and
    // hid it again.
    EXPECT_FALSE(heal->GetGameObject().ActiveSelf());
    // The button is inactive at this point, so this also shows that its subscription works while
    // it is hidden.
    Potions(2);
    EXPECT_TRUE(heal->GetGameObject().ActiveSelf());
    EXPECT_EQ(heal->Count(), 2);
    EXPECT_EQ(text->GetText(), "2");
    EXPECT_EQ(text->GetColor(), Color(1, 1, 1, 1));
    Potions(0);
    // Visibility depends on the types ever collected, not on the current count, so an empty bag
    // leaves the button shown.
    EXPECT_TRUE(heal->GetGameObject().ActiveSelf());
    EXPECT_EQ(text->GetText(), "0");
    EXPECT_EQ(text->GetColor(), Color(1, 0, 0, 1));
}

// The flare starts below 0.2 with a potion at hand and stops at 0.25 or more; between them nothing changes.
TEST_F(HealButtonTest, FlareStartsBelowAFifthAndStopsFromAQuarter) {
    // Makes the button appear, without which the flare would be inactive and no hit would have an
    // effect.
    Potions(1);
    struct Case {
        float health;
        int potions;
        bool running;
    };
    // The order matters, as the flare's state carries over from row to row: 22 is expected running
    // after 10 but stopped after 25. The second row has low health but no potion, so nothing
    // starts until the third.
    const Case cases[] = {{50, 1, false}, {10, 0, false}, {10, 1, true}, {22, 1, true},
                          {25, 1, false}, {22, 1, false}, {19, 1, true}};
    for (const Case& c : cases) {
        Potions(c.potions);
        health->SetValue(c.health);
        heal->OnPlayerAttacked(*health);
        EXPECT_EQ(flare->Running(), c.running) << c.health << " with " << c.potions;
    }
}

TEST_F(HealButtonTest, APotionHealsTheWholeInitialHealthAndAFullHeroKeepsIt) {
    Potions(2);
    std::vector<std::string> placements;
    // Connected after the bag was filled, so the list records the button's own removal and not the
    // "test" placement used by Potions.
    auto connection = save->GetStorage(storageId).ResourceUpdated.Connect(
        [&](ResourceType, int, int, const std::string& placement) { placements.push_back(placement); });
    // The hero is still at full health here, so this click must cost nothing.
    click->onClick.Invoke();
    EXPECT_EQ(Held(ResourceType::HealthPotion), 2);
    health->SetValue(30);
    click->onClick.Invoke();
    EXPECT_FLOAT_EQ(health->Value(), 100);
    EXPECT_EQ(Held(ResourceType::HealthPotion), 1);
    EXPECT_EQ(placements, std::vector<std::string>{"player_heal"});
}

}  // namespace
}  // namespace wf::creatures

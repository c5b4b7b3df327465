// The ability button over the save: shown only with an ability, charged by its speed while shown, fired
// only at a full charge (which it empties), emptied by every change of ability, and the development
// override that fires without charge.
#include "session/hud/AbilityAttackButton.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "session/location/HeroLevelTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"

namespace wf::session {
namespace {

using settings::AbilityAttackType;

// Runs the button against a real save, with settings under which an empty charge is full after two
// seconds.
class AbilityAttackButtonTest : public storage::testing::DesignerSaveTest {
protected:
    // A full charge of 20, filled at 10 a second.
    std::string SettingsJson() const override {
        // Only FireRing is described here. The override test fires Iceberg, which works because
        // firing does not read the descriptor.
        return R"({"_playerCharacterSettings": {"_abitityChargeValue": 20,
            "_abilityAttackDescriptors": [{"_type": "FireRing", "_chargeSpeed": 10}]}})";
    }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        // The button reaches the registered save, as in the game.
        storage::testing::RegisterGameSaveProvider();
        _save = storage::RegisteredSave();
        ASSERT_NE(_save, nullptr);
        if (!SceneManager::GetActiveScene()) SceneManager::SetActiveScene(SceneManager::CreateScene("Level"));
        _object = GameObject::Create("AbilityAttackButton");
        // Inactive while it is put together, so that Awake runs only once the parts are set.
        _object->SetActive(false);
        auto* icon = _object->AddComponent<Image>();
        auto* cover = GameObject::Create("Cover", &_object->GetTransform())->AddComponent<Image>();
        _button = _object->AddComponent<AbilityAttackButton>();
        _button->SetParts(icon, cover, nullptr);
        // Activation wakes the button, which finds no saved ability and hides its object again.
        // The first test starts from that state.
        _object->SetActive(true);
    }
    void TearDown() override {
        // The override is static and would carry over into the next test. It is cleared before the
        // object and the save go, because the setter works on both.
        AbilityAttackButton::SetDevelopmentAbilityAttackType(AbilityAttackType::None);
        if (_object) Object::DestroyImmediate(_object);
        DesignerSaveTest::TearDown();
    }
    storage::SaveInventoryMembers& Inventory() {
        return *storage::SaveGroup<storage::SaveInventoryMembers>();
    }

    GameObject* _object = nullptr;
    AbilityAttackButton* _button = nullptr;
};

TEST_F(AbilityAttackButtonTest, AnAbilityShowsTheButtonEmptyAndItChargesBySpeedWhileEveryChangeEmptiesIt) {
    EXPECT_FALSE(_object->ActiveSelf()) << "no ability: hidden";
    EXPECT_EQ(_button->ChargeSpeed(), 0);

    // A charge left from before, so that the zero expected below can only come from the change of
    // ability.
    Inventory().SetAbilityCharge(7);
    Inventory().SetCurrentAbilityAttackType(AbilityAttackType::FireRing);
    EXPECT_TRUE(_object->ActiveSelf());
    EXPECT_EQ(_button->ChargeSpeed(), 10);
    EXPECT_EQ(Inventory().AbilityCharge(), 0) << "a new ability starts empty";
    EXPECT_FLOAT_EQ(_button->ChargeCover(), 1);

    // Each frame adds about 0.17, so the tolerance of 0.5 allows for about three frames.
    Frames(60);  // one second
    EXPECT_NEAR(Inventory().AbilityCharge(), 10, 0.5);
    EXPECT_NEAR(_button->ChargeCover(), 0.5, 0.03);
    // Two more seconds bring the charge to about 30 of 20; the clamp keeps the cover at 0 instead
    // of letting it go negative.
    Frames(120);
    EXPECT_GT(Inventory().AbilityCharge(), 20) << "not capped by the button";
    EXPECT_FLOAT_EQ(_button->ChargeCover(), 0);

    Inventory().SetCurrentAbilityAttackType(AbilityAttackType::None);
    EXPECT_FALSE(_object->ActiveSelf());
    EXPECT_EQ(Inventory().AbilityCharge(), 0);
    EXPECT_EQ(_button->ChargeSpeed(), 0);

    // The speed is worked out only when the type changes, so the settings are replaced first and
    // the ability is set afterwards.
    Configure(R"({"_playerCharacterSettings": {"_autoChargeAbitity": false}})");
    Inventory().SetCurrentAbilityAttackType(AbilityAttackType::FireRing);
    EXPECT_EQ(_button->ChargeSpeed(), 0) << "without auto charge only hits and pick-ups fill it";
}

TEST_F(AbilityAttackButtonTest, AClickFiresOnlyAtAFullChargeAndTheOverrideFiresWithoutOne) {
    Inventory().SetCurrentAbilityAttackType(AbilityAttackType::FireRing);
    Inventory().SetAbilityCharge(20);
    // The charge is full, but the check for a spawned hero comes first and returns before anything
    // is spent.
    _button->UseAbilityAttack();
    EXPECT_EQ(Inventory().AbilityCharge(), 20) << "no hero in the level: nothing fires";

    ASSERT_NE(session::testing::SpawnHeroLevel(), nullptr);
    struct Case {
        float charge;
        float after;
    };
    // Just below, exactly at and above the full value of 20: reaching it is enough, and what lies
    // above it is lost. No frames run in between, so auto charge does not disturb the numbers.
    for (const Case& c : {Case{19.9f, 19.9f}, Case{20, 0}, Case{25, 0}}) {
        SCOPED_TRACE(c.charge);
        Inventory().SetAbilityCharge(c.charge);
        _button->UseAbilityAttack();
        EXPECT_FLOAT_EQ(Inventory().AbilityCharge(), c.after);
    }

    AbilityAttackButton::SetDevelopmentAbilityAttackType(AbilityAttackType::Iceberg);
    // Set after the override, because switching the override empties the charge as any change of
    // ability does.
    Inventory().SetAbilityCharge(3);
    _button->UseAbilityAttack();
    EXPECT_FLOAT_EQ(Inventory().AbilityCharge(), 3) << "the override neither needs nor spends the charge";
    // The save still holds FireRing, as the override never replaced it there, so the button stays
    // visible.
    AbilityAttackButton::SetDevelopmentAbilityAttackType(AbilityAttackType::None);
    EXPECT_EQ(Inventory().AbilityCharge(), 0) << "back to the saved ability, which starts empty";
    EXPECT_TRUE(_object->ActiveSelf());
}

}  // namespace
}  // namespace wf::session

#include "screens/backpacks/CharacterBackpackOffer.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "session/location/HeroLevelTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::screens {
namespace {

// A level whose hero spawns, and a backpack offer in it over the ads rotation given.
class CharacterBackpackOfferTest : public ui::testing::PricesTest {
protected:
    void SetUpRotation(const std::string& adsOrder) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_backpackSettings": {
            "_backpacks": [{"_id": "bag_home", "_capacityBonus": 1}, {"_id": "bagA", "_capacityBonus": 3},
                           {"_id": "bagB", "_capacityBonus": 4}],
            "_defaultBackpack": "bag_home", "_cooldownTime": 120,
            "_extendedCapacityLevels": [{"_level": 0, "_capacity": 5}, {"_level": 1, "_capacity": 10}],
            "_adsOrder": )" + adsOrder + "}}");
    }
    CharacterBackpackOffer* BuildLevel() {
        Scene* scene = SceneManager::CreateScene("Isle");
        SceneManager::SetActiveScene(scene);
        session::testing::BuildHeroLevel(*scene);
        GameObject* offerObject = GameObject::Create("BackpackOffer");
        GameObject* root = GameObject::Create("Root");
        root->GetTransform().SetParent(&offerObject->GetTransform(), false);
        offerObject->SetActive(false);
        auto* offer = offerObject->AddComponent<CharacterBackpackOffer>();
        offer->SetParts(nullptr, root);
        offerObject->SetActive(true);
        return offer;
    }
    static std::shared_ptr<storage::SaveBackpackMembers> Bags() {
        return storage::SaveGroup<storage::SaveBackpackMembers>();
    }
};

TEST_F(CharacterBackpackOfferTest, TakingTheOfferGivesTheBackpackTheNextStepAndShowsTheNextAfterTheCooldown) {
    SetUpRotation(R"(["bagA", "bagB"])");
    CharacterBackpackOffer* offer = BuildLevel();
    Frames(10);
    ASSERT_TRUE(offer->BackpackActive());
    EXPECT_EQ(offer->BackpackId(), "bagA");
    EXPECT_TRUE(Bags()->IsBackpackSeen("bagA"));
    const int earned = Bags()->PlayerBackpackEarnSpace();

    offer->OnPopupResult(PurchaseScreenResult::None);  // closed: nothing taken
    EXPECT_FALSE(Bags()->IsBackpackOwned("bagA"));
    EXPECT_TRUE(offer->BackpackActive());

    offer->OnPopupResult(PurchaseScreenResult::Purchased);
    EXPECT_TRUE(Bags()->IsBackpackOwned("bagA"));
    EXPECT_EQ(Bags()->PlayerBackpackCapacityBonusAdsCount(), 1);
    EXPECT_EQ(Bags()->PlayerBackpackEarnSpace(), earned + 5);
    EXPECT_EQ(*Bags()->CurrentAdsOfferBackpack(), "bagB");
    EXPECT_EQ(Bags()->GetActivePlayerBackpack(), "bagA");

    // Hidden through the cooldown, then the rotation's next backpack.
    Frames(2);
    EXPECT_FALSE(offer->BackpackActive());
    Frames(60 * 119);
    EXPECT_FALSE(offer->BackpackActive());
    Frames(60 * 2);
    EXPECT_TRUE(offer->BackpackActive());
    EXPECT_EQ(offer->BackpackId(), "bagB");
}

// With one backpack in the rotation it returns after every cooldown; each take still adds the next step,
// and taking it again, already owned, leaves the worn backpack alone.
TEST_F(CharacterBackpackOfferTest, OneBackpackInTheRotationStillAddsTheNextStepOnEachTake) {
    SetUpRotation(R"(["bagA"])");
    CharacterBackpackOffer* offer = BuildLevel();
    Frames(10);
    const int earned = Bags()->PlayerBackpackEarnSpace();
    offer->OnPopupResult(PurchaseScreenResult::Purchased);
    Bags()->SetActivePlayerBackpack("bag_home");
    Frames(60 * 121);
    ASSERT_TRUE(offer->BackpackActive());
    EXPECT_EQ(offer->BackpackId(), "bagA");
    offer->OnPopupResult(PurchaseScreenResult::Purchased);
    EXPECT_EQ(Bags()->PlayerBackpackCapacityBonusAdsCount(), 2);
    EXPECT_EQ(Bags()->PlayerBackpackEarnSpace(), earned + 5 + 10);
    EXPECT_EQ(Bags()->GetActivePlayerBackpack(), "bag_home");

    // Switching the object off and on again skips the cooldown.
    offer->GetGameObject().SetActive(false);
    offer->GetGameObject().SetActive(true);
    Frames(2);
    EXPECT_TRUE(offer->BackpackActive());
}

TEST_F(CharacterBackpackOfferTest, AnEmptyRotationSwitchesTheOfferOff) {
    SetUpRotation("[]");
    CharacterBackpackOffer* offer = BuildLevel();
    Frames(10);
    EXPECT_FALSE(offer->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace wf::screens

// The game's pick-ups and what goes with them: fake resources, blueprints, blueprint lock indicators and
// the library of carried models.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/core/NimboGameSettings.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/ui/Image.h"
#include "scene/effects/CustomVfx.h"
#include "scene/effects/Vfx.h"
#include "scene/resources/BaseResourceTestSupport.h"
#include "scene/resources/BlueprintLockIndicator.h"
#include "scene/resources/BlueprintResource.h"
#include "scene/resources/FakeResource.h"
#include "scene/resources/ResourcesLibrary.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::scene {
namespace {

using testing::BaseResourceTest;
using testing::BlueprintTest;

// Covers both failures and the success in one scene. The order matters: the first Create must run
// before MakeFakeFactory, or there would be a factory to find.
TEST_F(BaseResourceTest, FakeResourcesComeFromTheirFactoryWithoutPlacementAndNeverHide) {
    LogCapture log;
    EXPECT_EQ(FakeResource::Create(FakeResourceType::XP, {1, 2, 3}), nullptr);
    EXPECT_TRUE(log.Contains("no FakeResourceFactory"));

    FakeResource* fake = MakeFakeFactory();

    FakeResource* made = FakeResource::Create(FakeResourceType::XP, {1, 2, 3});
    ASSERT_NE(made, nullptr);
    // The template stays with the factory and is inactive; what Create returns must be a separate
    // object.
    EXPECT_NE(made, fake);
    EXPECT_EQ(made->Type(), FakeResourceType::XP);
    EXPECT_EQ(made->Placement(), "");
    EXPECT_FALSE(made->IsReadyToCollect());  // its appear movement runs
    EXPECT_NEAR(made->GetTransform().Position().z, 3.0f, 1e-5f);
    // Runs 1200 frames, so a pick-up that hid itself on a timer within them would be caught
    // inactive.
    Frames(60 * 20);
    EXPECT_TRUE(made->gameObject()->ActiveSelf());

    // Drops the earlier factory error so that the next match comes from the Health request alone,
    // which fails because the template list holds only XP.
    log.Clear();
    EXPECT_EQ(FakeResource::Create(FakeResourceType::Health, {}), nullptr);
    EXPECT_TRUE(log.Contains("has no prefab with index Health"));
}

// Follows one collection through both effects: the glow stops inside Collect, while the stars are
// looked for some frames later, after OnCollected has run.
TEST_F(BaseResourceTest, ACollectedFakeResourceStopsItsGlowAndLeavesStarsAtTheCollector) {
    GameObject* effects = GameObject::Create("Effects");
    auto* vfxFactory = effects->AddComponent<CustomVfxFactory>();
    GameObject* starsObject = GameObject::Create("FxStars", &effects->GetTransform());
    starsObject->SetActive(false);
    auto* stars = starsObject->AddComponent<CustomVfx>();
    // OnCollected asks for its effect by this type, so the template has to carry it.
    stars->SetType(CustomVfxType::FxStars);
    vfxFactory->SetTemplates({stars});

    MakeFakeFactory();
    FakeResource* made = FakeResource::Create(FakeResourceType::XP, {1, 0, 1});
    GameObject* glowObject = GameObject::Create("Glow", &made->GetTransform());
    auto* glow = glowObject->AddComponent<Vfx>();
    glow->SetUpParticleSystem();
    // Set on the product rather than the template, so the object checked below is the very one
    // that Collect stops.
    made->SetVfxGlow(glow);
    Frames(120);  // the appear movement ends

    made->Collect(*collector);
    EXPECT_FALSE(glow->MainSystem()->IsPlaying());
    // Leaves time for the collect flight to arrive, since the stars are spawned by OnCollected and
    // not by Collect itself.
    Frames(30);
    // One active product shows that the stars were made once. Their position must be the
    // collector's, not the pick-up's starting point of (1, 0, 1).
    ASSERT_EQ(vfxFactory->ActiveProducts().size(), 1u);
    EXPECT_EQ(vfxFactory->ActiveProducts()[0]->GetTransform().Position(),
              collector->GetTransform().Position());
}

TEST_F(BlueprintTest, TheTemplateIsChosenByQuestThenIdThenDefault) {
    struct Case {
        const char* id;
        bool isQuest;
        const char* key;
    };
    // One id with its own template and one without, each with and without the quest flag: the four
    // rows reach every return of BlueprintFactoryKey.
    const Case cases[] = {
        {"b7", false, "b7"}, {"b8", false, "Default"}, {"b7", true, "Quest"}, {"b8", true, "Quest"}};
    for (const Case& c : cases) {
        BlueprintResource* made = BlueprintResource::Create(c.id, {0, 0, 4}, c.isQuest);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Type(), c.key) << c.id;
        // The id is kept even when the key is Default or Quest, because collecting unlocks by id
        // and not by key.
        EXPECT_EQ(made->Id(), c.id);
        EXPECT_TRUE(made->DontWaste(*collector));
        made->Destroy();
    }
}

TEST_F(BlueprintTest, InitializedComesBeforeTheIdAndCollectingUnlocksTheBlueprint) {
    auto save = storage::SaveGroup<storage::SaveProductMembers>();
    ASSERT_NE(save, nullptr);
    // Made and destroyed just to leave a pooled product that still holds b1. Neither b1 nor b9 has
    // a template, so both take the Default key and the second Create can reuse this object.
    BlueprintResource* first = BlueprintResource::Create("b1", {}, false);
    first->Destroy();

    std::string idWhenInitialized = "unset";
    auto* pooled = static_cast<BlueprintResource*>(blueprints->Pool().front().Get());
    // The handler has to be attached to the pooled product before the second Create, because
    // Initialized is raised within that call.
    pooled->Initialized.Subscribe(
        [&](IBaseResource& r) { idWhenInitialized = static_cast<BlueprintResource&>(r).Id(); });
    BlueprintResource* made = BlueprintResource::Create("b9", {}, false);
    ASSERT_EQ(made, pooled);
    // Reading b1, rather than unset or b9, proves both that the event fired and that it fired
    // ahead of the new id.
    EXPECT_EQ(idWhenInitialized, "b1");
    EXPECT_EQ(made->Id(), "b9");

    // Checked before collecting too, so that the later true can be put down to the collection.
    EXPECT_FALSE(save->IsProductBlueprintPurchased("b9"));
    made->Collect(*collector);
    Frames(20);
    EXPECT_TRUE(save->IsProductBlueprintPurchased("b9"));
}

TEST_F(BaseResourceTest, LockIndicatorsTakeIconAndBackgroundFromTheBlueprintIconRecord) {
    // The settings are shared between tests, so they are reset here and again at the end to keep
    // state from leaking either way.
    app::NimboGameSettings<>::ResetForTests();
    GameObject* templateObject = GameObject::Create("Lock");
    templateObject->SetActive(false);
    auto* indicator = templateObject->AddComponent<BlueprintLockIndicator>();
    GameObject* icon = GameObject::Create("Icon", &templateObject->GetTransform());
    GameObject* background = GameObject::Create("Background", &templateObject->GetTransform());
    indicator->SetIcon(icon->AddComponent<Image>());
    indicator->SetBackground(background->AddComponent<Image>());
    auto* locks = GameObject::Create("Locks")->AddComponent<BlueprintLockIndicatorFactory>();
    locks->SetTemplate(indicator);

    GameObject* parent = GameObject::Create("Card");
    BlueprintLockIndicator* made =
        BlueprintLockIndicator::Create(&parent->GetTransform(), settings::IconType::Blueprint);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTransform().Parent(), &parent->GetTransform());
    // The product has its own children, so the widgets are looked up by name under it; the
    // template's Icon and Background are different objects.
    auto* madeIcon = made->GetTransform().Find("Icon")->GetGameObject().GetComponent<Image>();
    auto* madeBackground = made->GetTransform().Find("Background")->GetGameObject().GetComponent<Image>();
    ASSERT_NE(madeIcon->GetSprite(), nullptr);
    EXPECT_EQ(madeIcon->GetSprite()->Name(), "Sprites/Blueprints/blueprint");
    // Colour channels are fractions of one: 64 of 255 is about 0.251, and 220 of 255 about 0.863.
    EXPECT_NEAR(madeBackground->GetColor().r, 64.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(madeBackground->GetColor().b, 220.0f / 255.0f, 1e-4f);
    app::NimboGameSettings<>::ResetForTests();
}

// Wood has a model file and Stone's name has none, while Fish has no item, so one library shows a
// model that loads, a model that can't be found and a type that is missing altogether.
TEST_F(BaseResourceTest, TheLibraryGivesCarriedModelsByTypeAndLogsMissingTypes) {
    testing::TempDir resources;
    std::ofstream(resources / "Wood.json") << R"({"name": "Wood", "root": {"name": "WoodLog",
        "position": [0, 0.5, 0.25], "scale": [2, 2, 2]}})";
    Resources::SetRoot(resources.Path());

    ResourcesLibrary library;
    library.SetItems({{settings::ResourceType::Wood, "Wood"}, {settings::ResourceType::Stone, "Missing"}});
    EXPECT_EQ(library.ItemsByType().size(), 2u);
    EXPECT_EQ(library.GetItem(settings::ResourceType::Wood)->CarriageObject(), "Wood");

    GameObject* hands = GameObject::Create("Hands");
    // The hands sit away from the origin so that the local position check means something: a model
    // that kept its world position on being parented would end up with a local x of -10 instead of
    // 0.
    hands->GetTransform().SetPosition({10, 0, 0});
    GameObject* carried = library.CreateCarriageObject(settings::ResourceType::Wood, &hands->GetTransform());
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->GetTransform().Parent(), &hands->GetTransform());
    EXPECT_EQ(carried->GetTransform().LocalPosition(), Vector3(0, 0.5f, 0.25f));
    EXPECT_EQ(carried->GetTransform().LocalScale(), Vector3(2, 2, 2));

    LogCapture log;
    EXPECT_EQ(library.GetItem(settings::ResourceType::Fish), nullptr);
    EXPECT_TRUE(log.Contains("Missing item for resource type 'Fish'."));
    EXPECT_EQ(library.CreateCarriageObject(settings::ResourceType::Fish, &hands->GetTransform()), nullptr);
    // Stone does have an item, so this null comes from the later step: no file for the model name
    // Missing exists under the resource root.
    EXPECT_EQ(library.CreateCarriageObject(settings::ResourceType::Stone, &hands->GetTransform()), nullptr);
}

}  // namespace
}  // namespace wf::scene

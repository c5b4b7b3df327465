/*
 * Checks that counters, unlock cards and building parts show how much of a price is paid. The
 * counter and card tests add resources through the save and read labels or shade straight
 * afterwards, without a refresh call, because the views are expected to follow the storage by
 * themselves. Pool tests destroy a view and create it again for another site, to prove that the
 * old site no longer drives it. The building tests need no save: they set a progress value and
 * advance frames to see parts grow, replace each other, flash or get destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ProductUnlockProgress.h"
#include "economy/receivers/ReceiverViewsTestSupport.h"
#include "economy/receivers/ResourceReceiverCounter.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using enum settings::ResourceType;

class ReceiverCounterTest : public testing::ReceiverViewTest {
protected:
    // The site's counter of the type, or null.
    static ResourceReceiverCounter* CounterOf(LimitedResourceReceiverBase& site,
                                              settings::ResourceType type) {
        for (ResourceReceiverCounter* counter : site.Counters())
            if (counter->ResourceType() == type) return counter;
        return nullptr;
    }
};

TEST_F(ReceiverCounterTest, ASiteCounterShowsWhatThePriceStillLacksAndAChecksWhenPaid) {
    MakeCounterFactory();
    // Booked before the site exists, so the first label proves that opening reads what is already
    // stored: 20 - 13 = 7.
    SaveOf<storage::SaveStorageMembers>().AddResource("Site-1", Wood, 13, "test");
    auto* site = MakeSite<LimitedResourceReceiver>("site_wood", "Site-1");
    site->GetGameObject().SetActive(true);
    ResourceReceiverCounter* wood = CounterOf(*site, Wood);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->GetTransform().Parent(), &site->GetCanvas()->GetTransform());
    EXPECT_EQ(Label(*wood), "7");
    EXPECT_EQ(wood->CurrentCount(), 13);
    EXPECT_EQ(wood->TargetCount(), 20);
    ASSERT_TRUE(wood->UseCheck());
    // The child names are those MakeCounterFactory gives the Simple template.
    GameObject* check = wood->GetGameObject().GetTransform().Find("Check")->gameObject();
    Image* back = wood->GetGameObject().GetTransform().Find("Back")->gameObject()->GetComponent<Image>();
    EXPECT_FALSE(check->ActiveSelf());
    EXPECT_TRUE(wood->CounterLabel()->GetGameObject().ActiveSelf());
    EXPECT_EQ(back->GetSprite(), _defaultBack);

    // 13 + 7 reaches the price of 20. The mark then takes the label's place and the back changes
    // its sprite.
    SaveOf<storage::SaveStorageMembers>().AddResource("Site-1", Wood, 7, "test");
    EXPECT_EQ(wood->Count(), 0);
    EXPECT_TRUE(check->ActiveSelf()) << "a paid entry shows the check";
    EXPECT_FALSE(wood->CounterLabel()->GetGameObject().ActiveSelf());
    EXPECT_EQ(back->GetSprite(), _checkBack);

    // The site's reset tells its counters nothing is stored.
    site->ResetCounters();
    EXPECT_EQ(Label(*wood), "20");
    EXPECT_FALSE(check->ActiveSelf());
    EXPECT_TRUE(wood->CounterLabel()->GetGameObject().ActiveSelf());
}

TEST_F(ReceiverCounterTest, AComparableSiteShowsStoredAgainstPriceForEachTypeOfItsPrice) {
    MakeCounterFactory();
    SaveOf<storage::SaveStorageMembers>().AddResource("Site-2", Wood, 13, "test");
    auto* site = MakeSite<LimitedResourceReceiver>("site_pair", "Site-2", ResourceIndicatorType::Comparable);
    site->GetGameObject().SetActive(true);
    // One counter for each type in the price, including stone, of which nothing is stored yet.
    ASSERT_EQ(site->Counters().size(), 2u);
    ResourceReceiverCounter* wood = CounterOf(*site, Wood);
    ResourceReceiverCounter* stone = CounterOf(*site, Stone);
    ASSERT_NE(wood, nullptr);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(Label(*wood), "13/20");
    EXPECT_EQ(Label(*stone), "0/5");
    EXPECT_FALSE(wood->UseCheck()) << "comparable counters never check";

    SaveOf<storage::SaveStorageMembers>().AddResource("Site-2", Stone, 3, "test");
    EXPECT_EQ(Label(*stone), "3/5");
    EXPECT_EQ(Label(*wood), "13/20") << "each counter follows its own type";
    // Count stays the missing amount, 5 - 3, even though this kind's label shows stored against
    // price.
    EXPECT_EQ(stone->Count(), 2);

    // Disabled with its site, a counter follows the storage no more.
    site->GetGameObject().SetActive(false);
    // The storage now holds 4 stone, so an unchanged label shows that the counter has stopped
    // listening.
    SaveOf<storage::SaveStorageMembers>().AddResource("Site-2", Stone, 1, "test");
    EXPECT_EQ(Label(*stone), "3/5");
}

TEST_F(ReceiverCounterTest, APooledCounterFollowsOnlyTheSiteItWasLastMadeFor) {
    ResourceReceiverCounterFactory* factory = MakeCounterFactory();
    auto* first = MakeSite<LimitedResourceReceiver>("site_wood", "Site-A");
    auto* second = MakeSite<LimitedResourceReceiver>("site_wood", "Site-B");
    // Made directly and not by activating the site, which keeps the test to one counter and its
    // pool.
    ResourceReceiverCounter* counter = ResourceReceiverCounter::Create(Wood, *first);
    ASSERT_NE(counter, nullptr);
    // Destroy hands the counter back to the factory's pool, which is why the pool holds one entry
    // next.
    counter->Destroy();
    ASSERT_EQ(factory->Pool().size(), 1u);

    ResourceReceiverCounter* again = ResourceReceiverCounter::Create(Wood, *second);
    ASSERT_EQ(again, counter) << "the pooled counter is reused";
    // A subscription left over from the first site would bring the label to 16 here.
    SaveOf<storage::SaveStorageMembers>().AddResource("Site-A", Wood, 4, "test");
    EXPECT_EQ(Label(*again), "20");
    SaveOf<storage::SaveStorageMembers>().AddResource("Site-B", Wood, 5, "test");
    EXPECT_EQ(Label(*again), "15");
}

// Counters are optional: with no factory in the scene the site still has to initialise and simply
// has none.
TEST_F(ReceiverCounterTest, WithoutACounterFactoryASiteOpensWithoutCounters) {
    auto* site = MakeSite<LimitedResourceReceiver>("site_wood", "Site-3");
    site->GetGameObject().SetActive(true);
    EXPECT_TRUE(site->IsInitialized());
    EXPECT_TRUE(site->Counters().empty());
}

class ProductCardTest : public testing::ReceiverViewTest {};

// The shade is the unpaid share of 20 wood: 5 stored leaves 0.75, 15 leaves 0.25 and 20 leaves
// nothing covered.
TEST_F(ProductCardTest, TheCardsShadeCoversWhatIsUnpaidAndShowsTheProductIcon) {
    MakeCounterFactory();
    MakeCardFactory();
    SaveOf<storage::SaveStorageMembers>().AddResource("Site-4", Wood, 5, "test");
    // The Unlock kind is what gives the site a card.
    auto* site = MakeSite<LimitedResourceReceiver>("site_wood", "Site-4", ResourceIndicatorType::Unlock);
    site->GetGameObject().SetActive(true);
    ProductUnlockProgress* card = site->UnlockProgress();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ProductId(), "site_wood");
    EXPECT_EQ(card->GetTransform().Parent(), &site->GetCanvas()->GetTransform());
    ASSERT_NE(card->Icon()->GetSprite(), nullptr);
    // The path comes from the "site_wood" content descriptor in kReceiverSettings.
    EXPECT_EQ(card->Icon()->GetSprite()->Name(), "icons/site_wood");
    EXPECT_FLOAT_EQ(card->Shade()->FillAmount(), 0.75f) << "a quarter paid";

    SaveOf<storage::SaveStorageMembers>().AddResource("Site-4", Wood, 10, "test");
    EXPECT_FLOAT_EQ(card->Shade()->FillAmount(), 0.25f);
    SaveOf<storage::SaveStorageMembers>().AddResource("Site-4", Wood, 5, "test");
    EXPECT_FLOAT_EQ(card->Shade()->FillAmount(), 0.0f) << "fully paid";
}

// A card with a fitter keeps its icon at the sprite's proportions; a sprite of no height leaves it.
TEST_F(ProductCardTest, TheCardsFitterTakesTheSpritesProportions) {
    GameObject* object = GameObject::Create("Card");
    auto* card = object->AddComponent<ProductUnlockProgress>();
    GameObject* iconObject = GameObject::Create("Icon", &object->GetTransform());
    iconObject->AddComponent<RectTransform>();
    auto* fitter = iconObject->AddComponent<AspectRatioFitter>();
    // Built by hand because the factory's card has no fitter. The shade is null, so setting a
    // sprite must work without one.
    card->SetImages(iconObject->AddComponent<Image>(), nullptr, fitter);
    card->SetSprite(Sprite::Create(nullptr, Rect{0, 0, 300, 100}));
    // 300 wide by 100 high.
    EXPECT_FLOAT_EQ(fitter->AspectRatio(), 3.0f);
    // A height of zero has no usable ratio, so the card must skip the update instead of dividing
    // by it.
    card->SetSprite(Sprite::Create(nullptr, Rect{0, 0, 50, 0}));
    EXPECT_FLOAT_EQ(fitter->AspectRatio(), 3.0f) << "no height: the last proportions stay";
}

TEST_F(ProductCardTest, ACardClampsItsValueAndAPooledCardFollowsOnlyItsNewSite) {
    ProductUnlockProgressFactory* factory = MakeCardFactory();
    auto* first = MakeSite<LimitedResourceReceiver>("site_wood", "Site-A");
    auto* second = MakeSite<LimitedResourceReceiver>("site_pair", "Site-B");
    ProductUnlockProgress* card = ProductUnlockProgress::Create(*first);
    ASSERT_NE(card, nullptr);
    // The value is held to 0..1 and the shade is one minus it: -0.5 counts as 0 and covers
    // everything, 1.5 counts as 1 and covers nothing, 0.4 leaves 0.6.
    for (auto [value, shade] : {std::pair{-0.5f, 1.0f}, std::pair{1.5f, 0.0f}, std::pair{0.4f, 0.6f}}) {
        card->SetValue(value);
        EXPECT_FLOAT_EQ(card->Shade()->FillAmount(), shade) << value;
    }
    card->Destroy();
    ASSERT_EQ(factory->Pool().size(), 1u);

    ProductUnlockProgress* again = ProductUnlockProgress::Create(*second);
    ASSERT_EQ(again, card);
    // "site_pair" has no content descriptor, so the icon from the first site must be cleared and
    // not carried over.
    EXPECT_EQ(again->Icon()->GetSprite(), nullptr) << "the new product has no icon";
    // The last value set before pooling left the shade at 0.6; a full shade shows that the card
    // starts from the new site's storage.
    EXPECT_FLOAT_EQ(again->Shade()->FillAmount(), 1.0f);
    SaveOf<storage::SaveStorageMembers>().AddResource("Site-A", Wood, 10, "test");
    EXPECT_FLOAT_EQ(again->Shade()->FillAmount(), 1.0f) << "the first site is not followed any more";
    SaveOf<storage::SaveStorageMembers>().AddResource("Site-B", Wood, 5, "test");
    // The share is taken over all types of the price together: 5 of 20 + 5 units is 0.2 paid.
    EXPECT_FLOAT_EQ(again->Shade()->FillAmount(), 0.8f);
}

// ---- the building as its own progress view ----

class BuildingProgressTest : public wf::testing::EngineTest {
protected:
    // Parts start switched off, so a part that is on later was shown by the code under test.
    BuildingUnlockProgressPart* MakePart(const std::string& name, lark::MinMax limits, float delay,
                                         std::vector<Ref<BuildingUnlockProgressPart>> partsToHide = {}) {
        GameObject* object = GameObject::Create(name, &building->GetTransform());
        object->SetActive(false);
        auto* part = object->AddComponent<BuildingUnlockProgressPart>();
        part->Setup(limits, delay, std::move(partsToHide));
        return part;
    }
    static bool On(const BuildingUnlockProgressPart* part) { return part->GetGameObject().ActiveSelf(); }
    // One axis stands for the whole scale.
    static float Scale(const BuildingUnlockProgressPart* part) { return part->GetTransform().LocalScale().x; }

    void SetUp() override {
        EngineTest::SetUp();
        building = GameObject::Create("Building");
    }

    GameObject* building = nullptr;
};

TEST_F(BuildingProgressTest, PartsGrowInTheirRangesAndReplaceTheEarlierPartsTheyName) {
    auto* progress = building->AddComponent<BuildingUnlockProgress>();
    BuildingUnlockProgressPart* scaffold = MakePart("Scaffold", {0.0f, 1.0f}, 0.0f);
    BuildingUnlockProgressPart* walls = MakePart("Walls", {0.5f, 1.0f}, 0.2f, {scaffold});
    progress->SetParts({scaffold, walls});

    // Just under the walls' lower limit; the next value, exactly 0.5, shows that the limit itself
    // belongs to the range.
    progress->SetValue(0.49f);
    EXPECT_TRUE(On(scaffold));
    EXPECT_FALSE(On(walls));
    Frames(40);
    EXPECT_FLOAT_EQ(Scale(scaffold), 1.0f);

    progress->SetValue(0.5f);
    EXPECT_TRUE(On(walls));
    EXPECT_FLOAT_EQ(Scale(walls), 0.0f);
    // The flash test's count of about 60 draws a second puts ten frames near 0.17 s, short of the
    // 0.2 s delay.
    Frames(10);  // inside its delay
    EXPECT_FLOAT_EQ(Scale(walls), 0.0f);
    Frames(33);  // delay and growth over
    EXPECT_NEAR(Scale(walls), 1.0f, 1e-4f);
    // The scaffold stays until the walls stand at full size, so the building is not left bare
    // while they grow.
    EXPECT_TRUE(On(scaffold)) << "the replaced part shrinks after the growth";
    Frames(10);
    EXPECT_FALSE(On(scaffold));

    // Shown again while on: no second growth, and the replaced part stays off.
    progress->SetValue(1.0f);
    EXPECT_FLOAT_EQ(Scale(walls), 1.0f);
    EXPECT_FALSE(On(scaffold));
    // Long enough for a wrongly restarted delay, growth or shrink to show itself.
    Frames(60);
    EXPECT_FALSE(On(scaffold));
    EXPECT_FLOAT_EQ(Scale(walls), 1.0f);

    // Checked with no frame in between: going back hides a part without any shrinking.
    progress->SetValue(0.2f);
    EXPECT_FALSE(On(walls)) << "hidden at once below its range";
}

TEST_F(BuildingProgressTest, TheFlashDrawsEachMeshOnceMoreAFrameFadingOutOverASecond) {
    wf::testing::TempDir resources;
    std::ofstream(resources.Path() / "Flash.json") << R"({"name": "Flash", "shader": "Unlit/Transparent"})";
    Resources::SetRoot(resources.Path());
    BuildingUnlockProgressPart* walls = MakePart("Walls", {0.0f, 1.0f}, 0.0f);
    // Set up a second time to pass the effect type and the final flag, which MakePart leaves at
    // their defaults.
    walls->Setup({0.0f, 1.0f}, 0.0f, {}, scene::CustomVfxType::None, true);
    GameObject* brick = GameObject::Create("Brick", &walls->GetTransform());
    // Moved off the origin, so the recorded matrix can prove that the draw uses the brick's own
    // place and not the part's.
    brick->GetTransform().SetLocalPosition({2, 0, 0});
    auto mesh = std::make_shared<Mesh>();
    brick->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    walls->GetGameObject().SetActive(true);

    std::vector<float> alphas;
    std::vector<Vector3> places;
    EventConnection drawn = Graphics::MeshDrawn().Connect([&](const Graphics::MeshDrawInfo& draw) {
        EXPECT_EQ(draw.mesh, mesh.get());
        EXPECT_EQ(draw.material, walls->FlashMaterial().get());
        // Read during the draw, since all draws share one material and a later look would give
        // only its last alpha.
        alphas.push_back(draw.material->GetMainColor().a);
        places.push_back(draw.matrix.MultiplyPoint(Vector3::zero));
    });
    walls->Flash();
    // Runs well past a second, so the upper bound on the draw count also proves that the flash
    // ends.
    Frames(90);
    ASSERT_GE(alphas.size(), 55u);
    EXPECT_LE(alphas.size(), 62u) << "one draw a frame for about a second";
    EXPECT_FLOAT_EQ(alphas.front(), 1.0f);
    // Sorted when read from the back means that the alpha never rises from one draw to the next;
    // equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend())) << "the flash only fades";
    EXPECT_LT(alphas.back(), 0.05f);
    EXPECT_LT(Vector3::Distance(places.front(), Vector3(2, 0, 0)), 1e-5f) << "drawn at its filter's place";
    EXPECT_LT(walls->FlashAlpha(), 0.0f);
    // This fixture does not manage the resource root, so the test that set it has to put it back.
    Resources::Reset();
}

TEST_F(BuildingProgressTest, SetAsBuiltKeepsOnlyThePartsWhoseRangesHoldOne) {
    auto* progress = building->AddComponent<BuildingUnlockProgress>();
    BuildingUnlockProgressPart* ground = MakePart("Ground", {0.0f, 0.5f}, 0.0f);
    BuildingUnlockProgressPart* frame = MakePart("Frame", {0.5f, 1.0f}, 0.0f);
    BuildingUnlockProgressPart* scaffold = MakePart("Scaffold", {0.3f, 1.0f}, 0.0f);
    // A range of the single point 1, which counts as holding 1, so the roof shows only on a
    // finished building.
    BuildingUnlockProgressPart* roof = MakePart("Roof", {1.0f, 1.0f}, 0.0f, {scaffold});
    progress->SetParts({ground, frame, scaffold, roof});
    // These turn false once their part is destroyed, whereas the raw pointers could no longer be
    // used to ask.
    Ref<BuildingUnlockProgressPart> groundRef(ground), scaffoldRef(scaffold);

    progress->SetAsBuiltAndClear();
    EXPECT_TRUE(On(frame));
    EXPECT_TRUE(On(roof));
    // The list is emptied because the part it named is on its way out.
    EXPECT_TRUE(roof->PartsToHide().empty());
    // Destruction is looked for a frame later; the parts that stay are already right straight
    // after the call.
    Frames(1);
    EXPECT_FALSE(groundRef) << "outside 1: destroyed";
    EXPECT_FALSE(scaffoldRef) << "the part the roof replaces goes, though its range holds 1";
}

}  // namespace
}  // namespace wf::economy

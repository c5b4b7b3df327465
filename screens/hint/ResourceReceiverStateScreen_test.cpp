/*
 * Drives the resource receiver's state screen end to end: a site is built with a price, the screen
 * is opened on it, and its cards, find buttons and second row are checked. SetUp puts a save,
 * freshly created settings with a known price, a counter template and a not-enough flow in place.
 * The flow ends in a recording stub, so a test sets the stub's answer, presses a find button and
 * sees both the request that came out and whether the screen closed. Each test opens its screen
 * through Open, which also rearms the closed flag.
 */
#include "screens/hint/ResourceReceiverStateScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "economy/EconomyWiring.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ResourceReceiverCounter.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "scene/ids/EntityId.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::screens {
namespace {

using settings::ResourceType;

// Stands in for the real hint window, store and camera. Requests that take a callback are answered
// inside the call itself, so a flow started by a button press has no window or camera to wait for.
class RecordingOutlets final : public worldui::INotEnoughOutlets {
public:
    std::vector<std::string> hints;
    // Handed to each resource hint request as the player's choice. Left empty, it reports that
    // nothing was chosen.
    std::optional<worldui::HintType> answer;
    void ShowResourcesHint(const worldui::ResourcesHintRequest& request, HintDone done) override {
        hints.push_back(std::to_string(request.RequiredCount) + " " + ser::NameOrNumber(request.Resource) +
                        " for " + request.ReceiverId);
        done(answer);
    }
    void ShowQuestInfo(const worldui::QuestInfoRequest&, SearchDone done) override { done(std::nullopt); }
    void ShowHarbourInfo(SearchDone done) override { done(std::nullopt); }
    void ShowAlert(const std::string&, float) override {}
    bool HasGameSession() const override { return false; }
    void ShowStore(const std::string&, const std::string&) override {}
    // Runs just the last callback, as if the camera move had already ended; a flow that waits for
    // that end would otherwise never finish.
    void FocusCamera(Transform&, float, Callback, Callback finished) override {
        if (finished) finished();
    }
    void FocusQuestCard() override {}
};

// The sample content's state screen over a site that asks 5 Wood and 2 Stone.
class ResourceReceiverStateScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        // Dropping the instance makes the next Instance() call build a new one, so price overrides
        // applied by an earlier test don't leak into this one.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_productsSettings": {
            "_priceDescriptorsOverrides": [
                {"_id": "hut", "_price": [{"_type": "Wood", "_count": 5}, {"_type": "Stone", "_count": 2}]}]}})");
        ServeBundledScreens();
        economy::WireReceiverViewHooks();
        GameObject* host = GameObject::Create("Counters");
        auto* factory = host->AddComponent<economy::ResourceReceiverCounterFactory>();
        GameObject* object = GameObject::Create("Simple", &host->GetTransform());
        // Stays inactive because it serves as a template for the factory, not as a counter on
        // show.
        object->SetActive(false);
        auto* counter = object->AddComponent<economy::ResourceReceiverCounter>();
        counter->SetType(economy::ResourceIndicatorType::Simple);
        factory->SetTemplates({Ref<economy::ResourceReceiverCounter>(counter)});
        outlets = std::make_shared<RecordingOutlets>();
        flow = std::make_shared<worldui::NotEnoughFlow>(outlets);
        // NotEnough gets a bare pointer, so the fixture's shared pointer has to keep the flow
        // alive for the whole test.
        settings::NotEnough::SetFlow(flow.get());
    }
    void TearDown() override {
        // Must come before the reset below, or NotEnough would still point at a destroyed flow.
        settings::NotEnough::SetFlow(nullptr);
        flow.reset();
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    // Builds a receiver whose product id selects the price, so the id needs a price override in
    // the settings: "hut" has one from SetUp, other ids must be given theirs first. The object
    // stays inactive until the id, storage and canvas are set, so activation finds them in place.
    static economy::LimitedResourceReceiver* MakeSite(const std::string& productId = "hut") {
        GameObject* object = GameObject::Create("Site " + productId);
        object->SetActive(false);
        auto* entityId = object->AddComponent<scene::EntityId>();
        entityId->SetBaseId(productId + "-site");
        auto* storage = object->AddComponent<economy::ResourceStorage>();
        storage->SetEntityId(entityId);
        auto* site = object->AddComponent<economy::LimitedResourceReceiver>();
        site->SetProductId(productId);
        site->SetResourceStorage(storage);
        site->SetCanvas(GameObject::Create("Canvas", &object->GetTransform())->AddComponent<Canvas>());
        object->SetActive(true);
        return site;
    }
    // Shows the screen for the site and polls until it exists and accepts input, since a press
    // during the opening would prove nothing. The result is null if the last poll found no screen.
    ResourceReceiverStateScreen* Open(economy::LimitedResourceReceiver* site) {
        closed = false;
        ResourceReceiverStateScreen::Show(
            ResourceReceiverStateInput{Ref<economy::LimitedResourceReceiverBase>(site)},
            [this](ui::NoValue) { closed = true; });
        ResourceReceiverStateScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<ResourceReceiverStateScreen>();
            return screen && screen->Interactable();
        });
        return screen;
    }
    // Gives one "type count" string per active card. Sorting makes the comparison independent of
    // the order in which the cards were laid out.
    static std::vector<std::string> Shown(const ResourceReceiverStateScreen& screen) {
        std::vector<std::string> cards;
        for (const auto& card : screen.Cards())
            if (card && card->GetGameObject().ActiveSelf())
                cards.push_back(ser::NameOrNumber(card->ResourceType()) + " " + card->CountText());
        std::sort(cards.begin(), cards.end());
        return cards;
    }

    std::shared_ptr<RecordingOutlets> outlets;
    std::shared_ptr<worldui::NotEnoughFlow> flow;
    bool closed = false;

private:
    wf::testing::TempDir _data;
    session::testing::TestSave _save;
};

// A card per type still needed, red while the bag holds less; a find asks the flow for what the bag does
// not hold; the store or no choice keeps the screen with its cards rebuilt, a camera source closes it.
TEST_F(ResourceReceiverStateScreenTest, TheCardsShowWhatIsMissingAndAFindLeadsToTheFlow) {
    economy::LimitedResourceReceiver* site = MakeSite();
    auto& storages = session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    // The bag covers all of the 2 Stone but just 1 of the 5 Wood, so one card is plain and the
    // other is red with 4 missing.
    storages.AddResource("PlayerStorage", ResourceType::Stone, 2, "test", true);
    storages.AddResource("PlayerStorage", ResourceType::Wood, 1, "test", true);
    ResourceReceiverStateScreen* screen = Open(site);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shown(*screen), (std::vector<std::string>{"Stone 2/2", "Wood <color=#ff6363>1</color>/5"}));

    ResourceReceiverCardView* wood = nullptr;
    for (const auto& card : screen->Cards())
        if (card && card->ResourceType() == ResourceType::Wood) wood = card.Get();
    ASSERT_NE(wood, nullptr);
    EXPECT_TRUE(wood->FindButton()->GetGameObject().ActiveSelf());
    BaseEventData data;
    outlets->answer = worldui::HintType::None;
    wood->FindButton()->OnSubmit(data);
    // The request carries the shortfall and not the price: 5 needed less 1 in the bag gives 4.
    EXPECT_EQ(outlets->hints, std::vector<std::string>{"4 Wood for " + site->Id()});
    // The condition never holds, so this simply lets the screen run for the bounded wait and gives
    // a wrong close the chance to happen.
    RunUntil([] { return false; }, 5);
    EXPECT_FALSE(closed) << "no source chosen: the screen stays";
    ASSERT_EQ(Shown(*screen).size(), 2u) << "rebuilt";

    outlets->answer = worldui::HintType::Emitter;
    // The cards are looked up again because the first answer rebuilt them; the earlier wood
    // pointer may no longer be the card on show.
    for (const auto& card : screen->Cards())
        if (card && card->ResourceType() == ResourceType::Wood && card->GetGameObject().ActiveSelf())
            card->FindButton()->OnSubmit(data);
    ASSERT_TRUE(RunUntil([&] { return closed; })) << "a source for the camera closes the screen";
}

// Three cards fill the first row; the second row shows from three counters on (empty at three) and takes
// the fourth card.
TEST_F(ResourceReceiverStateScreenTest, TheSecondRowShowsFromThreeCountersAndTakesTheFourthCard) {
    struct Case {
        const char* product;
        const char* price;
        bool secondRowShown;
        std::size_t secondRowCards;
    };
    const Case cases[] = {
        {"pair", R"([{"_type": "Wood", "_count": 5}, {"_type": "Stone", "_count": 2}])", false, 0},
        {"three",
         R"([{"_type": "Wood", "_count": 5}, {"_type": "Stone", "_count": 2}, {"_type": "IronOre", "_count": 1}])",
         true, 0},
        {"four",
         R"([{"_type": "Wood", "_count": 5}, {"_type": "Stone", "_count": 2}, {"_type": "IronOre", "_count": 1},
             {"_type": "Fish", "_count": 3}])",
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // The override has to be applied before MakeSite and Open, as the price is found through
        // the product id of this case.
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_productsSettings": {"_priceDescriptorsOverrides": [{"_id": ")") + c.product +
                R"(", "_price": )" + c.price + "}]}}");
        ResourceReceiverStateScreen* screen = Open(MakeSite(c.product));
        ASSERT_NE(screen, nullptr);
        RectTransform* second = screen->SecondCardsLine();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetGameObject().ActiveSelf(), c.secondRowShown);
        std::size_t inSecond = 0;
        // Counts by parent and not by visibility, which tells a row that is shown but empty (the
        // "three" case) from one that holds a card.
        for (const auto& card : screen->Cards())
            if (card && card->GetTransform().Parent() == &second->GetTransform()) ++inSecond;
        EXPECT_EQ(inSecond, c.secondRowCards);
        screen->Close(ui::NoValue{});
        // Waiting for the close keeps the next round's FindScreen from picking up this round's
        // screen, as both have the same type.
        ASSERT_TRUE(RunUntil([&] { return closed; }));
    }
}

}  // namespace
}  // namespace wf::screens

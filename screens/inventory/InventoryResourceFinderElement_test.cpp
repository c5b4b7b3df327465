// The resource guide's tile: its name and lock, and the not-enough flow it asks on a tap, whose camera
// flight it reports to its host.
#include "screens/inventory/InventoryResourceFinderElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "settings/NotEnough.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::screens {
namespace {

using settings::ResourceType;
using worldui::HintType;

// The hint screen's answer waits for the test; nothing else is shown.
class WaitingOutlets final : public worldui::INotEnoughOutlets {
public:
    std::vector<worldui::ResourcesHintRequest> requests;
    HintDone pending;

    void ShowResourcesHint(const worldui::ResourcesHintRequest& request, HintDone done) override {
        requests.push_back(request);
        pending = std::move(done);
    }
    void ShowQuestInfo(const worldui::QuestInfoRequest&, SearchDone) override {}
    void ShowHarbourInfo(SearchDone) override {}
    void ShowAlert(const std::string&, float) override {}
    bool HasGameSession() const override { return true; }
    void ShowStore(const std::string&, const std::string&) override {}
    void FocusCamera(Transform&, float, Callback, Callback) override {}
    void FocusQuestCard() override {}
};

class InventoryResourceFinderElementTest : public testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        outlets = std::make_shared<WaitingOutlets>();
        flow = std::make_shared<worldui::NotEnoughFlow>(outlets);
        settings::NotEnough::SetFlow(flow.get());
        // Wired before it wakes, as a scene's tile is.
        GameObject* tile = GameObject::Create("tile");
        tile->SetActive(false);
        element = tile->AddComponent<InventoryResourceFinderElement>();
        name = GameObject::Create("name", &tile->GetTransform())->AddComponent<Text>();
        lock = GameObject::Create("lock", &tile->GetTransform());
        button = GameObject::Create("button", &tile->GetTransform())->AddComponent<ui::NimboButton>();
        element->SetupParts(nullptr, name, lock, button);
        tile->SetActive(true);
    }
    void TearDown() override {
        settings::NotEnough::SetFlow(nullptr);
        flow.reset();
        ItemOpsTest::TearDown();
    }
    void Show(ResourceType type) {
        element->UpdateElement(type, 5, nullptr, [this](bool on) { states.push_back(on); });
    }

    std::shared_ptr<WaitingOutlets> outlets;
    std::shared_ptr<worldui::NotEnoughFlow> flow;
    InventoryResourceFinderElement* element = nullptr;
    Text* name = nullptr;
    GameObject* lock = nullptr;
    ui::NimboButton* button = nullptr;
    std::vector<bool> states;
};

// No type: the lock, no name, no button, and a tap asks nothing. A type: its name's key, the button, and a
// tap that asks the flow for none of it on behalf of the guide.
TEST_F(InventoryResourceFinderElementTest, ATileWithoutATypeIsLockedAndIgnoresTaps) {
    Show(ResourceType::None);
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_FALSE(button->gameObject()->ActiveSelf());
    EXPECT_EQ(name->GetText(), "");
    element->OnClick();
    EXPECT_TRUE(outlets->requests.empty());

    Show(ResourceType::IronOre);
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_TRUE(button->gameObject()->ActiveSelf());
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(name->GetText(), "ironore_name_key") << "the fixture has no text for the key";
    button->onClick.Invoke();
    ASSERT_EQ(outlets->requests.size(), 1u);
    EXPECT_EQ(outlets->requests[0].Resource, ResourceType::IronOre);
    EXPECT_EQ(outlets->requests[0].RequiredCount, 0) << "the tile's count is not asked for";
    EXPECT_EQ(outlets->requests[0].ReceiverId, "ResourcesGuide");
    EXPECT_TRUE(states.empty()) << "nothing is reported before the hint's answer";
}

// A hint with a place to show: the host steps aside until the flow's focus ends, and only that end brings
// it back; a later end of someone else's focus is not the tile's. A hint with nothing to show keeps the
// host as it was.
TEST_F(InventoryResourceFinderElementTest, TheFlightIsReportedFromTheHintToTheEndOfTheFocus) {
    Show(ResourceType::Wood);
    element->OnClick();
    ASSERT_TRUE(outlets->pending);
    // The store counts as a place: the flow reports it found, then ends its focus; the true comes from
    // that end, not from the answer.
    outlets->pending(HintType::Store);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_FALSE(element->IsWaitingForFocus());
    flow->OnFocusFinished.Invoke();
    EXPECT_EQ(states.size(), 2u);

    states.clear();
    element->OnClick();
    ASSERT_TRUE(outlets->pending);
    outlets->pending(HintType::None);
    EXPECT_EQ(states, (std::vector<bool>{true}));
    EXPECT_FALSE(element->IsWaitingForFocus());
}

}  // namespace
}  // namespace wf::screens

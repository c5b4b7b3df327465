/*
 * Drives the buy button through its states over the local store, from a click on the button to the
 * look, the price label and the reported results. Each test calls Start first, so that a service
 * exists, then builds a button with MakeButton, lets Frames move it along and compares the states
 * recorded since the last clear. The store's answer is scripted before the click that uses it.
 */
#include "store/purchase/PurchaseProductButtonModule.h"

#include <gtest/gtest.h>

#include "store/purchase/PurchaseTestSupport.h"

namespace wf::store {
namespace {

using State = PurchaseProductButtonModule::State;
using platform::purchasing::LocalStore;

// The fields describe the button made last, while states gathers the changes of every button the
// test has made. Clear states before a step whose changes are to be compared alone.
class PurchaseProductButtonModuleTest : public testing::PurchaseTest {
protected:
    // A buy button with its three looks and a price label; the product set before it starts.
    PurchaseProductButtonModule* MakeButton(const std::string& productId, bool withContents = true) {
        GameObject* root = GameObject::Create("Buy");
        root->AddComponent<ui::NimboButton>();
        auto* module = root->AddComponent<PurchaseProductButtonModule>();
        // Start must have run by now: service is empty before it, and the module would be handed a
        // null pointer.
        module->SetService(service.get());
        module->SetProductId(productId);
        if (withContents) {
            loading = GameObject::Create("Loading", &root->GetTransform());
            ready = GameObject::Create("Ready", &root->GetTransform());
            complete = GameObject::Create("Complete", &root->GetTransform());
            price = GameObject::Create("Price", &root->GetTransform())->AddComponent<Text>();
            module->SetContents(loading, ready, complete, price);
        }
        // Subscribed before the first frame runs, so the list also holds the state the button
        // reports when it starts.
        module->StateChanged.Subscribe(
            [this](PurchaseProductButtonModule&, State s) { states.push_back(s); });
        return module;
    }
    // Joins the names of the active looks without a separator, so two looks shown at once read as
    // "loadingready" and fail the comparison. It needs a button made with contents, since the
    // pointers are null otherwise.
    std::string Look() const {
        return std::string(loading->ActiveSelf() ? "loading" : "") + (ready->ActiveSelf() ? "ready" : "") +
               (complete->ActiveSelf() ? "complete" : "");
    }

    GameObject* loading = nullptr;
    GameObject* ready = nullptr;
    GameObject* complete = nullptr;
    Text* price = nullptr;
    std::vector<State> states;
};

TEST_F(PurchaseProductButtonModuleTest, WithoutAProductItShowsLoadingAndCannotBePressed) {
    Start();
    PurchaseProductButtonModule* module = MakeButton("");
    Frames(2);
    EXPECT_EQ(module->CurrentState(), State::None);
    // The button is in None from construction, yet starting it still reports None once, so the
    // list has one entry rather than none.
    EXPECT_EQ(states, std::vector<State>{State::None});
    EXPECT_EQ(Look(), "loading");
    EXPECT_FALSE(module->Button()->Interactable());
    EXPECT_FALSE(module->IsFetching());
}

TEST_F(PurchaseProductButtonModuleTest, AConsumableGoesBackToReadyAndAnOwnedOneStaysComplete) {
    Start();
    PurchaseProductButtonModule* coins = MakeButton("coins1");
    std::vector<PurchaseProductResult> results;
    coins->PurchaseComplete.Subscribe([&](const PurchaseProductResult& r) { results.push_back(r); });
    Frames(2);
    EXPECT_EQ(states, (std::vector<State>{State::Loading, State::Ready}));
    EXPECT_EQ(Look(), "ready");
    EXPECT_EQ(price->GetText(), "$0.99");
    EXPECT_TRUE(coins->Button()->Interactable());

    states.clear();
    store->Script({LocalStore::Outcome::Success});
    coins->Button()->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(states, (std::vector<State>{State::Purchasing, State::Loading, State::Ready}));
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].IsSucceeded());

    // A cancel also fetches the product again.
    states.clear();
    store->Script({LocalStore::Outcome::Cancel});
    coins->Button()->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(states, (std::vector<State>{State::Purchasing, State::Loading, State::Ready}));
    // A cancelled purchase reaches the owner as a result too, so the owner has to look at the code
    // and not just at the event.
    EXPECT_EQ(results.back().ResultCode, PurchaseProductResultCode::UserCancelled);

    states.clear();
    // From here the look pointers belong to this button; the coins button still exists but stays
    // in Ready and adds nothing to states.
    PurchaseProductButtonModule* noAds = MakeButton("noads");
    Frames(2);
    store->Script({LocalStore::Outcome::Success});
    noAds->Button()->onClick.Invoke();
    Frames(3);
    EXPECT_EQ(states, (std::vector<State>{State::Loading, State::Ready, State::Purchasing, State::Complete}));
    EXPECT_EQ(Look(), "complete");
    EXPECT_FALSE(noAds->Button()->Interactable());

    states.clear();
    // A new button for the product bought above goes from Loading straight to Complete and never
    // passes through Ready.
    MakeButton("noads");
    Frames(2);
    EXPECT_EQ(states, (std::vector<State>{State::Loading, State::Complete}));
}

TEST_F(PurchaseProductButtonModuleTest, AClickOutsideReadyIsIgnoredAndMissingLooksAreLogged) {
    Start();
    PurchaseProductButtonModule* module = MakeButton("notdeclared", false);
    Frames(3);
    EXPECT_EQ(module->CurrentState(), State::Loading);
    EXPECT_TRUE(module->IsFetching()) << "a product the store never sells keeps it waiting";
    // Raises the click event while the product is still being fetched; the state is read at once,
    // with no frame in between.
    module->Button()->onClick.Invoke();
    EXPECT_EQ(module->CurrentState(), State::Loading);
    const std::vector<std::string> errors = Errors();
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "error: Missing reference to object _loadingStateContent"),
        errors.end());
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "error: Missing reference to object _readyStateContent"),
        errors.end());
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "error: Missing reference to object _completeStateContent"),
        errors.end());
}

}  // namespace
}  // namespace wf::store

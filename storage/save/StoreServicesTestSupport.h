#pragma once
// Shared by the tests that only need to know whether the player has a subscription: a store stand-in
// that answers that and does nothing else.

#include <functional>
#include <string>

#include "storage/save/SaveStoreMembers.h"

namespace wf::storage::testing {

struct SubscriptionStore final : IStoreServices {
    bool subscribed = false;
    void TryAddNewPacksBundle(settings::IAPStoreBundleType, GameSaveData&) override {}
    void TryAddNewPacksOffer(const std::string&, GameSaveData&) override {}
    void TryAddNewDailyProduct(const std::string&, GameSaveData&) override {}
    void MarkStartedProductsAsNew() override {}
    bool HasAnySubscription() const override { return subscribed; }
    bool ShouldShowSubscriptionOffer() const override { return false; }
    void ShowVipStoreScreen(const std::string&, ActionInitiator, std::function<void()>) override {}
};

}  // namespace wf::storage::testing

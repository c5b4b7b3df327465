#pragma once
// The purchase tests' fixture: a fresh engine, the built-in resources, a purchase service over the local
// stand-in store (its ledger in a temporary data folder) with support that records the toasts, the
// loading indicators and the input switch.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/purchasing/LocalStore.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapServiceSupport.h"

namespace wf::store::testing {

class RecordingSupport final : public IIapServiceSupport, public ui::IAlert {
public:
    bool InAppPurchaseSimulationEnabled() const override { return simulation; }
    std::optional<bool> UserInputEnabled() const override { return input; }
    void SetUserInputEnabled(bool enabled) override { input = enabled; }
    ui::IAlert* ShowLoadingIndicator(const std::string& message, const std::string& key) override {
        indicators.push_back(message + "|" + key);
        ++openIndicators;
        inputWhenShown.push_back(input);
        return this;
    }
    void CloseAlert(ui::IAlert*) override { --openIndicators; }
    void ShowMessage(const std::string& message, const std::string& key, float duration) override {
        messages.push_back(message + "|" + key + "|" + std::to_string(static_cast<int>(duration)));
    }
    std::optional<std::string> Tag() const override { return std::nullopt; }
    void Close() override {}

    bool simulation = false;
    bool input = true;
    int openIndicators = 0;
    std::vector<std::string> indicators, messages;
    std::vector<bool> inputWhenShown;
};

class PurchaseTest : public wf::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new service over a new store of the same data folder, as a new run of the game makes them; Run
    // with the catalogue unless told not to.
    void Start(platform::purchasing::AppStore appStore = platform::purchasing::AppStore::NotSpecified,
               bool processUnfinished = true, bool release = true);
    IapConfig Catalogue(bool processUnfinished = true);
    // A purchase whose results the test keeps.
    void Buy(const std::string& productId, std::optional<platform::purchasing::LocalStore::Answer> answer,
             std::int32_t alerts = PurchaseProductOptions::DefaultAlerts);
    std::vector<PurchaseProductResultCode> CallbackCodes() const;
    std::vector<std::string> Errors() const;

    wf::testing::TempDir dir;
    std::shared_ptr<RecordingSupport> support = std::make_shared<RecordingSupport>();
    std::shared_ptr<platform::purchasing::LocalStore> store;
    std::unique_ptr<IapService> service;
    std::vector<PurchaseProductResult> callbacks, completed;
    std::vector<std::string> log;
    int sink = 0;
};

}  // namespace wf::store::testing

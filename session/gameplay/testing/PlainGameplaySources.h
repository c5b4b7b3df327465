#pragma once
// Gameplay sources for tests that need live values without designer settings: no upgrade descriptors,
// every boosted value is the test's flat bonus, Raise() announces a boost change (as an upgrade or an
// equipped item would), and each rebuild of the boosts can be noted in an order list.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "session/gameplay/IGameplaySources.h"

namespace wf::session {

class PlainGameplaySources final : public IGameplaySources {
public:
    float bonus = 0;
    // When set, every boost rebuild appends "gameplay data".
    std::vector<std::string>* order = nullptr;
    void Raise() { _recalculated(); }

    settings::IUpgradeDescriptor* GetUpgradeDescriptor(settings::UpgradeType, std::string_view) override {
        return nullptr;
    }
    float ApplyBoostStats(StatType, float value, float decrement) override {
        return value + bonus - decrement;
    }
    EventConnection SubscribeBoostRecalculationEvent(StatType, std::function<void()> callback) override {
        return _recalculated.Connect([callback = std::move(callback)] { callback(); });
    }
    EventConnection SubscribeDedicatedUpgradeLevel(const std::string&, settings::UpgradeType,
                                                   std::function<void(std::int32_t)>) override {
        return {};
    }
    int PlayerXPLevel() override { return 1; }
    storage::XPUpdateEvent* PlayerXPUpdated() override { return nullptr; }
    float GetHealthIncrement(int) override { return 0; }
    float GetDamageIncrement(int) override { return 0; }
    void RecalculateBoosts() override {
        if (order) order->push_back("gameplay data");
    }
    void ValidateAfterInitialize() override {}

private:
    Event<> _recalculated;
};

}  // namespace wf::session

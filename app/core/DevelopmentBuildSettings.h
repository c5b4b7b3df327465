#pragma once
// The switches of a development build, kept in the designer settings asset: whether the developer
// console is available, and whether ads and in-app purchases are simulated instead of real.

#include "engine/serialization/Describe.h"

namespace wf::app {

class DevelopmentBuildSettings {
public:
    bool IsDevConsoleEnabled() const { return _enableDevConsole; }
    void SetIsDevConsoleEnabled(bool value) { _enableDevConsole = value; }
    bool IsAdsSimulationEnabled() const { return _simulateAdsImpressions; }
    void SetIsAdsSimulationEnabled(bool value) { _simulateAdsImpressions = value; }
    bool IsInAppPurchaseSimulationEnabled() const { return _simulateInAppPurchase; }
    void SetIsInAppPurchaseSimulationEnabled(bool value) { _simulateInAppPurchase = value; }

    // Console on, both simulations off.
    void ResetToDefault() {
        _enableDevConsole = true;
        _simulateAdsImpressions = false;
        _simulateInAppPurchase = false;
    }

private:
    bool _enableDevConsole = true;
    bool _simulateAdsImpressions = false;
    bool _simulateInAppPurchase = false;

    WF_SERIALIZABLE(DevelopmentBuildSettings, WF_FIELD(_enableDevConsole), WF_FIELD(_simulateAdsImpressions),
                    WF_FIELD(_simulateInAppPurchase))
};

}  // namespace wf::app

#pragma once
// What the purchase service needs from the rest of the game: whether purchases are simulated, the
// player's input switch, the loading indicator and the toasts. IapServiceSupport is the game's: the
// simulation is a development build's that was built with it (the CMake option WF_PURCHASE_SIMULATION),
// never a designer or remote setting, and the input and alerts services are the host's.

#include <optional>
#include <string>

#include "ui/alerts/IAlert.h"

namespace wf::store {

class IIapServiceSupport {
public:
    virtual ~IIapServiceSupport() = default;
    virtual bool InAppPurchaseSimulationEnabled() const = 0;
    // Empty without an input service.
    virtual std::optional<bool> UserInputEnabled() const = 0;
    virtual void SetUserInputEnabled(bool enabled) = 0;
    // The open indicator, or null without an alerts service.
    virtual ui::IAlert* ShowLoadingIndicator(const std::string& message,
                                             const std::string& localizationKey) = 0;
    // Safe for an alert that is gone already.
    virtual void CloseAlert(ui::IAlert* alert) = 0;
    virtual void ShowMessage(const std::string& message, const std::string& localizationKey,
                             float duration) = 0;
};

class IapServiceSupport final : public IIapServiceSupport {
public:
    // Whether this build carries the purchase simulation at all.
    static bool SimulationBuilt();

    bool InAppPurchaseSimulationEnabled() const override;
    std::optional<bool> UserInputEnabled() const override;
    void SetUserInputEnabled(bool enabled) override;
    ui::IAlert* ShowLoadingIndicator(const std::string& message, const std::string& localizationKey) override;
    void CloseAlert(ui::IAlert* alert) override;
    void ShowMessage(const std::string& message, const std::string& localizationKey, float duration) override;
};

}  // namespace wf::store

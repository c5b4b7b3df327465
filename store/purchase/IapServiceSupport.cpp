/*
 * Answers the purchase service's questions to the rest of the game by looking up the host's input
 * and alerts services at each call and keeping no pointer between calls. A missing service is no
 * error: queries then give an empty value or null, and commands do nothing. The simulation switch
 * is decided apart from the host, by a compile-time flag together with the settings' development
 * build mark.
 */
#include "store/purchase/IapServiceSupport.h"

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/input/IUserInputService.h"

namespace wf::store {

namespace {

// Without a host the result is an empty pointer, so callers test it before use. Looking it up
// afresh lets a call made before the host exists fail quietly and a later one succeed.
template <class T>
std::shared_ptr<T> HostService() {
    app::IAppHost* host = app::AppHost::Instance();
    return host ? app::GetService<T>(host->ServiceContainer()) : nullptr;
}

}  // namespace

bool IapServiceSupport::SimulationBuilt() {
#ifdef WF_PURCHASE_SIMULATION
    return true;
#else
    return false;
#endif
}

bool IapServiceSupport::InAppPurchaseSimulationEnabled() const {
    if (!SimulationBuilt()) return false;
    // The designer settings' own simulation switch is not asked: a setting, or its remote configuration,
    // must never let a build give away what it sells.
    const app::NimboGameSettings<>* settings = app::NimboGameSettings<>::NullableInstance();
    // Missing settings count as a release build, so the simulation stays off until they exist.
    return settings && settings->IsDevelopmentBuild();
}

std::optional<bool> IapServiceSupport::UserInputEnabled() const {
    // Empty differs from false: it means nobody could be asked, not that input is locked.
    if (std::shared_ptr<ui::IUserInputService> input = HostService<ui::IUserInputService>())
        return input->IsEnabled();
    return std::nullopt;
}

void IapServiceSupport::SetUserInputEnabled(bool enabled) {
    if (std::shared_ptr<ui::IUserInputService> input = HostService<ui::IUserInputService>())
        input->SetIsEnabled(enabled);
}

ui::IAlert* IapServiceSupport::ShowLoadingIndicator(const std::string& message,
                                                    const std::string& localizationKey) {
    std::shared_ptr<ui::IAlertsService> alerts = HostService<ui::IAlertsService>();
    return alerts ? ui::AlertsServiceExtensions::ShowLoadingIndicator(*alerts, message, localizationKey)
                  : nullptr;
}

void IapServiceSupport::CloseAlert(ui::IAlert* alert) {
    if (std::shared_ptr<ui::IAlertsService> alerts = HostService<ui::IAlertsService>())
        alerts->CloseAlert(alert);
}

void IapServiceSupport::ShowMessage(const std::string& message, const std::string& localizationKey,
                                    float duration) {
    if (std::shared_ptr<ui::IAlertsService> alerts = HostService<ui::IAlertsService>())
        ui::AlertsServiceExtensions::ShowMessage(*alerts, message, localizationKey, duration);
}

}  // namespace wf::store

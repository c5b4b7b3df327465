/*
 * Decides whether a zone may offer its button and carries a finished grow skip from the button to
 * the plot.
 */
#include "worldui/controls/ControlHandlers.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::worldui {

bool FactoryUpgradeOffered(settings::UpgradeType type, bool forceUse) {
    if (type == settings::UpgradeType::None) return false;
    // Forcing skips the mode and the list but not the type check above: None is refused even when
    // forced.
    if (forceUse) return true;
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!gameSettings || !gameSettings->NewFactoryUpgradeMode()) return false;
    const auto& types = gameSettings->UpgradeFactoryTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

// ---- the upgrade zone ----

bool UpgradeControlHandler::IsAvailable() {
    if (!FactoryUpgradeOffered(_upgradeType, _forceUse)) return false;
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    // Level 0 refuses a forced zone too, as does a missing save group.
    return products && products->GetLevel(_upgradeType) > 0;
}

// ---- the grow skip zone ----

bool GrowControlHandler::IsAvailable() {
    economy::FarmGrowEmitter* plot = _growEmmiter.Get();
    return plot && plot->IsSkipTimeAvailable();
}

EventConnection GrowControlHandler::Subscribe(GrowControlButton& button) {
    return button.Processed.Connect([this](GrowControlButton&, bool isTicketUsed, bool isWatched) {
        // The button goes first: a skip that makes the plot ready has the plot call HideButton,
        // which then finds no held button and does nothing more.
        HideZoneButton();
        if (economy::FarmGrowEmitter* plot = _growEmmiter.Get()) plot->SkipTimer(isTicketUsed, isWatched);
    });
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::UpgradeControlHandler, "UpgradeControlHandler");
WF_COMPONENT(wf::worldui::GrowControlHandler, "GrowControlHandler");

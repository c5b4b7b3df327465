#include "worldui/triggers/SettlementTriggers.h"

#include "caves/raids/ArenaEntry.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "session/manager/GameSession.h"
#include "store/hub/HubStore.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {

// ---- the building's zone ----

void SettlementBuildingTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    if (IsButtonAvailable()) ShowButton();
}

void SettlementBuildingTrigger::OnEndInteraction(economy::ResourceCollector&) {
    HideButton();
}

void SettlementBuildingTrigger::OnDisable() {
    HideButton();
    ResourceCollectorTrigger::OnDisable();
}

void SettlementBuildingTrigger::ShowButton() {
    if (_controlButton) return;
    SettlementControlButton* button = SettlementControlButton::Create(_type, Anchor());
    if (!button) return;
    _controlButton.Reset(button);
    _processed =
        button->Processed.Connect([this](SettlementControlButton& pressed) { ButtonProcessed(pressed); });
}

void SettlementBuildingTrigger::HideButton() {
    SettlementControlButton* button = _controlButton.Get();
    if (!button) return;
    _processed = {};
    Tweening::Kill(this);
    Tweening::Kill(button);
    _controlButton.Reset(nullptr);
    button->HideAndDestroy();
}

bool SettlementBuildingTrigger::IsButtonProcessingAvailable(SettlementControlType type) {
    // The library's gem-mine upgrade screen is not in the game yet: its button opens nothing.
    return type != SettlementControlType::Library;
}

void SettlementBuildingTrigger::ButtonProcessed(SettlementControlButton& button) {
    if (IsButtonProcessingAvailable(button.Type())) ShowScreen(button.Type());
}

void SettlementBuildingTrigger::ShowScreen(SettlementControlType) {}

// ---- a zone with a button that opens its screen ----

void ScreenOpeningTriggerWithButton::OnBeginInteraction(economy::ResourceCollector& collector) {
    SettlementBuildingTrigger::OnBeginInteraction(collector);
    if (IsScreenOpened()) return;
    caves::PlayPortalVibration(_hapticFeedbackType);
    OpenScreen();
}

void ScreenOpeningTriggerWithButton::OnEndInteraction(economy::ResourceCollector& collector) {
    SettlementBuildingTrigger::OnEndInteraction(collector);
    if (_hideScreenOnEndInteraction) HideScreen();
}

void ScreenOpeningTriggerWithButton::ShowScreen(SettlementControlType type) {
    if (type == Type()) OpenScreen();
}

// ---- the spheres store ----

bool SpheresStoreScreenTrigger::IsScreenOpened() const {
    return ui::UIScreenLayout::FindScreen<store::SpheresStoreScreen>() != nullptr;
}

void SpheresStoreScreenTrigger::OpenScreen() {
    try {
        store::SpheresStoreScreen::Show({}, true, {}, [](store::SpheresStoreScreen& screen) {
            // The store covers the whole view: the game stops drawing behind it until it closes.
            if (session::GameSession* session = session::GameSession::Instance())
                session->OptimizeRenderingForFullscreenPopup(true);
            screen.ScreenClosing.Subscribe([](store::SpheresStoreScreen&) {
                session::GameSession::StopOptimizeRenderingForFullscreenPopup();
            });
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SpheresStoreScreenTrigger: the spheres store cannot open: ") + e.what());
    }
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::SpheresStoreScreenTrigger, "SpheresStoreScreenTrigger");

/*
 * Puts a control button over a settlement zone while a resource collector stands in it, and turns
 * a press into a screen. Entering creates the button, a press goes through Button_Processed to
 * ShowScreen, and leaving or disabling takes the button away. Zones built on
 * ScreenOpeningTriggerWithButton also open their screen on entry, without waiting for a press. The
 * fullscreen ones share ShowFullscreen, which ties the session's reduced rendering to the time the
 * screen is up.
 */
#include "worldui/triggers/SettlementTriggers.h"

#include "caves/raids/ArenaEntry.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "progression/monuments/MonumentBlueprintScreen.h"
#include "progression/tradeport/GemsMineUpgradeScreen.h"
#include "session/manager/GameSession.h"
#include "store/hub/HubStore.h"
#include "ui/screens/UIScreenLayout.h"
#include "worldui/lack/HubHintScreens.h"

namespace wf::worldui {

// ---- the building's zone ----

void SettlementBuildingTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    // ShowButton does not ask about availability itself, so a caller has to check first.
    if (IsButtonAvailable()) ShowButton();
}

void SettlementBuildingTrigger::OnEndInteraction(economy::ResourceCollector&) {
    HideButton();
}

void SettlementBuildingTrigger::OnDisable() {
    // Does not rely on a leave having come first; if one did, no button is held and the call does
    // nothing.
    HideButton();
    ResourceCollectorTrigger::OnDisable();
}

void SettlementBuildingTrigger::ShowButton() {
    // One button per zone: a repeated enter keeps the button already held. If Create gives none,
    // nothing is stored and the next enter tries again.
    if (_controlButton) return;
    SettlementControlButton* button = SettlementControlButton::Create(_type, Anchor());
    if (!button) return;
    _controlButton.Reset(button);
    // The handler captures a bare this, so the connection must not outlive the trigger; HideButton
    // drops it.
    _processed =
        button->Processed.Connect([this](SettlementControlButton& pressed) { Button_Processed(pressed); });
}

void SettlementBuildingTrigger::HideButton() {
    SettlementControlButton* button = _controlButton.Get();
    if (!button) return;
    // The connection goes first, so a button on its way out can no longer open a screen. Tweens
    // are killed before HideAndDestroy, since killing them afterwards would also stop any it
    // starts on the button. The field is cleared too, which lets a new enter create a fresh
    // button.
    _processed = {};
    Tweening::Kill(this);
    Tweening::Kill(button);
    _controlButton.Reset(nullptr);
    button->HideAndDestroy();
}

bool SettlementBuildingTrigger::IsButtonProcessingAvailable(SettlementControlType) {
    return true;
}

void SettlementBuildingTrigger::Button_Processed(SettlementControlButton& button) {
    if (IsButtonProcessingAvailable(button.Type())) ShowScreen(button.Type());
}

// Does nothing by default: a press has an effect only in zones that override this.
void SettlementBuildingTrigger::ShowScreen(SettlementControlType) {}

// ---- the library and the museum ----

void SettlementLibraryTrigger::ShowScreen(SettlementControlType) {
    if (ui::UIScreenLayout::FindScreen<progression::GemsMineUpgradeScreen>()) return;
    try {
        progression::GemsMineUpgradeScreen::Show(progression::GemsMineUpgradeScreen::Input{});
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SettlementLibraryTrigger: the gem mine screen cannot open: ") +
                        e.what());
    }
}

void SettlementMuseumTrigger::ShowScreen(SettlementControlType) {
    try {
        progression::MonumentBlueprintScreen::Show();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SettlementMuseumTrigger: the blueprint screen cannot open: ") +
                        e.what());
    }
}

// ---- a zone with a button that opens its screen ----

void ScreenOpeningTriggerWithButton::OnBeginInteraction(economy::ResourceCollector& collector) {
    // The button comes first, so it appears even when the screen is already open and the entry
    // ends early, without vibration or a second opening.
    SettlementBuildingTrigger::OnBeginInteraction(collector);
    if (IsScreenOpened()) return;
    caves::PlayPortalVibration(_hapticFeedbackType);
    OpenScreen();
}

void ScreenOpeningTriggerWithButton::OnEndInteraction(economy::ResourceCollector& collector) {
    SettlementBuildingTrigger::OnEndInteraction(collector);
    // Without the flag the screen stays up after the collector leaves; only the button goes.
    if (_hideScreenOnEndInteraction) HideScreen();
}

void ScreenOpeningTriggerWithButton::ShowScreen(SettlementControlType type) {
    if (type == Type()) OpenScreen();
}

// ---- the spheres store ----

namespace {

// Opens the screen over a transit shadow; the game stops drawing behind it until it starts closing.
template <class TScreen>
void ShowFullscreen(const std::string& trigger, typename TScreen::ResultCallback closed) {
    try {
        // Rendering is reduced in the opened callback, not before Show, so a screen that fails to
        // open leaves the world drawn.
        TScreen::Show(std::move(closed), true, {}, [](TScreen& screen) {
            if (session::GameSession* session = session::GameSession::Instance())
                session->OptimizeRenderingForFullscreenPopup(true);
            // Tied to the start of closing rather than to the result, so the world is drawn again
            // while the screen goes away.
            screen.ScreenClosing.Subscribe(
                [](TScreen&) { session::GameSession::StopOptimizeRenderingForFullscreenPopup(); });
        });
    } catch (const std::exception& e) {
        Debug::LogError(trigger + ": " + ui::ScreenBareTypeName<TScreen>() + " cannot open: " + e.what());
    }
}

}  // namespace

bool SpheresStoreScreenTrigger::IsScreenOpened() const {
    return ui::UIScreenLayout::FindScreen<store::SpheresStoreScreen>() != nullptr;
}

void SpheresStoreScreenTrigger::OpenScreen() {
    ShowFullscreen<store::SpheresStoreScreen>("SpheresStoreScreenTrigger", {});
}

// ---- the raid hub's item and sphere screens ----

template <class TScreen>
bool FullscreenHubScreenTrigger<TScreen>::IsScreenOpened() const {
    return ui::UIScreenLayout::FindScreen<TScreen>() != nullptr;
}

template <class TScreen>
void FullscreenHubScreenTrigger<TScreen>::OpenScreen() {
    typename TScreen::ResultCallback closed;
    // A screen that answers with a hub place (the descension answers nothing) flies the camera there.
    if constexpr (std::is_same_v<typename TScreen::Result, ResourceHintResult>)
        closed = [](ResourceHintResult result) { HubResourceHintScreen::PostProcessResult(result); };
    // typeid sees the derived trigger at run time, so the log carries its registered name, such as
    // "ItemDescensionScreenTrigger"; an unregistered type falls back to the template's name.
    const std::string* name = ComponentRegistry::NameOf(typeid(*this));
    ShowFullscreen<TScreen>(name ? *name : "FullscreenHubScreenTrigger", std::move(closed));
}

// The template's members are defined in this source file, so a hub trigger for another screen type
// needs its own line here or it will not link.
template class FullscreenHubScreenTrigger<screens::ItemsAscensionScreen>;
template class FullscreenHubScreenTrigger<screens::ItemsDescensionScreen>;
template class FullscreenHubScreenTrigger<screens::SphereRebornScreen>;
template class FullscreenHubScreenTrigger<screens::AscensionSpheresMergeScreen>;

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::SettlementLibraryTrigger, "SettlementLibraryTrigger");
WF_COMPONENT(wf::worldui::SettlementMuseumTrigger, "SettlementMuseumTrigger");
WF_COMPONENT(wf::worldui::SpheresStoreScreenTrigger, "SpheresStoreScreenTrigger");
WF_COMPONENT(wf::worldui::ItemAscensionScreenTrigger, "ItemAscensionScreenTrigger");
WF_COMPONENT(wf::worldui::ItemDescensionScreenTrigger, "ItemDescensionScreenTrigger");
WF_COMPONENT(wf::worldui::SphereRebornScreenTrigger, "SphereRebornScreenTrigger");
WF_COMPONENT(wf::worldui::SpheresMergeScreenTrigger, "SpheresMergeScreenTrigger");

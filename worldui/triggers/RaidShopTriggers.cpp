/*
 * Opens and closes the raid hub's two shop screens for their zones. Both zones go through the same
 * two helpers, which find the open screen by its type, so no zone keeps a pointer to its shop. The
 * heal zone adds two conditions: its keeper's talk and an otherwise empty screen list.
 */
#include "worldui/triggers/RaidShopTriggers.h"

#include <exception>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "progression/raidhub/RaidShopScreens.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {

namespace {

template <class TScreen>
void ShowShop(const char* zone) {
    // A screen that cannot be shown is logged under the zone's name, so the exception does not
    // escape into the physics callback.
    try {
        TScreen::Show();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(zone) + ": the shop cannot open: " + e.what());
    }
}

template <class TScreen>
void CloseShop() {
    // Does nothing when the shop is not open, so leaving the zone after closing it by hand is
    // harmless.
    if (TScreen* screen = ui::UIScreenLayout::FindScreen<TScreen>()) screen->Close();
}

}  // namespace

// ---- the health potions ----

void RaidHealShopScreenTrigger::Start() {
    ScreenOpeningTriggerWithButton::Start();
    // A zone with no talk trigger set stays on.
    if (creatures::NPCTalkTrigger* talk = _talkTrigger.Get(); talk && !talk->IsTalked())
        gameObject()->SetActive(false);
}

bool RaidHealShopScreenTrigger::IsScreenOpened() const {
    return ui::UIScreenLayout::FindScreen<progression::RaidHealShopScreen>() != nullptr;
}

void RaidHealShopScreenTrigger::OpenScreen() {
    if (!ui::UIScreenLayout::Screens().empty()) return;
    ShowShop<progression::RaidHealShopScreen>("RaidHealShopScreenTrigger");
}

void RaidHealShopScreenTrigger::HideScreen() {
    CloseShop<progression::RaidHealShopScreen>();
}

// ---- the orb shards ----

bool RaidOrbsShardsShopScreenTrigger::IsScreenOpened() const {
    return ui::UIScreenLayout::FindScreen<progression::RaidOrbsShardsShopScreen>() != nullptr;
}

void RaidOrbsShardsShopScreenTrigger::OpenScreen() {
    ShowShop<progression::RaidOrbsShardsShopScreen>("RaidOrbsShardsShopScreenTrigger");
}

void RaidOrbsShardsShopScreenTrigger::HideScreen() {
    CloseShop<progression::RaidOrbsShardsShopScreen>();
}

}  // namespace wf::worldui

// Scene data names the zones by these strings, so they have to match it.
WF_COMPONENT(wf::worldui::RaidHealShopScreenTrigger, "RaidHealShopScreenTrigger");
WF_COMPONENT(wf::worldui::RaidOrbsShardsShopScreenTrigger, "RaidOrbsShardsShopScreenTrigger");

#include "worldui/triggers/ScreenTriggers.h"

#include "engine/scene/ComponentRegistration.h"
#include "progression/exchange/ExchangeScreens.h"
#include "progression/exchange/ResourceExchangerScreen.h"
#include "progression/shop/ShopScreen.h"
#include "progression/tradeport/TradePortUpgradeScreen.h"
#include "progression/upgrade/UpgradeScreen.h"
#include "settings/GameSettings.h"
#include "settings/ResourceExchangerSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {

namespace {

bool MultiConverterOn() {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    return storages && storages->IsMultiConverterEnabled();
}

template <class TScreen>
void CloseOpen() {
    if (TScreen* screen = ui::UIScreenLayout::FindScreen<TScreen>()) screen->Close();
}

}  // namespace

void UpgradeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    if (ui::UIScreenLayout::FindScreen<progression::UpgradeScreen>()) return;
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    progression::UpgradeScreenParameters parameters;
    if (gameSettings)
        parameters.Upgrades = gameSettings->GetUpgradeTypes(location ? location->LastIslandLocation() : "");
    progression::UpgradeScreen::Show(parameters);
}

void UpgradeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    CloseOpen<progression::UpgradeScreen>();
}

void ShopScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    if (ui::UIScreenLayout::FindScreen<progression::ShopScreen>()) return;
    if (!IsBlackMarket() && !_forceShow && !MultiConverterOn()) return;
    progression::ShopScreen::Show(progression::ShopScreenParameters{IsBlackMarket()});
}

void ShopScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    CloseOpen<progression::ShopScreen>();
}

void ExchangeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    if (ui::UIScreenLayout::FindScreen<progression::ExchangeScreen>()) return;
    progression::ExchangeScreen::Show(progression::ExchangeScreenParameters{});
}

void ExchangeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    CloseOpen<progression::ExchangeScreen>();
}

void ChangeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    if (ui::UIScreenLayout::FindScreen<progression::ExchangeShellScreen>()) return;
    if (!_forceShow && !MultiConverterOn()) return;
    progression::ExchangeShellScreenParameters parameters;
    parameters.ResourceTypes = _resourceTypes;
    parameters.CaptionText = _captionText;
    progression::ExchangeShellScreen::Show(parameters);
}

void ChangeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    CloseOpen<progression::ExchangeShellScreen>();
}

void TradePortUpgradeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    if (ui::UIScreenLayout::FindScreen<progression::TradePortUpgradeScreen>()) return;
    progression::TradePortUpgradeScreen::Show();
}

void TradePortUpgradeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    CloseOpen<progression::TradePortUpgradeScreen>();
}

bool ResourceExchangerTrigger::IsResourceExchangeAvailable() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!gameSettings) return false;
    return gameSettings->ResourceExchanger().IsResourceExchangeAvailable(
        [&missions](const std::string& mission) {
            return mission.empty() || (missions && missions->IsMissionCompleted(mission));
        });
}

progression::ResourceExchangerButton* ResourceExchangerTrigger::Button() const {
    return dynamic_cast<progression::ResourceExchangerButton*>(_button.Get());
}

void ResourceExchangerTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    if (!IsResourceExchangeAvailable()) return;
    if (!ui::UIScreenLayout::FindScreen<progression::ResourceExchangerScreen>())
        progression::ResourceExchangerScreen::Show();
    if (!Button())
        _button.Reset(
            progression::ResourceExchangerButton::Create(_anchor ? _anchor.Get() : &GetTransform()));
}

void ResourceExchangerTrigger::OnEndInteraction(session::PlayerCharacter&) {
    CloseOpen<progression::ResourceExchangerScreen>();
    if (progression::ResourceExchangerButton* button = Button()) button->HideAndDestroy();
    _button.Reset(nullptr);
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::UpgradeScreenTrigger, "UpgradeScreenTrigger");
WF_COMPONENT(wf::worldui::ShopScreenTrigger, "ShopScreenTrigger");
WF_COMPONENT(wf::worldui::BlackMarketScreenTrigger, "BlackMarketScreenTrigger");
WF_COMPONENT(wf::worldui::ExchangeScreenTrigger, "ExchangeScreenTrigger");
WF_COMPONENT(wf::worldui::ChangeScreenTrigger, "ChangeScreenTrigger");
WF_COMPONENT(wf::worldui::ResourceExchangerTrigger, "ResourceExchangerTrigger");
WF_COMPONENT(wf::worldui::TradePortUpgradeScreenTrigger, "TradePortUpgradeScreenTrigger");

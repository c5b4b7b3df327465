#include "worldui/triggers/ScreenTriggers.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "progression/exchange/ExchangeScreens.h"
#include "progression/exchange/ResourceExchangerScreen.h"
#include "progression/shop/ShopScreen.h"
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

}  // namespace

void UpgradeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    progression::UpgradeScreenParameters parameters;
    if (gameSettings)
        parameters.Upgrades = gameSettings->GetUpgradeTypes(location ? location->LastIslandLocation() : "");
    _screen.Open<progression::UpgradeScreen>(std::move(parameters));
}

void UpgradeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<progression::UpgradeScreen>();
}

void ShopScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    if (!IsBlackMarket() && !_forceShow && !MultiConverterOn()) return;
    _screen.Open<progression::ShopScreen>(progression::ShopScreenParameters{IsBlackMarket()});
}

void ShopScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<progression::ShopScreen>();
}

void ExchangeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    _screen.Open<progression::ExchangeScreen>(progression::ExchangeScreenParameters{});
}

void ExchangeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<progression::ExchangeScreen>();
}

void ChangeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    if (!_forceShow && !MultiConverterOn()) return;
    progression::ExchangeShellScreenParameters parameters;
    parameters.ResourceTypes = _resourceTypes;
    parameters.CaptionText = _captionText;
    _screen.Open<progression::ExchangeShellScreen>(std::move(parameters));
}

void ChangeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<progression::ExchangeShellScreen>();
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
    _screen.Open<progression::ResourceExchangerScreen>({});
    if (!Button())
        _button.Reset(
            progression::ResourceExchangerButton::Create(_anchor ? _anchor.Get() : &GetTransform()));
}

void ResourceExchangerTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<progression::ResourceExchangerScreen>();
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

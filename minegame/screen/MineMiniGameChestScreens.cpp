/*
 * Opens the mine's chest and loot screens and passes their outcome back through callbacks. For the
 * two chest screens an exception from Show is logged and the callback is run in the screen's
 * place, so the caller is not left waiting. The loot screen's callback is handed straight to its
 * opener. The three Show methods are virtual, so a subclass can replace one and keep the others.
 */
#include "minegame/screen/MineMiniGameChestScreens.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "caves/LootLogger.h"
#include "engine/system/Log.h"
#include "minegame/screen/MineMiniGameDistanceRewardChestScreen.h"
#include "minegame/screen/MineMiniGameLockedChestScreen.h"
#include "screens/loot/LootScreen.h"
#include "services/localization/LocalizationService.h"

namespace wf::minegame {

namespace {

// Gives the key itself when the service has no text for it or throws, so the loot screen gets a
// title either way.
std::string LocalizedTitle() {
    static const std::string key = "your_reward_key";
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (localization.HasLocalizedString(key)) return localization.GetLocalizedString(key);
    } catch (const std::exception&) {
        // The key stands in for a text the service cannot give.
    }
    return key;
}

}  // namespace

void MineMiniGameChestScreens::ShowRewardChest(GameObject* chest, std::function<void()> showLoot,
                                               std::function<void()> closed) {
    // Shared because the screen's callback and the catch below both need it: moved into the lambda
    // alone, it would be out of reach after a throw.
    auto done = std::make_shared<std::function<void()>>(std::move(closed));
    MineMiniGameDistanceRewardChestParameters parameters;
    parameters.Chest.Reset(chest);
    parameters.ShowLoot = std::move(showLoot);
    try {
        MineMiniGameDistanceRewardChestScreen::Show(std::move(parameters), [done](ui::NoValue) {
            if (*done) (*done)();
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The mine's reward chest cannot be shown: ") + e.what());
        if (*done) (*done)();
    }
}

void MineMiniGameChestScreens::ShowLoot(const std::map<settings::ResourceType, int>& resources,
                                        std::function<void()> closed) {
    caves::LootScreenParameters parameters;
    parameters.Title = LocalizedTitle();
    // A std::map iterates in key order, which is what puts the loot in type order.
    for (const auto& [type, amount] : resources) parameters.Resources.emplace_back(type, amount);
    screens::LootScreenOpener().Show(parameters, std::move(closed));
}

void MineMiniGameChestScreens::ShowLockedChest(
    const settings::SpecialContentChest& chest,
    std::function<void(std::vector<settings::ResourceSet>)> result) {
    auto answer =
        std::make_shared<std::function<void(std::vector<settings::ResourceSet>)>>(std::move(result));
    try {
        MineMiniGameLockedChestScreen::Show(chest, [answer](std::vector<settings::ResourceSet> won) {
            if (*answer) (*answer)(std::move(won));
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The mine's locked chest cannot be shown: ") + e.what());
        // An empty list is also the answer for a chest closed unopened, so the caller needs no
        // separate failure case.
        if (*answer) (*answer)({});
    }
}

// Built on the first call and shared from then on; callers do not own it.
MineMiniGameChestScreens& MineMiniGameChestScreens::Game() {
    static MineMiniGameChestScreens screens;
    return screens;
}

}  // namespace wf::minegame

/*
 * Splits the framework core's start-up into a configure step that binds default services and a run
 * step that starts them. Three flags link the two: configuring records whether the input, ads and
 * haptic defaults were really bound, and running starts only those, so a service the game bound
 * itself is left to the game. Running before configuring would find the flags false and skip all
 * three. The functions at the end build the module and hand it to the builder.
 */
#include "boot/framework/NimboToolsModule.h"

#include "app/core/IUIScreenManager.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "app/save/NimboGameSaveData.h"
#include "services/ads/AdsPlaybackControls.h"
#include "services/ads/AdsService.h"
#include "services/audio/AudioAdsPlaybackControls.h"
#include "services/audio/AudioService.h"
#include "services/haptics/IHapticService.h"
#include "services/localization/LocalizationService.h"
#include "services/review/AppReviewService.h"
#include "ui/alerts/AlertsService.h"
#include "ui/input/UserInputService.h"
#include "ui/screens/AddressableScreenManager.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::app {

// Uses weak_from_this rather than shared_from_this, so a module that no shared_ptr owns yields a
// null self instead of an exception; such a module must then be kept alive by its creator.
void NimboToolsModule::AttachToAppHostBuilder(IAppHostBuilder& builder) {
    // The builder lets go of its modules when it builds the host; the actions keep this one alive.
    std::shared_ptr<NimboToolsModule> self = weak_from_this().lock();
    // The lambda calls through this, while self is captured purely for ownership. Dropping self as
    // unused would let the module, and the configuration in it, die before the action runs.
    AddConfigureAction(builder, AppHostLayer::CommonServices,
                       AsyncHostCallable([this, self](IAppHost& host, wf::CancellationToken token) {
                           return ConfigureAsync(host, std::move(token));
                       }),
                       "Nimbo.NimboToolsModule.ConfigureAsync");
    AddRunAction(builder, AppHostLayer::CommonServices,
                 AsyncHostCallable([this, self](IAppHost& host, wf::CancellationToken token) {
                     return RunAsync(host, std::move(token));
                 }),
                 "Nimbo.NimboToolsModule.RunAsync");
}

// Not a coroutine: the work is finished before the task is returned, and an exception from
// Configure leaves this call directly rather than through the task. The token is ignored, so a
// cancelled start-up does not cut the step short.
wf::Task<void> NimboToolsModule::ConfigureAsync(IAppHost& host, wf::CancellationToken) {
    Configure(host);
    return wf::CompletedTask();
}

wf::Task<void> NimboToolsModule::RunAsync(IAppHost& host, wf::CancellationToken) {
    Run(host);
    return wf::CompletedTask();
}

// Only three results are kept, since the run step has no start call for alerts or audio that would
// depend on one. The ads section is handed over here at binding time, whereas the input and haptic
// sections are passed when those services run.
void NimboToolsModule::Configure(IAppHost& host) {
    ui::UIScreenLayout::Configure(_config.UiScreen);
    _useDefaultUserInputService = ui::UserInputService::TryConfigureDefaultService(host);
    ui::AlertsService::TryConfigureDefaultService(host);
    services::AudioService::TryConfigureDefaultService(host);
    _useDefaultAdsService = services::AdsService::TryConfigureDefaultService(host, _config.AdsService);
    _useDefaultHapticService = services::HapticService::TryConfigureDefaultService(host);
}

// Returns early if controls are already bound, so the game's own are not replaced.
void NimboToolsModule::RegisterDefaultAdsPlaybackControls(IServiceContainer& container) {
    if (ContainsAbstraction<services::IAdsPlaybackControls>(container)) return;
    // What an ad pauses: the user-input service's switch and the audio service's music, both bound by
    // the configure step (or by the game) by now.
    std::shared_ptr<ui::IUserInputService> input = GetService<ui::IUserInputService>(container);
    // Stays as default-constructed when no input service is bound. Otherwise both lambdas share
    // ownership of the service, which therefore lives at least as long as the controls that use
    // them.
    services::AudioAdsPlaybackControls::InputSwitch inputSwitch;
    if (input) {
        inputSwitch.isEnabled = [input] { return input->IsEnabled(); };
        inputSwitch.setEnabled = [input](bool enabled) { input->SetIsEnabled(enabled); };
    }
    CreateService<services::AudioAdsPlaybackControls>(
        container, std::make_shared<services::AudioAdsPlaybackControls>(
                       GetService<services::IAudioService>(container), std::move(inputSwitch)))
        .ExclusivelyBindTo<services::IAdsPlaybackControls>()
        .AsSingleton();
}

void NimboToolsModule::Run(IAppHost& host) {
    IServiceContainer& container = host.ServiceContainer();
    // A screen manager bound by the game wins. Otherwise one is created and bound, and the same
    // instance goes to the container and to the layout, so both routes reach one manager.
    std::shared_ptr<app::IUIScreenManager> manager = GetService<app::IUIScreenManager>(container);
    if (!manager) {
        auto addressable = std::make_shared<ui::AddressableScreenManager>();
        CreateService<ui::AddressableScreenManager>(container, addressable)
            .ExclusivelyBindTo<app::IUIScreenManager>()
            .AsSingleton();
        manager = addressable;
    }
    ui::UIScreenLayout::SetScreenManager(manager);

    if (_useDefaultUserInputService)
        ui::UserInputService::TryRunDefaultService(host, _config.UserInputService);
    // The controls are registered only along with the default ads service; a game with its own ads
    // service gets none from here. They must be bound before the service runs, because it looks
    // them up then.
    if (_useDefaultAdsService) {
        RegisterDefaultAdsPlaybackControls(container);
        services::AdsService::TryRunDefaultService(host);
    }
    if (_useDefaultHapticService) services::HapticService::TryRunDefaultService(host, _config.HapticService);
    // Localization and app review depend on no flag and run whichever services the game has bound.
    services::LocalizationService::Instance().Run();
    services::AppReviewService::Instance().Run(_config.AppReviewService, container);

    // Applied last, once the services have been started, so the player's saved choices are the
    // final word of this step. Without a save instance neither switch is touched. The haptic
    // service is taken from the container, so the saved value reaches the game's own service as
    // well as the default.
    if (std::shared_ptr<NimboGameSaveData> save = NimboGameSaveData::Instance()) {
        services::AudioService::ApplySavedSwitches(host);
        GetRequiredService<services::IHapticService>(container)->SetIsEnabled(save->IsHapticEnabled());
    }
}

namespace NimboToolsModuleExtensions {

IAppHostBuilder& AddNimboTools(IAppHostBuilder& builder) {
    return AddNimboTools(builder, NimboToolsConfig::CreateDefault());
}

// The other two overloads end here. The module has to be created by make_shared, since its actions
// obtain their owning pointer from that ownership.
IAppHostBuilder& AddNimboTools(IAppHostBuilder& builder, NimboToolsConfig config) {
    return builder.AddModule(std::make_shared<NimboToolsModule>(std::move(config)));
}

// The configuration is a local that is moved into the module, so configure must not keep the
// reference it is given: later changes through it would not reach the module.
IAppHostBuilder& AddNimboTools(IAppHostBuilder& builder, const ConfigureNimboTools& configure) {
    NimboToolsConfig config = NimboToolsConfig::CreateDefault();
    if (configure) configure(config);
    return AddNimboTools(builder, std::move(config));
}

}  // namespace NimboToolsModuleExtensions

}  // namespace wf::app

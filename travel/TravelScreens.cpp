#include "travel/TravelScreens.h"

#include "app/host/AppHost.h"
#include "app/host/TaskExtensions.h"
#include "content/service/AddressableService.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "travel/IslandsMapScreen.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::session::travel {

void DownloadingScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    std::shared_ptr<content::IAddressableService> service =
        app::AppHost::Instance() ? content::AddressableService::Instance() : nullptr;
    if (!service) {
        Debug::LogError("DownloadingScreen: no content service runs; \"" + parameters.Key +
                        "\" is not downloaded.");
        Close(Result{false});
        return;
    }
    Task<void> download = service->DownloadAsync(parameters.Key);
    Ref<DownloadingScreen> self(this);
    (void)app::ContinueInContextWith<void>(download, [self, key = parameters.Key](const Task<void>& ended) {
        const bool downloaded = ended.IsCompletedSuccessfully();
        if (ended.IsFaulted()) Debug::LogException(ended.Exception());
        if (self) self->Close(Result{downloaded});
    });
}

void OpenIslandsMapScreen(std::function<void()> shown, std::function<void()> closing,
                          std::function<void(const IslandsMapResult&)> result) {
    IslandsMapScreen::Show(
        IslandsMapScreen::Input{},
        [result = std::move(result)](IslandsMapScreen::Result chosen) {
            if (result) result(chosen);
        },
        true, {},
        [shown = std::move(shown), closing = std::move(closing)](IslandsMapScreen& screen) {
            if (closing) screen.ScreenClosing.Subscribe([closing](IslandsMapScreen&) { closing(); });
            if (shown) shown();
        });
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::DownloadingScreen, "DownloadingScreen");

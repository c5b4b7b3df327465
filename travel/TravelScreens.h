#pragma once
// The screens a gate opens besides the islands map: the downloading screen that fetches one content key
// and answers whether it is on the device (the teleport screen is travel/TeleportScreen.h). Both are
// scenes of their own in the screens bundle, shown through UIScreen::Show. OpenIslandsMapScreen opens
// the islands map for the ship gate.

#include <functional>
#include <string>
#include <string_view>

#include "travel/BaseGate.h"
#include "ui/screens/UIScreen.h"

namespace wf::session::travel {

struct DownloadingScreenParameters {
    std::string Key;
};
struct DownloadingScreenResult {
    bool IsDownloaded = false;
};

// Downloads its key through the content service as soon as it has loaded, then closes with the outcome.
class DownloadingScreen
    : public ui::UIScreen<DownloadingScreen, DownloadingScreenParameters, DownloadingScreenResult> {
public:
    static constexpr std::string_view kTypeName = "Shell.DownloadingScreen";
    using Parameters = DownloadingScreenParameters;
    using Result = DownloadingScreenResult;

protected:
    void OnLoaded(Parameters parameters) override;
    bool WantsFrameCallbacks() const override { return false; }
};

// The islands map, with the transit shadow: shown once it is on screen, closing when it starts closing,
// result with the chosen island (or none).
void OpenIslandsMapScreen(std::function<void()> shown, std::function<void()> closing,
                          std::function<void(const IslandsMapResult&)> result);

}  // namespace wf::session::travel

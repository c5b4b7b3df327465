#pragma once
// A small screen of the sample world: a title and a close button. It answers the back button the way the
// game's screens do (close while interactable, otherwise swallow the press), so a headless run shows a
// screen travel through the content service, the layout, the back-button stack and the button's click.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "ui/screens/UIScreen.h"

namespace wf::tools {

struct SampleInfoParameters {
    std::string title;
};

// How the screen was closed.
enum class SampleInfoResult { BackButton = 0, CloseButton = 1 };

class SampleInfoScreen : public ui::UIScreen<SampleInfoScreen, SampleInfoParameters, SampleInfoResult> {
public:
    static constexpr std::string_view kTypeName = "Wrenfall.Sample.SampleInfoScreen";

    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void OnLoaded(SampleInfoParameters parameters) override;
    void OnDestroy() override;

private:
    SubscriptionId _closeClick = 0;
};

}  // namespace wf::tools

/*
 * Fills in the screen's title, wires its close button and answers the back button, closing with a
 * result that tells the two ways apart. The click handler added on loading is taken off again on
 * destruction.
 */
#include "tools/wrenfall/SampleInfoScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/NimboButton.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::tools {

void SampleInfoScreen::OnLoaded(SampleInfoParameters parameters) {
    if (auto* title = GetGameObject().GetComponentInChildren<Text>()) title->SetText(parameters.title);
    if (GameObject* closeObject = GetGameObject().FindChild("CloseButton")) {
        if (auto* button = closeObject->GetComponent<ui::NimboButton>())
            _closeClick = button->AddOnClick([this] { Close(SampleInfoResult::CloseButton); });
    } else {
        Debug::LogError("SampleInfoScreen: the scene has no \"CloseButton\".");
    }
    // The base class comes last because parameters is moved from here; the title has to be read
    // before that.
    UIScreen::OnLoaded(std::move(parameters));
}

void SampleInfoScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (Interactable())
        Close(SampleInfoResult::BackButton);
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void SampleInfoScreen::OnDestroy() {
    // An id of 0 means no handler was added. The button is looked up again, not remembered, so one
    // that is already gone is simply skipped.
    if (_closeClick != 0)
        if (GameObject* closeObject = GetGameObject().FindChild("CloseButton"))
            if (auto* button = closeObject->GetComponent<ui::NimboButton>())
                button->RemoveOnClick(_closeClick);
    UIScreen::OnDestroy();
}

}  // namespace wf::tools

WF_COMPONENT(wf::tools::SampleInfoScreen, "SampleInfoScreen");

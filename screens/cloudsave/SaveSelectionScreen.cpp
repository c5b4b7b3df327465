#include "screens/cloudsave/SaveSelectionScreen.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"

namespace wf::screens {

std::string SaveSelectionScreen::LevelText(const SavePreview& preview) {
    return "Level " + std::to_string(preview.IslandLevel);
}

std::string SaveSelectionScreen::TimeText(const SavePreview& preview) {
    return preview.Time.ToString(kTimeFormat);
}

void SaveSelectionScreen::Awake() {
    if (_cloudButton) _cloudClick = _cloudButton->AddOnClick([this] { ChooseCloud(); });
    if (_localButton) _localClick = _localButton->AddOnClick([this] { ChooseLocal(); });
}

void SaveSelectionScreen::OnLoaded(Parameters parameters) {
    _input = std::move(parameters);
    UIScreen::OnLoaded(_input);
    if (_cloudLevelText) _cloudLevelText->SetText(LevelText(_input.CloudSave));
    if (_cloudTimeText) _cloudTimeText->SetText(TimeText(_input.CloudSave));
    if (_localLevelText) _localLevelText->SetText(LevelText(_input.LocalSave));
    if (_localTimeText) _localTimeText->SetText(TimeText(_input.LocalSave));
}

void SaveSelectionScreen::Close(bool useCloud) {
    // The first choice is final; a second press while the screen closes changes nothing.
    if (_closing) return;
    _closing = true;
    if (_cloudButton) _cloudButton->SetEnabled(false);
    if (_localButton) _localButton->SetEnabled(false);
    UIScreen::Close(useCloud);
}

void SaveSelectionScreen::OnDestroy() {
    if (_cloudButton) _cloudButton->RemoveOnClick(_cloudClick);
    if (_localButton) _localButton->RemoveOnClick(_localClick);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::SaveSelectionScreen, "SaveSelectionScreen");

#pragma once
// The choice between the save on the device and a different save of the player's account in the cloud:
// each side shows its island level and its time, and the player takes one of them. Nothing closes the
// screen but the player's choice (a back press is taken and held, as by every screen): the sync that
// opened it waits for it.

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct SavePreview {
    std::int32_t IslandLevel = 0;
    DateTime Time;
    bool IsCloud = false;
};

struct SaveSelectionInput {
    SavePreview CloudSave;
    SavePreview LocalSave;
};

// True: the cloud save was taken.
class SaveSelectionScreen : public ui::UIScreen<SaveSelectionScreen, SaveSelectionInput, bool> {
public:
    static constexpr std::string_view kTypeName = "CloudSave.SaveSelectionScreen";
    static constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm";

    void Close(bool useCloud) override;
    void ChooseCloud() { Close(true); }
    void ChooseLocal() { Close(false); }
    const SaveSelectionInput& Input() const { return _input; }
    bool IsClosing() const { return _closing; }
    // "Level N" and the time as the side shows them.
    static std::string LevelText(const SavePreview& preview);
    static std::string TimeText(const SavePreview& preview);

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _cloudButton;
    Ref<ui::NimboButton> _localButton;
    Ref<Text> _cloudLevelText;
    Ref<Text> _cloudTimeText;
    Ref<Text> _localLevelText;
    Ref<Text> _localTimeText;

    SaveSelectionInput _input;
    bool _closing = false;
    SubscriptionId _cloudClick = 0;
    SubscriptionId _localClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(SaveSelectionScreen, ui::UIScreenBase, WF_FIELD(_cloudButton),
                            WF_FIELD(_localButton), WF_FIELD(_cloudLevelText), WF_FIELD(_cloudTimeText),
                            WF_FIELD(_localLevelText), WF_FIELD(_localTimeText))
};

}  // namespace wf::screens

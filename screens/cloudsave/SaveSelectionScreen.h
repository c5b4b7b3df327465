#pragma once
// The choice between the save on the device and a different save of the player's account in the cloud.
// The more advanced save (the higher island level, then the later time; a full tie puts the cloud's) sits
// in the later slot and is taken at once; the other one asks for confirmation first. Nothing else closes
// the screen (the back press is taken and held): the sync that opened it waits for the answer. The game's
// time stands still while it is open. Tweens run on real time. Main thread.

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

// One side of the choice.
struct SavePreview {
    std::int32_t IslandLevel = 0;
    DateTime Time;
    bool IsCloud = false;
};

struct SaveSelectionInput {
    SavePreview CloudSave;
    SavePreview LocalSave;
};

// One preview on the screen: where the save is (the cloud or this device), the level, the date and the
// time.
class SavePreviewView : public Component {
public:
    static constexpr const char* kCloudKey = "cloud_save_selection_cloud_key";
    static constexpr const char* kLocalKey = "cloud_save_selection_local_key";
    void Initialize(const SavePreview& save);

private:
    Ref<Text> _sourceText;
    Ref<Text> _levelText;
    Ref<Text> _dateText;
    Ref<Text> _timeText;

public:
    WF_SERIALIZABLE(SavePreviewView, WF_FIELD(_sourceText), WF_FIELD(_levelText), WF_FIELD(_dateText),
                    WF_FIELD(_timeText))
};

// True: the cloud save was taken.
class SaveSelectionScreen : public ui::UIScreen<SaveSelectionScreen, SaveSelectionInput, bool> {
public:
    static constexpr std::string_view kTypeName = "CloudSave.SaveSelectionScreen";
    static constexpr const char* kLevelKey = "lv_key";
    static constexpr int kSortingOrder = 50;
    static constexpr float kPlaneDistance = 400;
    static constexpr float kAnimationTime = 0.3f;

    // -1 when the local save is the more advanced, 1 when the cloud's is, 0 for a full tie.
    static int CompareSaves(const SavePreview& local, const SavePreview& cloud);
    // "Level N" (the localized "lv_key") and the date and time as the side shows them.
    static std::string LevelText(const SavePreview& preview);
    static std::string TimeText(const SavePreview& preview);

    void Close(bool useCloud) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    // The buttons' actions: the later save at once, the earlier one through the warning.
    void ChooseLater();
    void ChooseEarlier();
    void OnWarningAnswered(bool accepted);

    const SaveSelectionInput& Input() const { return _input; }
    const SavePreview& EarlierSave() const { return _earlierSave; }
    const SavePreview& LaterSave() const { return _laterSave; }
    bool IsClosing() const { return _closing; }
    bool IsWarningOpen() const { return _warningOpen; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _shade;
    Ref<Transform> _root;
    Ref<SavePreviewView> _earlierSavePreview;
    Ref<SavePreviewView> _laterSavePreview;
    Ref<ui::NimboButton> _earlierSaveSelectionButton;
    Ref<ui::NimboButton> _laterSaveSelectionButton;

    SaveSelectionInput _input;
    SavePreview _earlierSave;
    SavePreview _laterSave;
    bool _closing = false;
    bool _warningOpen = false;
    bool _hadTutorial = false;
    SubscriptionId _earlierClick = 0;
    SubscriptionId _laterClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(SaveSelectionScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_root),
                            WF_FIELD(_earlierSavePreview), WF_FIELD(_laterSavePreview),
                            WF_FIELD(_earlierSaveSelectionButton), WF_FIELD(_laterSaveSelectionButton))
};

// The confirmation of taking the less advanced save. True: accepted.
class SaveSelectionWarningScreen : public ui::UIScreen<SaveSelectionWarningScreen, ui::NoValue, bool> {
public:
    static constexpr std::string_view kTypeName = "CloudSave.SaveSelectionWarningScreen";
    static constexpr int kSortingOrder = 51;
    static constexpr float kPlaneDistance = 390;

    void Close(bool accepted) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _shade;
    Ref<Transform> _root;
    Ref<ui::NimboButton> _acceptButton;
    Ref<ui::NimboButton> _declineButton;

    bool _closing = false;
    SubscriptionId _acceptClick = 0;
    SubscriptionId _declineClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(SaveSelectionWarningScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_root),
                            WF_FIELD(_acceptButton), WF_FIELD(_declineButton))
};

}  // namespace wf::screens

#pragma once
// The game-version screens. GameVersionLockScreen tells the player that this build must be updated to
// "{0}" (the newest version) and opens the store page; it sits above every other screen (sorting order
// 1000), takes every back press and closes only when the lock is lifted (ForceClose). CloudSaveAlertScreen
// tells the player that a cloud save was made by a newer version ("{0}") than this one ("{1}"); the player
// closes it. GameVersionLockView and CloudSaveAlertView are how the version service and the cloud-save
// synchronisation open them. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "online/version/CloudSaveVersionCheck.h"
#include "online/version/GameVersionService.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct GameVersionLockParameters {
    std::string ActualGameVersion;
};

struct CloudSaveAlertInput {
    std::string RemoteGameVersion;
};

class GameVersionLockScreen final : public ui::UIScreen<GameVersionLockScreen, GameVersionLockParameters> {
public:
    static constexpr std::string_view kTypeName = "GameVersion.GameVersionLockScreen";
    static constexpr int kSortingOrder = 1000;
    static constexpr float kPlaneDistance = 1.0f;

    // Closes the screen with no result (the lock was lifted).
    void ForceClose();
    void Close(ui::NoValue result = {}) override;
    ui::NimboButton* GoToStore() const { return _goToStore.Get(); }
    services::LocalizedTextModule* MessageText() const { return _messageText.Get(); }

protected:
    void Awake() override;
    void OnLoaded(GameVersionLockParameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    Ref<Image> _shade;
    Ref<services::LocalizedTextModule> _messageText;
    Ref<ui::NimboButton> _goToStore;
    bool _closing = false;
    SubscriptionId _storeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(GameVersionLockScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_messageText),
                            WF_FIELD(_goToStore))
};

class CloudSaveAlertScreen final : public ui::UIScreen<CloudSaveAlertScreen, CloudSaveAlertInput> {
public:
    static constexpr std::string_view kTypeName = "GameVersion.CloudSaveAlertScreen";

    void Close(ui::NoValue result = {}) override;
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }
    services::LocalizedTextModule* MessageText() const { return _messageText.Get(); }

protected:
    void Awake() override;
    void OnLoaded(CloudSaveAlertInput input) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    Ref<Image> _shade;
    Ref<services::LocalizedTextModule> _messageText;
    Ref<ui::NimboButton> _closeButton;
    bool _closing = false;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(CloudSaveAlertScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_messageText),
                            WF_FIELD(_closeButton))
};

// The version service's side in the game: the lock screen, the save's completed missions and their event.
class GameVersionLockView final : public online::IGameVersionLockView {
public:
    bool IsMissionCompleted(const std::string& missionId) const override;
    void ShowVersionLockScreen(const std::string& actualVersion) override;
    void HideVersionLockScreen() override;
    void SubscribeMissionCompleted(std::function<void()> completed) override;

private:
    EventConnection _missionCompleted;
    // A hide asked while the screen still loads closes it as soon as it has opened.
    bool _shown = false;
};

// The cloud-save synchronisation's alert.
class CloudSaveAlertView final : public online::ICloudSaveAlertView {
public:
    void ShowCloudSaveAlert(const std::string& remoteGameVersion) override;
};

}  // namespace wf::screens

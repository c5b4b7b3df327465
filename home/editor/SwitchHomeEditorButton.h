#pragma once
// The home level's HUD button that opens the interior editor. It shows while the room the hero stands in
// is cleaned, carries a badge while newly bought home products wait to be seen, points the player to it
// with the tutorial hand during the furnishing tutorial, and hides the gameplay view (HUD, hero, camera
// following) while the editor is open. Outside the home it switches itself off. Main thread only.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "settings/SectionEnums.h"
#include "ui/buttons/NimboButton.h"

namespace wf::home {

class HomeRoom;

class SwitchHomeEditorButton : public Component {
public:
    static constexpr const char* kScreenKey = "HomeScreen";
    static constexpr const char* kNotCleanedMessage = "first_home_cleaning_1_key";
    static constexpr const char* kCleanedMessage = "first_home_cleaning_2_key";

    // The download of the home screen's content; the content service's by default.
    using Download = std::function<void(std::function<void(bool)>)>;

    bool ShowBadge() const { return _showBadge; }
    void SetShowBadge(bool value);
    void OnNewHomeItemCountChange(bool addNew);
    void OnCurrentRoomChanged(HomeRoom* homeRoom);
    void OnRoomCleaned(settings::HomeRoomType roomType);
    void ShowTutorial();
    static void ShowMessage(const std::string& key, std::function<void()> callback);
    void OnClick();
    void Show(bool value);
    ui::NimboButton* Button() const { return _button.Get(); }
    void SetParts(ui::NimboButton* button, CanvasGroup* badge, CanvasGroup* gameplayGroup) {
        _button.Reset(button);
        _canvasBadge.Reset(badge);
        _gameplayGroup.Reset(gameplayGroup);
    }
    void SetDownload(Download download) { _download = std::move(download); }
    // How the screen is opened once its content is present; the home screen's Show by default.
    void SetOpenScreen(std::function<void(std::function<void()>)> open) { _openScreen = std::move(open); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetButtonShown(bool shown);

    Ref<ui::NimboButton> _button;
    Ref<CanvasGroup> _canvasBadge;
    Ref<CanvasGroup> _gameplayGroup;
    bool _showBadge = false;
    Download _download;
    std::function<void(std::function<void()>)> _openScreen;
    SubscriptionId _click = 0;
    SubscriptionId _count = 0;
    SubscriptionId _cleaned = 0;
    SubscriptionId _moved = 0;
    SubscriptionId _roomChanged = 0;
    bool _awoken = false;

public:
    WF_SERIALIZABLE(SwitchHomeEditorButton, WF_FIELD(_button), WF_FIELD(_canvasBadge),
                    WF_FIELD(_gameplayGroup))
};

}  // namespace wf::home

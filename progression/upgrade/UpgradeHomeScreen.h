#pragma once
// A small screen about upgrading the home: its content is the designers' scene; it only opens, closes
// and animates (the shade to 0.6 and the panel in over 0.3 s, out over 0.2 s, on real time). The home
// bar opens it at the start of a home-upgrade mission and from its info button, the task card from its
// tip while the player is at home. Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/quests/QuestScreen.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::progression {

class UpgradeHomeScreen : public ui::UIScreen<UpgradeHomeScreen>, public screens::IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Home.UpgradeHomeScreen";
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kCloseTime = 0.2f;
    static constexpr float kShadeAlpha = 0.6f;

    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    bool _closing = false;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(UpgradeHomeScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton))
};

}  // namespace wf::progression

#pragma once
// The map of the level's teleports, opened by a teleport when the level holds more than two: one map per
// level in the screen's scene, only the current level's shown. Every teleport of the map is a button; the
// point the hero stands on has its own icon and pulse colour, the others the target icon, and a button
// whose teleport is not enabled on the level is hidden. Picking another point closes with its id; picking
// the point the hero stands on, the close button, the touch blocker and the back button close with no
// choice. The screen fades in and out in 0.2 s of real time.
//
// Resource markers on the maps belong to the quest layer above; a map reaches them through
// ITeleportMapMarker, which they implement. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "travel/BaseGate.h"
#include "travel/ITeleportMapMarker.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::session::travel {

class TeleportScreenButton : public Component {
public:
    using SelectedCallback = std::function<void(const std::string&)>;

    // Hidden when no enabled teleport has the button's id; otherwise shows the current or the target icon
    // and, with a pulse, starts its endless pulse.
    void Initialize(const std::string& current, SelectedCallback onSelected);
    const std::string& TeleportId() const { return _teleportId; }
    // What a press does: the callback with the button's id.
    void Select();
    Image* Icon() const { return _icon.Get(); }
    Image* Pulse() const { return _pulse.Get(); }

    static constexpr float kPulseDelay = 0.7f;
    static constexpr float kPulseScaleTime = 1.0f;
    static constexpr float kPulseFadeDelay = 0.5f;
    static constexpr float kPulseFadeTime = 0.5f;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    Ref<Image> _icon;
    std::shared_ptr<Sprite> _currentIcon;
    std::shared_ptr<Sprite> _targetIcon;
    std::string _teleportId;
    Ref<Image> _pulse;
    Color _pointPulseColor{1, 1, 1, 1};
    Color _currentPointPulseColor{1, 1, 1, 1};
    SelectedCallback _onSelected;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(TeleportScreenButton, WF_FIELD(_button), WF_FIELD(_icon), WF_FIELD(_currentIcon),
                    WF_FIELD(_targetIcon), WF_FIELD(_teleportId), WF_FIELD(_pulse),
                    WF_FIELD(_pointPulseColor), WF_FIELD(_currentPointPulseColor))
};

class TeleportScreenMap : public Component {
public:
    // Shows the buttons when the map is the parameters' level (else hides the map), hands every marker
    // the level's built places, and centres the content on the current point when asked.
    void Initialize(const TeleportScreenParameters& parameters,
                    TeleportScreenButton::SelectedCallback onSelected);
    const std::string& Level() const { return _level; }
    const std::vector<Ref<TeleportScreenButton>>& Buttons() const { return _teleportButtons; }
    RectTransform* Content() const { return _contentRT.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _level;
    std::vector<Ref<TeleportScreenButton>> _teleportButtons;
    Ref<RectTransform> _contentRT;
    Ref<ScrollRect> _scrollRect;
    bool _focusOnCurrentPoint = false;
    // Components implementing ITeleportMapMarker.
    std::vector<Ref<Component>> _mapResourceIndicators;

public:
    WF_SERIALIZABLE(TeleportScreenMap, WF_FIELD(_level), WF_FIELD(_teleportButtons), WF_FIELD(_contentRT),
                    WF_FIELD(_scrollRect), WF_FIELD(_focusOnCurrentPoint), WF_FIELD(_mapResourceIndicators))
};

class TeleportScreen : public ui::UIScreen<TeleportScreen, TeleportScreenParameters, TeleportScreenResult> {
public:
    static constexpr std::string_view kTypeName = "Caves.TeleportScreen";
    static constexpr float kFadeTime = 0.2f;

    const TeleportScreenParameters& Input() const { return _parameters; }
    // The point the hero stands on closes with no choice; any other closes with its id.
    void OnTeleportSelected(const std::string& id);
    // Closes with no choice.
    void Close() { Close(TeleportScreenResult{}); }
    // Fades out, then closes with the result; later calls while closing are ignored.
    void Close(TeleportScreenResult result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    // Closes the open teleport screen, if there is one.
    static void CloseOpenScreen();

    bool IsClosing() const { return _closing; }
    const std::vector<Ref<TeleportScreenMap>>& Maps() const { return _maps; }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }
    ui::NimboButton* TouchBlocker() const { return _touchBlocker.Get(); }

protected:
    void Awake() override;
    void OnLoaded(TeleportScreenParameters parameters) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _rootContent;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    std::vector<Ref<TeleportScreenMap>> _maps;
    TeleportScreenParameters _parameters;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(TeleportScreen, ui::UIScreenBase, WF_FIELD(_rootContent), WF_FIELD(_closeButton),
                            WF_FIELD(_touchBlocker), WF_FIELD(_maps))
};

}  // namespace wf::session::travel

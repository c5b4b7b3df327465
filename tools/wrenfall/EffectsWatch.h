#pragma once
// The small effects of the HUD during a play that watches "effects": the bag counter as it swells while
// the hero's storage changes and as it settles back
// (the scale it reached, and its scale once back); each ticking spinner (an alert's loading indicator) as
// it starts turning and, once gone, how long it turned and how many steps; each button's loading dots as
// they show in its place (whether the button still takes taps) and, once gone, how high the dots jumped and
// in which order, and whether the button takes taps again; each smooth spinner (a loading overlay's) as it
// starts turning and, once gone, how long and how far it turned; each button that shrinks or drops its height
// while held as it takes its pressed look and as it is back to its own; each flash of a screen (a gem
// mine upgrade bought) as it lights up and once it has faded out, with its brightest alpha; each VIP badge
// of a screen as the screen opens, shown to a subscriber or hidden. On a device that
// keeps part of the screen for itself (a play's "safeArea"), whatever it watches: each rectangle of the HUD
// fitted to the safe area, once, with its anchors and how far its edges stand from the screen's; each
// panel of a screen fitted to it, as it is fitted and again when its fit changes, with how far its edges
// stand in from its parent's.

#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/ChildrenSearch.h"
#include "tools/wrenfall/KnownComponents.h"

#include <string>
#include <vector>

namespace wf::ui {
class DiscreteRotator;
class LoadingDots;
class Rotator;
class ClickableNimboButton;
class ScalableNimboButton;
class UIBaid;
class VipStatusItem;
class SafeArea;
class SafeAreaCanvas;
class UIResourceUpdateBounce;
}  // namespace wf::ui

namespace wf::tools {

class EffectsWatch {
public:
    // Follows the components of the loaded scenes through scene, which the play's other watchers share.
    explicit EffectsWatch(SceneComponents& scene) : _scene(scene) {}
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    void WatchBagBounce();
    void WatchSafeArea();
    void WatchSafePanels();
    void WatchSpinners();
    void WatchLoadingDots();
    void WatchSmoothSpinners();
    void WatchPressedButtons();
    void WatchFlashes();
    void WatchVipBadges();

    SceneComponents& _scene;
    bool _enabled = false;
    Ref<ui::UIResourceUpdateBounce> _bagBounce;
    bool _bagBouncing = false;
    // The largest scale seen during the running bounce.
    float _bagPeak = 0;
    std::vector<Ref<ui::SafeAreaCanvas>> _fitted;
    ChildrenSearch<ui::SafeAreaCanvas> _safeCanvases;
    struct FittedPanel {
        Ref<ui::SafeArea> panel;
        Vector2 offsetMin;
        Vector2 offsetMax;
    };
    KnownComponents<ui::SafeArea> _safePanels{_scene};
    std::vector<FittedPanel> _fittedPanels;
    struct Spinner {
        Ref<ui::DiscreteRotator> rotator;
        std::string name;
        double since = 0;
        float angle = 0;
        int steps = 0;
    };
    std::vector<Spinner> _spinners;
    struct Dots {
        Ref<ui::LoadingDots> dots;
        Ref<GameObject> button;
        std::string name;
        double since = 0;
        // Per dot: the highest it rose above its place, and when it first rose half the jump height.
        std::vector<float> highest;
        std::vector<double> risen;
    };
    std::vector<Dots> _dots;
    struct SmoothSpinner {
        Ref<ui::Rotator> rotator;
        std::string name;
        double since = 0;
        float angle = 0;
        // The turn so far, in degrees; negative is clockwise.
        float turned = 0;
    };
    std::vector<SmoothSpinner> _smoothSpinners;
    // The buttons that shrink while held, each with whether it was last seen at its pressed scale.
    struct PressedButton {
        Ref<ui::ScalableNimboButton> button;
        bool shrunk = false;
    };
    std::vector<PressedButton> _pressedButtons;
    // The buttons that drop their height while held, each with whether it was last seen dropped.
    struct DroppedButton {
        Ref<ui::ClickableNimboButton> button;
        bool dropped = false;
    };
    std::vector<DroppedButton> _droppedButtons;
    struct Flash {
        Ref<ui::UIBaid> baid;
        std::string name;
        double since = 0;
        float brightest = 0;
    };
    std::vector<Flash> _flashes;
    // The VIP badges seen, each told the frame after it was first seen (once it has started).
    std::vector<Ref<ui::VipStatusItem>> _vipBadges;
    std::vector<Ref<ui::VipStatusItem>> _vipBadgesToTell;
    KnownComponents<ui::DiscreteRotator> _rotators{_scene};
    KnownComponents<ui::UIBaid> _baids{_scene};
    KnownComponents<ui::VipStatusItem> _badges{_scene};
    KnownComponents<ui::Rotator> _smoothRotators{_scene};
    KnownComponents<ui::ClickableNimboButton> _clickableButtons{_scene};
    KnownComponents<ui::ScalableNimboButton> _scalableButtons{_scene};
    KnownComponents<ui::LoadingDots> _loadingDots{_scene};
};

}  // namespace wf::tools

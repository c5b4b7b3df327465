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

#include <cstdint>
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

namespace wf {
class Scene;
}

namespace wf::tools {

// The components of a kind in the loaded scenes, inactive ones too, in the order a search meets them;
// searched again only when the hierarchy (GameObject::HierarchyVersion) or the loaded scenes changed,
// since only then can one come or go. A watcher that looks at them every frame costs a walk of them, not
// of every object.
template <class T>
class KnownComponents {
public:
    const std::vector<Ref<T>>& Now();
    void Clear() {
        _known.clear();
        _scenes.clear();
        _version = 0;
    }

private:
    std::vector<Ref<T>> _known;
    std::vector<Scene*> _scenes;
    std::uint64_t _version = 0;
};

class EffectsWatch {
public:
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

    bool _enabled = false;
    Ref<ui::UIResourceUpdateBounce> _bagBounce;
    bool _bagBouncing = false;
    // The largest scale seen during the running bounce.
    float _bagPeak = 0;
    std::vector<Ref<ui::SafeAreaCanvas>> _fitted;
    struct FittedPanel {
        Ref<ui::SafeArea> panel;
        Vector2 offsetMin;
        Vector2 offsetMax;
    };
    KnownComponents<ui::SafeArea> _safePanels;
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
    KnownComponents<ui::DiscreteRotator> _rotators;
    KnownComponents<ui::UIBaid> _baids;
    KnownComponents<ui::VipStatusItem> _badges;
    KnownComponents<ui::Rotator> _smoothRotators;
    KnownComponents<ui::ClickableNimboButton> _clickableButtons;
    KnownComponents<ui::ScalableNimboButton> _scalableButtons;
    KnownComponents<ui::LoadingDots> _loadingDots;
};

}  // namespace wf::tools

#pragma once
// The HUD's elements that move by themselves, during a play that watches "effects": each element that bobs
// up and down, once it has risen and come back to its place (how high it rose and how long the bob took);
// each element that drifts around its resting place, once it has drifted for four seconds (how far it
// went along each axis and how far from its place it got), and as it stops drifting when it hides; and
// each element that keeps its children still while it moves, once watched for four seconds (how far it
// moved, and how far each child moved meanwhile).

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/KnownComponents.h"

namespace wf::lark {
class ChildrenTransformFreezer;
}

namespace wf::ui {
class UiFloater;
class VerticalBounceAnimator;
}  // namespace wf::ui

namespace wf::tools {

class HudMotionWatch {
public:
    // Follows the components of the loaded scenes through scene, which the play's other watchers share.
    explicit HudMotionWatch(SceneComponents& scene) : _scene(scene) {}
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

    // How long a drifting element is watched before its drift is told, in seconds.
    static constexpr double kDriftWatched = 4;

private:
    void WatchBobbing();
    void WatchDrifting();
    void WatchFrozen();

    SceneComponents& _scene;
    bool _enabled = false;
    struct Bob {
        Ref<ui::VerticalBounceAnimator> animator;
        // Since when it is above its place, negative while it rests there.
        double risen = -1;
        float highest = 0;
        bool told = false;
    };
    std::vector<Bob> _bobs;
    struct Drift {
        Ref<ui::UiFloater> floater;
        std::string name;
        double since = 0;
        Vector2 least{};
        Vector2 most{};
        float farthest = 0;
        bool told = false;
    };
    std::vector<Drift> _drifts;
    struct Frozen {
        Ref<lark::ChildrenTransformFreezer> freezer;
        double since = 0;
        // Where the element and each direct child stood when first seen, in the element's parent's space.
        Vector3 start{};
        std::vector<Vector3> children;
        float moved = 0;
        std::vector<float> childMoved;
        bool told = false;
    };
    std::vector<Frozen> _frozen;
    // The components watched, searched again only when the hierarchy changed.
    KnownComponents<ui::VerticalBounceAnimator> _animators{_scene};
    KnownComponents<ui::UiFloater> _floaters{_scene};
    KnownComponents<lark::ChildrenTransformFreezer> _freezers{_scene};
};

}  // namespace wf::tools

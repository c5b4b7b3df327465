#pragma once
// The world's text labels, during a play that watches "effects": each label as its text is first laid
// out (what it reads, its lines and how many glyphs its mesh draws); each label that switches its parts by
// whether a camera sees it, as it comes into view and goes out of it (which of its parts switch on or
// off); and each label that turns to face the camera, once it has turned after coming into view (where
// its front points); and each row of clones laid out along an axis, once it is made (where each stands
// in its row).

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "tools/wrenfall/KnownComponents.h"

namespace wf::lark {
class Aligner;
class LarkText;
class SpriteCameraFollower;
}  // namespace wf::lark

namespace wf::ui {
class VisibilityTrigger;
}

namespace wf::tools {

class WorldLabelWatch {
public:
    // Follows the components of the loaded scenes through scene, which the play's other watchers share.
    explicit WorldLabelWatch(SceneComponents& scene) : _scene(scene) {}
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    void WatchTexts();
    void WatchVisibility();
    void WatchFacing();
    void WatchRows();

    SceneComponents& _scene;
    bool _enabled = false;
    std::vector<Ref<lark::LarkText>> _laidOut;
    struct Seen {
        Ref<ui::VisibilityTrigger> trigger;
        bool visible = false;
    };
    std::vector<Seen> _seen;
    // The followers that are on and have not yet been told facing the camera.
    std::vector<Ref<lark::SpriteCameraFollower>> _turning;
    std::vector<Ref<lark::SpriteCameraFollower>> _told;
    std::vector<Ref<lark::Aligner>> _rows;
    // The components watched, searched again only when the hierarchy changed.
    KnownComponents<lark::LarkText> _texts{_scene};
    KnownComponents<ui::VisibilityTrigger> _triggers{_scene};
    KnownComponents<lark::SpriteCameraFollower> _followers{_scene};
    KnownComponents<lark::Aligner> _aligners{_scene};
};

}  // namespace wf::tools

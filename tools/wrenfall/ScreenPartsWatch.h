#pragma once
// The small parts of screens that act by themselves, during a play that watches "effects": each set of
// graphics painted from a colour scheme, as it first shows (each graphic's colour); each object that
// shows and hides others with itself, as the objects it binds show or hide; and each component switched
// off and on again after some frames, as it goes off and as it is back on (after how many frames); each
// element scaled to fit the width of an area, once it has been fitted (its scale and both widths); and
// each label whose width follows its text up to a cap, as it is laid out for a new text (its width, the
// width its text would take, and the cap); each button row that makes room for the banner ad, as it
// wakes (moved up or left in place); each layout rebuilt some frames after it shows, as it is rebuilt
// (after how many frames, and how many shown children it lays out); and each canvas kept upright, as it
// is straightened (its turn and its parent's).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "tools/wrenfall/KnownComponents.h"

namespace wf::lark {
class MaxTextSize;
class ColorSchemeComponent;
class ComponentReactivator;
class StateSyncComponent;
}  // namespace wf::lark

namespace wf::ui {
class ButtonsContainer;
class CanvasRebuildHelper;
class CanvasRotationHandler;
class UIScaleFitter;
}  // namespace wf::ui

namespace wf::tools {

class ScreenPartsWatch {
public:
    // Follows the components of the loaded scenes through scene, which the play's other watchers share.
    explicit ScreenPartsWatch(SceneComponents& scene) : _scene(scene) {}
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    void WatchPainted();
    void WatchSynced();
    void WatchReactivated();
    void WatchFitted();
    void WatchCapped();
    void WatchButtonRows();
    void WatchRebuilt();
    void WatchUpright();

    SceneComponents& _scene;
    bool _enabled = false;
    std::vector<Ref<lark::ColorSchemeComponent>> _painted;
    struct Synced {
        Ref<lark::StateSyncComponent> sync;
        // Per bound object, whether it was last seen active.
        std::vector<bool> shown;
    };
    std::vector<Synced> _synced;
    struct Reactivated {
        Ref<lark::ComponentReactivator> reactivator;
        bool off = false;
        std::int64_t offSince = 0;
        bool done = false;
    };
    std::vector<Reactivated> _reactivated;
    // The fitters seen on, told the frame after (once their update has fitted them), then kept as told.
    std::vector<Ref<ui::UIScaleFitter>> _fitting;
    std::vector<Ref<ui::UIScaleFitter>> _fitted;
    struct Capped {
        Ref<lark::MaxTextSize> cap;
        std::string text;
        // The frame a new text was first seen, -1 when none waits: told the frame after, once laid out.
        std::int64_t since = -1;
    };
    std::vector<Capped> _capped;
    std::vector<Ref<ui::ButtonsContainer>> _buttonRows;
    struct Rebuilt {
        Ref<ui::CanvasRebuildHelper> helper;
        // The rebuild last told.
        std::int64_t told = -1;
    };
    std::vector<Rebuilt> _rebuilt;
    struct Upright {
        Ref<ui::CanvasRotationHandler> handler;
        bool shown = false;
    };
    std::vector<Upright> _upright;
    // The components watched, searched again only when the hierarchy changed.
    KnownComponents<lark::ColorSchemeComponent> _schemes{_scene};
    KnownComponents<lark::StateSyncComponent> _syncs{_scene};
    KnownComponents<lark::ComponentReactivator> _reactivators{_scene};
    KnownComponents<ui::UIScaleFitter> _fitters{_scene};
    KnownComponents<lark::MaxTextSize> _caps{_scene};
    KnownComponents<ui::ButtonsContainer> _rows{_scene};
    KnownComponents<ui::CanvasRebuildHelper> _rebuilders{_scene};
    KnownComponents<ui::CanvasRotationHandler> _rotators{_scene};
};

}  // namespace wf::tools

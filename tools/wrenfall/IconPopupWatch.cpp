#include "tools/wrenfall/IconPopupWatch.h"

#include <string>

#include "economy/popups/ResourcePopups.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

void IconPopupWatch::Clear() {
    _popups.clear();
}

void IconPopupWatch::Watch(const FrameObjects& appeared) {
    for (economy::ResourceIconPopup* popup : ComponentsOf<economy::ResourceIconPopup>(appeared))
        if (std::none_of(_popups.begin(), _popups.end(),
                         [popup](const Followed& followed) { return followed.popup.Get() == popup; }))
            _popups.push_back({Ref<economy::ResourceIconPopup>(popup)});
    std::erase_if(_popups, [](const Followed& followed) { return !followed.popup; });
    // A pooled popup comes back for the next one: each time it is taken again it is told again.
    for (Followed& followed : _popups) {
        economy::ResourceIconPopup& popup = *followed.popup;
        const bool shown = popup.GetGameObject().ActiveInHierarchy();
        if (shown && !followed.shown) {
            const Image* image = popup.GetImage();
            const std::string icon = image && image->GetSprite() ? "\"" + image->GetSprite()->Name() + "\""
                                                                 : std::string("no icon");
            const Vector3 at = popup.GetTransform().Position();
            Tell(Format(CultureInfo::Invariant(), "a resource icon popup rises with {0} from ({1:0}, {2:0})",
                        icon, at.x, at.y));
        }
        followed.shown = shown;
    }
}

}  // namespace wf::tools

#include "tools/wrenfall/EffectsWatch.h"

#include <algorithm>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/text/Text.h"
#include "ui/effects/UIResourceUpdateBounce.h"
#include "ui/hud/UIInventoryButton.h"

namespace wf::tools {

namespace {

void Say(const std::string& what) {
    Debug::Log(
        Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: {1}", Time::RealtimeSinceStartup(), what));
}

}  // namespace

void EffectsWatch::Clear() {
    _bagBounce.Reset(nullptr);
    _bagBouncing = false;
    _bagPeak = 0;
}

void EffectsWatch::Watch() {
    if (!_enabled) return;
    WatchBagBounce();
}

void EffectsWatch::WatchBagBounce() {
    ui::UIInventoryButton* bag = ui::UIInventoryButton::Instance();
    const Text* counter = bag ? bag->Counter() : nullptr;
    ui::UIResourceUpdateBounce* bounce =
        counter ? counter->GetGameObject().GetComponent<ui::UIResourceUpdateBounce>() : nullptr;
    if (bounce != _bagBounce.Get()) {
        _bagBounce.Reset(bounce);
        _bagBouncing = false;
    }
    if (!bounce) return;
    const bool bouncing = bounce->IsBouncing();
    const float scale = bounce->GetTransform().LocalScale().x;
    if (bouncing) _bagPeak = std::max(_bagPeak, scale);
    if (bouncing == _bagBouncing) return;
    _bagBouncing = bouncing;
    if (bouncing) {
        Say("the bag counter swells: the bag's content changed");
        return;
    }
    Say(Format(CultureInfo::Invariant(),
               "the bag counter settles back to scale {0:0.00} after swelling to {1:0.00}", scale, _bagPeak));
    _bagPeak = 0;
}

}  // namespace wf::tools

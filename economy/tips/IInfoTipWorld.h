#pragma once
// What the info tips reach above the island's economy: the places their buttons point the camera at (the
// island's fishing place, the gate of the level, the ship, the source of a resource) and the screens the
// first glyph found opens. The world-space UI implements it and hands it to the tip zones of every scene
// that comes in. Main thread only.

#include "settings/SettingsEnums.h"

namespace wf {
class Transform;
}

namespace wf::economy {

class IInfoTipWorld {
public:
    virtual ~IInfoTipWorld() = default;

    // Each answers the place's camera target, or none when the level has none.
    virtual Transform* FishPlace() = 0;
    // The gate that leads from this level to the other one (down from the island, up from below).
    virtual Transform* LevelPortal() = 0;
    virtual Transform* Ship() = 0;
    virtual Transform* ResourceSource(settings::ResourceType type) = 0;
    // The special fishing place nearest to the source.
    virtual Transform* SpecialFishPlace(const Transform& source) = 0;

    // The carried resources screen on its tab of special resources.
    virtual void ShowSpecialResources() = 0;
    // The glyphs' information screen, without its find-glyph buttons.
    virtual void ShowGlyphInfo() = 0;
};

}  // namespace wf::economy

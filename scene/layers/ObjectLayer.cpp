/*
 * Turns layer names into indices and masks and caches both, each in a static table tied to the
 * current resources folder. A getter asks CurrentLayers or CurrentMasks, which pass a filling
 * lambda to Resolved; the lambda runs only when the folder differs from the one remembered.
 * Indices and masks are looked up separately by name, so neither table depends on the other having
 * been filled.
 */
#include "scene/layers/ObjectLayer.h"

#include <filesystem>
#include <optional>

#include "engine/physics/LayerMask.h"
#include "engine/system/Resources.h"

namespace wf::scene {
namespace {

// Layer indices; a field is -1 when the project has no layer of that name.
struct Layers {
    int Default, Player, PlayerTrigger, Resource, ResourceTrigger, DefaultTrigger, Projectile, InreriorObject,
        Sand, SandTrigger, Render3Dto2DSecond, Render3Dto2D, UI;
};

// Bit masks, where a missing name is 0 and so matches nothing. ProjectileTarget has no counterpart
// in Layers.
struct Masks {
    int Default, Player, PlayerTrigger, Resource, ResourceTrigger, DefaultTrigger, Projectile,
        ProjectileTarget, InreriorObject, Sand, SandTrigger, Render3Dto2DSecond, Render3Dto2D, UI;
};

// Filled once, in the order the fields are listed; again only for another resources folder.
template <class Values, class Fill>
const Values& Resolved(Fill fill) {
    // These statics exist once per instantiation. Each caller's lambda has its own type, so
    // CurrentLayers and CurrentMasks each get their own table and their own remembered folder, and
    // one being up to date says nothing about the other.
    static std::optional<std::filesystem::path> resolvedFrom;
    static Values values{};
    auto root = Resources::Root();
    if (resolvedFrom != root) {
        resolvedFrom = root;
        values = fill();
    }
    // This refers to the static table itself, so a reference held across a folder change shows the
    // new numbers after the next refill. The getters below copy out a single int.
    return values;
}

const Layers& CurrentLayers() {
    return Resolved<Layers>([] {
        Layers l{};
        l.Default = LayerMask::NameToLayer("Default");
        l.Player = LayerMask::NameToLayer("Player");
        l.PlayerTrigger = LayerMask::NameToLayer("PlayerTrigger");
        l.Resource = LayerMask::NameToLayer("Resource");
        l.ResourceTrigger = LayerMask::NameToLayer("ResourceTrigger");
        l.DefaultTrigger = LayerMask::NameToLayer("DefaultTrigger");
        l.Projectile = LayerMask::NameToLayer("Projectile");
        l.InreriorObject = LayerMask::NameToLayer("InreriorObject");
        l.Sand = LayerMask::NameToLayer("Sand");
        l.SandTrigger = LayerMask::NameToLayer("SandTrigger");
        // The two render layers are the ones whose project names differ from their field names;
        // the lookup must use the project's text.
        l.Render3Dto2DSecond = LayerMask::NameToLayer("3D to 2D 2nd");
        l.Render3Dto2D = LayerMask::NameToLayer("3D to 2D");
        l.UI = LayerMask::NameToLayer("UI");
        return l;
    });
}

// Masks come from GetMask and not from shifting the layer index, because a missing name has index
// -1, which is no valid shift count.
const Masks& CurrentMasks() {
    return Resolved<Masks>([] {
        Masks m{};
        m.Default = LayerMask::GetMask("Default");
        m.Player = LayerMask::GetMask("Player");
        m.PlayerTrigger = LayerMask::GetMask("PlayerTrigger");
        m.Resource = LayerMask::GetMask("Resource");
        m.ResourceTrigger = LayerMask::GetMask("ResourceTrigger");
        m.DefaultTrigger = LayerMask::GetMask("DefaultTrigger");
        m.Projectile = LayerMask::GetMask("Projectile");
        // Built from fields filled above, so it has to stay below both of them; placed earlier it
        // would be 0. With Default on layer 0 and Player on layer 10 it is 1 | 1024 = 1025. If one
        // name is missing, the other still counts.
        m.ProjectileTarget = m.Default | m.Player;
        m.InreriorObject = LayerMask::GetMask("InreriorObject");
        m.Sand = LayerMask::GetMask("Sand");
        m.SandTrigger = LayerMask::GetMask("SandTrigger");
        m.Render3Dto2DSecond = LayerMask::GetMask("3D to 2D 2nd");
        m.Render3Dto2D = LayerMask::GetMask("3D to 2D");
        m.UI = LayerMask::GetMask("UI");
        return m;
    });
}

}  // namespace

// As with the other index getters, a caller that shifts by the result must rule out -1 first; the
// ObjectLayerMask getter gives the finished bit.
int ObjectLayer::Default() {
    return CurrentLayers().Default;
}
int ObjectLayer::Player() {
    return CurrentLayers().Player;
}
int ObjectLayer::PlayerTrigger() {
    return CurrentLayers().PlayerTrigger;
}
int ObjectLayer::Resource() {
    return CurrentLayers().Resource;
}
int ObjectLayer::ResourceTrigger() {
    return CurrentLayers().ResourceTrigger;
}
int ObjectLayer::DefaultTrigger() {
    return CurrentLayers().DefaultTrigger;
}
int ObjectLayer::Projectile() {
    return CurrentLayers().Projectile;
}
int ObjectLayer::InreriorObject() {
    return CurrentLayers().InreriorObject;
}
int ObjectLayer::Sand() {
    return CurrentLayers().Sand;
}
int ObjectLayer::SandTrigger() {
    return CurrentLayers().SandTrigger;
}
int ObjectLayer::Render3Dto2DSecond() {
    return CurrentLayers().Render3Dto2DSecond;
}
int ObjectLayer::Render3Dto2D() {
    return CurrentLayers().Render3Dto2D;
}
int ObjectLayer::UI() {
    return CurrentLayers().UI;
}

int ObjectLayerMask::Default() {
    return CurrentMasks().Default;
}
int ObjectLayerMask::Player() {
    return CurrentMasks().Player;
}
int ObjectLayerMask::PlayerTrigger() {
    return CurrentMasks().PlayerTrigger;
}
int ObjectLayerMask::Resource() {
    return CurrentMasks().Resource;
}
int ObjectLayerMask::ResourceTrigger() {
    return CurrentMasks().ResourceTrigger;
}
int ObjectLayerMask::DefaultTrigger() {
    return CurrentMasks().DefaultTrigger;
}
int ObjectLayerMask::Projectile() {
    return CurrentMasks().Projectile;
}
// Can hold two bits, so it cannot be turned back into one layer index as the other masks can.
int ObjectLayerMask::ProjectileTarget() {
    return CurrentMasks().ProjectileTarget;
}
int ObjectLayerMask::InreriorObject() {
    return CurrentMasks().InreriorObject;
}
int ObjectLayerMask::Sand() {
    return CurrentMasks().Sand;
}
int ObjectLayerMask::SandTrigger() {
    return CurrentMasks().SandTrigger;
}
int ObjectLayerMask::Render3Dto2DSecond() {
    return CurrentMasks().Render3Dto2DSecond;
}
int ObjectLayerMask::Render3Dto2D() {
    return CurrentMasks().Render3Dto2D;
}
int ObjectLayerMask::UI() {
    return CurrentMasks().UI;
}

}  // namespace wf::scene

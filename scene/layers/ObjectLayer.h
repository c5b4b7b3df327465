#pragma once
// The game's physics layers by name: the layer indices (ObjectLayer) and single-layer masks
// (ObjectLayerMask) that raycasts, trigger filters and layer changes use. The numbers are the project's
// (its layer names, the built-in resource "TagManager"), resolved on first use and again only when the
// resources folder changes; a name the project lacks gives layer -1 and mask 0.

namespace wf::scene {

class ObjectLayer {
public:
    static int Default();
    static int Player();
    static int PlayerTrigger();
    static int Resource();
    static int ResourceTrigger();
    static int DefaultTrigger();
    static int Projectile();
    static int InreriorObject();  // the project's layer is spelt so
    static int Sand();
    static int SandTrigger();
    static int Render3Dto2DSecond();  // "3D to 2D 2nd"
    static int Render3Dto2D();        // "3D to 2D"
    static int UI();
};

class ObjectLayerMask {
public:
    static int Default();
    static int Player();
    static int PlayerTrigger();
    static int Resource();
    static int ResourceTrigger();
    static int DefaultTrigger();
    static int Projectile();
    // What projectiles and line-of-sight tests can hit: Default | Player (no layer of its own).
    static int ProjectileTarget();
    static int InreriorObject();
    static int Sand();
    static int SandTrigger();
    static int Render3Dto2DSecond();
    static int Render3Dto2D();
    static int UI();
};

}  // namespace wf::scene

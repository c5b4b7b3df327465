#pragma once
// The scene-wide render settings the game changes at run time: the fog switch. Headless nothing is drawn;
// a camera's render callbacks see the value a real render would use.

namespace wf {

class RenderSettings {
public:
    static bool Fog();
    static void SetFog(bool enabled);
    // Back to the default, fog off (tests).
    static void Reset();
};

}  // namespace wf

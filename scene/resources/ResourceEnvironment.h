#pragma once
// What pick-ups read from their neighbours that do not exist here yet: whether the level turns object
// outlines off (the play session's Location.RemoveObjectStrokes) and the down-scale factor of DownScaled
// pick-ups (a designer setting). Their owners set these; the defaults leave outlines on and scale at 1.

namespace wf::scene {

class ResourceEnvironment {
public:
    static bool RemoveObjectStrokes() { return _removeObjectStrokes; }
    static void SetRemoveObjectStrokes(bool value) { _removeObjectStrokes = value; }

    static float ResourceDownScale() { return _resourceDownScale; }
    static void SetResourceDownScale(float value) { _resourceDownScale = value; }

    static void Reset() {
        _removeObjectStrokes = false;
        _resourceDownScale = 1.0f;
    }

private:
    static inline bool _removeObjectStrokes = false;
    static inline float _resourceDownScale = 1.0f;
};

}  // namespace wf::scene

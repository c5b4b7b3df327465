#pragma once
// The pause: while its object is active the game stands still behind a still picture of the world. On
// activation the gameplay camera draws once into a texture of the screen's size that the image shows,
// then stops drawing, and the time scale goes to 0; on deactivation the time scale is 1 again, the camera
// draws again and the picture is released. Deactivating twice is harmless. Main thread.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"

namespace wf::screens {

class PausedGameScreen : public Component {
public:
    // Shows (true) or hides the pause; the freeze follows the object's active state.
    void Enable(bool value);
    bool IsPaused() const { return _paused; }
    RawImage* Picture() const { return _image.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<RawImage> _image;
    bool _paused = false;

public:
    WF_SERIALIZABLE(PausedGameScreen, WF_FIELD(_image))
};

}  // namespace wf::screens

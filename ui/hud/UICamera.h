#pragma once
// Marks the camera through which every screen canvas is drawn. A scene singleton: Instance() is the first
// UICamera on the loaded scenes (cached), null when there is none.

#include "app/core/Singleton.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Camera;
}

namespace wf::ui {

class UICamera : public app::Singleton<UICamera> {
public:
    ~UICamera() override;

    wf::Camera* Camera() const;
    void SetCamera(wf::Camera* camera);

    // The editor's reset: the camera on the same object, added when missing.
    void ResetToOwnCamera();

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<wf::Camera> _camera;

public:
    WF_SERIALIZABLE(UICamera, WF_FIELD(_camera))
};

// The same component under its second name.
class UiCamera : public UICamera {};

}  // namespace wf::ui

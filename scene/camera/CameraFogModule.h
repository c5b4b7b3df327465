#pragma once
// Lets one camera render with the scene's fog forced on or off, leaving it as it was for every other
// camera: the fog switch is set just before the bound camera renders and restored just after.

#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "services/text/ComponentModule.h"

namespace wf::scene {

class CameraFogModule : public services::ComponentModule<wf::Camera> {
public:
    enum class FogMode { DoNotChange = 0, Enabled = 1, Disabled = 2 };

    CameraFogModule() : ComponentModule("CameraFogModule", "Camera") {}

    wf::Camera* GetCamera() const { return MainComponent(); }
    FogMode Mode() const { return _fogMode; }
    void SetMode(FogMode mode) { _fogMode = mode; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnPreRender(wf::Camera& camera);
    void OnPostRender(wf::Camera& camera);

    FogMode _fogMode = FogMode::DoNotChange;
    bool _cachedFogEnabled = false;
    bool _changed = false;  // the fog was set for this render and waits to be restored
    SubscriptionId _preRender = 0;
    SubscriptionId _postRender = 0;

    WF_ENUM_NAMES_IN_CLASS(FogMode, DoNotChange, Enabled, Disabled)

public:
    WF_SERIALIZABLE(CameraFogModule, WF_FIELD(_fogMode))
};

}  // namespace wf::scene

#pragma once
// The small animated indicator a feedback upload may show while it runs: the root pops in, the icon
// follows and then pulses while its overlay sweeps empty and full again, until the upload hides it. Every
// animation runs on unscaled time and is tagged with the view, so showing again or hiding replaces what
// runs, and destroying the view stops it.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "services/support/SupportTypes.h"

namespace wf {
class Image;
class Transform;
}  // namespace wf

namespace wf::services {

class UploadIconView final : public Component, public IUploadIconView {
public:
    static constexpr float kPopTime = 0.25f;
    static constexpr float kIconDelay = 0.1f;
    static constexpr float kPulseWait = 0.6f;
    static constexpr float kPulseGrowTime = 0.5f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseShrinkTime = 0.1f;
    static constexpr float kSweepTime = 0.5f;
    static constexpr float kSweepWait = 0.1f;

    // Activates the view and plays it in from nothing, then pulses until hidden.
    void Show() override;
    // Shrinks the root away and then deactivates the view.
    void Hide() override;

protected:
    void Awake() override { SetUp(); }
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Once: the root at scale 0, the overlay full, the view hidden.
    void SetUp();
    void Pulse();

    bool _isSetUp = false;
    Ref<Transform> _root;
    Ref<Image> _icon;
    Ref<Image> _iconOverlay;

public:
    WF_SERIALIZABLE(UploadIconView, WF_FIELD(_root), WF_FIELD(_icon), WF_FIELD(_iconOverlay))
};

}  // namespace wf::services

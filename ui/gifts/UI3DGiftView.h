#pragma once
// A 3D gift model drawn into the UI: the same render-to-texture stage as the UI's 3D scenes (an
// orthographic camera into a square temporary texture while enabled), with a fill shader instead of an
// outline. The drawn material is a private copy of the graphic's with "_InactiveFillColor",
// "_FillProgress" (bottom + (top - bottom) x progress), "_OverlayColor" and "_OverlayIntensity"; every
// setter marks it dirty. UI3DGiftViewCamera turns the scene's fog off while its camera renders, so gift
// models are never fogged by the level.

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/Image.h"

namespace wf::ui {

class UI3DGiftView : public RawImage {
public:
    float Progress() const { return _progress; }
    void SetProgress(float value);
    float TopBound() const { return _topBound; }
    void SetTopBound(float value);
    float BottomBound() const { return _bottomBound; }
    void SetBottomBound(float value);
    Color OverlayColor() const { return _overlayColor; }
    void SetOverlayColor(Color value);
    float OverlayIntensity() const { return _overlayIntensity; }
    void SetOverlayIntensity(float value);
    Transform* HolderTransform() const;
    Transform* GiftObjectTransform() const;

    // The graphic's material; setting it also remakes the private copy.
    void SetViewMaterial(std::shared_ptr<Material> material);
    Material* GetModifiedMaterial(Material* baseMaterial) override;
    const std::shared_ptr<RenderTexture>& RenderTarget() const { return _renderTexture; }
    void Setup(Camera* camera, GameObject* holder);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> _camera;
    Ref<GameObject> _holder;
    Ref<GameObject> _giftObject;
    int _textureSize = 512;
    float _cameraSize = 512;
    float _topBound = 1;
    float _bottomBound = 0;
    Color _inactiveFillColor{0, 0, 0, 1};
    float _progress = 1;
    Color _overlayColor = Color::white;
    float _overlayIntensity = 0;
    std::shared_ptr<RenderTexture> _renderTexture;
    Material* _copiedFrom = nullptr;
    std::unique_ptr<Material> _material;
    std::unique_ptr<Material> _retiredMaterial;

public:
    WF_SERIALIZABLE_DERIVED(UI3DGiftView, RawImage, WF_FIELD(_camera), WF_FIELD(_holder),
                            WF_FIELD(_giftObject), WF_FIELD(_textureSize), WF_FIELD(_cameraSize),
                            WF_FIELD(_topBound), WF_FIELD(_bottomBound), WF_FIELD(_inactiveFillColor),
                            WF_FIELD(_progress), WF_FIELD(_overlayColor), WF_FIELD(_overlayIntensity))
};

class UI3DGiftViewCamera : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _isFogEnabled = false;
    SubscriptionId _preRender{};
    SubscriptionId _postRender{};
};

}  // namespace wf::ui

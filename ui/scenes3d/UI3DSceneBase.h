#pragma once
// A small 3D stage drawn into the UI: a holder object with the model and an orthographic camera that
// renders into a square temporary texture (no mipmaps, 16-bit depth, 2x multisampling), shown by this
// raw image. Rendering is continuous, or once on request (one-frame camera); a one-shot render can get a
// coloured outline painted into the texture by a separable blur, one ring per outline setting, in order.
// The blur's material is the designer's (`_postprocessingOutline`): none means no outline, and a scene
// asked for an outline without one logs an error and shows its picture bare.
//
// Initialize takes the texture; asked to, it renders the first frame at the end of the current frame,
// after reading the world scale of the nearest canvas scaler (the stage's height follows it), and only
// then is the scene ready. Release gives everything back and cancels a pending first render.

#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui {

// The stage texture of an image over a stage camera: taken from the temporary pool (square, size pixels,
// no mipmaps, 16-bit depth, 2x multisampling), made the camera's target with the camera's object
// activated, and shown by the image; given back the other way round.
std::shared_ptr<RenderTexture> TakeStageTexture(RawImage& image, Camera* camera, int size);
void ReleaseStageTexture(RawImage& image, Camera* camera, std::shared_ptr<RenderTexture>& texture);

class UI3DSceneBase : public RawImage {
public:
    struct OutlineSettings {
        float blurSize = 6;
        Color color = Color::white;

        WF_SERIALIZABLE(OutlineSettings, WF_FIELD(blurSize), WF_FIELD(color))
    };

    static constexpr int kDepthBufferBits = 16;
    static constexpr int kAntiAliasing = 2;

    void Initialize(bool renderAfterInitialization);
    void Release();
    // Renders the stage once (one-frame camera only), then paints the outline when one is enabled.
    void RenderOneFrame();
    // Recolours the outermost ring; nothing without settings.
    void SetOutlineColor(Color color);
    // Keeps only the first limit rings, for the life of this instance.
    void SetOutlineColorLimit(int limit);
    void UpdateCameraSize();
    bool IsReady() const { return _isReady; }

    bool OneFrameCamera() const { return _oneFrameCamera; }
    void SetOneFrameCamera(bool value);
    bool IsOutlineEnabled() const { return _isOutlineEnabled; }
    void SetIsOutlineEnabled(bool value) { _isOutlineEnabled = value; }
    const std::shared_ptr<RenderTexture>& Texture() const { return _renderTexture; }
    Transform* Holder() const;

    // The graphic's material; setting it also remakes the private copy (never saved).
    std::shared_ptr<Material> GetSceneMaterial() const { return GetMaterial(); }
    void SetSceneMaterial(std::shared_ptr<Material> material);
    const Material* MaterialCopy() const { return _material.get(); }

    void Setup(Camera* camera, GameObject* holder, int textureSize, float cameraSize, bool oneFrameCamera);
    void SetOutline(std::shared_ptr<Material> outlineMaterial, std::vector<OutlineSettings> settings);
    const std::shared_ptr<Material>& OutlineMaterial() const { return _postprocessingOutline; }
    const std::vector<OutlineSettings>& GetOutlineSettings() const { return _outlineSettings; }
    Camera* StageCamera() const { return _camera.Get(); }

    // Property ids of the outline shader.
    static int OutlineColor();
    static int Size();
    static int Direction();

private:
    Routine RenderAfterInitialization();

    Ref<Camera> _camera;
    Ref<RectTransform> _root;
    Ref<GameObject> _holder;
    int _textureSize = 512;
    float _cameraSize = 512;
    bool _oneFrameCamera = false;
    float _topBound = 1;
    float _bottomBound = 0;
    std::shared_ptr<Material> _postprocessingOutline;
    std::vector<OutlineSettings> _outlineSettings;
    std::shared_ptr<RenderTexture> _renderTexture;
    std::unique_ptr<Material> _material;
    float _canvasScalerScale = 1;
    bool _isOutlineEnabled = false;
    bool _isReady = false;
    bool _missingOutlineLogged = false;
    RoutineHandle _firstRender;

public:
    WF_SERIALIZABLE_DERIVED(UI3DSceneBase, RawImage, WF_FIELD(_camera), WF_FIELD(_root), WF_FIELD(_holder),
                            WF_FIELD(_textureSize), WF_FIELD(_cameraSize), WF_FIELD(_oneFrameCamera),
                            WF_FIELD(_topBound), WF_FIELD(_bottomBound), WF_FIELD(_postprocessingOutline),
                            WF_FIELD(_outlineSettings))
};

// The ordinary 3D scene: takes its texture when enabled, renders once at the end of that frame, and gives
// the texture back when disabled.
class UI3DScene : public UI3DSceneBase {
protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    WF_SERIALIZABLE_BASES(UI3DScene, UI3DSceneBase)
};

// A second image that repeats a scene's texture as a separate outline layer once the texture exists; its
// own material decides how the texture is drawn as an outline.
class UI3DSceneOutline : public Component {
public:
    void Init(UI3DScene* scene);
    Color GetColor() const { return _image ? _image->GetColor() : Color::white; }
    void SetColor(Color color) {
        if (_image) _image->SetColor(color);
    }
    void SetImage(RawImage* image) { _image.Reset(image); }
    RawImage* Image() const { return _image.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine WaitForTexture(Ref<UI3DScene> scene);

    Ref<RawImage> _image;

public:
    WF_SERIALIZABLE(UI3DSceneOutline, WF_FIELD(_image))
};

}  // namespace wf::ui

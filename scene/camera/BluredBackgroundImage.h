#pragma once
// A still of a camera's view, blurred, shown in an interface image: the backdrop of story screens.
// UpdateImage renders the camera once into a small texture (the camera's pixel size shifted right by the
// downsample), blurs that texture into itself through the blur material's passes and hands it to the
// output image with the interface material. The render texture is kept while the camera's size stays the
// same and goes back to the engine's temporary pool when the size changes or the component goes.
//
// The blur copies the still into a temporary texture (pass 0), then per iteration blurs it one way and
// the other (passes 1 and 2 for the standard Gauss, 3 and 4 for the SGX one) with a spread growing by one
// per iteration, and copies the result back. Main thread only.

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/Image.h"

namespace wf::scene {

class BluredBackgroundImage : public Component {
public:
    // The blur material's vector parameter: (spread, -spread, 0, 0).
    static constexpr const char* kParameterName = "_Parameter";
    // The render texture's depth buffer and samples.
    static constexpr int kDepthBufferBits = 16;
    static constexpr int kAntiAliasing = 2;

    enum class BlurType { StandardGauss = 0, SgxGauss = 1 };

    wf::Camera* Camera() const { return _camera.Get(); }
    void SetCamera(wf::Camera* camera) { _camera.Reset(camera); }

    // Renders, blurs and shows the still. Without a camera, or with a camera of no size, an error is
    // logged and the image is left as it was.
    void UpdateImage();

    // ---- what it holds ----
    const std::shared_ptr<RenderTexture>& CurrentTexture() const { return _renderTexture; }
    RawImage* OutputImage() const { return _outputImage.Get(); }
    const std::shared_ptr<Material>& UiMaterial() const { return _uiMaterial; }
    const std::shared_ptr<Material>& BlurMaterial() const { return _blurMaterial; }

    // ---- designer data (for a component built in code, before it wakes) ----
    struct Settings {
        int downsample = 1;
        float blurSize = 3;
        int blurIterations = 2;
        BlurType blurType = BlurType::StandardGauss;
        const Shader* blurShader = nullptr;
        const Shader* uiShader = nullptr;
    };
    void Setup(const Settings& settings, RawImage* outputImage);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void TakeRenderTexture(int width, int height);
    void Blur(const std::shared_ptr<RenderTexture>& source,
              const std::shared_ptr<RenderTexture>& destination);
    void SetSpread(float spread);

    int _downsample = 1;
    float _blurSize = 3;
    int _blurIterations = 2;
    BlurType _blurType = BlurType::StandardGauss;
    const Shader* _blurShader = nullptr;
    const Shader* _uiShader = nullptr;
    Ref<RawImage> _outputImage;
    Ref<wf::Camera> _camera;

    std::shared_ptr<Material> _uiMaterial;
    std::shared_ptr<Material> _blurMaterial;
    std::shared_ptr<RenderTexture> _renderTexture;

    WF_ENUM_NAMES_IN_CLASS(BlurType, StandardGauss, SgxGauss)

public:
    WF_SERIALIZABLE(BluredBackgroundImage, WF_FIELD(_downsample), WF_FIELD(_blurSize),
                    WF_FIELD(_blurIterations), WF_FIELD(_blurType), WF_FIELD(_blurShader),
                    WF_FIELD(_uiShader), WF_FIELD(_outputImage), WF_FIELD(_camera))
};

}  // namespace wf::scene

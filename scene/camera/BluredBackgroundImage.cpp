/*
 * Redraws one pooled texture on demand. UpdateImage checks the camera and its reduced size first,
 * then makes sure of the materials and the texture, renders, blurs, and only then touches the
 * output image, so a refused update changes nothing. The blur material is shared state: SetSpread
 * writes into it and the next Blit draws with what it holds, so the two must stay paired in that
 * order.
 */
#include "scene/camera/BluredBackgroundImage.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::scene {

// Only stores the values. The shaders are read when Awake builds the materials, so they must be
// set before that, while the downsample, blur numbers and type are read again at each UpdateImage.
void BluredBackgroundImage::Setup(const Settings& settings, RawImage* outputImage) {
    _downsample = settings.downsample;
    _blurSize = settings.blurSize;
    _blurIterations = settings.blurIterations;
    _blurType = settings.blurType;
    _blurShader = settings.blurShader;
    _uiShader = settings.uiShader;
    _outputImage.Reset(outputImage);
}

void BluredBackgroundImage::Awake() {
    _uiMaterial = std::make_shared<Material>(_uiShader);
    _blurMaterial = std::make_shared<Material>(_blurShader);
}

void BluredBackgroundImage::OnDestroy() {
    // The texture is handed back to the pool before the pointer to it is dropped.
    RenderTexture::ReleaseTemporary(_renderTexture);
    _renderTexture.reset();
    // The image loses its material only if it is still this component's own; one that other code
    // has put there since stays.
    if (_outputImage && _outputImage->CustomMaterial() == _uiMaterial) _outputImage->SetMaterial(nullptr);
    _uiMaterial.reset();
    _blurMaterial.reset();
}

void BluredBackgroundImage::UpdateImage() {
    if (!_camera) {
        Debug::LogError("BluredBackgroundImage: no camera to take the still from.");
        return;
    }
    // A negative downsample would be an undefined shift; it counts as none.
    const int shift = _downsample > 0 ? _downsample : 0;
    // Each step halves the size, rounding down: 1080 x 1920 with a downsample of 2 gives 270 x
    // 480.
    const int width = _camera->PixelWidth() >> shift;
    const int height = _camera->PixelHeight() >> shift;
    // A large downsample can also end here, not just a camera without size: 1080 >> 11 is 0.
    if (width <= 0 || height <= 0) {
        Debug::LogError("BluredBackgroundImage: the camera \"" + _camera->GetGameObject().Name() +
                        "\" gives no pixels to take a still from.");
        return;
    }
    // The materials exist only after Awake, so an update that comes earlier builds them here; Blur
    // dereferences the blur material without a check.
    if (!_uiMaterial) Awake();

    TakeRenderTexture(width, height);
    // The camera is redirected for this one render. Without the reset to null afterwards it would
    // go on drawing into the still instead of the screen.
    _camera->SetTargetTexture(_renderTexture);
    _camera->Render();
    _camera->SetTargetTexture(nullptr);
    // Source and destination may be the same texture because Blur reads the source only in its
    // first blit and writes the destination only in its last.
    Blur(_renderTexture, _renderTexture);

    if (_outputImage) {
        _outputImage->SetTexture(_renderTexture);
        _outputImage->SetMaterial(_uiMaterial);
        _outputImage->SetEnabled(true);
    }
}

void BluredBackgroundImage::TakeRenderTexture(int width, int height) {
    // Comparing the size is enough to reuse the texture, since the other descriptor values are
    // constants.
    if (_renderTexture && _renderTexture->Width() == width && _renderTexture->Height() == height) return;
    RenderTexture::ReleaseTemporary(_renderTexture);
    RenderTextureDescriptor descriptor;
    descriptor.width = width;
    descriptor.height = height;
    descriptor.depthBufferBits = kDepthBufferBits;
    descriptor.msaaSamples = kAntiAliasing;
    descriptor.useMipMap = false;
    _renderTexture = RenderTexture::GetTemporary(descriptor);
}

void BluredBackgroundImage::SetSpread(float spread) {
    _blurMaterial->SetVector(kParameterName, Vector4(spread, -spread, 0, 0));
}

void BluredBackgroundImage::Blur(const std::shared_ptr<RenderTexture>& source,
                                 const std::shared_ptr<RenderTexture>& destination) {
    SetSpread(_blurSize);
    source->SetFilterMode(FilterMode::Bilinear);
    const int width = source->Width();
    const int height = source->Height();
    const RenderTextureFormat format = source->Format();

    std::shared_ptr<RenderTexture> a = RenderTexture::GetTemporary(width, height, 0, format);
    a->SetFilterMode(FilterMode::Bilinear);
    Graphics::Blit(source, a, _blurMaterial.get(), 0);

    // The passes come in pairs, and this is the first of the pair: 1 then 2, or 3 then 4.
    const int firstPass = _blurType == BlurType::SgxGauss ? 3 : 1;
    for (int i = 0; i < _blurIterations; ++i) {
        // With a blur size of 3 and two iterations the spreads are 3 and 4; the first iteration
        // repeats the spread of pass 0.
        const float spread = _blurSize + static_cast<float>(i);
        SetSpread(spread);
        std::shared_ptr<RenderTexture> b = RenderTexture::GetTemporary(width, height, 0, format);
        b->SetFilterMode(FilterMode::Bilinear);
        Graphics::Blit(a, b, _blurMaterial.get(), firstPass);
        // Once b holds the result, a goes back before its successor is taken, so the loop never
        // holds more than two temporaries.
        RenderTexture::ReleaseTemporary(a);
        a = RenderTexture::GetTemporary(width, height, 0, format);
        a->SetFilterMode(FilterMode::Bilinear);
        Graphics::Blit(b, a, _blurMaterial.get(), firstPass + 1);
        RenderTexture::ReleaseTemporary(b);
    }

    // With no iterations the loop is skipped and a still holds the output of pass 0, which is what
    // gets copied back.
    Graphics::Blit(a, destination);
    RenderTexture::ReleaseTemporary(a);
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::BluredBackgroundImage, "BluredBackgroundImage");

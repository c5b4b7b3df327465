/*
 * Carries a stage from camera to texture to UI image. Enabling a UI3DScene takes a pooled texture,
 * sizes the camera and starts a routine that renders at the end of the frame and marks the scene
 * ready; disabling undoes this. RenderOneFrame draws the camera, then blurs the outline by passing
 * the picture between the stage texture and a second temporary one. UI3DSceneOutline polls for the
 * finished texture on its own and shows it in another image.
 */
#include "ui/scenes3d/UI3DSceneBase.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"

namespace wf::ui {

std::shared_ptr<RenderTexture> TakeStageTexture(RawImage& image, Camera* camera, int size) {
    std::shared_ptr<RenderTexture> texture =
        RenderTexture::GetTemporary(size, size, UI3DSceneBase::kDepthBufferBits, RenderTextureFormat::Default,
                                    UI3DSceneBase::kAntiAliasing);
    if (camera) {
        camera->SetTargetTexture(texture);
        camera->GetGameObject().SetActive(true);
    }
    image.SetTexture(texture);
    return texture;
}

// Image and camera let go of the texture before it returns to the pool, since the pool may hand it
// out again. The caller's pointer is cleared as well, so a scene's Texture() is null after
// release.
void ReleaseStageTexture(RawImage& image, Camera* camera, std::shared_ptr<RenderTexture>& texture) {
    image.SetTexture(nullptr);
    if (camera) {
        camera->SetTargetTexture(nullptr);
        camera->GetGameObject().SetActive(false);
    }
    RenderTexture::ReleaseTemporary(texture);
    texture = nullptr;
}

int UI3DSceneBase::OutlineColor() {
    // Looked up at the first call and kept, so the blur loop does not repeat the lookup by name.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int UI3DSceneBase::Size() {
    static const int id = Shader::PropertyToID("_Size");
    return id;
}

int UI3DSceneBase::Direction() {
    static const int id = Shader::PropertyToID("_Direction");
    return id;
}

void UI3DSceneBase::Setup(Camera* camera, GameObject* holder, int textureSize, float cameraSize,
                          bool oneFrameCamera) {
    _camera.Reset(camera);
    _holder.Reset(holder);
    _textureSize = textureSize;
    _cameraSize = cameraSize;
    _oneFrameCamera = oneFrameCamera;
}

void UI3DSceneBase::SetOutline(std::shared_ptr<Material> outlineMaterial,
                               std::vector<OutlineSettings> settings) {
    _postprocessingOutline = std::move(outlineMaterial);
    _outlineSettings = std::move(settings);
}

Transform* UI3DSceneBase::Holder() const {
    return _holder ? &_holder->GetTransform() : nullptr;
}

void UI3DSceneBase::SetSceneMaterial(std::shared_ptr<Material> material) {
    SetMaterial(material);
    _material = material ? std::make_unique<Material>(*material) : nullptr;
    if (_material) _material->SetHideFlags(HideFlags::DontSave);
}

void UI3DSceneBase::Initialize(bool renderAfterInitialization) {
    _renderTexture = TakeStageTexture(*this, _camera.Get(), _textureSize);
    // Uses the last known canvas scale, 1 on a fresh instance; the routine sizes the camera again
    // once it has read the scaler.
    UpdateCameraSize();
    SetMaterialDirty();
    if (renderAfterInitialization) _firstRender = StartRoutine(RenderAfterInitialization());
}

Routine UI3DSceneBase::RenderAfterInitialization() {
    co_await WaitForEndOfFrame{};
    // The stage's height is given at canvas scale 1; the scaler's world scale shrinks or grows it.
    CanvasScaler* scaler = GetGameObject().GetComponentInParent<CanvasScaler>();
    _canvasScalerScale = scaler ? scaler->GetTransform().LossyScale().x : 1.0f;
    UpdateCameraSize();
    RenderOneFrame();
    _isReady = true;
    _firstRender = RoutineHandle();
}

void UI3DSceneBase::UpdateCameraSize() {
    // Orthographic size is half the visible height, hence the 0.5: a canvas scale of 0.5 and a
    // camera size of 400 give 100.
    if (_camera) _camera->SetOrthographicSize(_canvasScalerScale * _cameraSize * 0.5f);
}

void UI3DSceneBase::Release() {
    // Stopped before the texture goes; otherwise the routine would resume after the release,
    // render without a stage texture and set the scene ready again.
    if (_firstRender.IsRunning()) StopRoutine(_firstRender);
    _firstRender = RoutineHandle();
    ReleaseStageTexture(*this, _camera.Get(), _renderTexture);
    _material = nullptr;
    _isReady = false;
}

void UI3DSceneBase::SetOneFrameCamera(bool value) {
    _oneFrameCamera = value;
    // A continuous camera renders every frame by itself; a one-frame one waits for the next request.
    if (!value && _camera) _camera->SetEnabled(true);
}

void UI3DSceneBase::RenderOneFrame() {
    // With a continuous camera nothing below runs, so no outline is painted in that mode.
    if (!_oneFrameCamera) return;
    if (_camera) {
        _camera->SetEnabled(true);
        _camera->Render();
        _camera->SetEnabled(false);
    }
    if (!_isOutlineEnabled || !_renderTexture) return;
    if (!_postprocessingOutline || !_postprocessingOutline->GetShader()) {
        // Missing designer data: said once per scene, the picture stays without its rings.
        if (!_missingOutlineLogged && !_outlineSettings.empty()) {
            _missingOutlineLogged = true;
            Debug::LogError("UI3DScene '" + GetGameObject().Name() +
                            "': the outline is asked for but no outline material (_postprocessingOutline) is "
                            "set; the picture shows without it.");
        }
        return;
    }
    // A local copy takes the colours, sizes and directions set below, leaving the shared designer
    // material as it was.
    Material blur(*_postprocessingOutline);
    std::shared_ptr<RenderTexture> temporary =
        RenderTexture::GetTemporary(_renderTexture->Descriptor().width, _renderTexture->Descriptor().height);
    // Each setting adds one ring around what the texture already holds.
    for (const OutlineSettings& ring : _outlineSettings) {
        blur.SetColor(OutlineColor(), ring.color);
        // Each pass blurs vertically into the temporary and horizontally back, so the result ends
        // in the stage texture. Two passes make four blits per ring, each at half the ring's
        // blurSize: 6 is passed as 3.
        for (int pass = 0; pass < 2; ++pass) {
            blur.SetFloat(Size(), ring.blurSize * 0.5f);
            blur.SetVector(Direction(), Vector4{0, 1, 0, 0});
            Graphics::Blit(_renderTexture, temporary, &blur, 0);
            blur.SetVector(Direction(), Vector4{1, 0, 0, 0});
            Graphics::Blit(temporary, _renderTexture, &blur);
        }
    }
    RenderTexture::ReleaseTemporary(temporary);
}

// Changes the stored setting only; the picture takes the new colour at the next RenderOneFrame.
void UI3DSceneBase::SetOutlineColor(Color color) {
    if (_outlineSettings.empty()) return;
    _outlineSettings.back().color = color;
}

void UI3DSceneBase::SetOutlineColorLimit(int limit) {
    // Only ever shrinks the list: with three rings, a limit of 1 keeps the first, while 3 or more
    // changes nothing.
    if (limit >= 0 && _outlineSettings.size() > static_cast<std::size_t>(limit))
        _outlineSettings.resize(limit);
}

void UI3DScene::OnEnable() {
    UI3DSceneBase::OnEnable();
    Initialize(true);
}

void UI3DScene::OnDisable() {
    Release();
    UI3DSceneBase::OnDisable();
}

void UI3DSceneOutline::Init(UI3DScene* scene) {
    StartRoutine(WaitForTexture(Ref<UI3DScene>(scene)));
}

// The Ref is a by-value parameter so that it lives in the routine across its waits. The image is
// activated after it has received the texture.
Routine UI3DSceneOutline::WaitForTexture(Ref<UI3DScene> scene) {
    while (!scene || !scene->Texture()) co_await NextFrame{};
    if (!_image) co_return;
    _image->SetTexture(scene->Texture());
    _image->GetGameObject().SetActive(true);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UI3DScene, "UI3DScene");
WF_COMPONENT(wf::ui::UI3DSceneOutline, "UI3DSceneOutline");

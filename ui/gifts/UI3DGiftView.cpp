/*
 * Renders a gift model through its own camera into a temporary texture and shows that texture as a
 * UI image with a fill effect. Enabling takes the texture and sizes the camera; disabling gives
 * the texture back. The setters only store a value and mark the material dirty; the values reach
 * the shader when GetModifiedMaterial next runs. A separate component on the camera suspends fog
 * around that camera's rendering.
 */
#include "ui/gifts/UI3DGiftView.h"

#include <algorithm>

#include "engine/render/RenderSettings.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/scenes3d/UI3DSceneBase.h"

namespace wf::ui {

void UI3DGiftView::Setup(Camera* camera, GameObject* holder) {
    _camera.Reset(camera);
    _holder.Reset(holder);
}

Transform* UI3DGiftView::HolderTransform() const {
    return _holder ? &_holder->GetTransform() : nullptr;
}

Transform* UI3DGiftView::GiftObjectTransform() const {
    return _giftObject ? &_giftObject->GetTransform() : nullptr;
}

void UI3DGiftView::SetProgress(float value) {
    _progress = std::clamp(value, 0.0f, 1.0f);
    SetMaterialDirty();
}

void UI3DGiftView::SetTopBound(float value) {
    _topBound = value;
    SetMaterialDirty();
}

void UI3DGiftView::SetBottomBound(float value) {
    _bottomBound = value;
    SetMaterialDirty();
}

void UI3DGiftView::SetOverlayColor(Color value) {
    _overlayColor = value;
    SetMaterialDirty();
}

void UI3DGiftView::SetOverlayIntensity(float value) {
    _overlayIntensity = value;
    SetMaterialDirty();
}

void UI3DGiftView::SetViewMaterial(std::shared_ptr<Material> material) {
    SetMaterial(std::move(material));
    // Without a copy and a remembered source, the next GetModifiedMaterial has to copy again, even
    // if the base pointer is the same.
    _retiredMaterial = std::move(_material);
    _copiedFrom = nullptr;
    SetMaterialDirty();
}

Material* UI3DGiftView::GetModifiedMaterial(Material* baseMaterial) {
    Material* base = RawImage::GetModifiedMaterial(baseMaterial);
    if (!base) return base;
    // A copy is made only for a new base, but the values below are written on every call. With
    // bounds 0.1 and 0.9 and a progress of 0.5, the fill is 0.1 + 0.8 x 0.5 = 0.5.
    if (base != _copiedFrom || !_material) {
        _copiedFrom = base;
        // The replaced copy lives on until the next replacement, because the graphic may still
        // refer to it; this assignment frees the one retired before.
        _retiredMaterial = std::move(_material);
        _material = std::make_unique<Material>(*base);
        _material->SetHideFlags(HideFlags::HideAndDontSave);
    }
    _material->SetColor("_InactiveFillColor", _inactiveFillColor);
    _material->SetFloat("_FillProgress", _bottomBound + (_topBound - _bottomBound) * _progress);
    _material->SetColor("_OverlayColor", _overlayColor);
    _material->SetFloat("_OverlayIntensity", _overlayIntensity);
    return _material.get();
}

void UI3DGiftView::OnEnable() {
    RawImage::OnEnable();
    // An assigned gift object wins; otherwise the holder's first child is taken as the model.
    if (!_giftObject && _holder && _holder->ChildCount() > 0) _giftObject.Reset(_holder->GetChild(0));
    _renderTexture = TakeStageTexture(*this, _camera.Get(), _textureSize);
    // The orthographic size is half the visible height: 512 at a scale of 1 gives 256.
    if (_camera) _camera->SetOrthographicSize(_cameraSize * 0.5f * _camera->GetTransform().LocalScale().x);
    SetMaterialDirty();
}

void UI3DGiftView::OnDisable() {
    ReleaseStageTexture(*this, _camera.Get(), _renderTexture);
    // The graphic may still point at the copy until its next material rebuild: it is freed there.
    _retiredMaterial = std::move(_material);
    _copiedFrom = nullptr;
    RawImage::OnDisable();
}

void UI3DGiftViewCamera::OnEnable() {
    Camera* own = GetGameObject().GetComponent<Camera>();
    _preRender = Camera::PreRender().Subscribe([this, own](Camera& camera) {
        // The event is raised for other cameras too, and their fog must stay as it is.
        if (&camera != own) return;
        _isFogEnabled = RenderSettings::Fog();
        RenderSettings::SetFog(false);
    });
    _postRender = Camera::PostRender().Subscribe([this, own](Camera& camera) {
        if (&camera == own) RenderSettings::SetFog(_isFogEnabled);
    });
}

void UI3DGiftViewCamera::OnDisable() {
    // The handlers capture this component, so they must not stay subscribed once it is disabled.
    Camera::PreRender().Unsubscribe(_preRender);
    Camera::PostRender().Unsubscribe(_postRender);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UI3DGiftView, "UI3DGiftView");
WF_COMPONENT(wf::ui::UI3DGiftViewCamera, "UI3DGiftViewCamera");

/*
 * Keeps the box's fill state and copies it into the first material of its renderer, while triggers
 * start its animations. Setters store their value even when there is no material to write to.
 * Opening is split in two: PlayOpen stores the steps, and the animation's events run them later.
 */
#include "ui/gifts/GiftBox.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf::ui {

void GiftBox::Setup(Renderer* renderer, Animator* animator) {
    _renderer.Reset(renderer);
    _animator.Reset(animator);
    // Awake may have run before there was a renderer, so the colour is written again.
    ApplyFillColor();
}

Material* GiftBox::FillMaterial() const {
    if (!_renderer) return nullptr;
    const auto& materials = _renderer->SharedMaterials();
    return materials.empty() ? nullptr : materials.front().get();
}

void GiftBox::Awake() {
    _isFilled = false;
    ApplyFillColor();
}

void GiftBox::Update() {
    Material* material = FillMaterial();
    if (!material) return;
    const Transform& transform = GetTransform();
    const Vector3 position = transform.LocalPosition();
    const Vector3 scale = transform.LocalScale();
    // Only the heights are used, but a rotated parent mixes x and z into them, hence full corner
    // points. With local y 10, scale y 2 and bounds -50 and 100, the planes lie at -90 and 210
    // before the parent's transform.
    Vector3 bottom = position + Vector3{-kHalfSize * scale.x, _bottomBound * scale.y, -kHalfSize * scale.z};
    Vector3 top = position + Vector3{kHalfSize * scale.x, _topBound * scale.y, kHalfSize * scale.z};
    if (const Transform* parent = transform.Parent()) {
        bottom = parent->TransformPoint(bottom);
        top = parent->TransformPoint(top);
    }
    material->SetFloat(_fillStartId, bottom.y);
    material->SetFloat(_fillEndId, top.y);
}

void GiftBox::SetProgress(float value) {
    _progress = value;
    if (Material* material = FillMaterial()) material->SetFloat(_fillStateId, value);
}

void GiftBox::SetOverlayIntensity(float value) {
    _overlayIntensity = value;
    if (Material* material = FillMaterial()) material->SetFloat(_overlayIntensityId, value);
}

void GiftBox::SetProgressionTint(Color tint) {
    _progressionTint = tint;
    ApplyFillColor();
}

void GiftBox::SetFilled(bool filled) {
    _isFilled = filled;
    ApplyFillColor();
}

void GiftBox::ApplyFillColor() {
    if (Material* material = FillMaterial())
        material->SetColor(_fillColorId, _isFilled ? Color::white : _progressionTint);
}

void GiftBox::PlayIdle() {
    SetFilled(true);
    if (_animator) _animator->SetTrigger(_idleTrigger);
}

void GiftBox::PlayOpen(bool jumpOn, std::function<void()> openVfx, std::function<void()> openCallback) {
    // Stored before the trigger is set, so the events find them. A second PlayOpen replaces steps
    // that have not run yet.
    _openVfx = std::move(openVfx);
    _openCallback = std::move(openCallback);
    SetFilled(true);
    if (_animator) _animator->SetTrigger(jumpOn ? _openResultTrigger : _openTrigger);
}

void GiftBox::DoOpenVfx() {
    // Emptied before the call: a repeated event finds nothing, and a step that calls PlayOpen
    // again does not lose its new steps.
    std::function<void()> step = std::move(_openVfx);
    _openVfx = nullptr;
    if (step) step();
}

void GiftBox::DoOpenCallback() {
    std::function<void()> step = std::move(_openCallback);
    _openCallback = nullptr;
    if (step) step();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::GiftBox, "GiftBox");

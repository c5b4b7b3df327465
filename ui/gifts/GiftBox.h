#pragma once
// The 3D gift box of a result screen. Its material gets the fill values: "_FillStart" and "_FillEnd" (the
// world heights of the bottom and top fill planes, written every frame), "_FillState" (the progress),
// "_FillColor" (white once filled, else the progression tint) and "_LerpValue" (the blink overlay). Its
// animator has the triggers "Idle", "Open" and "Open_Result"; the opening animation's events call
// DoOpenVfx and DoOpenCallback, each of which runs its pending step at most once per PlayOpen.

#include <functional>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::ui {

class GiftBox : public Component {
public:
    static constexpr float kHalfSize = 250;

    float Progress() const { return _progress; }
    void SetProgress(float value);
    float OverlayIntensity() const { return _overlayIntensity; }
    void SetOverlayIntensity(float value);
    Color ProgressionTint() const { return _progressionTint; }
    void SetProgressionTint(Color tint);
    bool IsFilled() const { return _isFilled; }
    void SetFilled(bool filled);

    void PlayIdle();
    void PlayOpen(bool jumpOn, std::function<void()> openVfx, std::function<void()> openCallback);
    void DoOpenVfx();
    void DoOpenCallback();

    void Setup(Renderer* renderer, Animator* animator);
    // The material the fill values go to: the renderer's first; null without one.
    Material* FillMaterial() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyFillColor();

    Ref<Renderer> _renderer;
    Ref<Animator> _animator;
    Color _progressionTint{0.5f, 0.5f, 0.5f, 1};
    float _topBound = 0;
    float _bottomBound = 0;
    int _fillStartId = Shader::PropertyToID("_FillStart");
    int _fillEndId = Shader::PropertyToID("_FillEnd");
    int _fillStateId = Shader::PropertyToID("_FillState");
    int _fillColorId = Shader::PropertyToID("_FillColor");
    int _overlayIntensityId = Shader::PropertyToID("_LerpValue");
    int _idleTrigger = Animator::StringToHash("Idle");
    int _openTrigger = Animator::StringToHash("Open");
    int _openResultTrigger = Animator::StringToHash("Open_Result");
    float _progress = 0;
    float _overlayIntensity = 0;
    bool _isFilled = false;
    std::function<void()> _openVfx;
    std::function<void()> _openCallback;

public:
    WF_SERIALIZABLE(GiftBox, WF_FIELD(_renderer), WF_FIELD(_animator), WF_FIELD(_progressionTint),
                    WF_FIELD(_topBound), WF_FIELD(_bottomBound))
};

}  // namespace wf::ui

#pragma once
// A confetti burst: the root particle system plays and the left and right emitters each throw one particle,
// while, over the root's duration (game time), the emitters turn to their end angles and their start speed
// goes to the end velocity. Nothing resets them: a second Show sweeps on from the end values. Destroying the
// component kills its tweens.

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::ui {

class Confetti : public Component {
public:
    void Show();
    void Setup(ParticleSystem* root, ParticleSystem* left, ParticleSystem* right);

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ParticleSystem> _rootParticle;
    Ref<ParticleSystem> _leftParticle;
    Ref<ParticleSystem> _rightParticle;
    float _leftEndAngle = 0;
    float _rightEndAngle = 0;
    int _endVelocity = 0;

public:
    WF_SERIALIZABLE(Confetti, WF_FIELD(_rootParticle), WF_FIELD(_leftParticle), WF_FIELD(_rightParticle),
                    WF_FIELD(_leftEndAngle), WF_FIELD(_rightEndAngle), WF_FIELD(_endVelocity))
};

}  // namespace wf::ui

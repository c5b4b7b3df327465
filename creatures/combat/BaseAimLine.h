#pragma once
// A warning strip laid on the ground from an enemy toward its target: a background as long as the aim and
// a foreground that fills it from the near end. With the designer switch EnemyVoidZones off no strip is
// ever shown (the attacks keep their timing). BaseAimMultyLine fills several strips at once.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf::creatures {

class BaseAimLine : public Component {
public:
    // Both sprites are shown exactly when value and the strips are available; the fill goes back to 0.
    void Enable(bool value);
    void UpdateFill(float fill);
    // Stretches the strip to reach position.
    void UpdateAim(Vector3 position);
    bool Available() const { return _available; }
    // Whether the strip is on the ground now, and how far it reaches.
    bool Shown() const { return _background && _background->IsActiveAndEnabled(); }
    float Length() const { return _background && _scale > 0 ? _background->Size().y / _scale : 0.0f; }

    void SetSprites(SpriteRenderer* foreground, SpriteRenderer* background) {
        _foreground.Reset(foreground);
        _background.Reset(background);
    }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<SpriteRenderer> _foreground;
    Ref<SpriteRenderer> _background;
    float _scale = 2;
    bool _available = true;

public:
    WF_SERIALIZABLE(BaseAimLine, WF_FIELD(_foreground), WF_FIELD(_background), WF_FIELD(_scale),
                    WF_FIELD(_available))
};

class BaseAimMultyLine : public Component {
public:
    // All strips on, filled together over time seconds, then off.
    Routine BeginAttack(float time);
    void ForEachAimLine(const std::function<void(BaseAimLine&)>& callback);
    void SetAimLines(std::vector<Ref<BaseAimLine>> lines) { _aimLines = std::move(lines); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<BaseAimLine>> _aimLines;

public:
    WF_SERIALIZABLE(BaseAimMultyLine, WF_FIELD(_aimLines))
};

}  // namespace wf::creatures

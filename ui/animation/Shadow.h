#pragma once
// A drop shadow of the graphic on the same object: the graphic's mesh is drawn a second time behind
// itself, shifted by the effect distance, in the effect colour (times the graphic's own alpha when
// useGraphicAlpha is set). Fades of UI shadows tween the effect colour's alpha.

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/UIBehaviour.h"

namespace wf::ui {

class Shadow : public UIBehaviour, public IMeshModifier {
public:
    Color EffectColor() const { return _effectColor; }
    void SetEffectColor(Color color);
    Vector2 EffectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vector2 distance);
    bool UseGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& vertices) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void MarkGraphicDirty();

    Color _effectColor{0, 0, 0, 0.5f};
    Vector2 _effectDistance{1, -1};
    bool _useGraphicAlpha = true;

    WF_SERIALIZABLE(Shadow, WF_MEMBER("m_EffectColor", _effectColor),
                    WF_MEMBER("m_EffectDistance", _effectDistance),
                    WF_MEMBER("m_UseGraphicAlpha", _useGraphicAlpha))
};

}  // namespace wf::ui

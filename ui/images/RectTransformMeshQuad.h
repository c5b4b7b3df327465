#pragma once
// A plain quad mesh the size of a layout rectangle for a mesh renderer: centred on the local origin
// whatever the rectangle's pivot, white, with texture coordinates over the whole texture. Built once after
// start when _autoInit is set, or whenever UpdateMesh is called; the mesh is owned here and never saved.

#include <array>
#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui {

class RectTransformMeshQuad : public Component {
public:
    static constexpr std::array<int, 6> Indices{0, 1, 2, 2, 3, 0};
    static constexpr std::array<Vector2, 4> Uvs{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};

    void UpdateMesh();
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    // The rectangle of the last build.
    Rect LastRect() const { return _rect; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Ref<MeshFilter> _meshFilter;
    Ref<RectTransform> _rectTransform;
    bool _autoInit = true;
    std::shared_ptr<Mesh> _mesh;
    Rect _rect;

public:
    WF_SERIALIZABLE(RectTransformMeshQuad, WF_FIELD(_meshFilter), WF_FIELD(_rectTransform),
                    WF_FIELD(_autoInit))
};

}  // namespace wf::ui

#pragma once
// A debugging view on a camera: after the camera renders, and while a material is set, the navigation
// mesh's triangles are drawn over the picture, each coloured by its area (0 walkable, 1 not walkable, any
// other unknown) and moved by the offset. Headless nothing reaches a screen: the triangles of the last
// drawing are kept, as the immediate-mode pass would have received them.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Camera;
}

namespace wf::scene {

class NavMeshViewer : public Component {
public:
    struct DrawnTriangle {
        Vector3 a, b, c;
        Color color;
    };

    Vector3 Offset() const { return _offset; }
    void SetOffset(Vector3 offset) { _offset = offset; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    void SetColors(Color walkable, Color nonWalkable, Color unknown);
    const std::vector<DrawnTriangle>& LastDrawn() const { return _lastDrawn; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnPostRender(Camera& camera);

    // Materials are not scene data here: the viewer draws once one is given.
    std::shared_ptr<Material> _material;
    Vector3 _offset;
    Color _walkableColor = Color::green;
    Color _nonWalkableColor = Color::red;
    Color _unknownColor = Color::gray;
    std::vector<DrawnTriangle> _lastDrawn;
    EventConnection _postRender;

public:
    WF_SERIALIZABLE(NavMeshViewer, WF_FIELD(_offset), WF_FIELD(_walkableColor), WF_FIELD(_nonWalkableColor),
                    WF_FIELD(_unknownColor))
};

}  // namespace wf::scene

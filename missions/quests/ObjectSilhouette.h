#pragma once
// A see-through preview of a building that is not built yet: a copy of the object the building shows
// once paid, stripped down to its meshes, renderers and animators and drawn with the shared silhouette
// material, so that a mission's camera hint can show what will stand there. The preview removes itself
// when the building's receiver fills up. Parts tagged "NoSilhouette" and moving characters (anything with
// a navigation agent) are left out; a land part whose name carries its size ("…2x3…") shows one tile
// stretched to that size. Main thread only.

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Material;
}

namespace wf::economy {
class UnlockableByResource;
}

namespace wf::missions {

class ObjectSilhouette : public Component {
public:
    static constexpr const char* kMaterialResource = "TransparentSilhouette";
    static constexpr const char* kNoSilhouetteTag = "NoSilhouette";

    // Builds the preview of the building as an object "Silhouette" under it. Null (logged) when the
    // building has no object to preview.
    static ObjectSilhouette* Create(economy::UnlockableByResource& building);

    // Strips the tree under the root down to what the preview draws (see the file comment).
    void Setup();
    // Destroys the preview's root.
    void Destroy();

    void SetRoot(GameObject* root) { _root.Reset(root); }
    GameObject* Root() const { return _root.Get(); }

    // The land part's tile size read from its name: the first "<digit>x<digit>" of the lower-case name
    // (an unparsable side counts as 1); empty when the name carries none.
    static std::optional<std::pair<int, int>> TileSize(std::string_view name);
    // Forgets the shared material (tests load their own).
    static void ResetMaterialForTests();

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Whether the object remains in the preview; destroys what does not.
    bool Prune(GameObject& object);
    static bool IsAllowed(const Component& component);
    static int AllowedComponentCount(const GameObject& object);

    static inline std::shared_ptr<Material> _material;
    Ref<GameObject> _root;
    EventConnection _full;

public:
    WF_SERIALIZABLE(ObjectSilhouette, WF_FIELD(_root))
};

}  // namespace wf::missions

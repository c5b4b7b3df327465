#pragma once
// Floor and wall coverings of the home: pooled objects whose templates are downloadable content keyed by
// product id (only their mesh and materials are used: a room draws its floor and walls with its own
// placeholders), the placeholders themselves, the pick-up that carries a home product to the hero, and
// the drop that turns a product id into such a pick-up in a home scene. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/serialization/Describe.h"
#include "home/editor/InteriorObject.h"
#include "scene/remote/AddressableFactory.h"
#include "scene/resources/FakeResource.h"
#include "settings/SectionEnums.h"

namespace wf::home {

// The kind of object a home product is shown as, by its catalogue entry.
enum class HomeProductKind { None, Floor, Wall, InteriorObject };
HomeProductKind KindOf(settings::HomeScreenType screenType, const std::string& tag);

class HomeFloor : public HomeProduct {
public:
    static void Create(const std::string& id, Vector3 position, std::function<void(HomeFloor&)> result);
    void Initialize(Vector3 position) { GetTransform().SetPosition(position); }

    WF_SERIALIZABLE_BASES(HomeFloor, HomeProduct)
};

class HomeWall : public HomeProduct {
public:
    static void Create(const std::string& id, Vector3 position, Vector3 direction, bool isDoor,
                       std::function<void(HomeWall&)> result);
    // The door piece or the plain piece (remembered from the first call), placed and turned along
    // direction.
    void Initialize(Vector3 position, Vector3 direction, bool isDoor);

private:
    std::shared_ptr<Mesh> _doorMesh;
    std::shared_ptr<Mesh> _wallMesh;
    bool _wallMeshKnown = false;

public:
    WF_SERIALIZABLE_DERIVED(HomeWall, HomeProduct, WF_MEMBER("_doorMesh", _doorMesh))
};

class HomeFloorFactory : public scene::AddressableFactory<HomeFloorFactory, HomeFloor, std::string> {};
class HomeWallFactory : public scene::AddressableFactory<HomeWallFactory, HomeWall, std::string> {};

// One renderer of a room's floor or walls.
class HomePlaceholder : public Component {
public:
    void SetRenderData(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials);
    MeshFilter* Filter() const { return _meshFilter.Get(); }
    MeshRenderer* Renderer() const { return _meshRenderer.Get(); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<MeshFilter> _meshFilter;
    Ref<MeshRenderer> _meshRenderer;

public:
    WF_SERIALIZABLE(HomePlaceholder, WF_FIELD(_meshFilter), WF_FIELD(_meshRenderer))
};

// The pick-up carrying a home product: the product rides it at half size, and goes back to its own pool
// at full size with it.
class HomeProductPackResource : public scene::FakeResource {
public:
    static constexpr float kCarriedScale = 0.5f;

    static HomeProductPackResource* Create(HomeProduct& product);
    void Initialize(HomeProduct& product);
    HomeProduct* Product() const { return _homeProduct.Get(); }
    void Destroy() override;

protected:
    void OnCollected(Transform* target) override;

private:
    Ref<HomeProduct> _homeProduct;

public:
    WF_SERIALIZABLE_BASES(HomeProductPackResource, scene::FakeResource)
};

// Turns a product id into a pick-up at position in a home scene; nothing (result never called, false
// returned) outside a home or for an id the catalogue does not know.
bool CreateDrop(const std::string& id, Vector3 position,
                std::function<void(HomeProductPackResource&)> result);

}  // namespace wf::home

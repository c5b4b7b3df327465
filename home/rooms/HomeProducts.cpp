/*
 * Gets home products out of their pools and sets them up, either as floor and wall pieces or as
 * pick-ups. Floor and wall creation both ask a factory that answers through a callback, place the
 * piece, and only then hand it to the caller. CreateDrop looks an id up in the settings, picks the
 * matching creation path by KindOf, and wraps whatever product arrives in a pack. From then on the
 * pack holds the product, shrinks it while it rides along, and gives it back when the pack itself
 * is destroyed.
 */
#include "home/rooms/HomeProducts.h"

#include <utility>

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "home/rooms/HomeRooms.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/HomeSettings.h"

namespace wf::home {

WF_COMPONENT(wf::home::HomeFloor, "HomeFloor");
WF_COMPONENT(wf::home::HomeWall, "HomeWall");
WF_COMPONENT(wf::home::HomeFloorFactory, "HomeFloorFactory");
WF_COMPONENT(wf::home::HomeWallFactory, "HomeWallFactory");
WF_COMPONENT(wf::home::HomePlaceholder, "HomePlaceholder");
WF_COMPONENT(wf::home::HomeProductPackResource, "HomeProductPackResource");

using settings::HomeScreenType;

// The tag matters only in the Floor section, which lists both coverings and placeable objects. A
// Floor entry tagged kTabletopTag is an InteriorObject, while a Floor entry with some other tag is
// a covering; Interior and Decor entries are objects whatever their tag.
HomeProductKind KindOf(HomeScreenType screenType, const std::string& tag) {
    switch (screenType) {
        case HomeScreenType::Floor:
            return tag == InteriorObject::kFloorTag || tag == InteriorObject::kWallTag ||
                           tag == InteriorObject::kTabletopTag
                       ? HomeProductKind::InteriorObject
                       : HomeProductKind::Floor;
        case HomeScreenType::Interior:
        case HomeScreenType::Decor:
            return HomeProductKind::InteriorObject;
        case HomeScreenType::Wall:
            return HomeProductKind::Wall;
        default:
            return HomeProductKind::None;
    }
}

// The position is captured by value because the factory may answer after this call has returned.
// Without a factory the result is not called, so a caller must not wait on it alone.
void HomeFloor::Create(const std::string& id, Vector3 position, std::function<void(HomeFloor&)> result) {
    HomeFloorFactory* factory = HomeFloorFactory::Instance();
    if (!factory) {
        Debug::LogError("HomeFloor: no HomeFloorFactory on the loaded scenes; '" + id + "' is not made.");
        return;
    }
    factory->Create(id, nullptr, [position, result = std::move(result)](HomeFloor& floor) {
        floor.Initialize(position);
        if (result) result(floor);
    });
}

void HomeWall::Create(const std::string& id, Vector3 position, Vector3 direction, bool isDoor,
                      std::function<void(HomeWall&)> result) {
    HomeWallFactory* factory = HomeWallFactory::Instance();
    if (!factory) {
        Debug::LogError("HomeWall: no HomeWallFactory on the loaded scenes; '" + id + "' is not made.");
        return;
    }
    factory->Create(id, nullptr, [position, direction, isDoor, result = std::move(result)](HomeWall& wall) {
        wall.Initialize(position, direction, isDoor);
        if (result) result(wall);
    });
}

void HomeWall::Initialize(Vector3 position, Vector3 direction, bool isDoor) {
    MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
    // The piece's own mesh is noted before the first swap overwrites it. If a piece serves first
    // as a door and later as plain wall, the second call puts this remembered mesh back; reading
    // the filter again at that point would return the door mesh.
    if (!_wallMeshKnown) {
        _wallMeshKnown = true;
        if (filter) _wallMesh = filter->SharedMesh();
    }
    if (filter) filter->SetSharedMesh(isDoor ? _doorMesh : _wallMesh);
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(Quaternion::LookRotation(direction, Vector3::up));
}

void HomePlaceholder::Awake() {
    // A reference set in the serialized data wins; the component lookup only fills an empty one.
    if (!_meshFilter) _meshFilter.Reset(GetGameObject().GetComponent<MeshFilter>());
    if (!_meshRenderer) _meshRenderer.Reset(GetGameObject().GetComponent<MeshRenderer>());
}

void HomePlaceholder::SetRenderData(std::shared_ptr<Mesh> mesh,
                                    std::vector<std::shared_ptr<Material>> materials) {
    if (MeshFilter* filter = _meshFilter.Get()) filter->SetSharedMesh(std::move(mesh));
    if (MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetSharedMaterials(std::move(materials));
}

HomeProductPackResource* HomeProductPackResource::Create(HomeProduct& product) {
    auto* pack = scene::FakeResource::CreateAs<HomeProductPackResource>(
        scene::FakeResourceType::HomeProductPack, product.GetTransform().Position(),
        "HomeProductPackResource", "a HomeProductPackResource");
    // Without a pack nobody would hold the product, so it is destroyed here and the caller gets
    // null.
    if (!pack) {
        product.Destroy();
        return nullptr;
    }
    pack->Initialize(product);
    return pack;
}

void HomeProductPackResource::Initialize(HomeProduct& product) {
    _homeProduct.Reset(&product);
    product.GetTransform().SetParent(&GetTransform(), true);
    // The local scale is set after parenting, so the half size is relative to the pack.
    product.GetTransform().SetLocalScale(Vector3::one * kCarriedScale);
    if (auto* obstacle = product.GetGameObject().GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(false);
}

void HomeProductPackResource::OnCollected(Transform* target) {
    FakeResource::OnCollected(target);
    if (session::GameSession* session = session::GameSession::Instance())
        session->OnNewHomeItemCountChange(true);
}

void HomeProductPackResource::Destroy() {
    if (HomeProduct* product = _homeProduct.Get()) {
        // The product is a child of the pack, so it is restored to full size and released before
        // the base class destroys the pack. A repeated call finds the reference empty and goes
        // straight to the base.
        product->GetTransform().SetLocalScale(Vector3::one);
        _homeProduct.Reset(nullptr);
        product->Destroy();
    }
    FakeResource::Destroy();
}

// True means that creation was requested, not that a pick-up exists: the result comes through the
// callback, and stays uncalled if the factory is missing or the pack cannot be made.
bool CreateDrop(const std::string& id, Vector3 position,
                std::function<void(HomeProductPackResource&)> result) {
    if (!HomeRoomFactorySet::Instance()) return false;
    const auto* settings = settings::GameSettings::Instance();
    const settings::HomePartContentDescriptor* descriptor =
        settings ? settings->GetHomePartContentDescriptor(id) : nullptr;
    if (!descriptor) return false;
    auto pack = [result = std::move(result)](HomeProduct& product) {
        HomeProductPackResource* made = HomeProductPackResource::Create(product);
        if (made && result) result(*made);
    };
    switch (KindOf(descriptor->ScreenType(), descriptor->Tag())) {
        case HomeProductKind::Floor:
            HomeFloor::Create(id, position, pack);
            return true;
        case HomeProductKind::Wall:
            HomeWall::Create(id, position, Vector3::right, false, pack);
            return true;
        case HomeProductKind::InteriorObject:
            // The null room leaves the object outside any room's lists; the pack is what holds it.
            InteriorObject::Create(descriptor->Id(), position, Quaternion::Identity(), nullptr, pack);
            return true;
        case HomeProductKind::None:
            break;
    }
    return false;
}

}  // namespace wf::home

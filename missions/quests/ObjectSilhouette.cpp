/*
 * Builds a preview by copying a building's hidden object under a new inactive root, stripping the
 * copy and repainting what is left. Create makes the root and hands it to the component before
 * Setup, which does nothing without one. Setup removes canvases, lets Prune cut branches with
 * nothing to draw, then deletes leftover components and swaps the materials. The root is activated
 * after that, and the receiver's Full event later destroys it. The material is shared by all
 * previews.
 */
#include "missions/quests/ObjectSilhouette.h"

#include <cctype>
#include <string>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ProductUnlockProgress.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "scene/helpers/MaterialResource.h"

namespace wf::missions {

namespace {

// Every object of the tree, the root first, inactive ones included; destroyed ones left out.
void Collect(GameObject& object, std::vector<GameObject*>& out) {
    if (object.IsDestroyRequested()) return;
    out.push_back(&object);
    for (const auto& child : object.Children()) Collect(*child, out);
}

int ParseSide(char digit) {
    return std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : 1;
}

}  // namespace

ObjectSilhouette* ObjectSilhouette::Create(economy::UnlockableByResource& building) {
    GameObject* hidden = building.Object();
    if (!hidden) {
        Debug::LogError("ObjectSilhouette: the building " + building.GetGameObject().Name() +
                        " has no object to preview.");
        return nullptr;
    }
    GameObject* root = GameObject::Create("Silhouette", &building.GetTransform());
    // The root stays inactive until Setup is done, so the copied scripts are removed before the
    // copy becomes active in the scene.
    root->SetActive(false);
    GameObject* clone = Instantiate(hidden, &root->GetTransform());
    // The copy hangs under the new root instead of the original's parent, so its place and
    // rotation are taken over explicitly.
    clone->GetTransform().SetPosition(hidden->GetTransform().Position());
    clone->GetTransform().SetRotation(hidden->GetTransform().Rotation());
    auto* silhouette = root->AddComponent<ObjectSilhouette>();
    silhouette->SetRoot(root);
    silhouette->Setup();
    root->SetActive(true);
    clone->SetActive(true);
    if (economy::LimitedResourceReceiverBase* receiver = building.Receiver()) {
        // The handler holds a Ref, not a bare pointer, because the preview may be destroyed before
        // the receiver fills.
        Ref<ObjectSilhouette> self(silhouette);
        silhouette->_full = receiver->Full.Connect([self] {
            if (ObjectSilhouette* preview = self.Get()) {
                preview->_full.Disconnect();
                preview->Destroy();
            }
        });
    }
    return silhouette;
}

void ObjectSilhouette::Destroy() {
    // The component sits on this root, so it goes down together with the copy.
    if (GameObject* root = _root.Get()) Object::Destroy(root);
}

void ObjectSilhouette::ResetMaterialForTests() {
    _material.reset();
}

std::optional<std::pair<int, int>> ObjectSilhouette::TileSize(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The bounds keep both neighbours of the 'x' inside the name, and names under three characters
    // skip the loop. Just one digit is read per side: "land2x3" gives (2, 3), "land12x4" gives (2,
    // 4).
    for (std::size_t i = 1; i + 1 < lower.size(); ++i) {
        if (lower[i] != 'x') continue;
        if (std::isdigit(static_cast<unsigned char>(lower[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(lower[i + 1])))
            return std::pair{ParseSide(lower[i - 1]), ParseSide(lower[i + 1])};
    }
    return std::nullopt;
}

bool ObjectSilhouette::IsAllowed(const Component& component) {
    return dynamic_cast<const Transform*>(&component) || dynamic_cast<const ObjectSilhouette*>(&component) ||
           dynamic_cast<const MeshFilter*>(&component) || dynamic_cast<const Renderer*>(&component) ||
           dynamic_cast<const Animator*>(&component);
}

int ObjectSilhouette::AllowedComponentCount(const GameObject& object) {
    int count = 0;
    for (const auto& component : object.Components())
        if (!component->IsDestroyRequested() && IsAllowed(*component)) ++count;
    return count;
}

// Works depth first: an object stays if a child stays or if it has something to draw itself, so
// bare parents of visible parts survive.
bool ObjectSilhouette::Prune(GameObject& object) {
    if (object.GetComponent<NavMeshAgent>() || object.CompareTag(kNoSilhouetteTag)) {
        Object::Destroy(&object);
        return false;
    }
    // For "land2x3" the first child is scaled to (2, 1, 3) and centred on its parent, and its
    // siblings go. A 1x1 part keeps its children as they are.
    if (const auto size = TileSize(object.Name());
        size && *size != std::pair{1, 1} && object.ChildCount() > 0) {
        for (std::size_t i = 1; i < object.ChildCount(); ++i) Object::Destroy(object.GetChild(i));
        GameObject* first = object.GetChild(0);
        first->GetTransform().SetLocalScale(
            Vector3(static_cast<float>(size->first), 1.0f, static_cast<float>(size->second)));
        first->GetTransform().SetLocalPosition(Vector3(0, 0, 0));
        first->SetActive(true);
    }
    // Skips children already marked for destruction, such as the extra tiles above, which would
    // otherwise count as remaining.
    std::vector<GameObject*> children;
    for (const auto& child : object.Children())
        if (!child->IsDestroyRequested()) children.push_back(child.get());
    if (!children.empty()) {
        bool anyRemains = false;
        // Prune stands left of the || so that it runs for each child even after one has remained.
        for (GameObject* child : children) anyRemains = Prune(*child) || anyRemains;
        if (anyRemains) return true;
    }
    // The Transform accounts for one, so more than one means a mesh, renderer or animator. The
    // root also carries the ObjectSilhouette and therefore stays even when its whole content is
    // cut.
    if (AllowedComponentCount(object) > 1) return true;
    Object::Destroy(&object);
    return false;
}

void ObjectSilhouette::Setup() {
    GameObject* root = _root.Get();
    if (!root) return;
    for (economy::UnlockableByResource* building :
         root->GetComponentsInChildren<economy::UnlockableByResource>(true)) {
        if (auto* progress = building->GetComponent<economy::BuildingUnlockProgress>())
            progress->SetAsBuiltAndClear();
        building->GetGameObject().SetActive(true);
    }
    // Canvas objects go before Prune, which then passes over them, so renderers below them can't
    // keep a branch alive.
    for (Canvas* canvas : root->GetComponentsInChildren<Canvas>(true))
        Object::Destroy(&canvas->GetGameObject());
    Prune(*root);
    // Collected after pruning, so the steps below touch surviving objects only.
    std::vector<GameObject*> objects;
    Collect(*root, objects);
    for (GameObject* object : objects) object->SetActive(true);
    for (GameObject* object : objects)
        for (const auto& component : object->Components())
            if (!component->IsDestroyRequested() && !IsAllowed(*component)) Object::Destroy(component.get());
    // The first successful load is copied and kept for later previews; after a failed load the
    // next Setup tries again.
    if (!_material) {
        if (std::shared_ptr<Material> loaded = scene::LoadMaterialResource(kMaterialResource))
            _material = std::make_shared<Material>(*loaded);
    }
    // Without the material the stripped copy keeps the materials it was cloned with.
    if (!_material) return;
    for (GameObject* object : objects)
        for (Renderer* renderer : object->GetComponents<Renderer>())
            renderer->SetSharedMaterials(
                std::vector<std::shared_ptr<Material>>(renderer->SharedMaterials().size(), _material));
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::ObjectSilhouette, "ObjectSilhouette");

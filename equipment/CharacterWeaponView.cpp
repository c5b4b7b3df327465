/*
 * Hands out weapon models from the factory's pool and readies each one for its new place. Create
 * takes the product, returns early if there is none, then overwrites the state that a template or
 * an earlier use may have left: layer, position, scale and trail. The rest registers both
 * components and instantiates the factory templates that the header declares extern.
 */
#include "equipment/CharacterWeaponView.h"

#include <vector>

#include "economy/resources/TakeProduct.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scene/helpers/Helpers.h"
#include "scene/helpers/StrokeMaterial.h"

namespace wf::equipment {

namespace {

// Sets the object first, then descends into each child's subtree; an object without children ends
// the recursion.
void SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children()) SetLayerRecursively(*child, layer);
}

}  // namespace

CharacterWeaponView* CharacterWeaponView::Create(const std::string& type, Transform& parent) {
    CharacterWeaponView* view =
        economy::TakeProduct<CharacterWeaponViewFactory>("CharacterWeaponView.Create", type, &parent);
    if (!view) return nullptr;
    GameObject* object = view->gameObject();
    SetLayerRecursively(*object, parent.gameObject()->Layer());
    // Only on this screen are the strokes replaced; in other scenes, or without a scene, the
    // renderers keep their materials.
    if (object->GetScene() && object->GetScene()->Name() == "HeroScreen") {
        std::vector<Renderer*> renderers = object->GetComponentsInChildren<Renderer>(true);
        scene::Helpers::ReplaceRendererStrokes(renderers, scene::StrokeMaterial::Transparent());
    }
    // The local rotation is not reset here.
    Transform& transform = view->GetTransform();
    transform.SetLocalPosition(Vector3::zero);
    transform.SetLocalScale(Vector3::one);
    view->SetTrailEnabled(false);
    return view;
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterWeaponView, "CharacterWeaponView");
WF_COMPONENT(wf::equipment::CharacterWeaponViewFactory, "CharacterWeaponViewFactory");

template class wf::scene::FactoryBase<wf::equipment::CharacterWeaponViewFactory,
                                      wf::equipment::CharacterWeaponViewFactory::Product>;
template class wf::scene::TypedFactory<wf::equipment::CharacterWeaponViewFactory,
                                       wf::equipment::CharacterWeaponViewFactory::Product,
                                       wf::equipment::CharacterWeaponViewFactory::Key>;
